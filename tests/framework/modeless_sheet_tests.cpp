// Modeless property sheets in the system's real sheet: made by Create
// beside an owner that stays usable, in the style asked for; OK, Cancel and
// Apply telling the pages as in a modal sheet, the sheet left without a
// current page after OK and Cancel and destroyed then by its owner, as a
// host ends one; Enter through the application's message loop; the sheet's
// tab control and dialog units; and a sheet that cannot be made.
#include <afxwin.h>
#include <afxcmn.h>
#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/framework/sheet_ids.h"
#include "tests/framework/sheet_pages.h"
#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"

using qvtest::sheets::CurrentPage;
using qvtest::sheets::EventLog;
using qvtest::sheets::NamePage;
using qvtest::sheets::NumberPage;
using qvtest::sheets::TabTexts;
using qvtest::sheets::TypeInto;

namespace {

// The window that owns the sheets.
class OwnerWindow : public CWnd {
public:
    ~OwnerWindow() override { DestroyWindow(); }
    bool Make()
    {
        return CreateEx(0, nullptr, "Sheet owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 150, nullptr,
                        nullptr);
    }
};

// A sheet that counts its starts, and may fail as it is made.
class ProbeSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;

    int m_nInits = 0;
    bool m_bThrowOnInit = false;

protected:
    BOOL OnInitDialog() override
    {
        ++m_nInits;
        if (m_bThrowOnInit)
            AfxThrowMemoryException();
        return CPropertySheet::OnInitDialog();
    }
};

// A name page that ends the application's message loop once it is told OK.
class QuittingNamePage : public NamePage {
public:
    using NamePage::NamePage;

protected:
    void OnOK() override
    {
        NamePage::OnOK();
        PostQuitMessage(0);
    }
};

// Handles what is queued, through the application's PreTranslateMessage
// as its message loop would, until nothing is left.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!AfxGetApp()->PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// What a host's idle time does for its modeless sheet: once OK or Cancel
// has left the sheet without a page, its window goes.
bool EndIfClosed(CPropertySheet& sheet)
{
    if (sheet.GetSafeHwnd() == nullptr || PropSheet_GetCurrentPageHwnd(sheet.m_hWnd) != nullptr)
        return false;
    return sheet.DestroyWindow();
}

}  // namespace

