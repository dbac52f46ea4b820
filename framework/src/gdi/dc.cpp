// Device contexts: CDC's two contexts (the output one that drawing goes to,
// the attribute one that queries read), the window contexts that give
// theirs back, and the thread's map from a context to its object.
#include "afxgdi.h"

#include "framework/src/handlemap.h"

#include <cstdlib>

namespace {

// The two writes a handle map makes to an object it lends out. Neither calls GDI. Forget must
// clear both handles, because ~CDC deletes whatever output context it still finds, and a lent one
// is not the object's to delete.
struct DCTraits {
    static void Lend(CDC* p, HDC h)
    {
        p->m_hDC = h;
        p->m_hAttribDC = h;
    }
    static void Forget(CDC* p)
    {
        p->m_hDC = nullptr;
        p->m_hAttribDC = nullptr;
    }
};

using DCMap = afx_internal::HandleMap<HDC, CDC, DCTraits>;

// Made at a thread's first use and separate for each thread, so an object attached on one thread
// is not found from another.
DCMap& Map()
{
    thread_local DCMap map;
    return map;
}

}  // namespace

// CDC can be made by class; the window contexts can't, since their constructors take the window
// whose context they get.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CDC::CDC() : m_hDC(nullptr), m_hAttribDC(nullptr), m_bPrinting(FALSE) {}

// An object whose context must not be deleted has to Detach first. The window contexts do so in
// their own destructors, which run before this one.
CDC::~CDC()
{
    DeleteDC();
}

CWnd* CDC::GetWindow() const
{
    return m_hDC != nullptr ? CWnd::FromHandle(::WindowFromDC(m_hDC)) : nullptr;
}

// The function passed in lets the map make a plain CDC for a handle. The object may be one of the
// temporaries that DeleteTempMap deletes, so the pointer is not for keeping.
CDC* CDC::FromHandle(HDC hDC)
{
    return Map().Lookup(hDC, [] { return new CDC; });
}

void CDC::DeleteTempMap()
{
    Map().DeleteTemporaries();
}

// Refused while an attribute context is set, even when there is no output one. The map's Attach is
// handed m_hDC to work on, so the attribute handle is all that is written here, and after a
// refusal it is as it was.
BOOL CDC::Attach(HDC hDC)
{
    if (m_hAttribDC != nullptr || !Map().Attach(m_hDC, hDC, this))
        return FALSE;
    m_hAttribDC = hDC;
    return TRUE;
}

// Gives up both contexts and deletes neither. The output handle is returned and is the caller's
// from then on; the attribute handle of a split pair is dropped without being returned.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    // The object goes along with the handle because the entry may belong to another object that
    // holds the same context (see TakeWindowDC).
    if (hDC != nullptr)
        Map().RemovePermanent(hDC, this);
    ReleaseAttribDC();
    ReleaseOutputDC();
    return hDC;
}

// A class that splits the two contexts draws on a context that another
// object often holds already (the window's CPaintDC, say): it takes the
// handle whatever holds it, and the map's entry only when none does.
void CDC::SetOutputDC(HDC hDC)
{
    // Goes first, while m_hDC still has the old handle: once it is overwritten, nothing could find
    // that handle's map entry to remove it. A null hDC ends here, with no output context.
    ReleaseOutputDC();
    if (hDC != nullptr)
        Map().SetPermanent(hDC, this);  // false, and nothing done, when another holds it
    m_hDC = hDC;
}

// Forgets the output context without deleting it. Whoever owns the handle must have kept it, since
// DeleteDC finds nothing afterwards.
void CDC::ReleaseOutputDC()
{
    if (m_hDC != nullptr)
        Map().RemovePermanent(m_hDC, this);
    m_hDC = nullptr;
}

// Borrowed: the handle gets no map entry, and neither this object's DeleteDC nor its destructor
// deletes it when it differs from the output context.
void CDC::SetAttribDC(HDC hDC)
{
    m_hAttribDC = hDC;
}

void CDC::ReleaseAttribDC()
{
    m_hAttribDC = nullptr;
}

