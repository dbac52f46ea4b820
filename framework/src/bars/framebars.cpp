// A frame's control bars: their layout along its sides, docking and
// floating, showing and hiding (the View commands), their state in the
// profile, and the status bar's prompts and key indicators.
#include "afxapp.h"
#include "afxext.h"
#include "afxmod.h"

#include "framework/src/bars/bars_logic.h"
#include "framework/src/framework_internal.h"

#include <algorithm>
#include <cstdio>

using afx_internal::BarRect;
using afx_internal::DockSide;

IMPLEMENT_DYNAMIC(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_COMMAND_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, &CFrameWnd::OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, &CFrameWnd::OnUpdateKeyIndicator)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_MENUSELECT, &CFrameWnd::OnMenuSelectMessage)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateBars)
    ON_NOTIFY_RANGE(TTN_GETDISPINFOA, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
    ON_NOTIFY_RANGE(TTN_GETDISPINFOW, 0, 0xFFFF, &CFrameWnd::OnToolTipText)
END_MESSAGE_MAP()

namespace {

DockSide SideOf(DWORD dwStyle)
{
    if ((dwStyle & CBRS_ALIGN_BOTTOM) != 0)
        return DockSide::bottom;
    if ((dwStyle & CBRS_ALIGN_LEFT) != 0)
        return DockSide::left;
    if ((dwStyle & CBRS_ALIGN_RIGHT) != 0)
        return DockSide::right;
    return DockSide::top;
}

bool Horizontal(DockSide side)
{
    return side == DockSide::top || side == DockSide::bottom;
}

// A bar's window rectangle in its frame's client coordinates.
BarRect RectInFrame(HWND hFrame, HWND hBar)
{
    RECT rc = {0, 0, 0, 0};
    ::GetWindowRect(hBar, &rc);
    ::MapWindowPoints(nullptr, hFrame, reinterpret_cast<POINT*>(&rc), 2);
    return BarRect{rc.left, rc.top, rc.right, rc.bottom};
}

// The frame a floating bar lives in: a tool window owned by the bar's
// frame, sized to the bar, its one child. Closing it hides the bar;
// docking the bar again destroys it, as does the bar's own end, and it
// deletes itself with its window. It finds its bar as its child each time,
// so that a bar gone leaves it no pointer.
class CFloatingBarFrame : public CMiniFrameWnd {
public:
    CControlBar* Bar() const
    {
        CWnd* pChild = CWnd::FromHandlePermanent(::GetWindow(m_hWnd, GW_CHILD));
        return dynamic_cast<CControlBar*>(pChild);
    }

    // The bar fills it.
    void RecalcLayout() override
    {
        CControlBar* pBar = m_hWnd != nullptr ? Bar() : nullptr;
        if (pBar == nullptr)
            return;
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        ::MoveWindow(pBar->GetSafeHwnd(), 0, 0, rc.right, rc.bottom, TRUE);
    }

    // The frame's size for the bar's.
    void FitBar(POINT ptTopLeft)
    {
        CControlBar* pBar = Bar();
        if (pBar == nullptr)
            return;
        const bool bHorz = (pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
        const CSize size = pBar->CalcFixedLayout(FALSE, bHorz);
        RECT rc = {0, 0, size.cx, size.cy};
        ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
        ::SetWindowPos(m_hWnd, nullptr, ptTopLeft.x, ptTopLeft.y, rc.right - rc.left, rc.bottom - rc.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        RecalcLayout();
    }

    // A double click on its caption docks the bar again: along the side
    // its buttons' orientation names, else the first side allowed.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        CControlBar* pBar = message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION ? Bar() : nullptr;
        CFrameWnd* pFrame = pBar != nullptr ? pBar->m_pDockSite : nullptr;
        if (pFrame == nullptr)
            return CMiniFrameWnd::WindowProc(message, wParam, lParam);
        const UINT nDockBar =
            (pBar->m_dwStyle & CBRS_ORIENT_VERT) != 0 ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP;
        pFrame->DockControlBar(pBar, nDockBar);
        if (pBar->IsFloating())
            pFrame->DockControlBar(pBar);
        return 0;  // this window is gone once the bar docked
    }

protected:
    void OnClose() override
    {
        CControlBar* pBar = Bar();
        if (pBar == nullptr)
            DestroyWindow();  // its bar is gone
        else if (pBar->m_pDockSite != nullptr)
            pBar->m_pDockSite->ShowControlBar(pBar, FALSE, FALSE);
    }
};

CFloatingBarFrame* FloatingFrameOf(CControlBar* pBar)
{
    if (!pBar->IsFloating() || pBar->GetSafeHwnd() == nullptr)
        return nullptr;
    CWnd* pParent = CWnd::FromHandlePermanent(::GetParent(pBar->GetSafeHwnd()));
    return dynamic_cast<CFloatingBarFrame*>(pParent);
}

// The first line of a string resource, or its part after the first "\n"
// (a tooltip's text).
CString PromptPart(UINT nID, bool bTip)
{
    CString text;
    if (nID == 0 || !AfxLoadString(nID, text))
        return CString();
    const int nNewLine = text.Find('\n');
    if (bTip)
        return nNewLine < 0 ? CString() : text.Mid(nNewLine + 1);
    return nNewLine < 0 ? text : text.Left(nNewLine);
}

}  // namespace

CMiniFrameWnd::CMiniFrameWnd() = default;
CMiniFrameWnd::~CMiniFrameWnd() = default;

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT)
{
    return CreateEx(WS_EX_TOOLWINDOW, lpClassName, lpWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top,
                    pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr, nullptr)
               ? TRUE
               : FALSE;
}

void CFrameWnd::AddControlBar(CControlBar* pBar)
{
    if (std::find(m_listControlBars.begin(), m_listControlBars.end(), pBar) == m_listControlBars.end())
        m_listControlBars.push_back(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar)
{
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), pBar),
                            m_listControlBars.end());
}

