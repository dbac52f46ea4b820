// The message entries of the scroll bars, the cursor, sizes, drops, the
// system menu, activation, showing and the wheel, the ranges of commands,
// controls, notifications and update handlers, registered messages and
// the thread's own messages: each reached in real windows by its message,
// with the familiar handler's arguments unpacked and its answer given
// back; and a dialog's answers, each returned the way the dialog manager
// takes it.
#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"

namespace {

std::vector<std::string> g_calls;  // what the handlers saw, one line each

void Log(const char* pszFormat, ...)
{
    char sz[256];
    va_list args;
    va_start(args, pszFormat);
    vsnprintf(sz, sizeof sz, pszFormat, args);
    va_end(args);
    g_calls.emplace_back(sz);
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

const UINT IDC_HBAR = 101;
const UINT IDC_VBAR = 102;
const UINT IDC_SLIDER = 103;
const UINT IDC_SPIN = 104;
const UINT IDC_EDIT1 = 111;
const UINT IDC_EDIT2 = 112;
const UINT IDC_EDIT3 = 113;
const UINT IDC_LIST1 = 121;
const UINT IDC_LIST2 = 122;
const UINT ID_RANGE_FIRST = 40021;
const UINT ID_RANGE_LAST = 40023;

const UINT g_nRegistered = RegisterWindowMessageA("QuorvaneProbeRegistered");
const UINT g_nRegisteredThread = RegisterWindowMessageA("QuorvaneProbeRegisteredThread");

const char* WhoIs(const CWnd* pWnd, const CWnd* pSelf)
{
    return pWnd == nullptr ? "none" : pWnd == pSelf ? "self" : "other";
}

// A top-level window with every new entry, and the controls that send
// them; each handler logs what it was given.
class EntryWnd : public CWnd {
public:
    CScrollBar m_hbar;
    CScrollBar m_vbar;
    CSliderCtrl m_slider;
    CSpinButtonCtrl m_spin;
    CEdit m_edits[3];
    CListCtrl m_lists[2];
    MINMAXINFO m_minTrack = {};
    BOOL m_bSetCursorAnswer = TRUE;
    bool m_bDefaultSysCommand = false;

    bool Make()
    {
        if (!CreateEx(0, nullptr, "Entries", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_HSCROLL, 20, 20, 500, 400, nullptr,
                      nullptr))
            return false;
        bool bMade = m_hbar.Create(WS_VISIBLE | SBS_HORZ, CRect(5, 5, 205, 25), this, IDC_HBAR) &&
                     m_vbar.Create(WS_VISIBLE | SBS_VERT, CRect(210, 5, 230, 205), this, IDC_VBAR) &&
                     m_slider.Create(WS_VISIBLE | TBS_HORZ, CRect(5, 30, 205, 60), this, IDC_SLIDER) &&
                     m_spin.Create(WS_VISIBLE, CRect(240, 5, 260, 45), this, IDC_SPIN);
        const UINT ids[] = {IDC_EDIT1, IDC_EDIT2, IDC_EDIT3};
        for (int i = 0; i < 3; ++i)
            bMade = bMade && m_edits[i].Create(WS_VISIBLE | WS_BORDER, CRect(5, 70 + 25 * i, 105, 90 + 25 * i), this,
                                               ids[i]);
        bMade = bMade &&
                m_lists[0].Create(WS_VISIBLE | LVS_REPORT, CRect(270, 5, 480, 100), this, IDC_LIST1) &&
                m_lists[1].Create(WS_VISIBLE | LVS_REPORT, CRect(270, 105, 480, 200), this, IDC_LIST2);
        for (CListCtrl& list : m_lists) {
            list.InsertColumn(0, "Item");
            list.InsertItem(0, "one");
        }
        m_hbar.SetScrollRange(0, 100);
        m_vbar.SetScrollRange(0, 100);
        m_spin.SetRange32(-20, 20);
        return bMade;
    }

protected:
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        const char* from = pScrollBar == nullptr                                 ? "own bar"
                           : pScrollBar == &m_hbar                               ? "scroll bar"
                           : static_cast<CWnd*>(pScrollBar) == &m_slider ? "slider"
                                                                                 : "other";
        Log("OnHScroll(%u,%u,%s)", nSBCode, nPos, from);
        if (static_cast<CWnd*>(pScrollBar) == &m_slider)
            Log("slider at %d", reinterpret_cast<CSliderCtrl*>(pScrollBar)->GetPos());
    }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        const char* from = pScrollBar == &m_vbar                                 ? "scroll bar"
                           : static_cast<CWnd*>(pScrollBar) == &m_spin           ? "spin"
                                                                                 : "other";
        Log("OnVScroll(%u,%d,%s)", nSBCode, static_cast<short>(nPos), from);
    }
    afx_msg HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(AfxGetApp()->LoadIcon(IDI_PROBE_ICON)); }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        Log("OnSetCursor(%s,%u,%u)", WhoIs(pWnd, this), nHitTest, message);
        return m_bSetCursorAnswer;
    }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI)
    {
        if (m_minTrack.ptMinTrackSize.x != 0)
            lpMMI->ptMinTrackSize = m_minTrack.ptMinTrackSize;
    }
    afx_msg void OnDropFiles(HDROP hDropInfo)
    {
        Log("OnDropFiles(%u)", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(hDropInfo)));
    }
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam)
    {
        Log("OnSysCommand(%#x,%ld)", nID, static_cast<long>(lParam));
        if (m_bDefaultSysCommand)
            CWnd::OnSysCommand(nID, lParam);
    }
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
    {
        Log("OnActivate(%u,%s,%d)", nState, WhoIs(pWndOther, this), bMinimized);
    }
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus)
    {
        Log("OnShowWindow(%d,%u)", bShow, nStatus);
        CWnd::OnShowWindow(bShow, nStatus);
    }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Log("OnMouseWheel(%u,%d,%ld,%ld)", nFlags, zDelta, pt.x, pt.y);
        return TRUE;
    }
    void OnCommandRange(UINT nID) { Log("OnCommandRange(%u)", nID); }
    void OnEditChangeRange(UINT nID)
    {
        CString text;
        GetDlgItemText(static_cast<int>(nID), text);
        Log("OnEditChangeRange(%u,%s)", nID, static_cast<const char*>(text));
    }
    void OnListChangedRange(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        const NMLISTVIEW* pView = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
        if ((pView->uChanged & LVIF_STATE) != 0 && (pView->uNewState & LVIS_SELECTED) != 0)
            Log("OnListChangedRange(%u,%u)", nID, static_cast<unsigned>(pNMHDR->idFrom));
        *pResult = 0;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM lParam)
    {
        Log("OnRegistered(%u,%ld)", static_cast<unsigned>(wParam), static_cast<long>(lParam));
        return 4242;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EntryWnd, CWnd)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_QUERYDRAGICON()
    ON_WM_SETCURSOR()
    ON_WM_GETMINMAXINFO()
    ON_WM_DROPFILES()
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATE()
    ON_WM_SHOWWINDOW()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnCommandRange)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_EDIT1, IDC_EDIT2, &EntryWnd::OnEditChangeRange)
    ON_NOTIFY_RANGE(LVN_ITEMCHANGED, IDC_LIST1, IDC_LIST2, OnListChangedRange)
    ON_REGISTERED_MESSAGE(g_nRegistered, OnRegistered)
