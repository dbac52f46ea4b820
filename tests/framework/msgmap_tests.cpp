// Message maps in real windows: each ON_WM_ entry reached by its message
// with the arguments unpacked, handlers named by bare name and as
// &Class::Handler, control notifications reflected to the control's own
// object first and else to the parent's map; the control classes and the
// list view, as a host uses them.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/watchdog.h"

namespace {

// What the handlers saw, one line per call, in order.
std::vector<std::string> g_calls;

void Log(const char* pszFormat, ...)
{
    char sz[256];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(sz, sizeof sz, pszFormat, args);
    va_end(args);
    g_calls.emplace_back(sz);
}

// The messages posted to this thread's windows, dispatched.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The calls of the handlers named, in order: a window's other messages
// (the focus leaving a window that goes, the mouse over one that moves)
// come as the system sends them, and are left out.
std::vector<std::string> CallsOf(const std::vector<std::string>& handlers)
{
    std::vector<std::string> calls;
    for (const std::string& call : g_calls)
        for (const std::string& handler : handlers)
            if (call.compare(0, call.find('('), handler) == 0)
                calls.push_back(call);
    return calls;
}

std::string HandlerOf(const std::string& call)
{
    return call.substr(0, call.find('('));
}

// Pumps until a handler has logged line, or a second has gone by.
bool PumpUntil(const std::string& line)
{
    const DWORD dwStart = GetTickCount();
    for (;;) {
        Pump();
        for (const std::string& call : g_calls)
            if (call == line)
                return true;
        if (GetTickCount() - dwStart > 1000)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

const UINT IDC_PROBE_BUTTON = 101;
const UINT IDC_PROBE_EDIT = 102;
const UINT IDC_PROBE_LIST = 103;
const UINT IDC_PROBE_COMBO = 104;
const UINT IDC_PROBE_LISTCTRL = 105;
const UINT IDC_PROBE_PLAIN_BUTTON = 106;
const UINT ID_PROBE_BASE_CMD = 40101;
const UINT ID_PROBE_BARE_CMD = 40102;
const UINT ID_PROBE_QUALIFIED_CMD = 40103;
const UINT WM_PROBE_BARE = WM_APP + 10;
const UINT WM_PROBE_QUALIFIED = WM_APP + 11;

// A base whose command handler a derived map names as &Class::Handler,
// the form the familiar wizards write for a base's handler.
class ProbeBase : public CWnd {
public:
    void OnBaseCommand() { Log("ProbeBase::OnBaseCommand"); }
};

// A top-level window with every ON_WM_ entry; each handler logs what it
// was given.
class ProbeWnd : public ProbeBase {
public:
    bool m_bFailCreate = false;
    bool m_bCloseByBase = false;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA lpCreateStruct)
    {
        Log("OnCreate(%s)", lpCreateStruct->lpszName);
        if (m_bFailCreate)
            return -1;
        return CWnd::OnCreate(lpCreateStruct);
    }
    afx_msg void OnDestroy()
    {
        Log("OnDestroy");
        CWnd::OnDestroy();
    }
    afx_msg void OnClose()
    {
        Log("OnClose");
        if (m_bCloseByBase)
            CWnd::OnClose();  // the system's: the window is destroyed
    }
    afx_msg void OnSize(UINT nType, int cx, int cy) { Log("OnSize(%u,%d,%d)", nType, cx, cy); }
    afx_msg void OnPaint()
    {
        Log("OnPaint");
        CWnd::OnPaint();  // validates the window
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        KillTimer(nIDEvent);
        Log("OnTimer(%u)", static_cast<unsigned>(nIDEvent));
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { Log("OnLButtonDown(%u,%ld,%ld)", nFlags, point.x, point.y); }
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point) { Log("OnLButtonUp(%u,%ld,%ld)", nFlags, point.x, point.y); }
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point)
    {
        Log("OnLButtonDblClk(%u,%ld,%ld)", nFlags, point.x, point.y);
    }
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point) { Log("OnRButtonDown(%u,%ld,%ld)", nFlags, point.x, point.y); }
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point) { Log("OnRButtonUp(%u,%ld,%ld)", nFlags, point.x, point.y); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) { Log("OnMouseMove(%u,%ld,%ld)", nFlags, point.x, point.y); }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Log("OnKeyDown(%u,%u,%u)", nChar, nRepCnt, nFlags); }
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { Log("OnKeyUp(%u,%u,%u)", nChar, nRepCnt, nFlags); }
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) { Log("OnChar(%u,%u,%u)", nChar, nRepCnt, nFlags); }
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos)
    {
        Log("OnContextMenu(%s,%ld,%ld)", pWnd == nullptr ? "none" : pWnd == this ? "self" : "other", pos.x, pos.y);
    }
    afx_msg void OnSetFocus(CWnd* pOldWnd) { Log("OnSetFocus(%s)", pOldWnd == nullptr ? "none" : "a window"); }
    afx_msg void OnKillFocus(CWnd* pNewWnd) { Log("OnKillFocus(%s)", pNewWnd == nullptr ? "none" : "a window"); }

    void OnBareCommand() { Log("OnBareCommand"); }
    void OnQualifiedCommand() { Log("OnQualifiedCommand"); }
    LRESULT OnBareMessage(WPARAM wParam, LPARAM lParam)
    {
        Log("OnBareMessage(%u,%ld)", static_cast<unsigned>(wParam), static_cast<long>(lParam));
        return 11;
    }
    LRESULT OnQualifiedMessage(WPARAM wParam, LPARAM lParam)
    {
        Log("OnQualifiedMessage(%u,%ld)", static_cast<unsigned>(wParam), static_cast<long>(lParam));
        return 12;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeWnd, ProbeBase)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_CHAR()
    ON_WM_CONTEXTMENU()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_COMMAND(ID_PROBE_BASE_CMD, &ProbeBase::OnBaseCommand)
    ON_COMMAND(ID_PROBE_BARE_CMD, OnBareCommand)
    ON_COMMAND(ID_PROBE_QUALIFIED_CMD, &ProbeWnd::OnQualifiedCommand)
    ON_MESSAGE(WM_PROBE_BARE, OnBareMessage)
    ON_MESSAGE(WM_PROBE_QUALIFIED, &ProbeWnd::OnQualifiedMessage)