void CFrameWnd::PlaceControlBars(RECT& rcClient)
{
    // The bars made in place (the status bar) lie outermost, then the
    // docked ones, each group in its list's order.
    std::vector<CControlBar*> bars;
    for (int pass = 0; pass < 2; ++pass)
        for (CControlBar* pBar : m_listControlBars)
            if (pBar->m_bDocked == (pass == 1) && pBar->GetSafeHwnd() != nullptr && !pBar->IsFloating() &&
                ::GetParent(pBar->GetSafeHwnd()) == m_hWnd && pBar->IsVisible())
                bars.push_back(pBar);
    std::vector<afx_internal::BarSlot> slots;
    for (CControlBar* pBar : bars) {
        const DockSide side = SideOf(pBar->m_dwStyle);
        const CSize size = pBar->CalcFixedLayout(TRUE, Horizontal(side));
        slots.push_back({side, Horizontal(side) ? size.cy : size.cx});
    }
    std::vector<BarRect> rects;
    const BarRect rest = afx_internal::LayOutBars(
        BarRect{rcClient.left, rcClient.top, rcClient.right, rcClient.bottom}, slots, rects);
    for (size_t i = 0; i < bars.size(); ++i) {
        const BarRect& rc = rects[i];
        ::MoveWindow(bars[i]->GetSafeHwnd(), rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
    rcClient = RECT{rest.left, rest.top, rest.right, rest.bottom};
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    for (CControlBar* pBar : m_listControlBars)
        if (pBar->GetSafeHwnd() != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    return nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect)
{
    // Only a bar made as this frame's child is docked in it.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || pBar->m_pDockSite != this)
        return;
    const DWORD dwAllowed = pBar->m_dwDockStyle & m_dwDockStyle & CBRS_ALIGN_ANY;
    DWORD dwAlign = 0;
    switch (nDockBarID) {
    case 0: {
        static const DWORD kOrder[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
        for (DWORD dw : kOrder)
            if ((dwAllowed & dw) != 0) {
                dwAlign = dw;
                break;
            }
        break;
    }
    case AFX_IDW_DOCKBAR_TOP:
        dwAlign = CBRS_ALIGN_TOP;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        dwAlign = CBRS_ALIGN_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        dwAlign = CBRS_ALIGN_LEFT;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        dwAlign = CBRS_ALIGN_RIGHT;
        break;
    default:
        break;
    }
    if (dwAlign == 0 || (dwAllowed & dwAlign) == 0)
        return;
    const DockSide side = SideOf(dwAlign);

    // Out of its floating frame, which then goes.
    const bool bVisible = pBar->IsVisible() != FALSE;
    if (CFloatingBarFrame* pFloat = FloatingFrameOf(pBar)) {
        ::SetParent(pBar->GetSafeHwnd(), m_hWnd);
        pFloat->DestroyWindow();
        ::ShowWindow(pBar->GetSafeHwnd(), bVisible ? SW_SHOWNA : SW_HIDE);
    }

    // Its place among the docked bars: last on its side, or by lpRect.
    RemoveControlBar(pBar);
    auto pos = m_listControlBars.end();
    if (lpRect != nullptr) {
        RECT rcWanted = *lpRect;
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rcWanted), 2);
        std::vector<BarRect> rows;
        std::vector<size_t> indexes;
        for (size_t i = 0; i < m_listControlBars.size(); ++i) {
            CControlBar* pOther = m_listControlBars[i];
            if (pOther->m_bDocked && !pOther->IsFloating() && SideOf(pOther->m_dwStyle) == side) {
                rows.push_back(RectInFrame(m_hWnd, pOther->GetSafeHwnd()));
                indexes.push_back(i);
            }
        }
        const size_t nAt = afx_internal::DockInsertIndex(
            side, rows, BarRect{rcWanted.left, rcWanted.top, rcWanted.right, rcWanted.bottom});
        if (nAt < indexes.size())
            pos = m_listControlBars.begin() + static_cast<std::ptrdiff_t>(indexes[nAt]);
    }
    m_listControlBars.insert(pos, pBar);
    pBar->m_bDocked = true;
    pBar->SetBarStyle((pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | dwAlign);
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point)
{
    FloatControlBar(pBar, point, CBRS_ALIGN_TOP);
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || pBar->m_pDockSite != this)
        return;
    const bool bVisible = pBar->IsVisible() != FALSE;
    CFloatingBarFrame* pFloat = FloatingFrameOf(pBar);
    if (pFloat == nullptr) {
        CString title;
        pBar->GetWindowText(title);
        pFloat = new CFloatingBarFrame;
        const RECT rc = {point.x, point.y, point.x + 100, point.y + 40};
        if (!pFloat->Create(nullptr, title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, rc, this)) {
            delete pFloat;  // no window: nothing else deletes it
            return;
        }
        ::SetParent(pBar->GetSafeHwnd(), pFloat->GetSafeHwnd());
    }
    pBar->m_bDocked = true;
    const DWORD dwAlign = (dwStyle & CBRS_ORIENT_VERT) != 0 && (dwStyle & CBRS_ORIENT_HORZ) == 0
                              ? (dwStyle & CBRS_ALIGN_LEFT) != 0 ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT
                              : (dwStyle & CBRS_ALIGN_BOTTOM) != 0 ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_TOP;
    pBar->SetBarStyle((pBar->m_dwStyle & ~CBRS_ALIGN_ANY) | CBRS_FLOATING | dwAlign);
    pFloat->FitBar(point);
    if (bVisible) {
        ::ShowWindow(pBar->GetSafeHwnd(), SW_SHOWNA);
        pFloat->ShowWindow(SW_SHOWNOACTIVATE);
    }
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return;
    ::ShowWindow(pBar->GetSafeHwnd(), bShow ? SW_SHOWNA : SW_HIDE);
    if (CFloatingBarFrame* pFloat = FloatingFrameOf(pBar))
        pFloat->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    if (bDelay)
        m_bDelayedLayout = true;
    else
        RecalcLayout();
}

// A frame without the bar (a child frame, whose route the main frame's
// commands take first) hands the command to the frame it lies in.
void CFrameWnd::OnBarCheck(UINT nID)
{
    if (CControlBar* pBar = GetControlBar(nID))
        ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    else if (CFrameWnd* pParent = GetParentFrame())
        pParent->OnBarCheck(nID);
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        if (CFrameWnd* pParent = GetParentFrame()) {
            pParent->OnUpdateControlBarMenu(pCmdUI);
            return;
        }
    }
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar != nullptr && pBar->IsVisible());
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    int nVirtKey = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS:
        nVirtKey = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        nVirtKey = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        nVirtKey = VK_SCROLL;
        break;
    case ID_INDICATOR_KANA:
        nVirtKey = VK_KANA;
        break;
    default:
        pCmdUI->m_bContinueRouting = true;
        return;
    }
    // The low bit of the key's state is its toggle, as this thread's input
    // last saw it.
    pCmdUI->Enable((::GetKeyState(nVirtKey) & 1) != 0);
}