END_MESSAGE_MAP()

struct EntryCase {
    const char* name;
    std::function<void(EntryWnd&)> act;
    // What the handlers the case watches saw: those these lines name, or
    // for a case where none runs, the one it names alone.
    std::vector<std::string> calls;
    const char* pszWatched = nullptr;
};

}  // namespace

// Each entry reaches its handler of the familiar signature, from the
// control or the system that sends the message: the scroll bar control,
// the slider (its object given as the CScrollBar* and cast back), the
// spin button (a negative position as its 16 bits), the window's own bar;
// the ranges of commands, of a control's code and of notifications, each
// told which id; a registered message by its number.
TEST(MessageMapEntries, EachEntryReachesItsHandler)
{
    qvtest::Watchdog watchdog;
    EntryWnd wnd;
    ASSERT_TRUE(wnd.Make());
    Pump();
    POINT screen = {123, 45};
    const EntryCase cases[] = {
        {"a key on the horizontal scroll bar",
         [](EntryWnd& w) { w.m_hbar.SendMessage(WM_KEYDOWN, VK_RIGHT, 1); }, {"OnHScroll(1,0,scroll bar)"}},
        {"a key on the vertical scroll bar",
         [](EntryWnd& w) { w.m_vbar.SendMessage(WM_KEYDOWN, VK_NEXT, 1); }, {"OnVScroll(3,0,scroll bar)"}},
        {"the window's own bar, a thumb position",
         [](EntryWnd& w) { w.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 77), 0); },
         {"OnHScroll(4,77,own bar)"}},
        {"a key on the slider",
         [](EntryWnd& w) {
             w.m_slider.SetPos(10);
             w.m_slider.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
             w.m_slider.SendMessage(WM_KEYUP, VK_RIGHT, 0xC0000001);
         },
         {"OnHScroll(1,0,slider)", "slider at 11", "OnHScroll(8,0,slider)", "slider at 11"}},
        {"the spin button's position, negative",
         [](EntryWnd& w) {
             w.m_spin.SetPos32(-3);
             CRect rc;
             w.m_spin.GetClientRect(&rc);
             const LPARAM lower = MAKELPARAM(rc.Width() / 2, rc.Height() - 2);
             w.m_spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lower);
             w.m_spin.SendMessage(WM_LBUTTONUP, 0, lower);
         },
         {"OnVScroll(4,-4,spin)", "OnVScroll(8,-4,spin)"}},
        {"a command of the range", [](EntryWnd& w) { w.SendMessage(WM_COMMAND, ID_RANGE_FIRST + 1); },
         {"OnCommandRange(40022)"}},
        {"the range's last command, from an accelerator",
         [](EntryWnd& w) { w.SendMessage(WM_COMMAND, MAKEWPARAM(ID_RANGE_LAST, 1)); }, {"OnCommandRange(40023)"}},
        {"a command past the range", [](EntryWnd& w) { w.SendMessage(WM_COMMAND, ID_RANGE_LAST + 1); }, {},
         "OnCommandRange"},
        {"an edit of the control range changed",
         [](EntryWnd& w) { w.m_edits[1].SetWindowText("two"); }, {"OnEditChangeRange(112,two)"}},
        {"an edit past the control range", [](EntryWnd& w) { w.m_edits[2].SetWindowText("three"); }, {},
         "OnEditChangeRange"},
        {"a list control of the notification range",
         [](EntryWnd& w) { w.m_lists[1].SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); },
         {"OnListChangedRange(122,122)"}},
        {"a registered message", [](EntryWnd& w) { w.SendMessage(g_nRegistered, 3, -4); },
         {"OnRegistered(3,-4)"}},
        {"WM_NULL is no registered message", [](EntryWnd& w) { w.SendMessage(WM_NULL); }, {}, "OnRegistered"},
        {"the cursor over the window", [](EntryWnd& w) { w.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(w.m_hWnd), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)); },
         {"OnSetCursor(self,1,512)"}},
        {"files dropped", [](EntryWnd& w) { w.SendMessage(WM_DROPFILES, 0x1234); }, {"OnDropFiles(4660)"}},
        {"a system command", [](EntryWnd& w) { w.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 'f'); },
         {"OnSysCommand(0xf100,102)"}},
        {"activation from another window",
         [](EntryWnd& w) {
             w.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0), reinterpret_cast<LPARAM>(w.m_hbar.m_hWnd));
             w.SendMessage(WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 1), 0);
         },
         {"OnActivate(2,other,0)", "OnActivate(0,none,1)"}},
        {"hidden and shown", [](EntryWnd& w) {
             w.ShowWindow(SW_HIDE);
             w.ShowWindow(SW_SHOWNOACTIVATE);
         },
         {"OnShowWindow(0,0)", "OnShowWindow(1,0)"}},
        {"the wheel turned back, a second screen to the left",
         [screen](EntryWnd& w) {
             w.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, -2 * WHEEL_DELTA), MAKELPARAM(-screen.x, screen.y));
         },
         {"OnMouseWheel(4,-240,-123,45)"}},
    };
    for (const EntryCase& c : cases) {
        g_calls.clear();
        c.act(wnd);
        Pump();
        // A window hidden loses the activation and the mouse, whose
        // messages come as the system sends them: only the handlers of
        // the case are looked at.
        std::vector<std::string> handlers;
        for (const std::string& line : c.calls)
            handlers.push_back(line.substr(0, line.find_first_of("( ")));
        if (c.pszWatched != nullptr)
            handlers.emplace_back(c.pszWatched);
        std::vector<std::string> seen;
        for (const std::string& call : g_calls)
            for (const std::string& handler : handlers)
                if (call.compare(0, handler.size(), handler) == 0) {
                    seen.push_back(call);
                    break;
                }
        EXPECT_EQ(c.calls, seen) << c.name;
    }
    wnd.DestroyWindow();
}