namespace {

// A context just made becomes the object's, or is deleted again.
BOOL AdoptDC(CDC& dc, HDC hMade)
{
    return afx_internal::AdoptMade(dc, hMade, [](HDC h) { ::DeleteDC(h); });
}

}  // namespace

BOOL CDC::CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    // The test comes before the call, so an object that already has a context makes no second one
    // and keeps the first.
    return m_hDC == nullptr &&
           AdoptDC(*this, ::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput,
                                      static_cast<const DEVMODEA*>(lpInitData)));
}

// An information context answers queries about a device but can't be drawn on. It is held and
// deleted like any other.
BOOL CDC::CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
{
    return m_hDC == nullptr &&
           AdoptDC(*this, ::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput,
                                      static_cast<const DEVMODEA*>(lpInitData)));
}

// With a null pDC, or one without an output context, the memory context matches the screen. It
// starts with a one-pixel monochrome bitmap, so a bitmap must be selected before drawing.
BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return m_hDC == nullptr && AdoptDC(*this, ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    // The attribute context of a split pair is borrowed; the output
    // context is the object's.
    HDC hDC = Detach();
    // Detach has already removed the map entry, so no entry is left for a handle value that GDI
    // may give out again. A second call finds null and returns FALSE.
    return hDC != nullptr && ::DeleteDC(hDC);
}

// ---- State ----

// A call made in the output context (when it is another) and then in the
// attribute one, so that the two keep the same state.
template <typename F>
static void InBoth(HDC hDC, HDC hAttribDC, F call)
{
    // When both handles are the same context the call is made once. This matters for relative
    // calls: an offset of 10 made twice on one context would move it by 20.
    if (hDC != nullptr && hDC != hAttribDC)
        call(hDC);
    // The attribute context comes last, so whatever the call stores from it replaces what the
    // output context gave.
    if (hAttribDC != nullptr)
        call(hAttribDC);
}

// Sets a value in both contexts (InBoth), giving the attribute context's
// previous value, or failed when there is neither.
template <typename R, typename F>
static R SetInBoth(HDC hDC, HDC hAttribDC, R failed, F call)
{
    R result = failed;
    // With an old value of 1 in the output context and 2 in the attribute one, result is first 1,
    // then 2, and 2 is returned. With an output context alone, its value is returned.
    InBoth(hDC, hAttribDC, [&](HDC h) { result = call(h); });
    return result;
}

// The number is the attribute context's save level, yet RestoreDC uses it on both. It fits both
// only while they have been saved equally often.
int CDC::SaveDC()
{
    return SetInBoth<int>(m_hDC, m_hAttribDC, 0, [](HDC h) { return ::SaveDC(h); });
}

// TRUE when each context present was restored, and also when there is none. A negative nSavedDC
// counts back from the latest save: -1 is the last one.
BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL bOK = TRUE;
    if (m_hDC != nullptr && m_hDC != m_hAttribDC)
        bOK = ::RestoreDC(m_hDC, nSavedDC);
    // The call stands before bOK in the condition, so the attribute context is restored even when
    // the output one failed.
    if (m_hAttribDC != nullptr)
        bOK = ::RestoreDC(m_hAttribDC, nSavedDC) && bOK;
    return bOK;
}

// Common to the SelectObject overloads for pens, brushes, fonts and bitmaps. A null object changes
// nothing and gives null; otherwise the result is what was selected in the attribute context
// before.
HGDIOBJ CDC::SelectBoth(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    const HGDIOBJ hOld =
        SetInBoth<HGDIOBJ>(m_hDC, m_hAttribDC, nullptr, [hObject](HDC h) { return ::SelectObject(h, hObject); });
    // GDI reports some failures as HGDI_ERROR, which is not a handle; as null it can't be wrapped
    // in an object by the callers' FromHandle.
    return hOld != HGDI_ERROR ? hOld : nullptr;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    return SelectBoth(hObject);
}

// The pen returned is the one to select back before pPen is deleted: GDI does not free a pen that
// is still selected in a context.
CPen* CDC::SelectObject(CPen* pPen)
{
    return CPen::FromHandle(static_cast<HPEN>(SelectBoth(pPen != nullptr ? pPen->m_hObject : nullptr)));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(SelectBoth(pBrush != nullptr ? pBrush->m_hObject : nullptr)));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(SelectBoth(pFont != nullptr ? pFont->m_hObject : nullptr)));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(SelectBoth(pBitmap != nullptr ? pBitmap->m_hObject : nullptr)));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(SelectBoth(pObject != nullptr ? pObject->m_hObject : nullptr));
}

