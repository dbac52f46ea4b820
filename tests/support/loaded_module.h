// A module loaded for the length of a test.
#pragma once

#include <windows.h>

namespace qvtest {

class LoadedModule {
public:
    // A null name loads nothing.
    explicit LoadedModule(const char* pszName)
        : m_h(pszName != nullptr ? LoadLibraryA(pszName) : nullptr)
    {
    }
    ~LoadedModule()
    {
        if (m_h != nullptr)
            FreeLibrary(m_h);
    }
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    HMODULE get() const { return m_h; }

private:
    HMODULE m_h;
};

}  // namespace qvtest
