// GDI objects: pens, brushes, fonts, bitmaps, palettes and regions, each
// owning its handle, and the thread's map from a handle to its object.
#include "afxgdi.h"
#include "afxmod.h"

#include "framework/src/handlemap.h"
#include "win/handles.h"

#include <cstdlib>

namespace {

// A temporary borrows its handle. Forget nulls m_hObject before the map deletes the object, so the
// destructor's DeleteObject finds nothing and the borrowed handle lives on.
struct GdiTraits {
    static void Lend(CGdiObject* p, HGDIOBJ h) { p->m_hObject = h; }
    static void Forget(CGdiObject* p) { p->m_hObject = nullptr; }
};

using GdiMap = afx_internal::HandleMap<HGDIOBJ, CGdiObject, GdiTraits>;

// One map for each thread. A handle attached on one thread is unknown to the others, where
// FromHandle makes a temporary for it instead of returning its owner.
GdiMap& Map()
{
    thread_local GdiMap map;
    return map;
}

// The class a temporary of the handle's kind is made of, so that
// SelectObject's caller may take a pen's as a CPen.
const CRuntimeClass* ClassOfKind(DWORD dwType)
{
    // This switch and the one in MakeOfKind must agree. If a kind gave different classes in the
    // two, FromHandle would find a mismatch on each call, and delete and remake the temporary that
    // earlier callers still point to.
    switch (dwType) {
    case OBJ_PEN:
    // Pens made by ExtCreatePen report this kind; both kinds are CPen here.
    case OBJ_EXTPEN:
        return RUNTIME_CLASS(CPen);
    case OBJ_BRUSH:
        return RUNTIME_CLASS(CBrush);
    case OBJ_FONT:
        return RUNTIME_CLASS(CFont);
    case OBJ_BITMAP:
        return RUNTIME_CLASS(CBitmap);
    case OBJ_PAL:
        return RUNTIME_CLASS(CPalette);
    case OBJ_REGION:
        return RUNTIME_CLASS(CRgn);
    // Also reached for a handle that is no longer valid, for which GetObjectType gives 0.
    default:
        return RUNTIME_CLASS(CGdiObject);
    }
}

// The new object has no handle yet. HandleMap::Lookup lends it one once the map holds the object.
CGdiObject* MakeOfKind(DWORD dwType)
{
    switch (dwType) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return new CPen;
    case OBJ_BRUSH:
        return new CBrush;
    case OBJ_FONT:
        return new CFont;
    case OBJ_BITMAP:
        return new CBitmap;
    case OBJ_PAL:
        return new CPalette;
    case OBJ_REGION:
        return new CRgn;
    default:
        return new CGdiObject;
    }
}

// Null means that the caller must fall back to a screen context itself. The attribute context is
// used because it is the one that answers questions about resolution and mapping.
HDC AttribOrScreen(CDC* pDC)
{
    return pDC != nullptr ? pDC->m_hAttribDC : nullptr;
}

}  // namespace

// The runtime classes made here are what ClassOfKind returns and FromHandle compares, so a class
// added to the switches needs its own line here.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::CGdiObject() : m_hObject(nullptr) {}

// For an owner this deletes the handle. A temporary deleted by the map has been through Forget, so
// the call does nothing.
CGdiObject::~CGdiObject()
{
    DeleteObject();
}

// Finds owners only: no temporary is returned or made, and an object holding a stock handle is not
// found, as that handle is not in the map.
CGdiObject* CGdiObject::FromHandlePermanent(HGDIOBJ hObject)
{
    return hObject != nullptr ? Map().Permanent(hObject) : nullptr;
}