// A region becomes the clipping region, so the result is its complexity and not the old object.
// GDI takes a copy, and pRgn can be deleted or reused afterwards.
int CDC::SelectObject(CRgn* pRgn)
{
    return SelectClipRgn(pRgn);
}

// Stock objects belong to the system and need no deleting. An index that names none gives a null
// handle, which SelectBoth turns away.
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(SelectBoth(::GetStockObject(nIndex)));
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hAttribDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hAttribDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hAttribDC, OBJ_FONT)));
}

// Asks the output context, unlike the other queries of selected objects: the bitmap is where the
// drawing lands.
CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPalette* CDC::GetCurrentPalette() const
{
    return CPalette::FromHandle(static_cast<HPALETTE>(::GetCurrentObject(m_hAttribDC, OBJ_PAL)));
}

// Selects without mapping any colours; RealizePalette has to follow for that. A null palette, or
// an object without a handle, changes nothing and gives null.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    if (pPalette == nullptr || pPalette->m_hObject == nullptr)
        return nullptr;
    HPALETTE hPalette = static_cast<HPALETTE>(pPalette->m_hObject);
    const HPALETTE hOld = SetInBoth<HPALETTE>(
        m_hDC, m_hAttribDC, nullptr, [&](HDC h) { return ::SelectPalette(h, hPalette, bForceBackground); });
    return CPalette::FromHandle(hOld);
}

// Done in the output context alone. Gives the number of entries mapped anew, or GDI_ERROR when
// there is no output context.
UINT CDC::RealizePalette()
{
    return m_hDC != nullptr ? ::RealizePalette(m_hDC) : GDI_ERROR;
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return SetInBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](HDC h) { return ::SetTextColor(h, crColor); });
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return SetInBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](HDC h) { return ::SetBkColor(h, crColor); });
}

// Like most queries here, reads the attribute context without testing it for null; GDI then
// answers with its failure value, CLR_INVALID in this case.
COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hAttribDC);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hAttribDC);
}

// 0 can stand for failure because the background modes start at 1, as do the drawing, polygon
// fill, stretching and mapping modes set below.
int CDC::SetBkMode(int nBkMode)
{
    return SetInBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetBkMode(h, nBkMode); });
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hAttribDC);
}

int CDC::SetROP2(int nDrawMode)
{
    return SetInBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetROP2(h, nDrawMode); });
}

int CDC::GetROP2() const
{
    return ::GetROP2(m_hAttribDC);
}

int CDC::SetPolyFillMode(int nPolyFillMode)
{
    return SetInBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetPolyFillMode(h, nPolyFillMode); });
}

int CDC::GetPolyFillMode() const
{
    return ::GetPolyFillMode(m_hAttribDC);
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    return SetInBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetStretchBltMode(h, nStretchMode); });
}

int CDC::GetStretchBltMode() const
{
    return ::GetStretchBltMode(m_hAttribDC);
}

UINT CDC::SetTextAlign(UINT nFlags)
{
    // The failure value can't be 0 here, since 0 is a valid alignment (left, top, position not
    // updated).
    return SetInBoth<UINT>(m_hDC, m_hAttribDC, GDI_ERROR, [&](HDC h) { return ::SetTextAlign(h, nFlags); });
}

UINT CDC::GetTextAlign() const
{
    return ::GetTextAlign(m_hAttribDC);
}

int CDC::SetTextCharacterExtra(int nCharExtra)
{
    // GDI's own failure value for this call. 0 would not do, as it is the ordinary extra spacing;
    // the cast is there because the literal is unsigned.
    return SetInBoth<int>(m_hDC, m_hAttribDC, static_cast<int>(0x80000000), [&](HDC h) { return ::SetTextCharacterExtra(h, nCharExtra); });
}

