// Image lists: comctl32's lists of images, each owned by one object, and
// the thread's map from a list to its object.
#include "afxcmn.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"
#include "framework/src/handlemap.h"

namespace {

// Ties CImageList objects to comctl32 image lists. The image operations hand the object's handle
// to the library through a table of function pointers, testing each pointer first and returning a
// failure value when it is null. A list enters an object through Create or Attach and leaves
// through Detach or DeleteImageList, which the destructor runs too. The calling thread's map leads
// from a handle back to its object, so attach, look up and detach a list on the same thread.
struct ImageListTraits {
    static void Lend(CImageList* p, HIMAGELIST h) { p->m_hImageList = h; }
    static void Forget(CImageList* p) { p->m_hImageList = nullptr; }
};

using ImageListMap = afx_internal::HandleMap<HIMAGELIST, CImageList, ImageListTraits>;

// As for menus and GDI objects, each thread keeps its own map: the objects
// a thread made, and the temporaries it was given for lists no object
// holds, which its idle time deletes.
ImageListMap& Map()
{
    thread_local ImageListMap map;
    return map;
}

const afx_internal::ImageListCalls& Calls()
{
    return afx_internal::ImageLists();
}

}  // namespace

IMPLEMENT_DYNAMIC(CImageList, CObject)

CImageList::CImageList() : m_hImageList(nullptr) {}

CImageList::~CImageList()
{
    // Whatever list the object still holds goes with it; call Detach first if the list must
    // outlive the object.
    DeleteImageList();
}

CImageList* CImageList::FromHandlePermanent(HIMAGELIST hImageList)
{
    // Makes no temporary: a handle without an attached object gives null, where FromHandle would
    // wrap it.
    return hImageList != nullptr ? Map().Permanent(hImageList) : nullptr;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList)
{
    // The lambda supplies a new wrapper when the map needs one. Such a temporary goes at the next
    // DeleteTempMap, so callers must not keep the pointer.
    return Map().Lookup(hImageList, [] { return new CImageList; });
}

void CImageList::DeleteTempMap()
{
    Map().DeleteTemporaries();
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    return Map().Attach(m_hImageList, hImageList, this);
}

HIMAGELIST CImageList::Detach()
{
    return Map().Detach(m_hImageList, this);
}

BOOL CImageList::DeleteImageList()
{
    // Detach comes before the destroy call, so the map does not go on naming a handle that
    // comctl32 has freed and may hand out again.
    HIMAGELIST hImageList = Detach();
    if (hImageList == nullptr || Calls().pfnDestroy == nullptr)
        return FALSE;
    return Calls().pfnDestroy(hImageList);
}

