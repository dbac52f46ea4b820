// The scrolling view: its document's sizes in device units, the scroll bars
// that follow its window's size, and the scroll messages and wheel.
#include "afxview.h"

#include "framework/src/docview/scrollview_logic.h"
#include "win/handles.h"

#include <cstdlib>

static_assert(afx_scroll::kLineUp == SB_LINEUP && afx_scroll::kLineDown == SB_LINEDOWN &&
                  afx_scroll::kPageUp == SB_PAGEUP && afx_scroll::kPageDown == SB_PAGEDOWN &&
                  afx_scroll::kThumbPosition == SB_THUMBPOSITION && afx_scroll::kThumbTrack == SB_THUMBTRACK &&
                  afx_scroll::kTop == SB_TOP && afx_scroll::kBottom == SB_BOTTOM &&
                  afx_scroll::kEndScroll == SB_ENDSCROLL,
              "the logic's codes are the scroll bars' own");
static_assert(afx_scroll::kWheelPageScroll == WHEEL_PAGESCROLL, "the system's page a notch");

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

afx_scroll::Size ToLogic(SIZE size)
{
    return {size.cx, size.cy};
}

// The screen's device context in mapping mode nMapMode, for turning the
// document's logical units into the screen's pixels as the system does;
// its state is put back before it is released.
class MappedScreen {
public:
    explicit MappedScreen(int nMapMode) : m_nSaved(m_screen.get() != nullptr ? ::SaveDC(m_screen.get()) : 0)
    {
        if (m_nSaved != 0)
            ::SetMapMode(m_screen.get(), nMapMode);
    }
    ~MappedScreen()
    {
        if (m_nSaved != 0)
            ::RestoreDC(m_screen.get(), m_nSaved);
    }
    MappedScreen(const MappedScreen&) = delete;
    MappedScreen& operator=(const MappedScreen&) = delete;

    // A logical point in device units, and back; unchanged without a DC.
    POINT ToDevice(POINT pt) const
    {
        if (m_nSaved != 0)
            ::LPtoDP(m_screen.get(), &pt, 1);
        return pt;
    }
    POINT ToLogical(POINT pt) const
    {
        if (m_nSaved != 0)
            ::DPtoLP(m_screen.get(), &pt, 1);
        return pt;
    }
    // A logical size as device units, each axis's length (the y axis of
    // the fixed modes points up).
    CSize SizeToDevice(SIZE size) const
    {
        const POINT pt = ToDevice(POINT{size.cx, size.cy});
        return CSize(std::abs(pt.x), std::abs(pt.y));
    }

private:
    qv::ScreenDC m_screen;
    int m_nSaved;
};

bool IsFixedMode(int nMapMode)
{
    return nMapMode == MM_TEXT || nMapMode == MM_LOMETRIC || nMapMode == MM_HIMETRIC || nMapMode == MM_LOENGLISH ||
           nMapMode == MM_HIENGLISH || nMapMode == MM_TWIPS;
}

}  // namespace

CScrollView::CScrollView() : m_nMapMode(0), m_bInsideUpdate(FALSE) {}

CScrollView::~CScrollView() = default;

