// The framework DLL's entry: it only makes the chain's lock, which must
// exist before any extension library joins the chain from its own entry.
#include "framework/src/framework_internal.h"

namespace {
CRITICAL_SECTION g_chainSection;
}

CRITICAL_SECTION& afx_internal::ChainSection()
{
    return g_chainSection;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        InitializeCriticalSection(&g_chainSection);
    else if (dwReason == DLL_PROCESS_DETACH)
        DeleteCriticalSection(&g_chainSection);
    return TRUE;
}