LRESULT CFrameWnd::OnIdleUpdateBars(WPARAM wParam, LPARAM)
{
    if (m_bDelayedLayout) {
        m_bDelayedLayout = false;
        RecalcLayout();
    }
    // A floating bar's frame is no child of this one: the idle time's
    // message reaches it from here.
    const std::vector<CControlBar*> bars = m_listControlBars;
    for (CControlBar* pBar : bars)
        if (pBar->IsFloating() && pBar->GetSafeHwnd() != nullptr)
            pBar->SendMessage(WM_IDLEUPDATECMDUI, wParam);
    return 0;
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || lpszProfileName == nullptr)
        return;
    // The order of a bar among those docked on its side.
    int nOrder[4] = {0, 0, 0, 0};
    for (CControlBar* pBar : m_listControlBars) {
        if (pBar->GetSafeHwnd() == nullptr)
            continue;
        afx_internal::BarState state;
        state.bVisible = pBar->IsVisible() != FALSE;
        state.bFloating = pBar->IsFloating() != FALSE;
        state.side = SideOf(pBar->m_dwStyle);
        if (pBar->m_bDocked && !state.bFloating)
            state.nOrder = nOrder[static_cast<int>(state.side)]++;
        if (state.bFloating) {
            RECT rc = {0, 0, 0, 0};
            ::GetWindowRect(::GetParent(pBar->GetSafeHwnd()), &rc);
            state.x = rc.left;
            state.y = rc.top;
        }
        char szEntry[32];
        std::snprintf(szEntry, sizeof szEntry, "Bar%u", static_cast<unsigned>(pBar->GetDlgCtrlID()));
        pApp->WriteProfileString(lpszProfileName, szEntry, afx_internal::WriteBarState(state).c_str());
    }
}