CPoint CDC::GetCurrentPosition() const
{
    // Zeroed first, so a query that fails gives (0, 0) and not stray memory. The other point and
    // size queries do the same.
    POINT pt = {0, 0};
    ::GetCurrentPositionEx(m_hAttribDC, &pt);
    return CPoint(pt);
}

// ---- Mapping modes ----

int CDC::SetMapMode(int nMapMode)
{
    return SetInBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetMapMode(h, nMapMode); });
}

int CDC::GetMapMode() const
{
    return ::GetMapMode(m_hAttribDC);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT pt = {0, 0};
    // Both calls write the same pt, so the old origin returned is the attribute context's when
    // there is one.
    InBoth(m_hDC, m_hAttribDC, [&](HDC h) { ::SetViewportOrgEx(h, x, y, &pt); });
    return CPoint(pt);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt = {0, 0};
    // pt receives the origin before the move: from (5, 5), an offset of (10, 0) returns (5, 5) and
    // leaves (15, 5).
    InBoth(m_hDC, m_hAttribDC, [&](HDC h) { ::OffsetViewportOrgEx(h, nWidth, nHeight, &pt); });
    return CPoint(pt);
}

CPoint CDC::GetViewportOrg() const
{
    POINT pt = {0, 0};
    ::GetViewportOrgEx(m_hAttribDC, &pt);
    return CPoint(pt);
}

// Has an effect in the isotropic and anisotropic modes alone; the others have fixed extents. In
// the isotropic mode the window extent must be set first, as GDI adjusts the viewport to keep the
// units square.
CSize CDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {0, 0};
    InBoth(m_hDC, m_hAttribDC, [&](HDC h) { ::SetViewportExtEx(h, cx, cy, &size); });
    return CSize(size);
}

CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    // Multiplies before it divides: an extent of 100 scaled by 3 over 2 becomes 150, and the 100
    // is what is returned.
    InBoth(m_hDC, m_hAttribDC, [&](HDC h) { ::ScaleViewportExtEx(h, xNum, xDenom, yNum, yDenom, &size); });
    return CSize(size);
}

CSize CDC::GetViewportExt() const
{
    SIZE size = {0, 0};
    ::GetViewportExtEx(m_hAttribDC, &size);
    return CSize(size);
}

// Names the logical point that falls on the viewport's origin. With x = 100 in MM_TEXT and the
// viewport at 0, logical 100 is drawn at pixel 0.
CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT pt = {0, 0};
    InBoth(m_hDC, m_hAttribDC, [&](HDC h) { ::SetWindowOrgEx(h, x, y, &pt); });
    return CPoint(pt);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT pt = {0, 0};
    InBoth(m_hDC, m_hAttribDC, [&](HDC h) { ::OffsetWindowOrgEx(h, nWidth, nHeight, &pt); });
    return CPoint(pt);
}

CPoint CDC::GetWindowOrg() const
{
    POINT pt = {0, 0};
    ::GetWindowOrgEx(m_hAttribDC, &pt);
    return CPoint(pt);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {0, 0};
    InBoth(m_hDC, m_hAttribDC, [&](HDC h) { ::SetWindowExtEx(h, cx, cy, &size); });
    return CSize(size);
}

CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    InBoth(m_hDC, m_hAttribDC, [&](HDC h) { ::ScaleWindowExtEx(h, xNum, xDenom, yNum, yDenom, &size); });
    return CSize(size);
}

CSize CDC::GetWindowExt() const
{
    SIZE size = {0, 0};
    ::GetWindowExtEx(m_hAttribDC, &size);
    return CSize(size);
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    ::LPtoDP(m_hAttribDC, lpPoints, nCount);
}

// A RECT is laid out as two POINTs, left-top and then right-bottom, hence the count of 2. The
// corners are not put in order: where the y axis runs up, top and bottom can change places in
// size.
void CDC::LPtoDP(LPRECT lpRect) const
{
    ::LPtoDP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    ::DPtoLP(m_hAttribDC, lpPoints, nCount);
}

