// The framework DLL's entry: it makes the chain's lock, which must exist
// before any extension library joins the chain from its own entry, and as
// the process ends reports the objects DEBUG_NEW made that were never
// deleted.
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
    else if (dwReason == DLL_PROCESS_DETACH) {
        afx_internal::ReportLeakedObjects();
        DeleteCriticalSection(&g_chainSection);
    }
    return TRUE;
}