// Looks for the owner first, then for a temporary whose class still fits, and makes a new
// temporary last. A temporary lasts until DeleteTempMap or until its handle changes kind, so the
// pointer must not be kept.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    if (CGdiObject* pObject = Map().Permanent(hObject))
        return pObject;
    // Asked afresh because the system reuses handle numbers. If a pen was deleted and its number
    // given to a brush, the map still holds a CPen; it is dropped here and a CBrush is made below.
    const DWORD dwType = ::GetObjectType(hObject);
    if (CGdiObject* pTemp = Map().Temporary(hObject)) {
        // An exact match, not a test for a base class: a plain CGdiObject must not be returned
        // where the handle now calls for a CPen.
        if (pTemp->GetRuntimeClass() == ClassOfKind(dwType))
            return pTemp;
        Map().DropTemporary(hObject);
    }
    return Map().Lookup(hObject, [dwType] { return MakeOfKind(dwType); });
}

// Pointers obtained from FromHandle for handles without an owner are dangling after this call.
void CGdiObject::DeleteTempMap()
{
    Map().DeleteTemporaries();
}

// On success the object owns the handle and will delete it. FALSE leaves both as they were: the
// handle is null, this object holds one already, or another object of the thread owns it.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    return Map().Attach(m_hObject, hObject, this);
}

// Gives the handle to the caller, who must now see to its deletion, and leaves this object empty
// and ready for another Create call. Null when there was none.
HGDIOBJ CGdiObject::Detach()
{
    return Map().Detach(m_hObject, this);
}

// The map entry goes before the handle does, so that a reused handle number cannot lead to this
// object. The object is empty afterwards even if the system refuses the deletion.
BOOL CGdiObject::DeleteObject()
{
    HGDIOBJ hObject = Detach();
    return hObject != nullptr && ::DeleteObject(hObject);
}

// Last step of the Create and Load members. A null hMade, from a failed system call, gives FALSE;
// a handle that Attach refuses, or throws on, is deleted so that it does not leak.
BOOL CGdiObject::Adopt(HGDIOBJ hMade)
{
    return afx_internal::AdoptMade(*this, hMade, [](HGDIOBJ h) { ::DeleteObject(h); });
}

// Returns the number of bytes stored, or 0 without a handle. The typed getters below rest on this
// and pass the size of their structure.
int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return m_hObject != nullptr ? ::GetObjectA(m_hObject, nCount, lpObject) : 0;
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject != nullptr ? ::GetObjectType(m_hObject) : 0;
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Shared by every context and every object: held outside the map, so
    // that any number of objects may hold it, and DeleteObject of a stock
    // object does nothing.
    if (m_hObject != nullptr)
        return FALSE;
    // Set directly, since Attach would refuse a stock handle that another object had already
    // entered. FromHandle therefore gives a temporary for it, not this object.
    m_hObject = ::GetStockObject(nIndex);
    return m_hObject != nullptr;
}

BOOL CGdiObject::UnrealizeObject()
{
    return m_hObject != nullptr && ::UnrealizeObject(m_hObject);
}

// ---- Pens ----

CPen::CPen() = default;

// A constructor cannot return FALSE, so failure is thrown; an object built this way holds a pen.
// The brush constructors follow the same rule.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    if (!CreatePen(nPenStyle, nWidth, crColor))
        AfxThrowResourceException();
}

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (!CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle))
        AfxThrowResourceException();
}

// The cast is unchecked. A temporary has the class of the handle's kind, but an owner is returned
// as it is, so a pen's handle must have been attached to a CPen. The other FromHandle members
// below rely on the same rule.
CPen* CPen::FromHandle(HPEN hPen)
{
    return static_cast<CPen*>(CGdiObject::FromHandle(hPen));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // The test for an empty object comes first, so no pen is made that Adopt would have to delete
    // again. The other Create members use the same order.
    return m_hObject == nullptr && Adopt(::CreatePen(nPenStyle, nWidth, crColor));
}

// Also reached from the constructor, where a null pLogBrush therefore ends in a resource
// exception.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    if (m_hObject != nullptr || pLogBrush == nullptr)
        return FALSE;
    return Adopt(::ExtCreatePen(static_cast<DWORD>(nPenStyle), static_cast<DWORD>(nWidth), pLogBrush,
                                static_cast<DWORD>(nStyleCount), lpStyle));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
    return m_hObject == nullptr && lpLogPen != nullptr && Adopt(::CreatePenIndirect(lpLogPen));
}