END_MESSAGE_MAP()

// A window of the framework's class, on the test's stack.
struct ProbeWindow {
    ProbeWnd wnd;
    bool bMade = false;

    explicit ProbeWindow(bool bFailCreate = false)
    {
        wnd.m_bFailCreate = bFailCreate;
        bMade = wnd.CreateEx(0, nullptr, "Probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                             nullptr);
    }
};

struct MessageCase {
    const char* name;
    std::function<void(ProbeWnd&)> send;
    std::vector<std::string> calls;  // what the handlers saw, in order
};

}  // namespace

// Each ON_WM_ entry calls its handler of the familiar name with the
// message's arguments unpacked: coordinates signed, a window handle made
// an object, the key's repeat count and flags split.
TEST(MessageMap, WindowMessagesReachTheirHandlers)
{
    qvtest::Watchdog watchdog;
    ProbeWindow probe;
    ASSERT_TRUE(probe.bMade);
    ProbeWnd& wnd = probe.wnd;
    HWND hOther = CreateWindowA("STATIC", "other", WS_CHILD, 0, 0, 5, 5, wnd.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hOther);

    const MessageCase cases[] = {
        {"left button down", [](ProbeWnd& w) { w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20)); },
         {"OnLButtonDown(1,10,20)"}},
        {"a captured mouse left of and above the window",
         [](ProbeWnd& w) { w.SendMessage(WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(-5, -7)); },
         {"OnLButtonUp(4,-5,-7)"}},
        {"double click, posted", [](ProbeWnd& w) { w.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 4)); },
         {"OnLButtonDblClk(1,3,4)"}},
        {"right button down and up",
         [](ProbeWnd& w) {
             w.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 40));
             w.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(31, 41));
         },
         {"OnRButtonDown(2,30,40)", "OnRButtonUp(0,31,41)"}},
        {"mouse move", [](ProbeWnd& w) { w.PostMessage(WM_MOUSEMOVE, MK_CONTROL, MAKELPARAM(299, 1)); },
         {"OnMouseMove(8,299,1)"}},
        {"key down with a repeat count and flags",
         [](ProbeWnd& w) { w.SendMessage(WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x003F)); }, {"OnKeyDown(116,3,63)"}},
        {"key up", [](ProbeWnd& w) { w.SendMessage(WM_KEYUP, 'A', MAKELPARAM(1, 0xC01E)); },
         {"OnKeyUp(65,1,49182)"}},
        {"a translated key comes as its character",
         [](ProbeWnd& w) {
             w.PostMessage(WM_KEYDOWN, 'Q', MAKELPARAM(1, 0x0010));
         },
         {"OnKeyDown(81,1,16)", "OnChar(113,1,16)"}},
        {"context menu over another window",
         [hOther](ProbeWnd& w) {
             w.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hOther), MAKELPARAM(100, 200));
         },
         {"OnContextMenu(other,100,200)"}},
        {"context menu from the keyboard",
         [](ProbeWnd& w) { w.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(w.m_hWnd), -1); },
         {"OnContextMenu(self,-1,-1)"}},
        {"focus gained from another window, and lost to none",
         [hOther](ProbeWnd& w) {
             w.SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(hOther));
             w.SendMessage(WM_KILLFOCUS, 0);
         },
         {"OnSetFocus(a window)", "OnKillFocus(none)"}},
        {"size, from the window's own move", [](ProbeWnd& w) { w.MoveWindow(0, 0, 320, 240); },
         {"OnSize(0,%CX%,%CY%)"}},
        {"close, the handler keeping the window", [](ProbeWnd& w) { w.SendMessage(WM_CLOSE); }, {"OnClose"}},
        {"a command by bare name", [](ProbeWnd& w) { w.SendMessage(WM_COMMAND, ID_PROBE_BARE_CMD); },
         {"OnBareCommand"}},
        {"a command as &Class::Handler", [](ProbeWnd& w) { w.SendMessage(WM_COMMAND, ID_PROBE_QUALIFIED_CMD); },
         {"OnQualifiedCommand"}},
        {"a base's command as &Base::Handler, from an accelerator",
         [](ProbeWnd& w) { w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_PROBE_BASE_CMD, 1)); },
         {"ProbeBase::OnBaseCommand"}},
        {"a message by bare name", [](ProbeWnd& w) { w.SendMessage(WM_PROBE_BARE, 5, -6); },
         {"OnBareMessage(5,-6)"}},
        {"a message as &Class::Handler", [](ProbeWnd& w) { w.PostMessage(WM_PROBE_QUALIFIED, 7, 8); },
         {"OnQualifiedMessage(7,8)"}},
    };
    Pump();
    for (const MessageCase& c : cases) {
        g_calls.clear();
        c.send(wnd);
        Pump();
        std::vector<std::string> expected = c.calls;
        for (std::string& line : expected) {
            if (line == "OnSize(0,%CX%,%CY%)") {
                CRect rc;
                wnd.GetClientRect(&rc);
                line = "OnSize(0," + std::to_string(rc.Width()) + "," + std::to_string(rc.Height()) + ")";
            }
        }
        std::vector<std::string> handlers;
        for (const std::string& line : expected)
            handlers.push_back(HandlerOf(line));
        EXPECT_EQ(expected, CallsOf(handlers)) << c.name;
    }
    EXPECT_TRUE(IsWindow(wnd.m_hWnd)) << "the close handler did not keep the window";

    // The answers of LRESULT handlers are the message's.
    EXPECT_EQ(11, wnd.SendMessage(WM_PROBE_BARE));
    EXPECT_EQ(12, wnd.SendMessage(WM_PROBE_QUALIFIED));

    // Painting: the handler runs for an invalid window, and its base
    // (the system's) validates it.
    g_calls.clear();
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_EQ(std::vector<std::string>{"OnPaint"}, CallsOf({"OnPaint"}));
    RECT rcUpdate;
    EXPECT_FALSE(GetUpdateRect(wnd.m_hWnd, &rcUpdate, FALSE)) << "the base OnPaint left the window invalid";

    // A timer's WM_TIMER names its id.
    g_calls.clear();
    ASSERT_NE(0u, wnd.SetTimer(7, 10));
    EXPECT_TRUE(PumpUntil("OnTimer(7)"));

    // The base OnClose closes as the system does: the window is destroyed.
    g_calls.clear();
    wnd.m_bCloseByBase = true;
    wnd.SendMessage(WM_CLOSE);
    EXPECT_EQ((std::vector<std::string>{"OnClose", "OnDestroy"}), CallsOf({"OnClose", "OnDestroy"}));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