// The answers of the entries that answer: a cursor set or not, the icon
// dragged, a registered message's result; a size the handler holds the
// window to; and a base handler that does what the system does (the
// window minimised by SC_MINIMIZE).
TEST(MessageMapEntries, AnswersAndTheSystemsDefault)
{
    qvtest::Watchdog watchdog;
    EntryWnd wnd;
    ASSERT_TRUE(wnd.Make());
    const LPARAM lOver = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    for (BOOL bAnswer : {TRUE, FALSE}) {
        wnd.m_bSetCursorAnswer = bAnswer;
        EXPECT_EQ(bAnswer, wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), lOver));
    }
    EXPECT_EQ(reinterpret_cast<LRESULT>(AfxGetApp()->LoadIcon(IDI_PROBE_ICON)), wnd.SendMessage(WM_QUERYDRAGICON));
    EXPECT_NE(0, wnd.SendMessage(WM_QUERYDRAGICON));
    EXPECT_EQ(4242, wnd.SendMessage(g_nRegistered));
    EXPECT_EQ(TRUE, wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0));

    // The smallest size the handler allows holds against a move.
    wnd.m_minTrack.ptMinTrackSize = CPoint(300, 250);
    wnd.MoveWindow(20, 20, 100, 100);
    CRect rc;
    wnd.GetWindowRect(&rc);
    EXPECT_EQ(300, rc.Width());
    EXPECT_EQ(250, rc.Height());

    wnd.m_bDefaultSysCommand = true;
    wnd.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(wnd.IsIconic()) << "the base OnSysCommand minimised the window";
    wnd.DestroyWindow();
}

