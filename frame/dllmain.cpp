// The library's entry: registration with the framework as an extension
// library, the own version record, and joining the host's resource chain.
#include <afxwin.h>

#include <new>

#include "frame/ownversion.h"
#include "util/palette/palette.h"

namespace {

// Both are all zero when the image is mapped and live as long as it does.
AFX_EXTENSION_MODULE g_extensionModule;
QVVERSIONINFOEX g_ownVersionInfo;

}  // namespace

const QVVERSIONINFOEX& qv::OwnVersionInfo()
{
    return g_ownVersionInfo;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID)
{
    switch (dwReason) {
    case DLL_PROCESS_ATTACH:
        if (!AfxInitExtensionModule(g_extensionModule, hInstance))
            return 0;
        // When the library's version resource cannot be read the record
        // stays all zero and the load goes on.
        QVGetVersionInfoEx(hInstance, &g_ownVersionInfo);
        // Joins the chain of the current module state, the host's. The
        // framework owns the object from here on; without memory for it
        // the library still loads, outside the chain.
        new (std::nothrow) CDynLinkLibrary(g_extensionModule, FALSE);
        return 1;
    case DLL_PROCESS_DETACH:
        // Only this library's registration: other extension libraries of
        // the host keep theirs.
        AfxTermExtensionModule(g_extensionModule, FALSE);
        // Hosts hold the palettes handed out for as long as the library is
        // loaded, and delete none of them.
        qv::DeletePalettes();
        return 1;
    default:
        return 1;  // thread attach and detach: nothing to do
    }
}
