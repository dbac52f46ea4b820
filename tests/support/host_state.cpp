#include "tests/support/host_state.h"

namespace qvtest {

int ChainLength()
{
    int n = 0;
    for (CDynLinkLibrary* p = AfxGetModuleState()->m_pFirstLibrary; p != nullptr; p = p->m_pNextDLL)
        ++n;
    return n;
}

bool InChain(HMODULE hModule)
{
    for (CDynLinkLibrary* p = AfxGetModuleState()->m_pFirstLibrary; p != nullptr; p = p->m_pNextDLL)
        if (p->m_hModule == hModule)
            return true;
    return false;
}

ScopedAppName::ScopedAppName(const char* pszName) : m_pszSaved(AfxGetApp()->m_pszAppName)
{
    AfxGetApp()->m_pszAppName = pszName;
}

ScopedAppName::~ScopedAppName()
{
    AfxGetApp()->m_pszAppName = m_pszSaved;
}

}  // namespace qvtest
