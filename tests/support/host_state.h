// The test host's framework state, read or changed for the length of a test.
#pragma once

#include <afxwin.h>

namespace qvtest {

// The links of the resource chain, and whether a module has one.
int ChainLength();
bool InChain(HMODULE hModule);

// The application's name, changed until the object goes.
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
