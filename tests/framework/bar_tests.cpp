// Control bars in real frames: toolbars loaded from their resources, their
// buttons' state from the update handlers at idle time, their tips and the
// status bar's prompts, bars docked along each side and floating, shown
// and hidden by the View commands, their places kept in the profile, and
// the key indicators.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/bar_ids.h"
#include "tests/framework/familiar_chain.h"
#include "tests/support/sample_app.h"
#include "tests/support/test_host.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

class BarView : public CView {
public:
    BarView() { m_bAutoDelete = FALSE; }  // on the test's stack

protected:
    void OnViewCommand() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BarView, CView)
    ON_COMMAND(ID_BAR_VIEWCMD, OnViewCommand)
END_MESSAGE_MAP()

// A frame as the familiar wizard writes one: a toolbar docked along the
// top and a status bar, both members, and handlers for the buttons.
class BarFrame : public CFrameWnd {
public:
    BarFrame() { m_bAutoDelete = FALSE; }

    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    bool m_bBold = true;
    int m_nBoldAsked = 0;
    int m_nNew = 0;

    // A host's own prompt for one command.
    void GetMessageString(UINT nID, CString& rMessage) const override
    {
        if (nID == ID_BAR_NOPROMPT)
            rMessage = "asked of the frame";
        else
            CFrameWnd::GetMessageString(nID, rMessage);
    }

protected:
    void OnCommand() {}
    void OnNew() { ++m_nNew; }
    void OnUpdateBold(CCmdUI* pCmdUI)
    {
        ++m_nBoldAsked;
        pCmdUI->SetCheck(m_bBold ? 1 : 0);
    }
    void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateOpen(CCmdUI* pCmdUI) { pCmdUI->SetRadio(m_bOpenChosen); }
    DECLARE_MESSAGE_MAP()

public:
    BOOL m_bOpenChosen = TRUE;
};
BEGIN_MESSAGE_MAP(BarFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_BAR_OPEN, OnUpdateOpen)
    ON_COMMAND(ID_BAR_NEW, OnNew)
    ON_COMMAND(ID_BAR_OPEN, OnCommand)
    ON_COMMAND(ID_BAR_BOLD, OnCommand)
    ON_UPDATE_COMMAND_UI(ID_BAR_BOLD, OnUpdateBold)
    ON_COMMAND(ID_BAR_OFF, OnCommand)
    ON_UPDATE_COMMAND_UI(ID_BAR_OFF, OnUpdateOff)
    ON_COMMAND(ID_BAR_NOPROMPT, OnCommand)
END_MESSAGE_MAP()

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

// The frame as the application's main window for as long as it lives, so
// that the idle time asks its bars.
class MainBarFrame {
public:
    MainBarFrame() : m_pSaved(AfxGetApp()->m_pMainWnd) {}
    ~MainBarFrame()
    {
        AfxGetApp()->m_pMainWnd = m_pSaved;
        frame.DestroyWindow();
    }
    MainBarFrame(const MainBarFrame&) = delete;
    MainBarFrame& operator=(const MainBarFrame&) = delete;

    bool Make(DWORD dwBarStyle = CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY)
    {
        if (!frame.Create("Bars") || !view.Create(&frame, nullptr) ||
            !frame.m_toolBar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | dwBarStyle) ||
            !frame.m_toolBar.LoadToolBar(IDR_BAR_TOOLS) || !frame.m_statusBar.Create(&frame) ||
            !frame.m_statusBar.SetIndicators(kIndicators, 4))
            return false;
        frame.SetActiveView(&view);
        frame.m_toolBar.EnableDocking(CBRS_ALIGN_ANY);
        frame.EnableDocking(CBRS_ALIGN_ANY);
        frame.DockControlBar(&frame.m_toolBar);
        AfxGetApp()->m_pMainWnd = &frame;
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        return true;
    }

    HWND ToolBar() const { return frame.m_toolBar.GetSafeHwnd(); }

    BarFrame frame;
    BarView view;

private:
    CWnd* m_pSaved;
};