namespace {

// A list just made becomes the object's, or is destroyed again when the
// object cannot take it.
BOOL Adopt(CImageList& list, HIMAGELIST hMade)
{
    // hMade may be null here, when the creating call failed; it is passed on untested.
    return afx_internal::AdoptMade(list, hMade, Calls().pfnDestroy);
}

}  // namespace

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // An object that already holds a list refuses a second one, which would otherwise overwrite
    // the only handle to the first.
    if (m_hImageList != nullptr || Calls().pfnCreate == nullptr)
        return FALSE;
    return Adopt(*this, Calls().pfnCreate(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    // The id travels as a pointer value, 130 becoming the pointer 130, so it must fit in 16 bits.
    return Create(MAKEINTRESOURCEA(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(const char* lpszBitmapID, int cx, int nGrow, COLORREF crMask)
{
    if (m_hImageList != nullptr || Calls().pfnLoadImage == nullptr)
        return FALSE;
    // The module of the resource chain that holds the bitmap.
    HMODULE hModule = nullptr;
    // The search comes first because the load below needs the very module that holds the bitmap; a
    // bitmap not found ends in FALSE.
    if (AfxFindResource(lpszBitmapID, MAKEINTRESOURCEA(2), &hModule) == nullptr)
        return FALSE;
    // A colour mask makes the list a masked one, as the familiar Create
    // of a bitmap does.
    return Adopt(*this, Calls().pfnLoadImage(hModule, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP,
                                             LR_CREATEDIBSECTION));
}

int CImageList::GetImageCount() const
{
    return Calls().pfnGetImageCount != nullptr ? Calls().pfnGetImageCount(m_hImageList) : 0;
}

BOOL CImageList::SetImageCount(UINT uNewCount)
{
    // Images gained by raising the count have no defined content until Replace fills them.
    return Calls().pfnSetImageCount != nullptr && Calls().pfnSetImageCount(m_hImageList, uNewCount);
}

int CImageList::Add(HBITMAP hbmImage, HBITMAP hbmMask)
{
    // Returns the index of the first image added. A bitmap 64 wide added to a list of 16-wide
    // images makes four. The pixels are copied, so the caller keeps its bitmaps.
    return Calls().pfnAdd != nullptr ? Calls().pfnAdd(m_hImageList, hbmImage, hbmMask) : -1;
}

int CImageList::Add(HBITMAP hbmImage, COLORREF crMask)
{
    return Calls().pfnAddMasked != nullptr ? Calls().pfnAddMasked(m_hImageList, hbmImage, crMask) : -1;
}

namespace {

HBITMAP BitmapOf(CBitmap* pBitmap)
{
    // A null object becomes a null handle, which lets callers leave out the mask.
    return pBitmap != nullptr ? static_cast<HBITMAP>(pBitmap->m_hObject) : nullptr;
}

}  // namespace

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    return Add(BitmapOf(pbmImage), BitmapOf(pbmMask));
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return Add(BitmapOf(pbmImage), crMask);
}

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    return Replace(nImage, BitmapOf(pbmImage), BitmapOf(pbmMask));
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC != nullptr && Draw(pDC->m_hDC, nImage, pt, nStyle);
}

int CImageList::Add(HICON hIcon)
{
    // Index -1 tells the library to append the icon rather than replace one.
    return Replace(-1, hIcon);
}

BOOL CImageList::Replace(int nImage, HBITMAP hbmImage, HBITMAP hbmMask)
{
    return Calls().pfnReplace != nullptr && Calls().pfnReplace(m_hImageList, nImage, hbmImage, hbmMask);
}

int CImageList::Replace(int nImage, HICON hIcon)
{
    // Unlike the bitmap form, this returns an index: 0 is a success and -1 the failure.
    return Calls().pfnReplaceIcon != nullptr ? Calls().pfnReplaceIcon(m_hImageList, nImage, hIcon) : -1;
}

BOOL CImageList::Remove(int nImage)
{
    // Later images move down by one, so removing 2 makes the old 3 the new 2. Index -1 empties the
    // list.
    return Calls().pfnRemove != nullptr && Calls().pfnRemove(m_hImageList, nImage);
}

BOOL CImageList::SetOverlayImage(int nImage, int nOverlay)
{
    return Calls().pfnSetOverlayImage != nullptr && Calls().pfnSetOverlayImage(m_hImageList, nImage, nOverlay);
}

COLORREF CImageList::SetBkColor(COLORREF cr)
{
    // Returns the previous colour. CLR_NONE is also a real setting, so it does not prove a
    // failure.
    return Calls().pfnSetBkColor != nullptr ? Calls().pfnSetBkColor(m_hImageList, cr) : CLR_NONE;
}

COLORREF CImageList::GetBkColor() const
{
    return Calls().pfnGetBkColor != nullptr ? Calls().pfnGetBkColor(m_hImageList) : CLR_NONE;
}

BOOL CImageList::Draw(HDC hDC, int nImage, POINT pt, UINT nStyle)
{
    return Calls().pfnDraw != nullptr && Calls().pfnDraw(m_hImageList, nImage, hDC, pt.x, pt.y, nStyle);
}

HICON CImageList::ExtractIcon(int nImage)
{
    // The icon is a new one that the caller must free with DestroyIcon.
    return Calls().pfnGetIcon != nullptr ? Calls().pfnGetIcon(m_hImageList, nImage, ILD_NORMAL) : nullptr;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    // The bitmaps reported in pImageInfo still belong to the list and must not be deleted.
    return Calls().pfnGetImageInfo != nullptr && Calls().pfnGetImageInfo(m_hImageList, nImage, pImageInfo);
}

BOOL CImageList::GetIconSize(int* cx, int* cy) const
{
    return Calls().pfnGetIconSize != nullptr && Calls().pfnGetIconSize(m_hImageList, cx, cy);
}
