// The test host's framework state, read or changed for the length of a test.
#pragma once

#include <afxwin.h>

namespace qvtest {

// The links of the resource chain, and whether a module has one.
int ChainLength();
bool InChain(HMODULE hModule);

// The application's name, changed until the object goes. The field is
// given the test's own string, as a host may assign it: the framework never
// frees that string, and its own copy, which the object keeps to put back,
// stays valid while the application lives.
class ScopedAppName {
public:
    explicit ScopedAppName(const char* pszName);
    ~ScopedAppName();
    ScopedAppName(const ScopedAppName&) = delete;
    ScopedAppName& operator=(const ScopedAppName&) = delete;

private:
    const char* m_pszSaved;
};

}  // namespace qvtest
