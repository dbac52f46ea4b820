// The common controls' module: comctl32, loaded the first time a control
// of its classes or an image list is made, with the classes each control
// needs and the image list's functions.
#include "framework/src/framework_internal.h"
#include "win/handles.h"

#include <commctrl.h>

namespace {

// A function of the module by name, as the type it has; null when the
// module or the function is missing.
template <typename Fn>
Fn Function(HMODULE hModule, const char* pszName)
{
    FARPROC pfn = hModule != nullptr ? ::GetProcAddress(hModule, pszName) : nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(pfn));
}

// The module stays for the rest of the process once loaded: windows of its
// classes and its image lists need its code. Hosts that make no common
// control never load it.
struct Comctl32 {
    qv::UniqueModule module;
    BOOL(WINAPI* pfnInitCommonControlsEx)(const INITCOMMONCONTROLSEX*) = nullptr;
    afx_internal::ImageListCalls imageLists = {};
    afx_internal::PropertySheetCalls sheets = {};

    Comctl32() : module(::LoadLibraryA("comctl32.dll"))
    {
        HMODULE h = module.get();
        pfnInitCommonControlsEx = Function<decltype(pfnInitCommonControlsEx)>(h, "InitCommonControlsEx");
        afx_internal::ImageListCalls& c = imageLists;
        c.pfnCreate = Function<decltype(c.pfnCreate)>(h, "ImageList_Create");
        c.pfnDestroy = Function<decltype(c.pfnDestroy)>(h, "ImageList_Destroy");
        c.pfnLoadImage = Function<decltype(c.pfnLoadImage)>(h, "ImageList_LoadImageA");
        c.pfnGetImageCount = Function<decltype(c.pfnGetImageCount)>(h, "ImageList_GetImageCount");
        c.pfnSetImageCount = Function<decltype(c.pfnSetImageCount)>(h, "ImageList_SetImageCount");
        c.pfnAdd = Function<decltype(c.pfnAdd)>(h, "ImageList_Add");
        c.pfnAddMasked = Function<decltype(c.pfnAddMasked)>(h, "ImageList_AddMasked");
        c.pfnReplaceIcon = Function<decltype(c.pfnReplaceIcon)>(h, "ImageList_ReplaceIcon");
        c.pfnReplace = Function<decltype(c.pfnReplace)>(h, "ImageList_Replace");
        c.pfnRemove = Function<decltype(c.pfnRemove)>(h, "ImageList_Remove");
        c.pfnSetBkColor = Function<decltype(c.pfnSetBkColor)>(h, "ImageList_SetBkColor");
        c.pfnGetBkColor = Function<decltype(c.pfnGetBkColor)>(h, "ImageList_GetBkColor");
        c.pfnDraw = Function<decltype(c.pfnDraw)>(h, "ImageList_Draw");
        c.pfnGetIcon = Function<decltype(c.pfnGetIcon)>(h, "ImageList_GetIcon");
        c.pfnGetImageInfo = Function<decltype(c.pfnGetImageInfo)>(h, "ImageList_GetImageInfo");
        c.pfnGetIconSize = Function<decltype(c.pfnGetIconSize)>(h, "ImageList_GetIconSize");
        c.pfnSetOverlayImage = Function<decltype(c.pfnSetOverlayImage)>(h, "ImageList_SetOverlayImage");
        sheets.pfnPropertySheet = Function<decltype(sheets.pfnPropertySheet)>(h, "PropertySheetA");
        sheets.pfnCreatePage = Function<decltype(sheets.pfnCreatePage)>(h, "CreatePropertySheetPageA");
        sheets.pfnDestroyPage = Function<decltype(sheets.pfnDestroyPage)>(h, "DestroyPropertySheetPage");
    }
};

const Comctl32& Module()
{
    static const Comctl32 s_comctl32;
    return s_comctl32;
}

}  // namespace

void afx_internal::InitCommonControlClasses(DWORD dwICC)
{
    // Asking again for classes already registered costs the module a look
    // at its flags only.
    const Comctl32& comctl32 = Module();
    if (comctl32.pfnInitCommonControlsEx != nullptr) {
        INITCOMMONCONTROLSEX icc = {sizeof icc, dwICC};
        comctl32.pfnInitCommonControlsEx(&icc);
    }
}

const afx_internal::ImageListCalls& afx_internal::ImageLists()
{
    return Module().imageLists;
}

const afx_internal::PropertySheetCalls& afx_internal::PropertySheets()
{
    return Module().sheets;
}