bool CScrollView::IsScaledToFit() const
{
    return m_nMapMode == MM_ANISOTROPIC;
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine)
{
    // A mode of the host's own scale (MM_ISOTROPIC, MM_ANISOTROPIC) has no
    // fixed size in pixels; only the modes that do can scroll.
    if (!IsFixedMode(nMapMode))
        nMapMode = MM_TEXT;
    const int nOldMode = m_nMapMode;
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    const MappedScreen screen(nMapMode);
    m_totalDev = screen.SizeToDevice(sizeTotal);
    const CSize pageDev = screen.SizeToDevice(sizePage);
    const CSize lineDev = screen.SizeToDevice(sizeLine);
    const afx_scroll::Size defaultPage = afx_scroll::DefaultPage(ToLogic(m_totalDev));
    m_pageDev.cx = pageDev.cx > 0 ? pageDev.cx : defaultPage.cx;
    m_pageDev.cy = pageDev.cy > 0 ? pageDev.cy : defaultPage.cy;
    const afx_scroll::Size defaultLine = afx_scroll::DefaultLine(ToLogic(m_pageDev));
    m_lineDev.cx = lineDev.cx > 0 ? lineDev.cx : defaultLine.cx;
    m_lineDev.cy = lineDev.cy > 0 ? lineDev.cy : defaultLine.cy;
    if (m_hWnd == nullptr)
        return;
    if (nOldMode != nMapMode) {
        // Drawn anew in the new units, from the start when it was scaled.
        if (nOldMode == MM_ANISOTROPIC) {
            ::SetScrollPos(m_hWnd, SB_HORZ, 0, FALSE);
            ::SetScrollPos(m_hWnd, SB_VERT, 0, FALSE);
        }
        Invalidate(TRUE);
    }
    UpdateBars();
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal)
{
    m_nMapMode = MM_ANISOTROPIC;
    m_totalLog = sizeTotal;
    m_totalDev = CSize(sizeTotal.cx < 0 ? 0 : sizeTotal.cx, sizeTotal.cy < 0 ? 0 : sizeTotal.cy);
    m_pageDev = CSize(0, 0);
    m_lineDev = CSize(0, 0);
    if (m_hWnd == nullptr)
        return;
    UpdateBars();
    Invalidate(TRUE);
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    if (m_hWnd == nullptr || IsScaledToFit())
        return CPoint(0, 0);
    return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const
{
    const CPoint ptDev = GetDeviceScrollPosition();
    if (m_nMapMode == 0 || IsScaledToFit())
        return ptDev;
    const MappedScreen screen(m_nMapMode);
    const POINT pt = screen.ToLogical(ptDev);
    return CPoint(pt.x, pt.y);
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const
{
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

void CScrollView::ScrollToPosition(POINT pt)
{
    if (m_nMapMode == 0 || IsScaledToFit())
        return;
    const MappedScreen screen(m_nMapMode);
    const POINT ptDev = screen.ToDevice(pt);
    // In the fixed modes a point below the top has a negative y, which is
    // a positive device one.
    ScrollToDevicePosition(POINT{std::abs(ptDev.x), std::abs(ptDev.y)});
}

void CScrollView::ScrollToDevicePosition(POINT pt)
{
    if (m_hWnd == nullptr)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    const bool bHorz = (GetStyle() & WS_HSCROLL) != 0;
    const bool bVert = (GetStyle() & WS_VSCROLL) != 0;
    const int x = bHorz ? afx_scroll::ClampPosition(pt.x, m_totalDev.cx, rc.right) : 0;
    const int y = bVert ? afx_scroll::ClampPosition(pt.y, m_totalDev.cy, rc.bottom) : 0;
    const CPoint old = GetDeviceScrollPosition();
    if (x == old.x && y == old.y)
        return;
    ::SetScrollPos(m_hWnd, SB_HORZ, x, TRUE);
    ::SetScrollPos(m_hWnd, SB_VERT, y, TRUE);
    // What stays in sight moves (the form's controls with it); only what
    // comes into sight is drawn.
    ::ScrollWindow(m_hWnd, old.x - x, old.y - y, nullptr, nullptr);
}

CSize CScrollView::RoomWithoutBars() const
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    CSize room(rc.right, rc.bottom);
    const DWORD dwStyle = GetStyle();
    if (dwStyle & WS_VSCROLL)
        room.cx += ::GetSystemMetrics(SM_CXVSCROLL);
    if (dwStyle & WS_HSCROLL)
        room.cy += ::GetSystemMetrics(SM_CYHSCROLL);
    return room;
}

void CScrollView::UpdateBars()
{
    // Showing or hiding a bar sizes the window's client area again, which
    // comes back here (WM_SIZE): the first run has decided already.
    if (m_bInsideUpdate || m_hWnd == nullptr)
        return;
    m_bInsideUpdate = TRUE;
    const CSize room = RoomWithoutBars();
    const CPoint old = GetDeviceScrollPosition();
    afx_scroll::Bars bars = {false, false, {room.cx, room.cy}};
    if (m_nMapMode != 0 && !IsScaledToFit())
        bars = afx_scroll::LayoutBars(ToLogic(room),
                                      ToLogic(m_totalDev),
                                      {::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)});
    const CPoint pos(bars.bHorz ? afx_scroll::ClampPosition(old.x, m_totalDev.cx, bars.client.cx) : 0,
                     bars.bVert ? afx_scroll::ClampPosition(old.y, m_totalDev.cy, bars.client.cy) : 0);
    ::ShowScrollBar(m_hWnd, SB_HORZ, bars.bHorz);
    ::ShowScrollBar(m_hWnd, SB_VERT, bars.bVert);
    // The range is the document and the page the window: the thumb is as
    // long as the share of the document in sight.
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (bars.bHorz) {
        si.nMax = m_totalDev.cx - 1;
        si.nPage = static_cast<UINT>(bars.client.cx);
        si.nPos = pos.x;
        ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    }
    if (bars.bVert) {
        si.nMax = m_totalDev.cy - 1;
        si.nPage = static_cast<UINT>(bars.client.cy);
        si.nPos = pos.y;
        ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
    }
    if (!bars.bHorz || !bars.bVert) {
        // A hidden bar keeps no position.
        si.nMax = 0;
        si.nPage = 0;
        si.nPos = 0;
        if (!bars.bHorz)
            ::SetScrollInfo(m_hWnd, SB_HORZ, &si, FALSE);
        if (!bars.bVert)
            ::SetScrollInfo(m_hWnd, SB_VERT, &si, FALSE);
    }
    // A window grown past the document's end shows it from further up.
    if (pos != old && !IsScaledToFit())
        ::ScrollWindow(m_hWnd, old.x - pos.x, old.y - pos.y, nullptr, nullptr);
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (IsScaledToFit())
        Invalidate(TRUE);  // the whole drawing takes the new scale
    else
        UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr) {
        CView::OnHScroll(nSBCode, nPos, pScrollBar);  // a control's, not the view's own
        return;
    }
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (pScrollBar != nullptr) {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    const CPoint old = GetDeviceScrollPosition();
    CPoint pos = old;
    // The message's position has 16 bits: a longer document's thumb is
    // read from the bar itself (its track position while it is dragged).
    auto thumb = [&](int nBar, int total) {
        if (total <= 0xFFFF)
            return static_cast<int>(nPos);
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_TRACKPOS;
        return ::GetScrollInfo(m_hWnd, nBar, &si) ? si.nTrackPos : static_cast<int>(nPos);
    };
    const UINT nHorz = LOBYTE(nScrollCode), nVert = HIBYTE(nScrollCode);
    if (nHorz != 0xFF && (GetStyle() & WS_HSCROLL) != 0)
        pos.x = afx_scroll::PositionAfter(static_cast<int>(nHorz), old.x, thumb(SB_HORZ, m_totalDev.cx), m_lineDev.cx,
                                          m_pageDev.cx, m_totalDev.cx, rc.right);
    if (nVert != 0xFF && (GetStyle() & WS_VSCROLL) != 0)
        pos.y = afx_scroll::PositionAfter(static_cast<int>(nVert), old.y, thumb(SB_VERT, m_totalDev.cy), m_lineDev.cy,
                                          m_pageDev.cy, m_totalDev.cy, rc.bottom);
    return OnScrollBy(CSize(pos.x - old.x, pos.y - old.y), bDoScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll)
{
    if (m_hWnd == nullptr || m_nMapMode == 0 || IsScaledToFit())
        return FALSE;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    const CPoint old = GetDeviceScrollPosition();
    const bool bHorz = (GetStyle() & WS_HSCROLL) != 0;
    const bool bVert = (GetStyle() & WS_VSCROLL) != 0;
    const CPoint pos(bHorz ? afx_scroll::ClampPosition(old.x + sizeScroll.cx, m_totalDev.cx, rc.right) : 0,
                     bVert ? afx_scroll::ClampPosition(old.y + sizeScroll.cy, m_totalDev.cy, rc.bottom) : 0);
    if (pos == old)
        return FALSE;
    if (bDoScroll) {
        ScrollToDevicePosition(pos);
        ::UpdateWindow(m_hWnd);  // the uncovered strip at once, as the thumb moves
    }
    return TRUE;
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    const DWORD dwStyle = GetStyle();
    const bool bVert = (dwStyle & WS_VSCROLL) != 0;
    const bool bHorz = (dwStyle & WS_HSCROLL) != 0;
    if ((nFlags & (MK_CONTROL | MK_SHIFT)) != 0 || (!bVert && !bHorz))
        return CView::OnMouseWheel(nFlags, zDelta, pt);
    UINT nLines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0);
    if (bVert)
        return OnScrollBy(CSize(0, afx_scroll::WheelDistance(zDelta, nLines, m_lineDev.cy, m_pageDev.cy)));
    return OnScrollBy(CSize(afx_scroll::WheelDistance(zDelta, nLines, m_lineDev.cx, m_pageDev.cx), 0));
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (IsScaledToFit()) {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        const afx_scroll::Scale scale = afx_scroll::ScaleToFit(ToLogic(m_totalLog), {rc.right, rc.bottom});
        pDC->SetMapMode(MM_ANISOTROPIC);
        pDC->SetWindowExt(scale.window.cx, scale.window.cy);
        pDC->SetViewportExt(scale.viewport.cx, scale.viewport.cy);
    } else if (m_nMapMode != 0) {
        pDC->SetMapMode(m_nMapMode);
        // A page printed is laid out from its own top left corner.
        if (!pDC->IsPrinting()) {
            const CPoint pos = GetDeviceScrollPosition();
            pDC->SetViewportOrg(-pos.x, -pos.y);
        }
    }
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (m_hWnd == nullptr || pFrame == nullptr || m_nMapMode == 0 || IsScaledToFit())
        return;
    const HWND hFrame = pFrame->GetSafeHwnd();
    if (::IsIconic(hFrame) || ::IsZoomed(hFrame))
        return;
    RECT rcFrame;
    ::GetWindowRect(hFrame, &rcFrame);
    const afx_scroll::Size size = afx_scroll::FitParent(
        {rcFrame.right - rcFrame.left, rcFrame.bottom - rcFrame.top}, ToLogic(RoomWithoutBars()),
        ToLogic(m_totalDev), {::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL)},
        bShrinkOnly != FALSE);
    // The frame's layout places the view again, and its WM_SIZE the bars.
    ::SetWindowPos(hFrame, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