// OnCreate sees the window's creation parameters; -1 from it fails the
// creation, and no window is left.
TEST(MessageMap, OnCreateSeesTheWindowAndCanRefuseIt)
{
    qvtest::Watchdog watchdog;
    {
        g_calls.clear();
        ProbeWindow made;
        EXPECT_TRUE(made.bMade);
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ("OnCreate(Probe)", g_calls.front());
        EXPECT_TRUE(IsWindow(made.wnd.m_hWnd));
        g_calls.clear();
        EXPECT_TRUE(made.wnd.DestroyWindow());
        EXPECT_EQ(std::vector<std::string>{"OnDestroy"}, CallsOf({"OnDestroy", "OnClose"}));
    }
    g_calls.clear();
    ProbeWindow refused(true);
    EXPECT_FALSE(refused.bMade);
    EXPECT_EQ(nullptr, refused.wnd.m_hWnd);
    ASSERT_FALSE(g_calls.empty());
    EXPECT_EQ("OnCreate(Probe)", g_calls.front());
}

namespace {

// Controls that take their own notifications, reflected, and one that
// handles its own characters before the edit control does.
class ReflectEdit : public CEdit {
protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Log("ReflectEdit::OnChar(%c)", static_cast<char>(nChar));
        CEdit::OnChar(nChar, nRepCnt, nFlags);  // the edit control inserts it
    }
    void OnReflectedChange()
    {
        CString text;
        GetWindowText(text);
        Log("ReflectEdit::OnReflectedChange(%s)", static_cast<const char*>(text));
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ReflectEdit, CEdit)
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_CHANGE, OnReflectedChange)
END_MESSAGE_MAP()