namespace {

// A frame whose popup menu's items of a range are updated by one handler.
class RangeFrame : public CFrameWnd {
public:
    RangeFrame() { m_bAutoDelete = FALSE; }  // on the test's stack

protected:
    void OnUpdateRange(CCmdUI* pCmdUI)
    {
        char text[32];
        std::snprintf(text, sizeof text, "Item %u", pCmdUI->m_nID - ID_RANGE_FIRST + 1);
        pCmdUI->SetText(text);
        pCmdUI->SetCheck(pCmdUI->m_nID == ID_RANGE_LAST);
    }
    void OnRange(UINT) {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RangeFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, OnUpdateRange)
END_MESSAGE_MAP()

}  // namespace

// ON_UPDATE_COMMAND_UI_RANGE: as the menu opens, each item of the range is
// asked of the one handler, told its id; an item past the range without a
// handler is disabled as before.
TEST(MessageMapEntries, UpdateHandlerOfARangeAnswersForEachId)
{
    qvtest::Watchdog watchdog;
    RangeFrame frame;
    ASSERT_TRUE(frame.Create("Range"));
    HMENU hPopup = CreatePopupMenu();
    for (UINT nID = ID_RANGE_FIRST; nID <= ID_RANGE_LAST + 1; ++nID)
        AppendMenuA(hPopup, MF_STRING, nID, "unset");
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
    const char* const expected[] = {"Item 1", "Item 2", "Item 3", "unset"};
    for (int i = 0; i < 4; ++i) {
        char text[32] = "";
        GetMenuStringA(hPopup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(expected[i], text) << "item " << i;
    }
    EXPECT_NE(0u, GetMenuState(hPopup, 2, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_EQ(0u, GetMenuState(hPopup, 1, MF_BYPOSITION) & MF_CHECKED);
    EXPECT_NE(0u, GetMenuState(hPopup, 3, MF_BYPOSITION) & MF_GRAYED) << "no handler: disabled";
    DestroyMenu(hPopup);
    frame.DestroyWindow();
}

namespace {

const UINT WM_PROBE_THREAD = WM_APP + 30;

// A thread object whose map takes messages posted to the thread.
class ProbeThread : public CWinThread {
protected:
    void OnThreadProbe(WPARAM wParam, LPARAM lParam)
    {
        Log("OnThreadProbe(%u,%ld)", static_cast<unsigned>(wParam), static_cast<long>(lParam));
    }
    void OnRegisteredThread(WPARAM wParam, LPARAM) { Log("OnRegisteredThread(%u)", static_cast<unsigned>(wParam)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ProbeThread, CWinThread)
    ON_THREAD_MESSAGE(WM_PROBE_THREAD, OnThreadProbe)
    ON_REGISTERED_THREAD_MESSAGE(g_nRegisteredThread, &ProbeThread::OnRegisteredThread)
END_MESSAGE_MAP()

}  // namespace

// Messages posted to the thread, with no window, reach the thread's map
// from its message loop, in the order posted; one the map does not name
// is let pass.
TEST(MessageMapEntries, ThreadMessagesReachTheThreadsMap)
{
    qvtest::Watchdog watchdog;
    ProbeThread thread;
    g_calls.clear();
    const DWORD dwThread = GetCurrentThreadId();
    ASSERT_TRUE(PostThreadMessageA(dwThread, WM_PROBE_THREAD, 7, -8));
    ASSERT_TRUE(PostThreadMessageA(dwThread, WM_APP + 31, 0, 0));
    ASSERT_TRUE(PostThreadMessageA(dwThread, g_nRegisteredThread, 9, 0));
    PostQuitMessage(0);
    EXPECT_EQ(0, thread.Run());
    EXPECT_EQ((std::vector<std::string>{"OnThreadProbe(7,-8)", "OnRegisteredThread(9)"}), g_calls);
}

namespace {

// The dialog's answers: each message's handler returns a value of its own.
// A brush, an icon, an item's comparison, a list's key answer are returned
// by the dialog procedure itself; the rest go through DWLP_MSGRESULT.
const UINT WM_PROBE_ANSWER = WM_APP + 40;
const UINT IDC_NOTIFIER = 1020;

class AnswerDialog : public CDialog {
public:
    AnswerDialog() : CDialog(IDD_DDX_PROBE) {}

    template <UINT message>
    LRESULT OnAnswer(WPARAM, LPARAM)
    {
        return Answer(message);
    }
    static LRESULT Answer(UINT message)
    {
        switch (message) {
        case WM_CTLCOLORMSGBOX:
            return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
        case WM_CTLCOLOREDIT:
            return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
        case WM_CTLCOLORLISTBOX:
            return reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH));
        case WM_CTLCOLORBTN:
            return reinterpret_cast<LRESULT>(GetStockObject(DKGRAY_BRUSH));
        case WM_CTLCOLORDLG:
            return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
        case WM_CTLCOLORSCROLLBAR:
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_SCROLLBAR));
        case WM_CTLCOLORSTATIC:
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_INFOBK));
        case WM_COMPAREITEM:
            return -1;
        case WM_VKEYTOITEM:
            return -2;
        case WM_CHARTOITEM:
            return 3;
        case WM_PROBE_ANSWER:
            return 12345;
        default:
            return 0;
        }
    }

protected:
    afx_msg HCURSOR OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(AfxGetApp()->LoadIcon(IDI_PROBE_ICON)); }
    afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT) { return TRUE; }
    void OnProbeNotify(NMHDR*, LRESULT* pResult) { *pResult = 77; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(AnswerDialog, CDialog)
    ON_MESSAGE(WM_CTLCOLORMSGBOX, &AnswerDialog::OnAnswer<WM_CTLCOLORMSGBOX>)
    ON_MESSAGE(WM_CTLCOLOREDIT, &AnswerDialog::OnAnswer<WM_CTLCOLOREDIT>)
    ON_MESSAGE(WM_CTLCOLORLISTBOX, &AnswerDialog::OnAnswer<WM_CTLCOLORLISTBOX>)
    ON_MESSAGE(WM_CTLCOLORBTN, &AnswerDialog::OnAnswer<WM_CTLCOLORBTN>)
    ON_MESSAGE(WM_CTLCOLORDLG, &AnswerDialog::OnAnswer<WM_CTLCOLORDLG>)
    ON_MESSAGE(WM_CTLCOLORSCROLLBAR, &AnswerDialog::OnAnswer<WM_CTLCOLORSCROLLBAR>)
    ON_MESSAGE(WM_CTLCOLORSTATIC, &AnswerDialog::OnAnswer<WM_CTLCOLORSTATIC>)
    ON_MESSAGE(WM_COMPAREITEM, &AnswerDialog::OnAnswer<WM_COMPAREITEM>)
    ON_MESSAGE(WM_VKEYTOITEM, &AnswerDialog::OnAnswer<WM_VKEYTOITEM>)
    ON_MESSAGE(WM_CHARTOITEM, &AnswerDialog::OnAnswer<WM_CHARTOITEM>)
    ON_MESSAGE(WM_PROBE_ANSWER, &AnswerDialog::OnAnswer<WM_PROBE_ANSWER>)
    ON_WM_QUERYDRAGICON()
    ON_WM_SETCURSOR()
    ON_NOTIFY(NM_CLICK, IDC_NOTIFIER, OnProbeNotify)
END_MESSAGE_MAP()

struct AnswerCase {
    const char* label;
    UINT message;
    LRESULT expected;
};

}  // namespace

