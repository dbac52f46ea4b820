// The tooltip: comctl32's, its tools named to it by a record of the window
// and id, each member sending the control's own message.
#include "afxcmn.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
CToolTipCtrl::CToolTipCtrl() = default;
CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    afx_internal::InitCommonControlClasses(ICC_BAR_CLASSES);
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
                    nullptr)
               ? TRUE
               : FALSE;
}

void CToolTipCtrl::FillInToolInfo(TTTOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // The record as comctl32 5 reads it too: the later fields are left out
    // of its size.
    ti = TTTOOLINFOA();
    ti.cbSize = TTTOOLINFOA_V2_SIZE;
    HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    if (nIDTool == 0) {
        // The window is the tool, named by its handle; its parent (the
        // tooltip's owner when it has none) is told of the tip.
        HWND hParent = hWnd != nullptr ? ::GetParent(hWnd) : nullptr;
        ti.hwnd = hParent != nullptr ? hParent : ::GetWindow(m_hWnd, GW_OWNER);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hWnd);
    } else {
        ti.hwnd = hWnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, const char* lpszText, const RECT* lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return FALSE;
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The tooltip watches the tool's mouse itself: no message loop needs to
    // relay it (a modal dialog's loop would not).
    ti.uFlags |= TTF_SUBCLASS;
    // A window tool is the window's whole area; a tool of an id is the
    // rectangle given, else the window's client area.
    if (nIDTool != 0) {
        if (lpRectTool != nullptr)
            ti.rect = *lpRectTool;
        else
            ::GetClientRect(pWnd->GetSafeHwnd(), &ti.rect);
    }
    ti.lpszText = const_cast<char*>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, const RECT* lpRectTool, UINT_PTR nIDTool)
{
    CString text;
    AfxLoadString(nIDText, text);
    return AddTool(pWnd, text, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Older controls copy the text without a size, up to the longest tip
    // they keep (INFOTIPSIZE); later ones take the room in wParam.
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    const int kRoom = INFOTIPSIZE;
    ti.lpszText = str.GetBuffer(kRoom);
    ti.lpszText[0] = '\0';
    SendMessage(TTM_GETTEXTA, kRoom, reinterpret_cast<LPARAM>(&ti));
    str.ReleaseBuffer(-1);
}

void CToolTipCtrl::UpdateTipText(const char* lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<char*>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    CString text;
    AfxLoadString(nIDText, text);
    UpdateTipText(text, pWnd, nIDTool);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, const RECT* lpRect)
{
    TTTOOLINFOA ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(bActivate));
}

void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(nDelay));
}

void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    SendMessage(TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0));
}

int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return static_cast<int>(SendMessage(TTM_GETDELAYTIME, dwDuration));
}

int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth));
}

void CToolTipCtrl::SetTipBkColor(COLORREF clr)
{
    SendMessage(TTM_SETTIPBKCOLOR, clr);
}

void CToolTipCtrl::SetTipTextColor(COLORREF clr)
{
    SendMessage(TTM_SETTIPTEXTCOLOR, clr);
}

void CToolTipCtrl::RelayEvent(MSG* lpMsg)
{
    SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

void CToolTipCtrl::Pop()
{
    SendMessage(TTM_POP);
}