int CPen::GetLogPen(LOGPEN* pLogPen) const
{
    return GetObject(sizeof(LOGPEN), pLogPen);
}

int CPen::GetExtLogPen(EXTLOGPEN* pLogPen) const
{
    return GetObject(sizeof(EXTLOGPEN), pLogPen);
}

// ---- Brushes ----

CBrush::CBrush() = default;

CBrush::CBrush(COLORREF crColor)
{
    if (!CreateSolidBrush(crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor)
{
    if (!CreateHatchBrush(nIndex, crColor))
        AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap)
{
    if (!CreatePatternBrush(pBitmap))
        AfxThrowResourceException();
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return m_hObject == nullptr && Adopt(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return m_hObject == nullptr && Adopt(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    // The brush copies the bitmap: the bitmap stays its object's.
    if (m_hObject != nullptr || pBitmap == nullptr || pBitmap->m_hObject == nullptr)
        return FALSE;
    // The bitmap may be deleted or changed once the brush is made.
    return Adopt(::CreatePatternBrush(static_cast<HBITMAP>(pBitmap->m_hObject)));
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return m_hObject == nullptr && lpLogBrush != nullptr && Adopt(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // The system's own brush, shared as a stock object is (CreateStockObject).
    if (m_hObject != nullptr)
        return FALSE;
    // An index the system does not support gives null, hence FALSE, and the object stays empty.
    m_hObject = ::GetSysColorBrush(nIndex);
    return m_hObject != nullptr;
}

int CBrush::GetLogBrush(LOGBRUSH* pLogBrush) const
{
    return GetObject(sizeof(LOGBRUSH), pLogBrush);
}

// ---- Fonts ----

CFont::CFont() = default;

CFont* CFont::FromHandle(HFONT hFont)
{
    return static_cast<CFont*>(CGdiObject::FromHandle(hFont));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    return m_hObject == nullptr && lpLogFont != nullptr && Adopt(::CreateFontIndirectA(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCSTR lpszFacename)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Adopt(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                               nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

// nPointSize is in tenths of a point, so 120 asks for 12 points. It travels in lfHeight, which
// CreatePointFontIndirect converts.
BOOL CFont::CreatePointFont(int nPointSize, LPCSTR lpszFaceName, CDC* pDC)
{
    LOGFONTA lf = {};
    // Needed because the zeroed structure would otherwise ask for ANSI_CHARSET, whose value is 0.
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    // Copies at most LF_FACESIZE - 1 characters and ends the name with a null, so a longer name is
    // cut. A null name leaves the field zeroed.
    if (lpszFaceName != nullptr)
        lstrcpynA(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&lf, pDC);
}

// Reads lfHeight as tenths of a point and works on a copy, so the caller's structure is unchanged.
// An object that already holds a font is refused at the end, by CreateFontIndirect.
BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lpLogFont, CDC* pDC)
{
    if (lpLogFont == nullptr)
        return FALSE;
    // Tenths of a point to the context's pixels (720 to the inch), then to
    // its logical units: a character height, so negative (the em, without
    // the leading).
    LOGFONTA lf = *lpLogFont;
    HDC hDC = AttribOrScreen(pDC);
    // Declared outside the if, so that it outlives the uses of hDC below.
    qv::ScreenDC screen;
    if (hDC == nullptr)
        hDC = screen.get();
    if (hDC == nullptr)
        return FALSE;
    // At 96 pixels to the inch, 120 becomes 120 * 96 / 720 = 16 pixels. The origin is converted
    // too, because DPtoLP also applies the origins: with the viewport moved down by 10, the points
    // become -10 and 6, still 16 apart.
    POINT pt[2] = {{0, 0}, {0, ::MulDiv(lpLogFont->lfHeight, ::GetDeviceCaps(hDC, LOGPIXELSY), 720)}};
    ::DPtoLP(hDC, pt, 2);
    // The absolute value covers mapping modes whose y axis points up, and a negative height passed
    // in. The example gives -16 in MM_TEXT.
    lf.lfHeight = -std::abs(pt[1].y - pt[0].y);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTA* pLogFont) const
{
    return GetObject(sizeof(LOGFONTA), pLogFont);
}

// ---- Bitmaps ----

CBitmap::CBitmap() = default;

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return static_cast<CBitmap*>(CGdiObject::FromHandle(hBitmap));
}

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName)
{
    if (m_hObject != nullptr)
        return FALSE;
    // The module of the resource chain that holds the bitmap.
    HMODULE hModule = nullptr;
    // Serves to find the module; the resource handle it returns is not kept, and LoadBitmapA does
    // the loading.
    if (AfxFindResource(lpszResourceName, MAKEINTRESOURCEA(2), &hModule) == nullptr)
        return FALSE;
    return Adopt(::LoadBitmapA(hModule, lpszResourceName));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEA(nIDResource));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    // A null module names the system's own predefined bitmaps.
    return m_hObject == nullptr && Adopt(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return m_hObject == nullptr && Adopt(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return m_hObject == nullptr && lpBitmap != nullptr && Adopt(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    if (m_hObject != nullptr)
        return FALSE;
    // A memory context's own format is the one-bit bitmap it starts with:
    // the bitmap is of the device's format (the output context's).
    HDC hDC = pDC != nullptr ? pDC->m_hDC : nullptr;
    // Uses m_hDC, unlike AttribOrScreen, which gives the attribute context.
    if (hDC != nullptr)
        return Adopt(::CreateCompatibleBitmap(hDC, nWidth, nHeight));
    qv::ScreenDC screen;
    return screen.get() != nullptr && Adopt(::CreateCompatibleBitmap(screen.get(), nWidth, nHeight));
}

// The result is an ordinary compatible bitmap, which the system does not discard by itself.
BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return CreateCompatibleBitmap(pDC, nWidth, nHeight);
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(sizeof(BITMAP), pBitMap);
}

DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return m_hObject != nullptr ? static_cast<DWORD>(::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits))
                                : 0;
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return m_hObject != nullptr
               ? static_cast<DWORD>(::GetBitmapBits(static_cast<HBITMAP>(m_hObject), static_cast<LONG>(dwCount), lpBits))
               : 0;
}

// Returns the previous dimension. The dimension is a note kept with the bitmap for the program's
// use; the pixel size does not change.
CSize CBitmap::SetBitmapDimension(int nWidth, int nHeight)
{
    // Zeroed so that without a bitmap the result is (0, 0).
    SIZE size = {0, 0};
    if (m_hObject != nullptr)
        ::SetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), nWidth, nHeight, &size);
    return CSize(size);
}

CSize CBitmap::GetBitmapDimension() const
{
    SIZE size = {0, 0};
    if (m_hObject != nullptr)
        ::GetBitmapDimensionEx(static_cast<HBITMAP>(m_hObject), &size);
    return CSize(size);
}

// ---- Palettes ----

CPalette::CPalette() = default;

CPalette* CPalette::FromHandle(HPALETTE hPalette)
{
    return static_cast<CPalette*>(CGdiObject::FromHandle(hPalette));
}

BOOL CPalette::CreatePalette(LPLOGPALETTE lpLogPalette)
{
    return m_hObject == nullptr && lpLogPalette != nullptr && Adopt(::CreatePalette(lpLogPalette));
}

// As in CreatePointFontIndirect, a screen context stands in when pDC is null or has no attribute
// context.
BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    if (m_hObject != nullptr)
        return FALSE;
    HDC hDC = AttribOrScreen(pDC);
    qv::ScreenDC screen;
    if (hDC == nullptr)
        hDC = screen.get();
    return hDC != nullptr && Adopt(::CreateHalftonePalette(hDC));
}

int CPalette::GetEntryCount() const
{
    WORD nEntries = 0;
    // For a palette, GetObject stores just a two-byte count of entries, hence the WORD. A failure
    // gives 0.
    return GetObject(sizeof nEntries, &nEntries) != 0 ? nEntries : 0;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return m_hObject != nullptr
               ? ::GetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors)
               : 0;
}

