// A message's way through a window object: WindowProc offers it to the
// message map (OnWndMsg), which calls the handler its entry names, with
// the arguments of the entry's signature; commands and notifications go
// to the control's own object first (reflection), then to the parent's
// map and the route of commands; whatever no entry takes gets what the
// system does (DefaultProc, and Default() from a handler).
#include "afxctl.h"
#include "afxgdi.h"
#include "afxwnd.h"

#include "framework/src/framework_internal.h"

#include <cstring>

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (OnWndMsg(message, wParam, lParam, &lResult))
        return lResult;
    return DefaultProc(message, wParam, lParam);
}

LRESULT CWnd::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

using afx_internal::HandlerOf;

namespace {

// The message a handler of this thread is handling, for Default(); a
// handler that sends another message nests, so each dispatch keeps the
// outer one to put back.
struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HWND hWnd;
};
thread_local CurrentMessage t_current = {0, 0, 0, nullptr};

class CurrentMessageScope {
public:
    CurrentMessageScope(UINT message, WPARAM wParam, LPARAM lParam, HWND hWnd) : m_saved(t_current)
    {
        t_current = CurrentMessage{message, wParam, lParam, hWnd};
    }
    ~CurrentMessageScope() { t_current = m_saved; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    CurrentMessage m_saved;
};

}  // namespace

bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CurrentMessageScope current(message, wParam, lParam, m_hWnd);
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return false;
        *pResult = 0;
        return true;
    }
    if (message == WM_NOTIFY) {
        LRESULT lResult = 0;
        if (!OnNotify(wParam, lParam, &lResult))
            return false;
        *pResult = lResult;
        return true;
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, 0);
    // Each of the WM_CTLCOLOR messages reaches the one ON_WM_CTLCOLOR
    // entry, unless the map names the message itself.
    const bool bCtlColor = message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
    if (e == nullptr && bCtlColor)
        e = FindMessageEntry(WM_CTLCOLOR, 0);
    if (e == nullptr)
        return false;
    // Coordinates in lParam are signed (a captured mouse may be left of or
    // above the window); sizes are not.
    const CPoint point(lParam);
    LRESULT lResult = 0;
    switch (e->nSig) {
    case AfxSig_lwl:
        lResult = e->pfnMessage != nullptr ? e->pfnMessage(this, wParam, lParam)
                                           : (this->*HandlerOf<LRESULT(WPARAM, LPARAM)>(e))(wParam, lParam);
        break;
    case AfxSig_is:
        lResult = (this->*HandlerOf<int(LPCREATESTRUCTA)>(e))(reinterpret_cast<LPCREATESTRUCTA>(lParam));
        break;
    case AfxSig_vM:
        (this->*HandlerOf<void()>(e))();
        break;
    case AfxSig_vwii:
        (this->*HandlerOf<void(UINT, int, int)>(e))(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vt:
        (this->*HandlerOf<void(UINT_PTR)>(e))(static_cast<UINT_PTR>(wParam));
        break;
    case AfxSig_vwp:
        (this->*HandlerOf<void(UINT, CPoint)>(e))(static_cast<UINT>(wParam), point);
        break;
    case AfxSig_vwww:
        (this->*HandlerOf<void(UINT, UINT, UINT)>(e))(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vWp:
        (this->*HandlerOf<void(CWnd*, CPoint)>(e))(FromHandle(reinterpret_cast<HWND>(wParam)), point);
        break;
    case AfxSig_vW:
        (this->*HandlerOf<void(CWnd*)>(e))(FromHandle(reinterpret_cast<HWND>(wParam)));
        break;
    case AfxSig_vwwS: {
        // The control that scrolled, as its object: the host's CSliderCtrl
        // or CSpinButtonCtrl, which it casts back, or a temporary one. A
        // window's own scroll bar names none.
        CWnd* pControl = FromHandle(reinterpret_cast<HWND>(lParam));
        (this->*HandlerOf<void(UINT, UINT, CScrollBar*)>(e))(LOWORD(wParam), HIWORD(wParam),
                                                             static_cast<CScrollBar*>(pControl));
        break;
    }
    case AfxSig_hv:
        lResult = reinterpret_cast<LRESULT>((this->*HandlerOf<HCURSOR()>(e))());
        break;
    case AfxSig_bWww:
        lResult = (this->*HandlerOf<BOOL(CWnd*, UINT, UINT)>(e))(FromHandle(reinterpret_cast<HWND>(wParam)),
                                                                 LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vMMI:
        (this->*HandlerOf<void(MINMAXINFO*)>(e))(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case AfxSig_vD:
        (this->*HandlerOf<void(HDROP)>(e))(reinterpret_cast<HDROP>(wParam));
        break;
    case AfxSig_vwl:
        (this->*HandlerOf<void(UINT, LPARAM)>(e))(static_cast<UINT>(wParam), lParam);
        break;
    case AfxSig_vwWb:
        (this->*HandlerOf<void(UINT, CWnd*, BOOL)>(e))(LOWORD(wParam), FromHandle(reinterpret_cast<HWND>(lParam)),
                                                       HIWORD(wParam) != 0);
        break;
    case AfxSig_vbw:
        (this->*HandlerOf<void(BOOL, UINT)>(e))(wParam != 0, static_cast<UINT>(lParam));
        break;
    case AfxSig_bwsp:
        // The wheel's point is on the screen, and a second screen left of
        // or above the first gives negative coordinates.
        lResult = (this->*HandlerOf<BOOL(UINT, short, CPoint)>(e))(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                                                                   point);
        break;
    case AfxSig_hDWw:
        lResult = reinterpret_cast<LRESULT>((this->*HandlerOf<HBRUSH(CDC*, CWnd*, UINT)>(e))(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)), FromHandle(reinterpret_cast<HWND>(lParam)),
            bCtlColor ? message - WM_CTLCOLORMSGBOX : CTLCOLOR_MSGBOX));
        break;
    case AfxSig_bD:
        lResult = (this->*HandlerOf<BOOL(CDC*)>(e))(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_vMwb:
        (this->*HandlerOf<void(CMenu*, UINT, BOOL)>(e))(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)),
                                                        LOWORD(lParam), HIWORD(lParam) != 0);
        break;
    default:
        return false;
    }
    *pResult = lResult;
    return true;
}