void CDC::DPtoLP(LPRECT lpRect) const
{
    ::DPtoLP(m_hAttribDC, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A distance scales by the ratio of the extents, whatever their signs (a
// mapping mode whose y axis runs up has a negative one).
void CDC::LPtoDP(LPSIZE lpSize) const
{
    const CSize sizeWinExt = GetWindowExt();
    const CSize sizeVpExt = GetViewportExt();
    // Extents stay 0 when the query fails, as without a context. The size is then left as it came.
    if (sizeWinExt.cx == 0 || sizeWinExt.cy == 0)
        return;
    // Window extent 1000 and viewport extent -500 turn 100 into 100 * 500 / 1000 = 50. The origins
    // play no part, and the sign of the size itself is kept.
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(sizeVpExt.cx), std::abs(sizeWinExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(sizeVpExt.cy), std::abs(sizeWinExt.cy));
}

void CDC::DPtoLP(LPSIZE lpSize) const
{
    const CSize sizeWinExt = GetWindowExt();
    const CSize sizeVpExt = GetViewportExt();
    // The viewport's extents are the divisors in this direction, so they are the ones tested.
    if (sizeVpExt.cx == 0 || sizeVpExt.cy == 0)
        return;
    lpSize->cx = ::MulDiv(lpSize->cx, std::abs(sizeWinExt.cx), std::abs(sizeVpExt.cx));
    lpSize->cy = ::MulDiv(lpSize->cy, std::abs(sizeWinExt.cy), std::abs(sizeVpExt.cy));
}

// 0.01 mm to the device's pixels, by its resolution (pixels per logical
// inch, 2540 hundredths of a millimetre to the inch).
void CDC::HIMETRICtoDP(LPSIZE lpSize) const
{
    // MulDiv rounds to the nearest: at 96 pixels per inch, 1000 gives 96000 / 2540 = 37.8, so 38
    // pixels.
    lpSize->cx = ::MulDiv(lpSize->cx, GetDeviceCaps(LOGPIXELSX), 2540);
    lpSize->cy = ::MulDiv(lpSize->cy, GetDeviceCaps(LOGPIXELSY), 2540);
}

void CDC::DPtoHIMETRIC(LPSIZE lpSize) const
{
    const int cxPerInch = GetDeviceCaps(LOGPIXELSX);
    const int cyPerInch = GetDeviceCaps(LOGPIXELSY);
    // The resolution is 0 when there is no context to ask, and the size is then left unchanged.
    if (cxPerInch == 0 || cyPerInch == 0)
        return;
    // The way back is not exact, as the pixels were rounded: 38 pixels at 96 per inch give 1005,
    // not the 1000 that made them.
    lpSize->cx = ::MulDiv(lpSize->cx, 2540, cxPerInch);
    lpSize->cy = ::MulDiv(lpSize->cy, 2540, cyPerInch);
}

void CDC::HIMETRICtoLP(LPSIZE lpSize) const
{
    // Goes by way of pixels, so the size is rounded to whole pixels before the mapping mode
    // applies. LPtoHIMETRIC takes the same two steps in reverse.
    HIMETRICtoDP(lpSize);
    DPtoLP(lpSize);
}

void CDC::LPtoHIMETRIC(LPSIZE lpSize) const
{
    LPtoDP(lpSize);
    DPtoHIMETRIC(lpSize);
}

// ---- Clipping ----

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // A null region, or an object without a handle, removes the clipping. The region is in device
    // units, whatever the mapping mode.
    HRGN hRgn = pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr;
    return SetInBoth<int>(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::SelectClipRgn(h, hRgn); });
}

// Combines the region with the present clipping by nMode. A null region is accepted by GDI with
// RGN_COPY alone, where it removes the clipping.
int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    HRGN hRgn = pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr;
    return SetInBoth<int>(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::ExtSelectClipRgn(h, hRgn, nMode); });
}

// The clipping can only shrink this way. To widen it again, restore a saved state or select a null
// region.
int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    return SetInBoth<int>(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::IntersectClipRect(h, x1, y1, x2, y2); });
}

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2)
{
    return SetInBoth<int>(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::ExcludeClipRect(h, x1, y1, x2, y2); });
}