// What a dialog's handler answers reaches whoever sent the message, in a
// real dialog: the answers that the dialog procedure returns itself (the
// WM_CTLCOLOR* brushes, WM_COMPAREITEM, WM_VKEYTOITEM, WM_CHARTOITEM,
// WM_QUERYDRAGICON) and those it leaves in DWLP_MSGRESULT. Returned the
// other way, the brush or the icon would be lost: the sender would get 1.
TEST(DialogAnswers, EachReachesTheSenderTheWayTheDialogManagerTakesIt)
{
    qvtest::Watchdog watchdog;
    const LRESULT hDragIcon = reinterpret_cast<LRESULT>(AfxGetApp()->LoadIcon(IDI_PROBE_ICON));
    ASSERT_NE(0, hDragIcon);
    const AnswerCase cases[] = {
        {"WM_CTLCOLORMSGBOX", WM_CTLCOLORMSGBOX, AnswerDialog::Answer(WM_CTLCOLORMSGBOX)},
        {"WM_CTLCOLOREDIT", WM_CTLCOLOREDIT, AnswerDialog::Answer(WM_CTLCOLOREDIT)},
        {"WM_CTLCOLORLISTBOX", WM_CTLCOLORLISTBOX, AnswerDialog::Answer(WM_CTLCOLORLISTBOX)},
        {"WM_CTLCOLORBTN", WM_CTLCOLORBTN, AnswerDialog::Answer(WM_CTLCOLORBTN)},
        {"WM_CTLCOLORDLG", WM_CTLCOLORDLG, AnswerDialog::Answer(WM_CTLCOLORDLG)},
        {"WM_CTLCOLORSCROLLBAR", WM_CTLCOLORSCROLLBAR, AnswerDialog::Answer(WM_CTLCOLORSCROLLBAR)},
        {"WM_CTLCOLORSTATIC", WM_CTLCOLORSTATIC, AnswerDialog::Answer(WM_CTLCOLORSTATIC)},
        {"WM_COMPAREITEM", WM_COMPAREITEM, -1},
        {"WM_VKEYTOITEM", WM_VKEYTOITEM, -2},
        {"WM_CHARTOITEM", WM_CHARTOITEM, 3},
        {"WM_QUERYDRAGICON (ON_WM_QUERYDRAGICON)", WM_QUERYDRAGICON, hDragIcon},
        {"a message of the host's (DWLP_MSGRESULT)", WM_PROBE_ANSWER, 12345},
        {"WM_SETCURSOR (ON_WM_SETCURSOR, DWLP_MSGRESULT)", WM_SETCURSOR, TRUE},
        {"WM_NOTIFY (ON_NOTIFY's *pResult, DWLP_MSGRESULT)", WM_NOTIFY, 77},
    };
    AnswerDialog dlg;
    std::vector<LRESULT> answers;
    qvtest::ModalWatch watch([&](HWND hDlg) {
        HWND hEdit = GetDlgItem(hDlg, IDC_DDX_TEXT);
        HDC hdc = GetDC(hEdit);
        COMPAREITEMSTRUCT compare = {};
        compare.CtlType = ODT_LISTBOX;
        compare.CtlID = IDC_DDX_LIST;
        compare.hwndItem = GetDlgItem(hDlg, IDC_DDX_LIST);
        NMHDR nmhdr = {hEdit, IDC_NOTIFIER, static_cast<UINT>(NM_CLICK)};
        for (const AnswerCase& c : cases) {
            WPARAM wParam = 0;
            LPARAM lParam = 0;
            if (c.message >= WM_CTLCOLORMSGBOX && c.message <= WM_CTLCOLORSTATIC) {
                wParam = reinterpret_cast<WPARAM>(hdc);
                lParam = reinterpret_cast<LPARAM>(hEdit);
            } else if (c.message == WM_COMPAREITEM) {
                wParam = IDC_DDX_LIST;
                lParam = reinterpret_cast<LPARAM>(&compare);
            } else if (c.message == WM_VKEYTOITEM || c.message == WM_CHARTOITEM) {
                wParam = MAKEWPARAM('A', 0);
                lParam = reinterpret_cast<LPARAM>(compare.hwndItem);
            } else if (c.message == WM_SETCURSOR) {
                wParam = reinterpret_cast<WPARAM>(hDlg);
                lParam = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
            } else if (c.message == WM_NOTIFY) {
                wParam = IDC_NOTIFIER;
                lParam = reinterpret_cast<LPARAM>(&nmhdr);
            }
            answers.push_back(SendMessageA(hDlg, c.message, wParam, lParam));
        }
        ReleaseDC(hEdit, hdc);
        qvtest::PressButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1, watch.Count());
    ASSERT_EQ(sizeof cases / sizeof cases[0], answers.size());
    for (size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(cases[i].expected, answers[i]) << cases[i].label;
}