// An edit that handles its own characters and takes no notification
// itself, so that its changes reach its parent.
class CharEdit : public CEdit {
protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        Log("CharEdit::OnChar(%c)", static_cast<char>(nChar));
        CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CharEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class ReflectButton : public CButton {
protected:
    void OnReflectedClick() { Log("ReflectButton::OnReflectedClick"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ReflectButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &ReflectButton::OnReflectedClick)
END_MESSAGE_MAP()

class ReflectListCtrl : public CListCtrl {
protected:
    void OnReflectedItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
        if ((pView->uChanged & LVIF_STATE) != 0 && (pView->uNewState & LVIS_SELECTED) != 0)
            Log("ReflectListCtrl::OnReflectedItemChanged(%d)", pView->iItem);
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ReflectListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnReflectedItemChanged)
END_MESSAGE_MAP()

// A parent of real controls. The handling parent takes every
// notification; the other takes none, so that they reach the controls.
class ControlHost : public CWnd {
public:
    ReflectButton m_button;
    ReflectEdit m_edit;
    CListBox m_list;
    CComboBox m_combo;
    ReflectListCtrl m_listCtrl;
    CButton m_plainButton;  // a button whose class takes nothing itself

    bool Make()
    {
        if (!CreateEx(0, nullptr, "Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 420, 320, nullptr, nullptr))
            return false;
        return m_button.Create("Push", WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 85, 30), this, IDC_PROBE_BUTTON) &&
               m_edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(90, 5, 250, 30), this, IDC_PROBE_EDIT) &&
               m_list.Create(WS_VISIBLE | WS_BORDER | LBS_NOTIFY, CRect(5, 40, 150, 140), this, IDC_PROBE_LIST) &&
               m_combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(160, 40, 300, 200), this, IDC_PROBE_COMBO) &&
               m_listCtrl.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT, CRect(5, 150, 400, 290), this,
                                 IDC_PROBE_LISTCTRL) &&
               m_plainButton.Create("Plain", WS_VISIBLE | BS_PUSHBUTTON, CRect(310, 40, 400, 65), this,
                                    IDC_PROBE_PLAIN_BUTTON);
    }
};

class HandlingHost : public ControlHost {
protected:
    void OnButtonClicked() { Log("Host::OnButtonClicked"); }
    void OnPlainButtonClicked() { Log("Host::OnPlainButtonClicked"); }
    void OnEditChange()
    {
        CString text;
        m_edit.GetWindowText(text);
        Log("Host::OnEditChange(%s)", static_cast<const char*>(text));
    }
    void OnListSelChange()
    {
        CString text;
        m_list.GetText(m_list.GetCurSel(), text);
        Log("Host::OnListSelChange(%d,%s)", m_list.GetCurSel(), static_cast<const char*>(text));
    }
    void OnListDblClk() { Log("Host::OnListDblClk(%d)", m_list.GetCurSel()); }
    void OnComboSelChange()
    {
        CString text;
        m_combo.GetLBText(m_combo.GetCurSel(), text);
        Log("Host::OnComboSelChange(%d,%s)", m_combo.GetCurSel(), static_cast<const char*>(text));
    }
    void OnListCtrlItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
        if ((pView->uChanged & LVIF_STATE) != 0 && (pView->uNewState & LVIS_SELECTED) != 0)
            Log("Host::OnListCtrlItemChanged(%u,%d)", static_cast<unsigned>(pNMHDR->idFrom), pView->iItem);
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HandlingHost, ControlHost)
    ON_BN_CLICKED(IDC_PROBE_BUTTON, OnButtonClicked)
    ON_BN_CLICKED(IDC_PROBE_PLAIN_BUTTON, &HandlingHost::OnPlainButtonClicked)
    ON_EN_CHANGE(IDC_PROBE_EDIT, &HandlingHost::OnEditChange)
    ON_LBN_SELCHANGE(IDC_PROBE_LIST, OnListSelChange)
    ON_LBN_DBLCLK(IDC_PROBE_LIST, &HandlingHost::OnListDblClk)
    ON_CBN_SELCHANGE(IDC_PROBE_COMBO, OnComboSelChange)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_PROBE_LISTCTRL, &HandlingHost::OnListCtrlItemChanged)