bool CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menus send code 0 and accelerators 1, with no control; a control's
    // notification names the control. As in the familiar framework, the
    // notification is first reflected to the control's own object: a
    // control class that handles it itself (ON_CONTROL_REFLECT) takes it.
    // Otherwise the parent's map (and the route it passes commands on)
    // gets it, a button's click (code 0) being a command.
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (hWndCtrl == nullptr)
        return (nCode == 0 || nCode == 1) && OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    CWnd* pChild = FromHandlePermanent(hWndCtrl);
    LRESULT lResult = 0;
    if (pChild != nullptr && pChild != this && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, &lResult))
        return true;
    return OnCmdMsg(nID, static_cast<int>(nCode), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr)
        return FALSE;
    // The control's own object first (ON_NOTIFY_REFLECT), then the parent's
    // entry, as for WM_COMMAND's notifications.
    CWnd* pChild = FromHandlePermanent(pNMHDR->hwndFrom);
    if (pChild != nullptr && pChild != this && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    const UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    if (const AFX_MSGMAP_ENTRY* e = FindNotifyEntry(WM_NOTIFY, nID, pNMHDR->code, false)) {
        *pResult = 0;
        if (e->nSig == AfxSig_notifyw)
            (this->*HandlerOf<void(UINT, NMHDR*, LRESULT*)>(e))(nID, pNMHDR, pResult);
        else
            (this->*HandlerOf<void(NMHDR*, LRESULT*)>(e))(pNMHDR, pResult);
        return TRUE;
    }
    return FALSE;
}

bool CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

bool CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        const AFX_MSGMAP_ENTRY* e = FindNotifyEntry(WM_REFLECT_BASE + WM_COMMAND, 0, HIWORD(wParam), true);
        if (e == nullptr)
            return false;
        *pResult = 0;
        (this->*HandlerOf<void()>(e))();
        return true;
    }
    if (message == WM_NOTIFY) {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        const AFX_MSGMAP_ENTRY* e = FindNotifyEntry(WM_REFLECT_BASE + WM_NOTIFY, 0, pNMHDR->code, true);
        if (e == nullptr)
            return false;
        *pResult = 0;
        (this->*HandlerOf<void(NMHDR*, LRESULT*)>(e))(pNMHDR, pResult);
        return true;
    }
    return false;
}

LRESULT CWnd::Default()
{
    return DefaultProc(t_current.message, t_current.wParam, t_current.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    thread_local MSG msg;
    msg.hwnd = t_current.hWnd;
    msg.message = t_current.message;
    msg.wParam = t_current.wParam;
    msg.lParam = t_current.lParam;
    msg.time = static_cast<DWORD>(::GetMessageTime());
    const DWORD dwPos = ::GetMessagePos();
    msg.pt.x = static_cast<short>(LOWORD(dwPos));
    msg.pt.y = static_cast<short>(HIWORD(dwPos));
    return &msg;
}

// A command carried out by code (OnCmdMsg called directly, a toolbar's
// idle route) has no WM_COMMAND of its own: its handler sees one of its id
// all the same, as a handler of the menu's command would.
afx_internal::CommandScope::CommandScope(UINT nID, HWND hWnd)
    : m_message(t_current.message), m_wParam(t_current.wParam), m_lParam(t_current.lParam),
      m_hWnd(t_current.hWnd)
{
    if (t_current.message != WM_COMMAND || LOWORD(t_current.wParam) != nID)
        t_current = CurrentMessage{WM_COMMAND, MAKEWPARAM(nID, 0), 0, hWnd};
}

afx_internal::CommandScope::~CommandScope()
{
    t_current = CurrentMessage{m_message, m_wParam, m_lParam, m_hWnd};
}

// The base handlers: what the system does with each message.
int CWnd::OnCreate(LPCREATESTRUCTA)
{
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnClose()
{
    Default();
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

HCURSOR CWnd::OnQueryDragIcon()
{
    return reinterpret_cast<HCURSOR>(Default());
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnGetMinMaxInfo(MINMAXINFO*)
{
    Default();
}

void CWnd::OnDropFiles(HDROP)
{
    Default();
}

void CWnd::OnSysCommand(UINT, LPARAM)
{
    Default();
}

void CWnd::OnActivate(UINT, CWnd*, BOOL)
{
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}