void CFrameWnd::LoadBarState(LPCSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || lpszProfileName == nullptr)
        return;
    struct Saved {
        CControlBar* pBar;
        afx_internal::BarState state;
    };
    std::vector<Saved> saved;
    for (CControlBar* pBar : m_listControlBars) {
        if (pBar->GetSafeHwnd() == nullptr)
            continue;
        char szEntry[32];
        std::snprintf(szEntry, sizeof szEntry, "Bar%u", static_cast<unsigned>(pBar->GetDlgCtrlID()));
        const CString text = pApp->GetProfileString(lpszProfileName, szEntry, "");
        afx_internal::BarState state;
        if (afx_internal::ReadBarState(static_cast<const char*>(text), state))
            saved.push_back({pBar, state});
    }
    // Docked in their saved order, side by side: each goes last on its
    // side, after those of lower order.
    std::stable_sort(saved.begin(), saved.end(), [](const Saved& a, const Saved& b) {
        return a.state.nOrder < b.state.nOrder;
    });
    for (const Saved& s : saved) {
        CControlBar* pBar = s.pBar;
        // A bar that may not be docked stays where it was made.
        if (s.state.bFloating && pBar->m_dwDockStyle != 0) {
            FloatControlBar(pBar, CPoint(s.state.x, s.state.y), pBar->m_dwStyle & CBRS_ALIGN_ANY);
        } else if (!s.state.bFloating && pBar->m_bDocked) {
            static const UINT kDockBars[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                             AFX_IDW_DOCKBAR_RIGHT};
            RemoveControlBar(pBar);
            m_listControlBars.push_back(pBar);
            DockControlBar(pBar, kDockBars[static_cast<int>(s.state.side)]);
        }
        ShowControlBar(pBar, s.state.bVisible, FALSE);
    }
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage = PromptPart(nID, false);
}