int CDC::ExcludeClipRect(LPCRECT lpRect)
{
    return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CDC::OffsetClipRgn(int x, int y)
{
    return SetInBoth<int>(m_hDC, m_hAttribDC, ERROR, [&](HDC h) { return ::OffsetClipRgn(h, x, y); });
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    return ::GetClipBox(m_hAttribDC, lpRect);
}

BOOL CDC::PtVisible(int x, int y) const
{
    return ::PtVisible(m_hAttribDC, x, y);
}

BOOL CDC::RectVisible(LPCRECT lpRect) const
{
    return ::RectVisible(m_hAttribDC, lpRect);
}

// ---- Lines and shapes ----

CPoint CDC::MoveTo(int x, int y)
{
    // Both contexts keep the pen's position: text drawn with TA_UPDATECP
    // and a line's start are measured where they are drawn.
    POINT pt = {0, 0};
    InBoth(m_hDC, m_hAttribDC, [&](HDC h) { ::MoveToEx(h, x, y, &pt); });
    return CPoint(pt);
}

BOOL CDC::LineTo(int x, int y)
{
    // The attribute context draws nothing but is moved to the line's end, where the output context
    // will be. Otherwise GetCurrentPosition, which reads the attribute context, would still give
    // the line's start.
    if (m_hAttribDC != nullptr && m_hAttribDC != m_hDC)
        ::MoveToEx(m_hAttribDC, x, y, nullptr);
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return ::Polyline(m_hDC, lpPoints, nCount);
}

// One curve takes 4 points and each further one 3 more, starting from the last end: 7 points make
// two curves.
BOOL CDC::PolyBezier(const POINT* lpPoints, int nCount)
{
    return ::PolyBezier(m_hDC, lpPoints, static_cast<DWORD>(nCount));
}

BOOL CDC::Polygon(const POINT* lpPoints, int nCount)
{
    return ::Polygon(m_hDC, lpPoints, nCount);
}

// nCount is the number of polygons, not of points: counts {3, 4} with nCount 2 read 7 points from
// lpPoints.
BOOL CDC::PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
{
    return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount);
}

// The right and bottom edges are left out: in pixels, (0, 0, 10, 10) covers 0 to 9 each way.
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    return ::Rectangle(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Rectangle(LPCRECT lpRect)
{
    return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
}

BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

BOOL CDC::Ellipse(LPCRECT lpRect)
{
    return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// The last two points need not lie on the ellipse: the arc runs between the lines from its centre
// through them, counterclockwise unless the context's arc direction was changed.
BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Arc(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return ::Arc(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x,
                 ptEnd.y);
}

BOOL CDC::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Pie(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return ::Pie(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x,
                 ptEnd.y);
}

BOOL CDC::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4);
}

BOOL CDC::Chord(LPCRECT lpRect, POINT ptStart, POINT ptEnd)
{
    return ::Chord(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, ptStart.x, ptStart.y, ptEnd.x,
                   ptEnd.y);
}

// ---- Rectangles and regions ----

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    // A null brush draws nothing. The right and bottom edges of the rectangle are not filled.
    if (pBrush != nullptr)
        ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (pBrush != nullptr)
        ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

// Inverting the same rectangle a second time brings the old pixels back.
void CDC::InvertRect(LPCRECT lpRect)
{
    ::InvertRect(m_hDC, lpRect);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // The opaque background of an empty text: one colour, no brush made.
    const COLORREF crOld = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    // CLR_INVALID means the colour was never set, so there is nothing to put back. The change and
    // its undoing touch the output context alone, and the attribute context keeps the same colour
    // throughout.
    if (crOld != CLR_INVALID)
        ::SetBkColor(m_hDC, crOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    const RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

// For a 10 by 5 box at (0, 0): the top line covers x 0 to 8, the left one y 0 to 3, the right one
// x = 9 for y 0 to 4, the bottom one y = 4 for x 0 to 9. Everything stays inside the box.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left lines take the corner they share; the bottom-left
    // and top-right corners are the bottom and right lines'.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

// Drawn by exclusive or, so the same call again removes the rectangle.
void CDC::DrawFocusRect(LPCRECT lpRect)
{
    ::DrawFocusRect(m_hDC, lpRect);
}

// With BF_ADJUST in nFlags, lpRect is shrunk to the area inside the edge.
BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags)
{
    return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::FillRgn(CRgn* pRgn, CBrush* pBrush)
{
    return pRgn != nullptr && pBrush != nullptr &&
           ::FillRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject));
}