END_MESSAGE_MAP()

// The centre of list box item nIndex, in the list box's client area.
LPARAM ItemPoint(const CListBox& list, int nIndex)
{
    RECT rc = {};
    list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rc));
    return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

void Fill(ControlHost& host)
{
    for (const char* item : {"apple", "pear", "plum"}) {
        host.m_list.AddString(item);
        host.m_combo.AddString(item);
    }
    host.m_listCtrl.InsertColumn(0, "Fruit");
    host.m_listCtrl.InsertColumn(1, "Colour", LVCFMT_LEFT, 80);
    host.m_listCtrl.InsertItem(0, "apple");
    host.m_listCtrl.InsertItem(1, "pear");
}

struct NotifyCase {
    const char* name;
    std::function<void(ControlHost&)> act;
    const char* byParent;   // what the handling parent logs when the control takes nothing itself
    const char* byControl;  // what the control logs, handling it itself; null: the control has no entry
};

}  // namespace

// Each control's notification, caused by real input to the control (a
// click, typing, keys) or by the control's own change, reaches the
// parent's entry of that id and code with the control's state at that
// moment, unless the control's own class handles it (a reflected entry):
// as in the familiar framework, the control's object comes first, and then
// the parent's entry is not reached.
TEST(MessageMap, ControlNotificationsGoToTheControlElseToTheParent)
{
    qvtest::Watchdog watchdog;
    const NotifyCase cases[] = {
        {"a button's click", [](ControlHost& h) { h.m_button.SendMessage(BM_CLICK); }, "Host::OnButtonClicked",
         "ReflectButton::OnReflectedClick"},
        {"a plain button's click", [](ControlHost& h) { h.m_plainButton.SendMessage(BM_CLICK); },
         "Host::OnPlainButtonClicked", nullptr},
        {"typing into the edit",
         [](ControlHost& h) { h.m_edit.SendMessage(WM_CHAR, 'k', 1); }, "Host::OnEditChange(k)",
         "ReflectEdit::OnReflectedChange(k)"},
        {"the edit's text replaced by code", [](ControlHost& h) { h.m_edit.SetWindowText("fig"); },
         "Host::OnEditChange(fig)", "ReflectEdit::OnReflectedChange(fig)"},
        {"a click on a list box item",
         [](ControlHost& h) {
             h.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, ItemPoint(h.m_list, 1));
             h.m_list.SendMessage(WM_LBUTTONUP, 0, ItemPoint(h.m_list, 1));
         },
         "Host::OnListSelChange(1,pear)", nullptr},
        {"the down key in the list box",
         [](ControlHost& h) {
             h.m_list.SetCurSel(1);
             h.m_list.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
         },
         "Host::OnListSelChange(2,plum)", nullptr},
        {"a double click on a list box item",
         [](ControlHost& h) {
             h.m_list.SetCurSel(0);
             h.m_list.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, ItemPoint(h.m_list, 0));
         },
         "Host::OnListDblClk(0)", nullptr},
        {"the down key in the combo box",
         [](ControlHost& h) {
             h.m_combo.SetCurSel(0);
             h.m_combo.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
         },
         "Host::OnComboSelChange(1,pear)", nullptr},
        {"a list control's item selected",
         [](ControlHost& h) { h.m_listCtrl.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); },
         "Host::OnListCtrlItemChanged(105,1)", "ReflectListCtrl::OnReflectedItemChanged(1)"},
    };
    for (const NotifyCase& c : cases) {
        for (bool bParentHandles : {true, false}) {
            HandlingHost handling;
            ControlHost plain;
            ControlHost& host = bParentHandles ? static_cast<ControlHost&>(handling) : plain;
            ASSERT_TRUE(host.Make()) << c.name;
            Fill(host);
            Pump();
            g_calls.clear();
            c.act(host);
            Pump();
            std::vector<std::string> notified;
            for (const std::string& call : g_calls)
                if (call.compare(0, 11, "ReflectEdit") != 0 || call.find("OnChar") == std::string::npos)
                    notified.push_back(call);
            std::vector<std::string> expected;
            if (c.byControl != nullptr)
                expected.push_back(c.byControl);
            else if (bParentHandles)
                expected.push_back(c.byParent);
            EXPECT_EQ(expected, notified) << c.name << (bParentHandles ? ", the parent handling it" : ", unhandled");
            host.DestroyWindow();
        }
    }
}