// A child's rectangle in its parent's client coordinates.
RECT InParent(HWND hChild)
{
    RECT rc = {};
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, GetParent(hChild), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

RECT Client(HWND hWnd)
{
    RECT rc = {};
    GetClientRect(hWnd, &rc);
    return rc;
}

std::string Describe(const RECT& rc)
{
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + ")-(" + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

TBBUTTON Button(HWND hToolBar, int nIndex)
{
    TBBUTTON button;
    qvtest::FillJunk(button);
    EXPECT_TRUE(SendMessageA(hToolBar, TB_GETBUTTON, nIndex, reinterpret_cast<LPARAM>(&button))) << nIndex;
    return button;
}

BYTE State(HWND hToolBar, UINT nID)
{
    return static_cast<BYTE>(SendMessageA(hToolBar, TB_GETSTATE, nID, 0));
}

bool MenuChecked(CFrameWnd& frame, UINT nID)
{
    HMENU hPopup = CreatePopupMenu();
    AppendMenuA(hPopup, MF_STRING, ID_VIEW_TOOLBAR, "Toolbar");
    AppendMenuA(hPopup, MF_STRING, ID_VIEW_STATUS_BAR, "Status Bar");
    AppendMenuA(hPopup, MF_STRING, IDW_BAR_SECOND, "Second");
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
    const UINT nState = GetMenuState(hPopup, nID, MF_BYCOMMAND);
    DestroyMenu(hPopup);
    return (nState & MF_CHECKED) != 0;
}

bool MenuEnabled(CFrameWnd& frame, UINT nID)
{
    HMENU hPopup = CreatePopupMenu();
    AppendMenuA(hPopup, MF_STRING, nID, "Item");
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
    const UINT nState = GetMenuState(hPopup, nID, MF_BYCOMMAND);
    DestroyMenu(hPopup);
    return (nState & (MF_GRAYED | MF_DISABLED)) == 0;
}

}  // namespace

// LoadToolBar reads the TOOLBAR block in either layout it is compiled to
// (windres's 32-bit words; Microsoft rc's 16-bit words after a version),
// makes a button per id and a gap per separator, each button the next
// image, sized to the block's image; a block without its bitmap, or data
// that is no toolbar, is refused.
TEST(ToolBar, LoadToolBarMakesTheBlocksButtons)
{
    struct Case {
        const char* label;
        UINT nIDResource;
        BOOL bLoads;
        std::vector<UINT> ids;  // 0: a separator
        SIZE sizeButton;
    };
    const Case cases[] = {
        {"windres's layout", IDR_BAR_TOOLS, TRUE,
         {ID_BAR_NEW, ID_BAR_OPEN, 0, ID_BAR_BOLD, ID_BAR_OFF, ID_BAR_UNHANDLED, ID_BAR_VIEWCMD}, {24, 22}},
        {"rc's layout", IDR_BAR_RCLAYOUT, TRUE, {ID_BAR_NEW, 0, ID_BAR_OPEN, ID_BAR_BOLD}, {28, 25}},
        {"no bitmap", IDR_BAR_NOBITMAP, FALSE, {ID_BAR_NEW}, {24, 22}},
        {"not a toolbar", IDR_BAR_DAMAGED, FALSE, {}, {24, 22}},
        {"no such resource", 449, FALSE, {}, {24, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CFrameWnd frame;
        frame.m_bAutoDelete = FALSE;
        ASSERT_TRUE(frame.Create("toolbar"));
        CToolBar bar;
        ASSERT_TRUE(bar.Create(&frame));
        EXPECT_EQ(c.bLoads, bar.LoadToolBar(c.nIDResource));
        const HWND hBar = bar.GetSafeHwnd();
        ASSERT_EQ(static_cast<LRESULT>(c.ids.size()), SendMessageA(hBar, TB_BUTTONCOUNT, 0, 0));
        EXPECT_EQ(static_cast<int>(c.ids.size()), bar.GetCount());
        int iImage = 0;
        for (size_t i = 0; i < c.ids.size(); ++i) {
            SCOPED_TRACE(i);
            const TBBUTTON button = Button(hBar, static_cast<int>(i));
            const int nIndex = static_cast<int>(i);
            EXPECT_EQ(c.ids[i], bar.GetItemID(nIndex));
            if (c.ids[i] == 0) {
                EXPECT_EQ(BTNS_SEP, button.fsStyle & BTNS_SEP);
                EXPECT_EQ(static_cast<UINT>(TBBS_SEPARATOR), bar.GetButtonStyle(nIndex));
                continue;
            }
            EXPECT_EQ(static_cast<int>(c.ids[i]), button.idCommand);
            EXPECT_EQ(iImage++, button.iBitmap);
            EXPECT_EQ(TBSTATE_ENABLED, button.fsState);
            EXPECT_EQ(static_cast<UINT>(TBBS_BUTTON), bar.GetButtonStyle(nIndex));
            EXPECT_EQ(nIndex, bar.CommandToIndex(c.ids[i]));
        }
        const LRESULT lSize = SendMessageA(hBar, TB_GETBUTTONSIZE, 0, 0);
        EXPECT_EQ(c.sizeButton.cx, LOWORD(lSize));
        EXPECT_EQ(c.sizeButton.cy, HIWORD(lSize));
        EXPECT_EQ(-1, bar.CommandToIndex(ID_BAR_NOPROMPT));
        frame.DestroyWindow();
    }
}

// A button's style word (TBBS_) is the control's kind and state: set, it
// reads back from the control (TB_GETBUTTON, TB_GETSTATE) and from
// GetButtonStyle alike; SetButtonInfo turns a gap into a button and back.
TEST(ToolBar, ButtonStylesAndInfoReadBackFromTheControl)
{
    CFrameWnd frame;
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create("styles"));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    ASSERT_TRUE(bar.LoadToolBar(IDR_BAR_TOOLS));
    const HWND hBar = bar.GetSafeHwnd();
    const int nBold = bar.CommandToIndex(ID_BAR_BOLD);
    ASSERT_EQ(3, nBold);
    const struct {
        const char* label;
        UINT nStyle;
        BYTE fsStyle;
        BYTE fsState;
    } cases[] = {
        {"a check button", TBBS_CHECKBOX, BTNS_CHECK, TBSTATE_ENABLED},
        {"a check button, down", TBBS_CHECKBOX | TBBS_CHECKED, BTNS_CHECK, TBSTATE_ENABLED | TBSTATE_CHECKED},
        {"a check button, neither", TBBS_CHECKBOX | TBBS_INDETERMINATE, BTNS_CHECK,
         TBSTATE_ENABLED | TBSTATE_INDETERMINATE},
        {"of a group", TBBS_CHECKGROUP, BTNS_CHECKGROUP, TBSTATE_ENABLED},
        {"disabled", TBBS_BUTTON | TBBS_DISABLED, BTNS_BUTTON, 0},
        {"hidden", TBBS_BUTTON | TBBS_HIDDEN, BTNS_BUTTON, TBSTATE_ENABLED | TBSTATE_HIDDEN},
        {"a push button again", TBBS_BUTTON, BTNS_BUTTON, TBSTATE_ENABLED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        bar.SetButtonStyle(nBold, c.nStyle);
        const TBBUTTON button = Button(hBar, nBold);
        EXPECT_EQ(c.fsStyle, button.fsStyle);
        EXPECT_EQ(c.fsState, State(hBar, ID_BAR_BOLD));
        EXPECT_EQ(c.nStyle, bar.GetButtonStyle(nBold));
        EXPECT_EQ(ID_BAR_BOLD, static_cast<UINT>(button.idCommand)) << "the button keeps its command";
        EXPECT_EQ(7, bar.GetCount());
    }

    // The gap becomes a button of its own command and image, and a gap again.
    bar.SetButtonInfo(2, ID_BAR_NOPROMPT, TBBS_CHECKBOX, 1);
    UINT nID = 0;
    UINT nStyle = 0;
    int iImage = -1;
    bar.GetButtonInfo(2, nID, nStyle, iImage);
    EXPECT_EQ(static_cast<UINT>(ID_BAR_NOPROMPT), nID);
    EXPECT_EQ(static_cast<UINT>(TBBS_CHECKBOX), nStyle);
    EXPECT_EQ(1, iImage);
    EXPECT_EQ(2, bar.CommandToIndex(ID_BAR_NOPROMPT));
    EXPECT_EQ(ID_BAR_NOPROMPT, Button(hBar, 2).idCommand);
    bar.SetButtonInfo(2, ID_SEPARATOR, TBBS_SEPARATOR, 0);
    EXPECT_EQ(static_cast<UINT>(ID_SEPARATOR), bar.GetItemID(2));
    EXPECT_EQ(-1, bar.CommandToIndex(ID_BAR_NOPROMPT));

    // Each button's rectangle is the control's; the gap is narrower.
    for (int i = 0; i < bar.GetCount(); ++i) {
        SCOPED_TRACE(i);
        RECT rc;
        RECT rcControl = {};
        bar.GetItemRect(i, &rc);
        SendMessageA(hBar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rcControl));
        EXPECT_TRUE(EqualRect(&rc, &rcControl)) << Describe(rc) << " " << Describe(rcControl);
    }
    RECT rcButton;
    RECT rcGap;
    bar.GetItemRect(1, &rcButton);
    bar.GetItemRect(2, &rcGap);
    EXPECT_LT(rcGap.right - rcGap.left, rcButton.right - rcButton.left);
    EXPECT_EQ(rcButton.right, rcGap.left) << "the gap follows the button";
    frame.DestroyWindow();
}

// At idle time each button's state comes from the update handlers along
// the frame's route, as the menu's items do: checked and disabled by their
// handlers, enabled by a command handler of the frame or the view, and
// disabled when nothing handles the command. A hidden toolbar is not asked.
TEST(ToolBar, UpdateHandlersSetTheButtonsAtIdleTime)
{
    qvtest::Watchdog watchdog;
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    const HWND hBar = main.ToolBar();
    for (UINT nID : {ID_BAR_NEW, ID_BAR_BOLD, ID_BAR_OFF, ID_BAR_UNHANDLED})
        EXPECT_EQ(TBSTATE_ENABLED, State(hBar, nID)) << nID << ": before the idle time";

    AfxGetApp()->OnIdle(0);  // what the message loop does once its queue is empty

    const struct {
        const char* label;
        UINT nID;
        BYTE fsState;
    } cases[] = {
        {"the frame's command", ID_BAR_NEW, TBSTATE_ENABLED},
        {"checked by its handler", ID_BAR_BOLD, TBSTATE_ENABLED | TBSTATE_CHECKED},
        {"chosen of a group by its handler", ID_BAR_OPEN, TBSTATE_ENABLED | TBSTATE_CHECKED},
        {"disabled by its handler", ID_BAR_OFF, 0},
        {"no handler at all", ID_BAR_UNHANDLED, 0},
        {"the view's command", ID_BAR_VIEWCMD, TBSTATE_ENABLED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fsState, State(hBar, c.nID)) << c.label;

    main.frame.m_bBold = false;
    main.frame.m_bOpenChosen = FALSE;
    AfxGetApp()->OnIdle(0);
    EXPECT_EQ(TBSTATE_ENABLED, State(hBar, ID_BAR_BOLD)) << "the handler cleared the check";
    EXPECT_EQ(TBSTATE_ENABLED, State(hBar, ID_BAR_OPEN)) << "the handler cleared the choice";

    // The same handlers give the menu's items their marks as it opens: a
    // check, and a bullet for the one of a group.
    for (const BOOL bChosen : {TRUE, FALSE}) {
        SCOPED_TRACE(bChosen ? "chosen" : "not chosen");
        main.frame.m_bOpenChosen = bChosen;
        HMENU hPopup = CreatePopupMenu();
        AppendMenuA(hPopup, MF_STRING, ID_BAR_OPEN, "Open");
        AppendMenuA(hPopup, MF_STRING, ID_BAR_BOLD, "Bold");
        main.frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE | MIIM_STATE;
        ASSERT_TRUE(GetMenuItemInfoA(hPopup, 0, TRUE, &mii));
        EXPECT_NE(0u, mii.fType & MFT_RADIOCHECK) << "no bullet";
        EXPECT_EQ(bChosen ? MFS_CHECKED : 0u, mii.fState & MFS_CHECKED);
        ASSERT_TRUE(GetMenuItemInfoA(hPopup, 1, TRUE, &mii));
        EXPECT_EQ(0u, mii.fType & MFT_RADIOCHECK) << "a plain check has no bullet";
        EXPECT_EQ(0u, mii.fState & MFS_CHECKED) << "m_bBold is false";
        DestroyMenu(hPopup);
    }

    const int nAsked = main.frame.m_nBoldAsked;
    main.frame.ShowControlBar(&main.frame.m_toolBar, FALSE, FALSE);
    main.frame.m_bBold = true;
    AfxGetApp()->OnIdle(0);
    EXPECT_EQ(nAsked, main.frame.m_nBoldAsked) << "a hidden bar was asked";
    EXPECT_EQ(TBSTATE_ENABLED, State(hBar, ID_BAR_BOLD));
}

// A button's tip is the text after the "\n" of its command's string, as the
// frame answers the toolbar's tooltip: Wine's tooltip asks its tool, the
// toolbar (TTN_GETDISPINFOW), which asks its frame; a toolbar that passes
// the question on in ANSI asks the frame with TTN_GETDISPINFOA. A command
// without a string keeps the tip empty. Only a CBRS_TOOLTIPS bar has a
// tooltip.
TEST(ToolBar, TipsComeFromTheStringTable)
{
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    const HWND hBar = main.ToolBar();
    const HWND hTip = reinterpret_cast<HWND>(SendMessageA(hBar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(nullptr, hTip) << "no tooltip";
    const struct {
        const char* label;
        UINT nID;
        const char* tip;
    } cases[] = {
        {"New", ID_BAR_NEW, "New sketch"},
        {"Bold", ID_BAR_BOLD, "Bold"},
        {"the view's command", ID_BAR_VIEWCMD, "View's command"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        NMTTDISPINFOA infoA = {};
        infoA.hdr = NMHDR{hTip, c.nID, TTN_GETDISPINFOA};
        infoA.lpszText = infoA.szText;
        SendMessageA(main.frame.GetSafeHwnd(), WM_NOTIFY, c.nID, reinterpret_cast<LPARAM>(&infoA));
        ASSERT_NE(nullptr, infoA.lpszText);
        EXPECT_STREQ(c.tip, IS_INTRESOURCE(infoA.lpszText) ? "(a resource)" : infoA.lpszText) << "ANSI";
        // As the tooltip asks its tool, the toolbar.
        NMTTDISPINFOW infoW = {};
        infoW.hdr = NMHDR{hTip, c.nID, TTN_GETDISPINFOW};
        infoW.lpszText = infoW.szText;
        SendMessageW(hBar, WM_NOTIFY, c.nID, reinterpret_cast<LPARAM>(&infoW));
        ASSERT_NE(nullptr, infoW.lpszText);
        char text[80] = {};
        if (!IS_INTRESOURCE(infoW.lpszText))
            WideCharToMultiByte(CP_ACP, 0, infoW.lpszText, -1, text, sizeof text, nullptr, nullptr);
        EXPECT_STREQ(c.tip, text) << "Unicode";
    }
    NMTTDISPINFOA none = {};
    none.hdr = NMHDR{hTip, ID_BAR_NOPROMPT, TTN_GETDISPINFOA};
    none.lpszText = none.szText;
    SendMessageA(main.frame.GetSafeHwnd(), WM_NOTIFY, ID_BAR_NOPROMPT, reinterpret_cast<LPARAM>(&none));
    EXPECT_STREQ("", none.szText) << "a command without a string";

    CToolBar plain;
    ASSERT_TRUE(plain.CreateEx(&main.frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                               IDW_BAR_SECOND));
    EXPECT_EQ(0, SendMessageA(plain.GetSafeHwnd(), TB_GETTOOLTIPS, 0, 0)) << "a tooltip without CBRS_TOOLTIPS";
    plain.DestroyWindow();
}

// The status bar's first pane shows the prompt (the text before the "\n")
// of the button under the mouse of a CBRS_FLYBY toolbar, and the idle
// message once the mouse leaves it; a bar without the style leaves the
// pane alone.
TEST(ToolBar, FlyByPromptsFollowTheMouse)
{
    FamiliarInChain familiar;  // its idle message ("Ready") and system-menu prompts
    ASSERT_NE(nullptr, familiar.Module());
    for (const bool bFlyBy : {true, false}) {
        SCOPED_TRACE(bFlyBy ? "CBRS_FLYBY" : "no CBRS_FLYBY");
        MainBarFrame main;
        ASSERT_TRUE(main.Make(CBRS_TOP | CBRS_TOOLTIPS | (bFlyBy ? CBRS_FLYBY : 0)));
        CStatusBar& status = main.frame.m_statusBar;
        status.SetPaneText(0, "before");
        RECT rc;
        main.frame.m_toolBar.GetItemRect(main.frame.m_toolBar.CommandToIndex(ID_BAR_OPEN), &rc);
        // The toolbar's own hot tracking: a flat toolbar tells its parent
        // which button the mouse is over (TBN_HOTITEMCHANGE).
        SendMessageA(main.ToolBar(), WM_MOUSEMOVE, 0, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
        EXPECT_STREQ(bFlyBy ? "Open a sketch that exists" : "before", status.GetPaneText(0));
        SendMessageA(main.ToolBar(), WM_MOUSELEAVE, 0, 0);
        EXPECT_STREQ(bFlyBy ? "Ready" : "before", status.GetPaneText(0));
    }
}

// A click on a button is its command, carried out along the frame's
// route, whether the bar is docked or floats in its own small frame.
TEST(ToolBar, AClickCarriesOutTheButtonsCommand)
{
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    CToolBar& bar = main.frame.m_toolBar;
    for (const bool bFloating : {false, true}) {
        SCOPED_TRACE(bFloating ? "floating" : "docked");
        if (bFloating)
            main.frame.FloatControlBar(&bar, CPoint(300, 200));
        RECT rc;
        bar.GetItemRect(bar.CommandToIndex(ID_BAR_NEW), &rc);
        const LPARAM lPoint = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        const int nBefore = main.frame.m_nNew;
        SendMessageA(main.ToolBar(), WM_LBUTTONDOWN, MK_LBUTTON, lPoint);
        SendMessageA(main.ToolBar(), WM_LBUTTONUP, 0, lPoint);
        EXPECT_EQ(nBefore + 1, main.frame.m_nNew);
    }
}

// A highlighted menu item's prompt shows in the status bar's first pane
// (WM_MENUSELECT): a command's string before its "\n", a system command's
// AFX_IDS_SC... string, nothing for a popup or a command without a string,
// the frame's own GetMessageString where the host overrides it, and the
// idle message once the menu closes.
TEST(StatusBarPrompt, TheHighlightedMenuItemsPromptShows)
{
    FamiliarInChain familiar;  // its idle message ("Ready") and system-menu prompts
    ASSERT_NE(nullptr, familiar.Module());
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    CStatusBar& status = main.frame.m_statusBar;
    HMENU hMenu = CreatePopupMenu();
    const struct {
        const char* label;
        WPARAM wParam;
        HMENU hMenu;
        const char* text;
    } cases[] = {
        {"a command", MAKEWPARAM(ID_BAR_NEW, MF_HILITE), hMenu, "Start a new sketch"},
        {"the view's command", MAKEWPARAM(ID_BAR_VIEWCMD, MF_HILITE | MF_MOUSESELECT), hMenu,
         "The view carries this out"},
        {"a popup", MAKEWPARAM(0, MF_POPUP | MF_HILITE), hMenu, ""},
        {"a command without a string", MAKEWPARAM(449, MF_HILITE), hMenu, ""},
        {"the host's GetMessageString", MAKEWPARAM(ID_BAR_NOPROMPT, MF_HILITE), hMenu, "asked of the frame"},
        {"the system menu's Close", MAKEWPARAM(SC_CLOSE, MF_SYSMENU | MF_HILITE), hMenu,
         "Close the window, asking to save the documents"},
        {"the system menu's Restore", MAKEWPARAM(SC_RESTORE, MF_SYSMENU | MF_HILITE), hMenu,
         "Give the window its size back"},
        {"the menu closed", MAKEWPARAM(0, 0xFFFF), nullptr, "Ready"},
    };
    for (const auto& c : cases) {
        status.SetPaneText(0, "junk");
        main.frame.SendMessage(WM_MENUSELECT, c.wParam, reinterpret_cast<LPARAM>(c.hMenu));
        EXPECT_STREQ(c.text, status.GetPaneText(0)) << c.label;
    }
    DestroyMenu(hMenu);

    main.frame.SetMessageText("a text of the host's");
    EXPECT_STREQ("a text of the host's", status.GetPaneText(0));
    main.frame.SetMessageText(ID_BAR_OPEN);
    EXPECT_STREQ("Open a sketch that exists", status.GetPaneText(0));
    main.frame.SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_STREQ("Ready", status.GetPaneText(0));
    EXPECT_EQ(main.frame.GetMessageBar(), static_cast<CWnd*>(&status));
}

// A child frame's system menu shows its prompts in the status bar of the
// frame the child lies in.
TEST(StatusBarPrompt, AChildFramesPromptsShowInItsFramesBar)
{
    FamiliarInChain familiar;  // its idle message ("Ready") and system-menu prompts
    ASSERT_NE(nullptr, familiar.Module());
    CMDIFrameWnd* pFrame = new CMDIFrameWnd;  // deleted with its window
    ASSERT_TRUE(pFrame->Create("Prompts of child frames"));
    CStatusBar status;
    ASSERT_TRUE(status.Create(pFrame));
    ASSERT_TRUE(status.SetIndicators(kIndicators, 1));
    CMDIChildWnd* pChild = new CMDIChildWnd;  // deleted with its window
    ASSERT_TRUE(pChild->Create("Child", pFrame));
    EXPECT_EQ(static_cast<CWnd*>(&status), pChild->GetMessageBar());
    pChild->SendMessage(WM_MENUSELECT, MAKEWPARAM(SC_MINIMIZE, MF_SYSMENU | MF_HILITE),
                        reinterpret_cast<LPARAM>(GetSystemMenu(pChild->GetSafeHwnd(), FALSE)));
    EXPECT_STREQ("Make the window an icon", status.GetPaneText(0));
    pChild->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_STREQ("Ready", status.GetPaneText(0));
    status.DestroyWindow();
    pFrame->DestroyWindow();
}

// A bar docks along the side asked: across the whole top or bottom, down
// the whole left or right between the top and bottom bars, the status bar
// always outermost along the bottom; the view takes what is left. A side
// that the bar or the frame does not allow leaves it where it was.
TEST(Docking, BarsDockAlongEachSide)
{
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    const HWND hFrame = main.frame.GetSafeHwnd();
    const HWND hBar = main.ToolBar();
    const RECT client = Client(hFrame);
    const RECT status = InParent(main.frame.m_statusBar.GetSafeHwnd());
    EXPECT_EQ(client.bottom, status.bottom);
    EXPECT_EQ(0, status.left);
    EXPECT_EQ(client.right, status.right);
    const struct {
        const char* label;
        UINT nDockBarID;
        bool bHorz;
    } cases[] = {
        {"top", AFX_IDW_DOCKBAR_TOP, true},
        {"left", AFX_IDW_DOCKBAR_LEFT, false},
        {"bottom", AFX_IDW_DOCKBAR_BOTTOM, true},
        {"right", AFX_IDW_DOCKBAR_RIGHT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        main.frame.DockControlBar(&main.frame.m_toolBar, c.nDockBarID);
        EXPECT_FALSE(main.frame.m_toolBar.IsFloating());
        const RECT bar = InParent(hBar);
        const RECT view = InParent(main.view.GetSafeHwnd());
        const CSize size = main.frame.m_toolBar.CalcFixedLayout(FALSE, c.bHorz);
        RECT expectBar = {};
        RECT expectView = {0, 0, client.right, status.top};
        switch (c.nDockBarID) {
        case AFX_IDW_DOCKBAR_TOP:
            expectBar = RECT{0, 0, client.right, size.cy};
            expectView.top = size.cy;
            break;
        case AFX_IDW_DOCKBAR_BOTTOM:
            expectBar = RECT{0, status.top - size.cy, client.right, status.top};
            expectView.bottom = status.top - size.cy;
            break;
        case AFX_IDW_DOCKBAR_LEFT:
            expectBar = RECT{0, 0, size.cx, status.top};
            expectView.left = size.cx;
            break;
        default:
            expectBar = RECT{client.right - size.cx, 0, client.right, status.top};
            expectView.right = client.right - size.cx;
            break;
        }
        EXPECT_TRUE(EqualRect(&expectBar, &bar)) << "bar " << Describe(bar) << ", not " << Describe(expectBar);
        EXPECT_TRUE(EqualRect(&expectView, &view)) << "view " << Describe(view) << ", not " << Describe(expectView);
        EXPECT_EQ(c.bHorz, size.cx > size.cy) << "buttons in a row along the top and bottom, else a column";
        EXPECT_NE(0u, main.frame.m_toolBar.GetBarStyle() & (c.bHorz ? CBRS_ORIENT_HORZ : CBRS_ORIENT_VERT));
    }

    // The bar allows only the top: docking it to the left leaves it at the
    // right, where it was.
    main.frame.m_toolBar.EnableDocking(CBRS_ALIGN_TOP);
    const RECT before = InParent(hBar);
    main.frame.DockControlBar(&main.frame.m_toolBar, AFX_IDW_DOCKBAR_LEFT);
    const RECT after = InParent(hBar);
    EXPECT_TRUE(EqualRect(&before, &after)) << Describe(after);
    main.frame.DockControlBar(&main.frame.m_toolBar);  // 0: the first side allowed
    EXPECT_EQ(0, InParent(hBar).top);
    EXPECT_EQ(CBRS_ALIGN_TOP, main.frame.m_toolBar.GetBarStyle() & CBRS_ALIGN_ANY);

    // Another frame's bar is not docked here, and the frame's own bar of
    // that id stays the one it finds.
    CFrameWnd other;
    other.m_bAutoDelete = FALSE;
    ASSERT_TRUE(other.Create("another frame"));
    CToolBar foreign;
    ASSERT_TRUE(foreign.Create(&other));
    foreign.EnableDocking(CBRS_ALIGN_ANY);
    main.frame.DockControlBar(&foreign, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(other.GetSafeHwnd(), GetParent(foreign.GetSafeHwnd()));
    EXPECT_EQ(&main.frame.m_toolBar, main.frame.GetControlBar(AFX_IDW_TOOLBAR));
    EXPECT_EQ(&foreign, other.GetControlBar(AFX_IDW_TOOLBAR));
    other.DestroyWindow();
}

// Two bars along one side stand in rows in the order they were docked; a
// rectangle given to DockControlBar puts a bar before the rows that lie
// farther from the edge.
TEST(Docking, BarsOnOneSideStandInRows)
{
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    CToolBar second;
    ASSERT_TRUE(second.CreateEx(&main.frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                                IDW_BAR_SECOND));
    ASSERT_TRUE(second.LoadToolBar(IDR_BAR_RCLAYOUT));
    second.EnableDocking(CBRS_ALIGN_ANY);
    main.frame.DockControlBar(&second, AFX_IDW_DOCKBAR_TOP);
    const RECT first = InParent(main.ToolBar());
    RECT rcSecond = InParent(second.GetSafeHwnd());
    EXPECT_EQ(0, first.top);
    EXPECT_EQ(first.bottom, rcSecond.top) << "the second row lies below the first";
    EXPECT_EQ(rcSecond.bottom, InParent(main.view.GetSafeHwnd()).top);

    // Docked again at the frame's top edge, it goes first.
    RECT rcWanted = {0, 0, 50, 10};
    MapWindowPoints(main.frame.GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rcWanted), 2);
    main.frame.DockControlBar(&second, AFX_IDW_DOCKBAR_TOP, &rcWanted);
    rcSecond = InParent(second.GetSafeHwnd());
    EXPECT_EQ(0, rcSecond.top);
    EXPECT_EQ(rcSecond.bottom, InParent(main.ToolBar()).top);
    second.DestroyWindow();
}

// A floating bar lives in a small tool window of its own, owned by its
// frame, at the place asked, sized to the bar; the frame's view takes the
// bar's room; the idle time still asks its buttons; closing the small
// frame hides the bar, and docking the bar again ends the small frame.
TEST(Docking, AFloatingBarHasAFrameOfItsOwn)
{
    qvtest::Watchdog watchdog;
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    CToolBar& bar = main.frame.m_toolBar;
    const HWND hBar = main.ToolBar();
    const HWND hFrame = main.frame.GetSafeHwnd();
    const struct {
        const char* label;
        DWORD dwStyle;
        bool bHorz;
    } cases[] = {
        {"in a row", CBRS_ALIGN_TOP, true},
        {"in a column", CBRS_ALIGN_LEFT, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        main.frame.FloatControlBar(&bar, CPoint(300, 220), c.dwStyle);
        ASSERT_TRUE(bar.IsFloating());
        const HWND hFloat = GetParent(hBar);
        ASSERT_NE(hFrame, hFloat);
        EXPECT_EQ(0, GetWindowLongA(hFloat, GWL_STYLE) & WS_CHILD) << "not a top-level window";
        EXPECT_NE(0, GetWindowLongA(hFloat, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
        EXPECT_EQ(hFrame, GetWindow(hFloat, GW_OWNER));
        EXPECT_TRUE(IsWindowVisible(hFloat));
        RECT rcFloat = {};
        GetWindowRect(hFloat, &rcFloat);
        EXPECT_EQ(300, rcFloat.left);
        EXPECT_EQ(220, rcFloat.top);
        const CSize size = bar.CalcFixedLayout(FALSE, c.bHorz);
        const RECT rcClient = Client(hFloat);
        EXPECT_EQ(size.cx, rcClient.right);
        EXPECT_EQ(size.cy, rcClient.bottom);
        EXPECT_EQ(c.bHorz, size.cx > size.cy);
        EXPECT_EQ(0, InParent(main.view.GetSafeHwnd()).top) << "the view took the bar's room";
    }

    // The idle time reaches the floating bar through its frame.
    SendMessageA(hBar, TB_SETSTATE, ID_BAR_OFF, MAKELPARAM(TBSTATE_ENABLED, 0));
    AfxGetApp()->OnIdle(0);
    EXPECT_EQ(0, State(hBar, ID_BAR_OFF)) << "the handler's Enable(FALSE)";

    const HWND hFloat = GetParent(hBar);
    SendMessageA(hFloat, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hFloat)) << "closing hides";
    EXPECT_FALSE(IsWindowVisible(hFloat));
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(MenuChecked(main.frame, ID_VIEW_TOOLBAR));
    main.frame.ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(IsWindowVisible(hFloat));

    main.frame.DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(IsWindow(hFloat)) << "the small frame stayed";
    EXPECT_EQ(hFrame, GetParent(hBar));
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(0, InParent(hBar).left);
    EXPECT_TRUE(bar.IsVisible());
}

// ID_VIEW_TOOLBAR and ID_VIEW_STATUS_BAR show and hide their bars, the
// frame's own map handling them; their menu items are checked while the
// bar shows; a bar id the frame has no bar of is disabled. The view takes
// the hidden bar's room.
TEST(ViewCommands, ShowAndHideTheBarsWithTheirCheckMarks)
{
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    const struct {
        const char* label;
        UINT nID;
        CControlBar* pBar;
    } cases[] = {
        {"the toolbar", ID_VIEW_TOOLBAR, &main.frame.m_toolBar},
        {"the status bar", ID_VIEW_STATUS_BAR, &main.frame.m_statusBar},
    };
    const RECT client = Client(main.frame.GetSafeHwnd());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.pBar, main.frame.GetControlBar(c.nID));
        EXPECT_TRUE(MenuChecked(main.frame, c.nID));
        EXPECT_TRUE(MenuEnabled(main.frame, c.nID));
        main.frame.SendMessage(WM_COMMAND, c.nID);
        EXPECT_FALSE(IsWindowVisible(c.pBar->GetSafeHwnd()));
        EXPECT_FALSE(MenuChecked(main.frame, c.nID));
        const RECT view = InParent(main.view.GetSafeHwnd());
        if (c.nID == ID_VIEW_TOOLBAR)
            EXPECT_EQ(0, view.top);
        else
            EXPECT_EQ(client.bottom, view.bottom);
        main.frame.SendMessage(WM_COMMAND, c.nID);
        EXPECT_TRUE(IsWindowVisible(c.pBar->GetSafeHwnd()));
        EXPECT_TRUE(MenuChecked(main.frame, c.nID));
    }
    EXPECT_EQ(nullptr, main.frame.GetControlBar(IDW_BAR_SECOND));
    EXPECT_FALSE(MenuEnabled(main.frame, IDW_BAR_SECOND));
    EXPECT_FALSE(MenuChecked(main.frame, IDW_BAR_SECOND));

    // Shown with bDelay, the bar is laid out at the next idle time.
    main.frame.ShowControlBar(&main.frame.m_toolBar, FALSE, TRUE);
    EXPECT_NE(0, InParent(main.view.GetSafeHwnd()).top) << "laid out at once";
    AfxGetApp()->OnIdle(0);
    EXPECT_EQ(0, InParent(main.view.GetSafeHwnd()).top);
}

// Dragged with the left button from a place that is no button, a bar docks
// along the edge of the frame's client area it is let go near, or floats
// where it is let go, its frame's top left as far from the point as the
// bar's was where it was taken; a double click on the small frame's
// caption docks it again. A press on a button is the button's own.
TEST(Docking, DraggingABarDocksOrFloatsIt)
{
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    CToolBar& bar = main.frame.m_toolBar;
    const HWND hBar = main.ToolBar();
    const HWND hFrame = main.frame.GetSafeHwnd();
    RECT rcClient = Client(hFrame);
    MapWindowPoints(hFrame, nullptr, reinterpret_cast<POINT*>(&rcClient), 2);
    const int xMiddle = (rcClient.left + rcClient.right) / 2;
    const int yMiddle = (rcClient.top + rcClient.bottom) / 2;
    // Sends a press on the bar's separator, which is no button, and a
    // release at ptDrop, on the screen; gives where the bar was taken, on
    // the screen.
    auto drag = [&](POINT ptDrop) {
        RECT rcGap;
        bar.GetItemRect(2, &rcGap);
        POINT ptTake = {(rcGap.left + rcGap.right) / 2, (rcGap.top + rcGap.bottom) / 2};
        SendMessageA(hBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptTake.x, ptTake.y));
        EXPECT_EQ(hBar, GetCapture()) << "the bar did not take the mouse";
        ClientToScreen(hBar, &ptTake);
        POINT ptUp = ptDrop;
        ScreenToClient(hBar, &ptUp);
        SendMessageA(hBar, WM_LBUTTONUP, 0,
                     MAKELPARAM(static_cast<WORD>(static_cast<short>(ptUp.x)),
                                static_cast<WORD>(static_cast<short>(ptUp.y))));
        EXPECT_EQ(nullptr, GetCapture()) << "the mouse was kept";
        return ptTake;
    };
    const struct {
        const char* label;
        POINT ptDrop;
        DWORD dwAlign;  // 0: floating
    } cases[] = {
        {"near the left edge", {rcClient.left + 5, yMiddle}, CBRS_ALIGN_LEFT},
        {"near the bottom edge", {xMiddle, rcClient.bottom - 4}, CBRS_ALIGN_BOTTOM},
        {"in the middle", {xMiddle, yMiddle}, 0},
        {"outside the right edge", {rcClient.right + 10, yMiddle}, CBRS_ALIGN_RIGHT},
        {"below the frame", {xMiddle, rcClient.bottom + 100}, 0},
        {"near the top edge", {xMiddle, rcClient.top + 2}, CBRS_ALIGN_TOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RECT rcTaken;
        GetWindowRect(hBar, &rcTaken);
        const POINT ptTake = drag(c.ptDrop);
        if (c.dwAlign == 0) {
            ASSERT_TRUE(bar.IsFloating());
            RECT rcFloat = {};
            GetWindowRect(GetParent(hBar), &rcFloat);
            EXPECT_EQ(c.ptDrop.x - (ptTake.x - rcTaken.left), rcFloat.left);
            EXPECT_EQ(c.ptDrop.y - (ptTake.y - rcTaken.top), rcFloat.top);
            continue;
        }
        EXPECT_FALSE(bar.IsFloating());
        EXPECT_EQ(hFrame, GetParent(hBar));
        EXPECT_EQ(c.dwAlign, bar.GetBarStyle() & CBRS_ALIGN_ANY);
    }

    // A press on a button leaves the bar where it is.
    RECT rcButton;
    bar.GetItemRect(0, &rcButton);
    const LPARAM lButton = MAKELPARAM((rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2);
    SendMessageA(hBar, WM_LBUTTONDOWN, MK_LBUTTON, lButton);
    const LPARAM lFar = MAKELPARAM(static_cast<WORD>(static_cast<short>(-300)), 5);
    SendMessageA(hBar, WM_LBUTTONUP, 0, lFar);
    EXPECT_EQ(CBRS_ALIGN_TOP, bar.GetBarStyle() & CBRS_ALIGN_ANY);
    EXPECT_FALSE(bar.IsFloating());

    // Floated by a drag, docked again by a double click on the caption.
    drag(POINT{xMiddle, yMiddle});
    ASSERT_TRUE(bar.IsFloating());
    const HWND hFloat = GetParent(hBar);
    SendMessageA(hFloat, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
    EXPECT_FALSE(IsWindow(hFloat));
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(CBRS_ALIGN_TOP, bar.GetBarStyle() & CBRS_ALIGN_ANY);
}

// In a multiple-document frame the View command of the main frame's
// toolbar reaches it through the active child frame's route, which has no
// such bar, and its check mark follows the bar.
TEST(ViewCommands, TheMainFramesBarThroughAChildFrame)
{
    CMDIFrameWnd* pFrame = new CMDIFrameWnd;  // deleted with its window
    ASSERT_TRUE(pFrame->Create("Bars of child frames"));
    CToolBar bar;
    ASSERT_TRUE(bar.Create(pFrame));
    ASSERT_TRUE(bar.LoadToolBar(IDR_BAR_TOOLS));
    pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    CMDIChildWnd* pChild = new CMDIChildWnd;  // deleted with its window
    ASSERT_TRUE(pChild->Create("Child", pFrame));
    pChild->ActivateFrame();
    ASSERT_EQ(pChild, pFrame->GetActiveFrame());
    const HWND hClient = GetDlgItem(pFrame->GetSafeHwnd(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(InParent(bar.GetSafeHwnd()).bottom, InParent(hClient).top) << "the client lies below the toolbar";
    EXPECT_TRUE(MenuEnabled(*pFrame, ID_VIEW_TOOLBAR));
    EXPECT_TRUE(MenuChecked(*pFrame, ID_VIEW_TOOLBAR));
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(MenuChecked(*pFrame, ID_VIEW_TOOLBAR));
    EXPECT_FALSE(MenuEnabled(*pFrame, ID_VIEW_STATUS_BAR)) << "no status bar anywhere";
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}

// SaveBarState writes each bar's side, order, visibility and floating
// place to the profile; LoadBarState puts them back after the bars were
// moved; an entry that is not a bar's state is not read.
TEST(BarState, SaveAndLoadPutTheBarsBack)
{
    const char kSection[] = "Bar tests' layout";
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    CToolBar second;
    ASSERT_TRUE(second.CreateEx(&main.frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                                IDW_BAR_SECOND));
    ASSERT_TRUE(second.LoadToolBar(IDR_BAR_RCLAYOUT));
    second.EnableDocking(CBRS_ALIGN_ANY);
    CFrameWnd& frame = main.frame;
    CToolBar& first = main.frame.m_toolBar;
    frame.DockControlBar(&first, AFX_IDW_DOCKBAR_LEFT);
    frame.FloatControlBar(&second, CPoint(320, 240));
    frame.ShowControlBar(&main.frame.m_statusBar, FALSE, FALSE);
    frame.SaveBarState(kSection);

    CWinApp* pApp = AfxGetApp();
    const CString firstEntry = pApp->GetProfileString(kSection, "Bar59392");  // AFX_IDW_TOOLBAR
    EXPECT_STREQ("1,2,0,0,0", firstEntry) << "shown, along the left, first";
    EXPECT_STREQ("1,4,0,320,240", pApp->GetProfileString(kSection, "Bar59394")) << "floating at (320, 240)";
    EXPECT_STREQ("0,1,0,0,0", pApp->GetProfileString(kSection, "Bar59393")) << "the status bar, hidden";

    // Moved about, then put back.
    frame.DockControlBar(&first, AFX_IDW_DOCKBAR_BOTTOM);
    frame.DockControlBar(&second, AFX_IDW_DOCKBAR_TOP);
    frame.ShowControlBar(&main.frame.m_statusBar, TRUE, FALSE);
    frame.LoadBarState(kSection);
    EXPECT_EQ(0, InParent(first.GetSafeHwnd()).left);
    EXPECT_EQ(0, InParent(first.GetSafeHwnd()).top);
    EXPECT_EQ(CBRS_ALIGN_LEFT, first.GetBarStyle() & CBRS_ALIGN_ANY);
    ASSERT_TRUE(second.IsFloating());
    RECT rcFloat = {};
    GetWindowRect(GetParent(second.GetSafeHwnd()), &rcFloat);
    EXPECT_EQ(320, rcFloat.left);
    EXPECT_EQ(240, rcFloat.top);
    EXPECT_FALSE(main.frame.m_statusBar.IsVisible());

    // A damaged entry leaves its bar as it is.
    pApp->WriteProfileString(kSection, "Bar59392", "1,2,0,0");
    frame.DockControlBar(&first, AFX_IDW_DOCKBAR_RIGHT);
    frame.LoadBarState(kSection);
    EXPECT_EQ(CBRS_ALIGN_RIGHT, first.GetBarStyle() & CBRS_ALIGN_ANY);

    for (const char* entry : {"Bar59392", "Bar59393", "Bar59394"})
        pApp->WriteProfileString(kSection, entry, nullptr);
    second.DestroyWindow();
}

// The frame's own update handlers of the ID_INDICATOR_CAPS, _NUM and _SCRL
// panes show each pane's text while its key's toggle is on, as the
// thread's keyboard state says at idle time.
TEST(KeyIndicators, PanesFollowTheKeysToggles)
{
    MainBarFrame main;
    ASSERT_TRUE(main.Make());
    CStatusBar& status = main.frame.m_statusBar;
    BYTE saved[256] = {};
    ASSERT_TRUE(GetKeyboardState(saved));
    const struct {
        const char* label;
        int nVirtKey;
        UINT nID;
    } keys[] = {
        {"Caps Lock", VK_CAPITAL, ID_INDICATOR_CAPS},
        {"Num Lock", VK_NUMLOCK, ID_INDICATOR_NUM},
        {"Scroll Lock", VK_SCROLL, ID_INDICATOR_SCRL},
    };
    for (const bool bOn : {true, false, true}) {
        for (const auto& key : keys) {
            SCOPED_TRACE(key.label);
            BYTE state[256] = {};
            ASSERT_TRUE(GetKeyboardState(state));
            // Every other key's toggle the other way, so that a pane that
            // read the wrong key shows it.
            for (const auto& other : keys)
                state[other.nVirtKey] = static_cast<BYTE>(bOn == (&other == &key) ? 1 : 0);
            ASSERT_TRUE(SetKeyboardState(state));
            AfxGetApp()->OnIdle(0);
            for (const auto& pane : keys) {
                const bool bShown = (status.GetPaneStyle(status.CommandToIndex(pane.nID)) & SBPS_DISABLED) == 0;
                EXPECT_EQ(bOn == (&pane == &key), bShown) << pane.label << (bOn ? ", on" : ", off");
            }
        }
    }
    SetKeyboardState(saved);
}

// Who deletes a bar: one made with new and m_bAutoDelete set goes with its
// window, docked or floating, when its frame goes, and its small frame
// with it; a member bar deleted while floating ends its small frame.
TEST(ControlBar, ABarGoesWithItsWindowDockedOrFloating)
{
    struct CountedBar : CToolBar {
        explicit CountedBar(int& rnGone) : m_rnGone(rnGone) { m_bAutoDelete = TRUE; }
        ~CountedBar() override { ++m_rnGone; }
        int& m_rnGone;
    };
    for (const bool bFloating : {false, true}) {
        SCOPED_TRACE(bFloating ? "floating" : "docked");
        int nGone = 0;
        HWND hFloat = nullptr;
        {
            CFrameWnd frame;
            frame.m_bAutoDelete = FALSE;
            ASSERT_TRUE(frame.Create("lifetime"));
            frame.EnableDocking(CBRS_ALIGN_ANY);
            CountedBar* pBar = new CountedBar(nGone);
            ASSERT_TRUE(pBar->Create(&frame));
            ASSERT_TRUE(pBar->LoadToolBar(IDR_BAR_TOOLS));
            pBar->EnableDocking(CBRS_ALIGN_ANY);
            frame.DockControlBar(pBar);
            if (bFloating) {
                frame.FloatControlBar(pBar, CPoint(200, 200));
                hFloat = GetParent(pBar->GetSafeHwnd());
            }
            frame.DestroyWindow();
            EXPECT_EQ(1, nGone);
        }
        if (hFloat != nullptr) {
            EXPECT_FALSE(IsWindow(hFloat));
        }
    }

    CFrameWnd frame;
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create("member"));
    frame.EnableDocking(CBRS_ALIGN_ANY);
    HWND hFloat = nullptr;
    HWND hBar = nullptr;
    {
        CToolBar bar;
        ASSERT_TRUE(bar.Create(&frame));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        frame.FloatControlBar(&bar, CPoint(200, 200));
        hBar = bar.GetSafeHwnd();
        hFloat = GetParent(hBar);
        ASSERT_NE(frame.GetSafeHwnd(), hFloat);
    }
    EXPECT_FALSE(IsWindow(hBar));
    EXPECT_FALSE(IsWindow(hFloat));
    EXPECT_EQ(nullptr, frame.GetControlBar(AFX_IDW_TOOLBAR)) << "the frame still names the bar";

    // A floating bar whose window is destroyed: the object goes, and its
    // small frame closes once its messages are handled.
    int nGone = 0;
    CountedBar* pBar = new CountedBar(nGone);
    ASSERT_TRUE(pBar->Create(&frame));
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    frame.FloatControlBar(pBar, CPoint(200, 200));
    hFloat = GetParent(pBar->GetSafeHwnd());
    pBar->DestroyWindow();
    EXPECT_EQ(1, nGone);
    MSG msg;
    while (PeekMessageA(&msg, hFloat, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_FALSE(IsWindow(hFloat)) << "the empty small frame stayed";
    frame.DestroyWindow();
}