BOOL CDC::FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
{
    return pRgn != nullptr && pBrush != nullptr &&
           ::FrameRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject), static_cast<HBRUSH>(pBrush->m_hObject), nWidth,
                      nHeight);
}

BOOL CDC::InvertRgn(CRgn* pRgn)
{
    return pRgn != nullptr && ::InvertRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject));
}

BOOL CDC::PaintRgn(CRgn* pRgn)
{
    return pRgn != nullptr && ::PaintRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject));
}

// ---- Pixels and bitmaps ----

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor)
{
    return ::SetPixel(m_hDC, x, y, crColor);
}

BOOL CDC::SetPixelV(int x, int y, COLORREF crColor)
{
    return ::SetPixelV(m_hDC, x, y, crColor);
}

// Reads the output context, where the pixels are. A point outside the clipping gives CLR_INVALID.
COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

// The source is pSrcDC's output context. It may be null for a dwRop that uses no source, such as
// PATCOPY or BLACKNESS.
BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

// ---- Text ----

BOOL CDC::TextOut(int x, int y, LPCSTR lpszString, int nCount)
{
    return ::TextOutA(m_hDC, x, y, lpszString, nCount);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    // The length comes from the string object, so a zero byte inside the text does not end it.
    return TextOut(x, y, static_cast<LPCSTR>(str), str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount,
                     LPINT lpDxWidths)
{
    return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, static_cast<LPCSTR>(str), static_cast<UINT>(str.GetLength()), lpDxWidths);
}

// Tab stops are measured from nTabOrigin and not from x, so a line drawn in several pieces can
// keep its columns.
CSize CDC::TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin)
{
    const LONG lExtent =
        ::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
    // The size comes packed, width in the low word and height in the high one: 0x00100064 is 100
    // wide and 16 high.
    return CSize(LOWORD(lExtent), HIWORD(lExtent));
}

// nCount may be -1 for a terminated string. With DT_CALCRECT nothing is drawn and lpRect receives
// the size the text needs.
int CDC::DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(static_cast<LPCSTR>(str), str.GetLength(), lpRect, nFormat);
}

CSize CDC::GetTextExtent(LPCSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(static_cast<LPCSTR>(str), str.GetLength());
}