// A control's own ON_WM_ entry sees its messages before the control's
// class does, and the base handler gives the message on to it: the edit
// control inserts the typed character as usual.
TEST(MessageMap, ControlsOwnHandlerRunsBeforeTheSystemsControl)
{
    qvtest::Watchdog watchdog;
    ControlHost host;
    ASSERT_TRUE(host.Make());
    g_calls.clear();
    for (char ch : {'o', 'k'})
        host.m_edit.SendMessage(WM_CHAR, static_cast<WPARAM>(ch), 1);
    CString text;
    host.m_edit.GetWindowText(text);
    EXPECT_STREQ("ok", text);
    EXPECT_EQ((std::vector<std::string>{"ReflectEdit::OnChar(o)", "ReflectEdit::OnReflectedChange(o)",
                                        "ReflectEdit::OnChar(k)", "ReflectEdit::OnReflectedChange(ok)"}),
              g_calls);
    host.DestroyWindow();
}

namespace {

// The library's question dialog, its answer edit taken over by a control
// object; the dialog types into it and clicks OK itself once it runs.
const UINT WM_PROBE_SCRIPT = WM_APP + 20;

class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(IDD_USER_ASK) {}

    CharEdit m_answer;
    bool m_bSubclassed = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_bSubclassed = m_answer.SubclassDlgItem(IDC_ANSWER, this) != FALSE;
        PostMessage(WM_PROBE_SCRIPT);
        return TRUE;
    }
    LRESULT OnScript(WPARAM, LPARAM)
    {
        m_answer.SendMessage(WM_CHAR, 'y', 1);
        GetDlgItem(IDOK)->SendMessage(BM_CLICK);
        return 0;
    }
    void OnAnswerChange()
    {
        CString text;
        GetDlgItemText(IDC_ANSWER, text);
        Log("Dialog::OnAnswerChange(%s)", static_cast<const char*>(text));
    }
    void OnOkClicked()
    {
        Log("Dialog::OnOkClicked");
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ProbeDialog, CDialog)
    ON_MESSAGE(WM_PROBE_SCRIPT, OnScript)
    ON_BN_CLICKED(IDOK, &ProbeDialog::OnOkClicked)
    ON_EN_CHANGE(IDC_ANSWER, OnAnswerChange)
END_MESSAGE_MAP()

}  // namespace

// In a dialog: a button's click reaches ON_BN_CLICKED ahead of the base's
// OnOK, the edit's change reaches the dialog's ON_EN_CHANGE, and a control
// attached with SubclassDlgItem gets its own messages (OnChar).
TEST(MessageMap, DialogControlsNotifyTheDialog)
{
    qvtest::Watchdog watchdog;
    ProbeDialog dlg;
    g_calls.clear();
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(dlg.m_bSubclassed);
    EXPECT_EQ((std::vector<std::string>{"CharEdit::OnChar(y)", "Dialog::OnAnswerChange(y)", "Dialog::OnOkClicked"}),
              g_calls);
    EXPECT_EQ(nullptr, dlg.m_answer.m_hWnd) << "the edit's object kept a handle that is gone";
}