UINT CPalette::SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    return m_hObject != nullptr
               ? ::SetPaletteEntries(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors)
               : 0;
}

void CPalette::AnimatePalette(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
{
    if (m_hObject != nullptr)
        ::AnimatePalette(static_cast<HPALETTE>(m_hObject), nStartIndex, nNumEntries, lpPaletteColors);
}

UINT CPalette::GetNearestPaletteIndex(COLORREF crColor) const
{
    // Failure is CLR_INVALID and not 0, since 0 is a valid palette index.
    return m_hObject != nullptr ? ::GetNearestPaletteIndex(static_cast<HPALETTE>(m_hObject), crColor) : CLR_INVALID;
}

BOOL CPalette::ResizePalette(UINT nNumEntries)
{
    return m_hObject != nullptr && ::ResizePalette(static_cast<HPALETTE>(m_hObject), nNumEntries);
}

// ---- Regions ----

CRgn::CRgn() = default;

CRgn* CRgn::FromHandle(HRGN hRgn)
{
    return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return m_hObject == nullptr && Adopt(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return m_hObject == nullptr && lpRect != nullptr && Adopt(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return m_hObject == nullptr && Adopt(::CreateEllipticRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return m_hObject == nullptr && lpRect != nullptr && Adopt(::CreateEllipticRgnIndirect(lpRect));
}

BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nPolyFillMode)
{
    return m_hObject == nullptr && lpPoints != nullptr && Adopt(::CreatePolygonRgn(lpPoints, nCount, nPolyFillMode));
}

// lpPolyCounts has nCount entries, and lpPoints must hold their sum: counts of {4, 3} with nCount
// 2 read seven points, the first four for the first polygon.
BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode)
{
    return m_hObject == nullptr && lpPoints != nullptr && lpPolyCounts != nullptr &&
           Adopt(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}

BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return m_hObject == nullptr && Adopt(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}

// Writes into this object's existing region, so one must have been created first, even an empty
// one. The result is the kind of region made, or ERROR.
int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode)
{
    // The second source may be missing just for RGN_COPY, which does not read it.
    if (m_hObject == nullptr || pRgn1 == nullptr || (pRgn2 == nullptr && nCombineMode != RGN_COPY))
        return ERROR;
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->m_hObject),
                        pRgn2 != nullptr ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr, nCombineMode);
}

// Replaces the contents of the region already held; the handle stays the same. A null pRgnSrc is
// caught in CombineRgn and gives ERROR.
int CRgn::CopyRgn(CRgn* pRgnSrc)
{
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

// Two objects without regions do not count as equal: the result is FALSE.
BOOL CRgn::EqualRgn(CRgn* pRgn) const
{
    return m_hObject != nullptr && pRgn != nullptr &&
           ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject));
}

int CRgn::OffsetRgn(int x, int y)
{
    return m_hObject != nullptr ? ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y) : ERROR;
}

int CRgn::OffsetRgn(POINT point)
{
    return OffsetRgn(point.x, point.y);
}

// Reshapes the region already held and does not create one, so on an empty object it does nothing.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    if (m_hObject != nullptr)
        ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    if (lpRect != nullptr)
        SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_hObject != nullptr && ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::PtInRegion(POINT point) const
{
    return PtInRegion(point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return m_hObject != nullptr && lpRect != nullptr && ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect);
}

// When the object has no region, ERROR is returned and lpRect is left unwritten.
int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return m_hObject != nullptr && lpRect != nullptr ? ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect) : ERROR;
}