// Create returns at once with the sheet shown beside its owner, which stays
// enabled (a modal sheet disables it); the window has the style asked for
// (by default a popup with caption and system menu), is attached to the
// object, and shows its first page.
TEST(ModelessSheet, LivesBesideItsOwner)
{
    const struct {
        const char* label;
        DWORD dwStyle, dwExStyle;
        DWORD dwHas, dwHasNot;  // styles
        bool bToolWindow;
    } cases[] = {
        {"the default style", static_cast<DWORD>(-1), 0, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_CHILD,
         false},
        {"a tool window without a system menu", WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_EX_TOOLWINDOW,
         WS_POPUP | WS_CAPTION | WS_VISIBLE, WS_SYSMENU, true},
        {"made hidden", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, WS_POPUP | WS_CAPTION, WS_VISIBLE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qvtest::Watchdog watchdog(20000);
        OwnerWindow owner;
        ASSERT_TRUE(owner.Make());
        EventLog log;
        NamePage name(log);
        NumberPage number(log, IDS_SHEET_NUMBER_TAB);
        ProbeSheet sheet(IDS_SHEET_CAPTION);
        sheet.AddPage(&name);
        sheet.AddPage(&number);
        ASSERT_TRUE(sheet.Create(&owner, c.dwStyle, c.dwExStyle));
        ASSERT_NE(nullptr, sheet.m_hWnd) << "returned with the sheet open";
        EXPECT_EQ(&sheet, CWnd::FromHandlePermanent(sheet.m_hWnd));
        EXPECT_EQ(1, sheet.m_nInits);
        EXPECT_EQ(owner.m_hWnd, GetWindow(sheet.m_hWnd, GW_OWNER));
        EXPECT_TRUE(IsWindowEnabled(owner.m_hWnd)) << "the owner stays usable";
        const DWORD dwStyle = static_cast<DWORD>(GetWindowLongA(sheet.m_hWnd, GWL_STYLE));
        const DWORD dwExStyle = static_cast<DWORD>(GetWindowLongA(sheet.m_hWnd, GWL_EXSTYLE));
        EXPECT_EQ(c.dwHas, dwStyle & c.dwHas);
        EXPECT_EQ(0u, dwStyle & c.dwHasNot);
        EXPECT_EQ(c.bToolWindow, (dwExStyle & WS_EX_TOOLWINDOW) != 0);
        EXPECT_EQ("Probe Sheet", qvtest::WindowText(sheet.m_hWnd));
        EXPECT_EQ((std::vector<std::string>{"Name", "Count"}), TabTexts(sheet.m_hWnd));
        EXPECT_EQ(name.m_hWnd, CurrentPage(sheet.m_hWnd));
        EXPECT_NE(nullptr, name.m_hWnd);
        EXPECT_EQ(&sheet, name.GetParent());
        EXPECT_EQ(0, sheet.GetActiveIndex());
        EXPECT_FALSE(sheet.Create(&owner)) << "one window per sheet";
        HWND hSheet = sheet.m_hWnd;
        EXPECT_TRUE(sheet.DestroyWindow());
        EXPECT_FALSE(IsWindow(hSheet));
        EXPECT_EQ(nullptr, sheet.m_hWnd);
        EXPECT_EQ(nullptr, name.m_hWnd) << "the pages go with it";
        EXPECT_EQ((std::vector<std::string>{"name: set active"}), log.events) << "destroyed, not cancelled";
    }
}

// OK, Cancel and Apply tell the pages what a modal sheet tells them; after
// OK or Cancel the sheet has no current page, and the owner's idle-time
// check destroys it; after Apply it stays with its page. Members change
// only by the data exchanges the log shows.
TEST(ModelessSheet, ButtonsAndTheOwnersEnd)
{
    const struct {
        const char* label;
        int nButton;
        bool bEnds;
        std::vector<std::string> events;
        const char* name;
    } cases[] = {
        {"OK", IDOK, true, {"name: set active", "name: kill active", "name: apply", "name: ok"}, "Ann"},
        {"Cancel", IDCANCEL, true, {"name: set active", "name: query cancel", "name: reset", "name: cancel"},
         "initial"},
        {"Apply",
         ID_APPLY_NOW,
         false,
         {"name: set active", "name: kill active", "name: apply", "name: ok", "name: set active"},
         "Ann"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qvtest::Watchdog watchdog(20000);
        OwnerWindow owner;
        ASSERT_TRUE(owner.Make());
        EventLog log;
        NamePage name(log);
        NumberPage number(log);
        CPropertySheet sheet("Modeless");
        sheet.AddPage(&name);
        sheet.AddPage(&number);
        ASSERT_TRUE(sheet.Create(&owner));
        HWND hSheet = sheet.m_hWnd;
        Pump();
        EXPECT_FALSE(EndIfClosed(sheet)) << "open with its page";
        TypeInto(CurrentPage(hSheet), IDC_SHEET_NAME, "Ann");
        qvtest::PressButton(hSheet, c.nButton);
        Pump();
        EXPECT_EQ(c.events, log.events);
        EXPECT_STREQ(c.name, name.m_name);
        EXPECT_EQ(7, number.m_nNumber);
        EXPECT_TRUE(IsWindow(hSheet)) << "the system leaves a modeless sheet's window to its owner";
        EXPECT_EQ(c.bEnds, PropSheet_GetCurrentPageHwnd(hSheet) == nullptr);
        EXPECT_EQ(c.bEnds, EndIfClosed(sheet));
        EXPECT_EQ(!c.bEnds, IsWindow(hSheet) != FALSE);
        if (c.bEnds) {
            EXPECT_EQ(nullptr, sheet.m_hWnd);
            EXPECT_EQ(nullptr, name.m_hWnd);
            EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hSheet));
        }
        EXPECT_EQ(c.events, log.events) << "its end tells the pages nothing more";
    }
}

// Enter in a page's field presses OK through the application's message
// loop, which gives the modeless sheet its keys; the page is told OK.
TEST(ModelessSheet, TakesEnterThroughTheMessageLoop)
{
    qvtest::Watchdog watchdog(20000);
    OwnerWindow owner;
    ASSERT_TRUE(owner.Make());
    EventLog log;
    QuittingNamePage name(log);
    CPropertySheet sheet("Keys");
    sheet.AddPage(&name);
    ASSERT_TRUE(sheet.Create(&owner));
    HWND hEdit = GetDlgItem(name.m_hWnd, IDC_SHEET_NAME);
    ASSERT_NE(nullptr, hEdit);
    SetWindowTextA(hEdit, "Enter");
    ASSERT_TRUE(PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 1));
    AfxGetApp()->Run();
    EXPECT_EQ((std::vector<std::string>{"name: set active", "name: kill active", "name: apply", "name: ok"}),
              log.events);
    EXPECT_STREQ("Enter", name.m_name);
    EXPECT_TRUE(EndIfClosed(sheet));
}