CWnd* CFrameWnd::GetMessageBar()
{
    // A child frame's prompts (its system menu's) show in the status bar
    // of the frame it lies in.
    if (CWnd* pBar = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)))
        return pBar;
    CFrameWnd* pParent = GetParentFrame();
    return pParent != nullptr ? pParent->GetMessageBar() : nullptr;
}

void CFrameWnd::SetMessageText(LPCSTR lpszText)
{
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText != nullptr ? lpszText : ""));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT nIDLast = m_nIDLastMessage;
    CString text;
    if (lParam != 0) {
        text = reinterpret_cast<const char*>(lParam);
        m_nIDLastMessage = 0;
    } else {
        m_nIDLastMessage = static_cast<UINT>(wParam);
        GetMessageString(m_nIDLastMessage, text);
    }
    CWnd* pBar = GetMessageBar();
    if (CStatusBar* pStatus = dynamic_cast<CStatusBar*>(pBar))
        pStatus->SetPaneText(0, text);
    else if (pBar != nullptr)
        pBar->SetWindowText(text);
    return static_cast<LRESULT>(nIDLast);
}

LRESULT CFrameWnd::OnMenuSelectMessage(WPARAM wParam, LPARAM lParam)
{
    const UINT nItemID = LOWORD(wParam);
    const UINT nFlags = HIWORD(wParam);
    UINT nPrompt = 0;
    if (nFlags == 0xFFFF && lParam == 0) {
        nPrompt = AFX_IDS_IDLEMESSAGE;  // the menu closed
    } else if ((nFlags & (MF_POPUP | MF_SEPARATOR)) != 0) {
        nPrompt = 0;  // a popup or a line has no prompt
    } else if (nItemID >= AFX_IDM_FIRST_MDICHILD) {
        nPrompt = 0;  // a child frame of the window menu
    } else if (nItemID >= SC_SIZE) {
        // A command of the system menu (a child frame's too): its prompt
        // follows from its number (afxres.h).
        nPrompt = AFX_IDS_SCFIRST + ((nItemID - SC_SIZE) >> 4);
    } else {
        nPrompt = nItemID;
    }
    SendMessage(WM_SETMESSAGESTRING, nPrompt);
    return Default();
}

void CFrameWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // The tool is the button of a toolbar, named by its command id (or,
    // for a tool of a window, by the window's id).
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    bool bByWindow = false;
    if (pNMHDR->code == TTN_GETDISPINFOA)
        bByWindow = (reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->uFlags & TTF_IDISHWND) != 0;
    else
        bByWindow = (reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->uFlags & TTF_IDISHWND) != 0;
    if (bByWindow)
        nID = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
    const CString tip = PromptPart(nID, true);
    if (tip.IsEmpty())
        return;
    if (pNMHDR->code == TTN_GETDISPINFOA) {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        ::lstrcpynA(pInfo->szText, tip, static_cast<int>(sizeof pInfo->szText));
        pInfo->lpszText = pInfo->szText;
        pInfo->hinst = nullptr;
    } else {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        const int nChars = static_cast<int>(sizeof pInfo->szText / sizeof pInfo->szText[0]);
        if (::MultiByteToWideChar(CP_ACP, 0, tip, -1, pInfo->szText, nChars) == 0)
            pInfo->szText[nChars - 1] = L'\0';
        pInfo->lpszText = pInfo->szText;
        pInfo->hinst = nullptr;
    }
    *pResult = 0;
}
