// Control bars: their styles, their place in their frame's layout, and the
// state of their items asked at idle time.
#include "afxext.h"

#include "framework/src/bars/bars_logic.h"
#include "framework/src/framework_internal.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_DESTROY, OnDestroyBar)
    ON_MESSAGE(WM_LBUTTONDOWN, OnBarButtonDown)
    ON_MESSAGE(WM_LBUTTONUP, OnBarButtonUp)
    ON_MESSAGE(WM_CAPTURECHANGED, OnBarCaptureChanged)
END_MESSAGE_MAP()

CControlBar::CControlBar()
    : m_dwStyle(0), m_dwDockStyle(0), m_pDockSite(nullptr), m_bDocked(false), m_bDragging(false), m_ptGrab{0, 0}
{
}

CControlBar::~CControlBar()
{
    LeaveFrame();
    // A floating bar's window goes with its small frame, which holds
    // nothing else; the window is let go first, so that no handler of this
    // object, half destroyed, runs meanwhile.
    if (m_hWnd != nullptr && IsFloating()) {
        HWND hFloat = ::GetParent(m_hWnd);
        HWND hWnd = Detach();
        ::DestroyWindow(hWnd);
        if (hFloat != nullptr && ::IsWindow(hFloat))
            ::DestroyWindow(hFloat);
    }
}

void CControlBar::JoinFrame(CWnd* pParentWnd, DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    CWnd* pParent = pParentWnd != nullptr ? CWnd::FromHandlePermanent(pParentWnd->GetSafeHwnd()) : nullptr;
    if (pParent == nullptr || !pParent->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return;
    m_pDockSite = static_cast<CFrameWnd*>(pParent);
    m_pDockSite->AddControlBar(this);
    m_pDockSite->RecalcLayout();
}

void CControlBar::LeaveFrame()
{
    // The frame lays itself out again at its next idle time: it may be
    // going itself, its own object half destroyed.
    if (CFrameWnd* pFrame = std::exchange(m_pDockSite, nullptr)) {
        pFrame->RemoveControlBar(this);
        pFrame->m_bDelayedLayout = true;
    }
}

LRESULT CControlBar::OnDestroyBar(WPARAM, LPARAM)
{
    // A floating bar's small frame holds nothing once the bar goes: it is
    // asked to close, which then ends it, once this destruction is over
    // (a window that is being destroyed is not destroyed from inside it).
    if (IsFloating())
        if (HWND hFloat = ::GetParent(m_hWnd))
            ::PostMessageA(hFloat, WM_CLOSE, 0, 0);
    return Default();
}

void CControlBar::PostNcDestroy()
{
    LeaveFrame();
    CWnd::PostNcDestroy();  // may delete this object
}

void CControlBar::SetBarStyle(DWORD dwStyle)
{
    const DWORD dwOld = m_dwStyle;
    m_dwStyle = dwStyle & CBRS_ALL;
    if (((dwOld ^ m_dwStyle) & (CBRS_ALIGN_ANY | CBRS_FLOATING)) != 0) {
        OnBarStyleChange(dwOld, m_dwStyle);
        if (m_pDockSite != nullptr && !IsFloating())
            m_pDockSite->RecalcLayout();
    }
}

void CControlBar::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & (CBRS_ALIGN_ANY | CBRS_FLOAT_MULTI);
}

BOOL CControlBar::IsVisible() const
{
    if (m_hWnd == nullptr || (GetStyle() & WS_VISIBLE) == 0)
        return FALSE;
    // Styles, not what the screen shows: a bar of a frame not yet shown
    // still counts as shown.
    if (IsFloating()) {
        HWND hFloat = ::GetParent(m_hWnd);
        return hFloat != nullptr && (::GetWindowLongA(hFloat, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    return TRUE;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    RECT rc = {0, 0, 0, 0};
    if (m_hWnd != nullptr)
        ::GetWindowRect(m_hWnd, &rc);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if (bHorz)
        return CSize(bStretch ? 32767 : cx, cy);
    return CSize(cx, bStretch ? 32767 : cy);
}

void CControlBar::OnBarStyleChange(DWORD, DWORD) {}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // A hidden bar is asked nothing; its frame's route (its view and
    // document, the application) answers for its items, floating or not.
    if (!IsVisible())
        return 0;
    CFrameWnd* pTarget = m_pDockSite != nullptr ? m_pDockSite : GetParentFrame();
    if (pTarget != nullptr)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

bool CControlBar::HitsItem(CPoint) const
{
    return false;
}

namespace {

// How near an edge of the frame's client area a bar let go of docks.
const int kDockReach = 20;

}  // namespace

LRESULT CControlBar::OnBarButtonDown(WPARAM, LPARAM lParam)
{
    const CPoint pt(lParam);  // signed: left of or above the window negative
    if (m_dwDockStyle == 0 || m_pDockSite == nullptr || HitsItem(pt))
        return Default();
    // The point from the window's top left, its border included.
    RECT rcWindow;
    ::GetWindowRect(m_hWnd, &rcWindow);
    POINT ptScreen = pt;
    ::ClientToScreen(m_hWnd, &ptScreen);
    m_ptGrab = POINT{ptScreen.x - rcWindow.left, ptScreen.y - rcWindow.top};
    m_bDragging = true;
    ::SetCapture(m_hWnd);
    return 0;
}

LRESULT CControlBar::OnBarButtonUp(WPARAM, LPARAM lParam)
{
    if (!m_bDragging)
        return Default();
    m_bDragging = false;
    CPoint pt(lParam);
    ::ClientToScreen(m_hWnd, &pt);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    CFrameWnd* pFrame = m_pDockSite;
    if (pFrame == nullptr)
        return 0;
    RECT rcClient;
    ::GetClientRect(pFrame->GetSafeHwnd(), &rcClient);
    ::MapWindowPoints(pFrame->GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    const int nSide = afx_internal::DropSide(
        afx_internal::BarRect{rcClient.left, rcClient.top, rcClient.right, rcClient.bottom}, pt.x, pt.y, kDockReach);
    static const DWORD kAligns[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    static const UINT kDockBars[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                     AFX_IDW_DOCKBAR_RIGHT};
    if (nSide >= 0 && (m_dwDockStyle & pFrame->m_dwDockStyle & kAligns[nSide]) != 0) {
        // Its place among that side's rows is where it was let go.
        RECT rcDrop;
        ::GetWindowRect(m_hWnd, &rcDrop);
        ::OffsetRect(&rcDrop, pt.x - m_ptGrab.x - rcDrop.left, pt.y - m_ptGrab.y - rcDrop.top);
        pFrame->DockControlBar(this, kDockBars[nSide], &rcDrop);
    } else {
        pFrame->FloatControlBar(this, CPoint(pt.x - m_ptGrab.x, pt.y - m_ptGrab.y), m_dwStyle & CBRS_ALIGN_ANY);
    }
    return 0;
}

LRESULT CControlBar::OnBarCaptureChanged(WPARAM, LPARAM)
{
    // Another window took the mouse: the drag is given up where it was.
    m_bDragging = false;
    return Default();
}