// GetTabControl is the sheet's tab control, a wrapper of the sheet's own:
// the same object each time, borrowing the system's window (which keeps no
// object of its own), for as long as the sheet has a window. MapDialogRect
// turns dialog units into pixels of the sheet's font: four horizontal
// units are its average character width, eight vertical ones its height.
TEST(ModelessSheet, TabControlAndDialogUnits)
{
    qvtest::Watchdog watchdog(20000);
    OwnerWindow owner;
    ASSERT_TRUE(owner.Make());
    EventLog log;
    NamePage name(log);
    NumberPage number(log);
    CPropertySheet sheet("Tabs");
    sheet.AddPage(&name);
    sheet.AddPage(&number);
    EXPECT_EQ(nullptr, sheet.GetTabControl()) << "no window yet";
    RECT unmapped = {1, 2, 3, 4};
    sheet.MapDialogRect(&unmapped);
    EXPECT_EQ(3, unmapped.right) << "nothing to map by without a window";

    ASSERT_TRUE(sheet.Create(&owner));
    CTabCtrl* pTab = sheet.GetTabControl();
    ASSERT_NE(nullptr, pTab);
    EXPECT_EQ(pTab, sheet.GetTabControl());
    HWND hTab = reinterpret_cast<HWND>(SendMessageA(sheet.m_hWnd, PSM_GETTABCONTROL, 0, 0));
    EXPECT_EQ(hTab, pTab->GetSafeHwnd());
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hTab)) << "borrowed, not attached";
    EXPECT_EQ(2, pTab->GetItemCount());
    EXPECT_EQ(0, pTab->GetCurSel());

    // The sheet's font, measured as the system measures dialog units.
    HFONT hFont = reinterpret_cast<HFONT>(SendMessageA(sheet.m_hWnd, WM_GETFONT, 0, 0));
    ASSERT_NE(nullptr, hFont);
    HDC hdc = GetDC(sheet.m_hWnd);
    ASSERT_NE(nullptr, hdc);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    TEXTMETRICA tm = {};
    GetTextMetricsA(hdc, &tm);
    SIZE size = {};
    const char szAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    GetTextExtentPoint32A(hdc, szAlphabet, 52, &size);
    SelectObject(hdc, hOld);
    ReleaseDC(sheet.m_hWnd, hdc);
    const int cxChar = (size.cx / 26 + 1) / 2;
    RECT rect = {0, 0, 4, 8};
    sheet.MapDialogRect(&rect);
    EXPECT_EQ(cxChar, rect.right);
    EXPECT_EQ(tm.tmHeight, rect.bottom);

    EXPECT_TRUE(sheet.DestroyWindow());
    EXPECT_EQ(nullptr, pTab->GetSafeHwnd()) << "gone with the sheet's window";
    EXPECT_EQ(nullptr, sheet.GetTabControl());
}

// In a modal sheet the tab control is there too, while it runs.
TEST(ModelessSheet, ModalSheetsHaveTheirTabControl)
{
    EventLog log;
    NamePage name(log);
    NumberPage number(log);
    CPropertySheet sheet("Modal tabs");
    sheet.AddPage(&name);
    sheet.AddPage(&number);
    int nTabs = -1;
    HWND hTabSeen = nullptr, hTabAsked = nullptr;
    qvtest::ModalWatch watch([&](HWND hSheet) {
        qvtest::RunSoon(hSheet, [&, hSheet] {
            if (CTabCtrl* pTab = sheet.GetTabControl()) {
                nTabs = pTab->GetItemCount();
                hTabSeen = pTab->GetSafeHwnd();
            }
            hTabAsked = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
            qvtest::PressButton(hSheet, IDCANCEL);
        });
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_EQ(1, watch.Count());
    EXPECT_EQ(2, nTabs);
    EXPECT_NE(nullptr, hTabSeen);
    EXPECT_EQ(hTabAsked, hTabSeen);
    EXPECT_EQ(nullptr, sheet.GetTabControl()) << "ended";
}

// A sheet that cannot be made leaves no window: no page, a page whose
// template is missing, or an exception from its OnInitDialog, which comes
// out of Create.
TEST(ModelessSheet, ASheetThatCannotBeMade)
{
    qvtest::Watchdog watchdog(20000);
    OwnerWindow owner;
    ASSERT_TRUE(owner.Make());
    const struct {
        const char* label;
        bool bPage, bMissing, bThrow;
    } cases[] = {
        {"no page", false, false, false},
        {"a missing template", true, true, false},
        {"OnInitDialog throws", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EventLog log;
        NamePage name(log);
        CPropertyPage missing(IDD_SHEET_MISSING);
        ProbeSheet sheet("Never made");
        if (c.bPage)
            sheet.AddPage(&name);
        if (c.bMissing)
            sheet.AddPage(&missing);
        sheet.m_bThrowOnInit = c.bThrow;
        bool bCaught = false;
        BOOL bMade = TRUE;
        try {
            bMade = sheet.Create(&owner);
        } catch (CMemoryException* e) {
            bCaught = true;
            e->Delete();
        }
        EXPECT_EQ(c.bThrow, bCaught);
        if (!c.bThrow) {
            EXPECT_FALSE(bMade);
        }
        EXPECT_EQ(nullptr, sheet.m_hWnd);
        EXPECT_EQ(nullptr, FindWindowA(nullptr, "Never made")) << "no window left";
        EXPECT_EQ(nullptr, name.m_hWnd);
    }
}