// Measures by the font of the output context, where GetTextExtent uses the attribute one. The two
// can differ when the contexts of a split pair belong to different devices.
CSize CDC::GetOutputTextExtent(LPCSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetOutputTextExtent(const CString& str) const
{
    return GetOutputTextExtent(static_cast<LPCSTR>(str), str.GetLength());
}

CSize CDC::GetTabbedTextExtent(LPCSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const
{
    const DWORD dwExtent =
        ::GetTabbedTextExtentA(m_hAttribDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    return CSize(LOWORD(dwExtent), HIWORD(dwExtent));
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICA lpMetrics) const
{
    return ::GetTextMetricsA(m_hAttribDC, lpMetrics);
}

BOOL CDC::GetOutputTextMetrics(LPTEXTMETRICA lpMetrics) const
{
    return ::GetTextMetricsA(m_hDC, lpMetrics);
}

int CDC::GetTextFace(int nCount, LPSTR lpszFacename) const
{
    return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename);
}

int CDC::GetTextFace(CString& rString) const
{
    // Starts empty, so a failed call gives an empty name. The buffer holds LF_FACESIZE characters
    // with the terminator.
    char szFace[LF_FACESIZE] = "";
    const int n = ::GetTextFaceA(m_hAttribDC, LF_FACESIZE, szFace);
    rString = szFace;
    return n;
}

// lpBuffer needs room for both ends of the range: 'A' to 'Z' writes 26 widths.
BOOL CDC::GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
{
    return ::GetCharWidth32A(m_hAttribDC, nFirstChar, nLastChar, lpBuffer);
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(m_hAttribDC, nIndex);
}

// ---- Printing ----

int CDC::StartDoc(LPDOCINFOA lpDocInfo)
{
    return ::StartDocA(m_hDC, lpDocInfo);
}

int CDC::StartDoc(LPCSTR lpszDocName)
{
    // Zeroed, so the output name is null and the job goes to the context's own device, not to a
    // file.
    DOCINFOA di = {};
    di.cbSize = sizeof di;
    di.lpszDocName = lpszDocName;
    return StartDoc(&di);
}

int CDC::StartPage()
{
    return ::StartPage(m_hDC);
}

int CDC::EndPage()
{
    return ::EndPage(m_hDC);
}

int CDC::EndDoc()
{
    return ::EndDoc(m_hDC);
}

// Ends the job by discarding it, where EndDoc completes it.
int CDC::AbortDoc()
{
    return ::AbortDoc(m_hDC);
}

// Has to be called before StartDoc for GDI to use the procedure during the job.
int CDC::SetAbortProc(BOOL(CALLBACK* lpfn)(HDC, int))
{
    return ::SetAbortProc(m_hDC, lpfn);
}

int CDC::Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
{
    return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData);
}

int CDC::ExtEscape(int nEscape, int nInputSize, LPCSTR lpszInputData, int nOutputSize, LPSTR lpszOutputData)
{
    return ::ExtEscape(m_hDC, nEscape, nInputSize, lpszInputData, nOutputSize, lpszOutputData);
}

// ---- The window contexts ----

namespace {

// A window whose class owns its context (CS_OWNDC, CS_CLASSDC) gives the
// same handle to every GetDC and BeginPaint: the object that took it first
// keeps the map's entry, and the others hold it beside. The context is
// given back (giveBack) when the map cannot grow.
template <typename F>
void TakeWindowDC(CDC& dc, HDC hDC, F giveBack)
{
    try {
        if (dc.Attach(hDC))
            return;
    } catch (...) {
        // An exception here leaves the constructor, and the destructor of an object not fully made
        // never runs, so the context must be given back now.
        giveBack();
        throw;
    }
    // Attach returned FALSE, so another object has the map's entry. The handles are written
    // directly, and FromHandle goes on finding that other object.
    dc.m_hDC = hDC;
    dc.m_hAttribDC = hDC;
}

}  // namespace

// Belongs in the handling of WM_PAINT: BeginPaint also validates the update region. The window's
// handle is kept because EndPaint needs the same one. A null window makes BeginPaint fail, and the
// constructor throws.
CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    HDC hDC = ::BeginPaint(m_hWnd, &m_ps);
    if (hDC == nullptr)
        AfxThrowResourceException();
    TakeWindowDC(*this, hDC, [this] { ::EndPaint(m_hWnd, &m_ps); });
}

CPaintDC::~CPaintDC()
{
    // Detach leaves the base destructor nothing to delete, as the context is the window's. When
    // the handle was detached earlier, EndPaint is not called here.
    if (Detach() != nullptr)
        ::EndPaint(m_hWnd, &m_ps);
}

// A null window gives the context of the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    HDC hDC = ::GetDC(m_hWnd);
    if (hDC == nullptr)
        AfxThrowResourceException();
    // The handle is captured by value, since the object may not hold it yet when the map throws.
    TakeWindowDC(*this, hDC, [this, hDC] { ::ReleaseDC(m_hWnd, hDC); });
}

CClientDC::~CClientDC()
{
    // ReleaseDC must run on the thread that called GetDC, so the object has to be destroyed on the
    // thread that made it.
    if (HDC hDC = Detach())
        ::ReleaseDC(m_hWnd, hDC);
}

// Covers the whole window, caption and borders included, with the origin at the window's top left
// corner and not the client area's.
CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    HDC hDC = ::GetWindowDC(m_hWnd);
    if (hDC == nullptr)
        AfxThrowResourceException();
    TakeWindowDC(*this, hDC, [this, hDC] { ::ReleaseDC(m_hWnd, hDC); });
}

CWindowDC::~CWindowDC()
{
    // Given back with ReleaseDC, as GetWindowDC requires; once detached, the handle is out of the
    // base destructor's reach.
    if (HDC hDC = Detach())
        ::ReleaseDC(m_hWnd, hDC);
}