namespace {

class ProbeListView : public CListView {
public:
    ProbeListView() { ++s_nLive; }
    ~ProbeListView() override { --s_nLive; }
    static int s_nLive;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override
    {
        cs.style |= LVS_REPORT;
        return CListView::PreCreateWindow(cs);
    }
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
        if ((pView->uChanged & LVIF_STATE) != 0 && (pView->uNewState & LVIS_SELECTED) != 0)
            Log("ProbeListView::OnItemChanged(%s)", static_cast<const char*>(GetListCtrl().GetItemText(pView->iItem, 1)));
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};
int ProbeListView::s_nLive = 0;
BEGIN_MESSAGE_MAP(ProbeListView, CListView)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &ProbeListView::OnItemChanged)
END_MESSAGE_MAP()

}  // namespace

// A list view's window is the list-view control: GetListCtrl() fills it,
// the control's notifications reach the view's reflected entry through
// the frame, and the view goes with its frame.
TEST(MessageMap, ListViewIsAListControlInAFrame)
{
    qvtest::Watchdog watchdog;
    CFrameWnd frame;
    frame.m_bAutoDelete = FALSE;  // on the stack
    ASSERT_TRUE(frame.Create("List view"));
    auto* pView = new ProbeListView;  // deletes itself with its window
    ASSERT_TRUE(pView->Create(&frame, nullptr));
    char szClass[64] = {};
    GetClassNameA(pView->m_hWnd, szClass, sizeof szClass);
    EXPECT_STREQ(WC_LISTVIEWA, szClass);
    EXPECT_NE(0, GetWindowLongA(pView->m_hWnd, GWL_STYLE) & LVS_REPORT);

    CListCtrl& list = pView->GetListCtrl();
    EXPECT_EQ(pView->m_hWnd, list.m_hWnd);
    EXPECT_EQ(0, list.InsertColumn(0, "Name"));
    EXPECT_EQ(1, list.InsertColumn(1, "Colour", LVCFMT_LEFT, 80));
    const char* const rows[][2] = {{"apple", "red"}, {"pear", "green"}, {"plum", "purple"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i, list.InsertItem(i, rows[i][0]));
        EXPECT_TRUE(list.SetItemText(i, 1, rows[i][1]));
        EXPECT_TRUE(list.SetItemData(i, static_cast<DWORD_PTR>(100 + i)));
    }
    EXPECT_EQ(3, list.GetItemCount());
    EXPECT_STREQ("pear", list.GetItemText(1, 0));
    EXPECT_STREQ("purple", list.GetItemText(2, 1));
    EXPECT_EQ(102u, list.GetItemData(2));

    g_calls.clear();
    EXPECT_TRUE(list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
    Pump();
    EXPECT_EQ(std::vector<std::string>{"ProbeListView::OnItemChanged(purple)"}, g_calls);
    EXPECT_EQ(1u, list.GetSelectedCount());
    EXPECT_EQ(2, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(-1, list.GetNextItem(2, LVNI_SELECTED));
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_STREQ("pear", list.GetItemText(0, 0));

    HWND hView = pView->m_hWnd;
    EXPECT_TRUE(frame.DestroyWindow());
    EXPECT_FALSE(IsWindow(hView));
    EXPECT_EQ(0, ProbeListView::s_nLive) << "the view was not deleted with its window";
}

// The control classes' members, on real controls: what a member set is
// what the control reports, through the system's own messages.
TEST(MessageMap, ControlMembersDriveTheirControls)
{
    qvtest::Watchdog watchdog;
    ControlHost host;
    ASSERT_TRUE(host.Make());
    Fill(host);

    // List box and combo box: positions, texts, data, searches.
    EXPECT_EQ(3, host.m_list.GetCount());
    EXPECT_EQ(LB_ERR, host.m_list.GetCurSel());
    EXPECT_EQ(1, host.m_list.InsertString(1, "banana"));
    EXPECT_EQ(2, host.m_list.FindStringExact(-1, "pear"));
    EXPECT_EQ(3, host.m_list.SelectString(-1, "pl"));
    EXPECT_EQ(3, host.m_list.GetCurSel());
    CString text;
    EXPECT_EQ(6, host.m_list.GetText(1, text));
    EXPECT_STREQ("banana", text);
    EXPECT_EQ(LB_ERR, host.m_list.GetText(9, text));
    EXPECT_NE(LB_ERR, host.m_list.SetItemData(0, 77));
    EXPECT_EQ(77u, host.m_list.GetItemData(0));
    EXPECT_EQ(3, host.m_list.DeleteString(0));
    host.m_list.ResetContent();
    EXPECT_EQ(0, host.m_list.GetCount());

    EXPECT_EQ(3, host.m_combo.GetCount());
    EXPECT_EQ(2, host.m_combo.SetCurSel(2));
    host.m_combo.GetLBText(host.m_combo.GetCurSel(), text);
    EXPECT_STREQ("plum", text);
    EXPECT_EQ(4, host.m_combo.GetLBTextLen(1));
    EXPECT_EQ(CB_ERR, host.m_combo.FindStringExact(-1, "cherry"));

    // Edit: selection, replacement, limits, read-only, modified flag.
    host.m_edit.SetWindowText("hello world");
    host.m_edit.SetSel(0, 5);
    int nStart = -1;
    int nEnd = -1;
    host.m_edit.GetSel(nStart, nEnd);
    EXPECT_EQ(0, nStart);
    EXPECT_EQ(5, nEnd);
    host.m_edit.ReplaceSel("goodbye");
    host.m_edit.GetWindowText(text);
    EXPECT_STREQ("goodbye world", text);
    host.m_edit.SetLimitText(20);
    EXPECT_EQ(20u, host.m_edit.GetLimitText());
    host.m_edit.SetModify(FALSE);
    EXPECT_FALSE(host.m_edit.GetModify());
    host.m_edit.SetModify(TRUE);
    EXPECT_TRUE(host.m_edit.GetModify());
    EXPECT_TRUE(host.m_edit.SetReadOnly());
    EXPECT_NE(0, GetWindowLongA(host.m_edit.m_hWnd, GWL_STYLE) & ES_READONLY);

    // Button: a check box's state.
    CButton check;
    ASSERT_TRUE(check.Create("Check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(5, 295, 100, 315), &host, 110));
    EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, check.GetCheck());
    check.SendMessage(BM_CLICK);
    EXPECT_EQ(BST_UNCHECKED, check.GetCheck());

    // The window helpers hosts reach for.
    EXPECT_EQ(&host.m_edit, host.GetDlgItem(IDC_PROBE_EDIT));
    EXPECT_EQ(static_cast<int>(IDC_PROBE_EDIT), host.m_edit.GetDlgCtrlID());
    host.m_button.EnableWindow(FALSE);
    EXPECT_FALSE(host.m_button.IsWindowEnabled());
    host.m_button.EnableWindow();
    EXPECT_TRUE(host.m_button.IsWindowEnabled());
    host.SetDlgItemText(IDC_PROBE_BUTTON, "Pushed");
    EXPECT_EQ(6, host.GetDlgItemText(IDC_PROBE_BUTTON, text));
    EXPECT_STREQ("Pushed", text);
    EXPECT_EQ(0, host.GetDlgItemText(999, text));
    EXPECT_STREQ("", text);
    char sz[4];
    EXPECT_EQ(3, host.m_button.GetWindowText(sz, sizeof sz));
    EXPECT_STREQ("Pus", sz);
    host.m_button.MoveWindow(CRect(10, 10, 60, 35));
    CRect rc;
    host.m_button.GetClientRect(&rc);
    EXPECT_EQ(CRect(0, 0, 50, 25), rc);
    host.m_button.ShowWindow(SW_HIDE);
    EXPECT_FALSE(host.m_button.IsWindowVisible());
    host.DestroyWindow();
}

namespace {

// A parent that answers the list control's question whether an item may
// change: TRUE keeps it as it is.
class VetoHost : public ControlHost {
public:
    BOOL m_bVeto = FALSE;

protected:
    void OnItemChanging(NMHDR*, LRESULT* pResult) { *pResult = m_bVeto; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(VetoHost, ControlHost)
    ON_NOTIFY(LVN_ITEMCHANGING, IDC_PROBE_LISTCTRL, OnItemChanging)
END_MESSAGE_MAP()

}  // namespace

// What an ON_NOTIFY handler puts in *pResult is the notification's answer
// to the control: the list control keeps an item unselected when told to.
TEST(MessageMap, NotifyHandlersResultAnswersTheControl)
{
    qvtest::Watchdog watchdog;
    for (BOOL bVeto : {FALSE, TRUE}) {
        VetoHost host;
        host.m_bVeto = bVeto;
        ASSERT_TRUE(host.Make());
        Fill(host);
        host.m_listCtrl.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(bVeto ? 0u : 1u, host.m_listCtrl.GetSelectedCount()) << (bVeto ? "vetoed" : "allowed");
        EXPECT_EQ(bVeto ? 0u : static_cast<UINT>(LVIS_SELECTED), host.m_listCtrl.GetItemState(1, LVIS_SELECTED));
        host.DestroyWindow();
    }
}
