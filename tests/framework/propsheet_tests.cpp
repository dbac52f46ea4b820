// Property sheets in the system's real sheet: the pages and their tabs,
// what each button tells each page and in what order, Apply enabled by a
// page's change, the data each page exchanges, a wizard's buttons and its
// way from page to page (a page skipped by its template id), pages added
// and removed while the sheet runs, EndDialog, and a handler's exception;
// and, run alone since the focus needs the sheet active, a page's value
// refused whichever way the user tries to leave the page.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/framework/sheet_ids.h"
#include "tests/framework/sheet_pages.h"
#include "tests/support/modal_watch.h"

using qvtest::sheets::EventLog;
using qvtest::sheets::NamePage;
using qvtest::sheets::NumberPage;
using qvtest::sheets::LastPage;
using qvtest::sheets::CurrentPage;
using qvtest::sheets::RunSteps;
using qvtest::sheets::Step;
using qvtest::sheets::TabTexts;
using qvtest::sheets::TypeInto;

namespace {

// A sheet that records its own start.
class ProbeSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;

    int m_nInits = 0;
    HWND m_hWndAtInit = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        ++m_nInits;
        m_hWndAtInit = m_hWnd;
        return CPropertySheet::OnInitDialog();
    }
};

bool Enabled(HWND hSheet, int nID)
{
    return IsWindowEnabled(GetDlgItem(hSheet, nID)) != FALSE;
}

bool Shown(HWND hSheet, int nID)
{
    return (GetWindowLongA(GetDlgItem(hSheet, nID), GWL_STYLE) & WS_VISIBLE) != 0;
}

}  // namespace

// The sheet shows the caption its string gives, one tab per page (the
// template's caption, or the page's own string), and the first page only:
// a page is made when it first shows. The sheet is attached to its object
// while it runs, and is the pages' parent.
TEST(PropertySheets, PagesAndTheirTabs)
{
    EventLog log;
    NamePage name(log);
    NumberPage number(log, IDS_SHEET_NUMBER_TAB);
    ProbeSheet sheet(IDS_SHEET_CAPTION);
    sheet.AddPage(&name);
    sheet.AddPage(&number);
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ(1, sheet.GetPageIndex(&number));

    struct Seen {
        std::string caption;
        std::vector<std::string> tabs;
        HWND hPage = nullptr, hNamePage = nullptr, hNumberPage = reinterpret_cast<HWND>(1);
        std::string field;
        int nActive = -1;
        CPropertyPage* pActive = nullptr;
        CWnd* pParentOfPage = nullptr;
        CWnd* pSheetObject = nullptr;
    } seen;
    qvtest::ModalWatch watch([&](HWND hSheet) {
        seen.caption = qvtest::WindowText(hSheet);
        seen.tabs = TabTexts(hSheet);
        seen.hPage = CurrentPage(hSheet);
        seen.hNamePage = name.m_hWnd;
        seen.hNumberPage = number.m_hWnd;
        seen.field = qvtest::ItemText(seen.hPage, IDC_SHEET_NAME);
        seen.nActive = sheet.GetActiveIndex();
        seen.pActive = sheet.GetActivePage();
        seen.pParentOfPage = name.GetParent();
        seen.pSheetObject = CWnd::FromHandlePermanent(hSheet);
        qvtest::PressButton(hSheet, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    ASSERT_EQ(1, watch.Count()) << "one sheet; its pages are its children";
    EXPECT_EQ("Probe Sheet", seen.caption);
    EXPECT_EQ((std::vector<std::string>{"Name", "Count"}), seen.tabs);
    EXPECT_EQ(seen.hNamePage, seen.hPage);
    EXPECT_EQ(nullptr, seen.hNumberPage) << "a page never shown is never made";
    EXPECT_EQ("initial", seen.field) << "the page's controls filled from its members";
    EXPECT_EQ(0, seen.nActive);
    EXPECT_EQ(&name, seen.pActive);
    EXPECT_EQ(&sheet, seen.pSheetObject);
    EXPECT_EQ(&sheet, seen.pParentOfPage);
    EXPECT_EQ(1, sheet.m_nInits);
    EXPECT_NE(nullptr, sheet.m_hWndAtInit);
    EXPECT_EQ(nullptr, sheet.m_hWnd) << "let go once it ends";
    EXPECT_EQ(nullptr, name.m_hWnd);
    EXPECT_EQ((std::vector<std::string>{"name: set active", "name: query cancel", "name: reset", "name: cancel"}),
              log.events);
}

// Each button tells the pages that were made, in the sheet's order: OK and
// Apply take the showing page's data (OnKillActive), then apply every page
// made; Cancel asks the showing page, then resets every page made. A page's
// change enables Apply, which an Apply disables again. Members change only
// by the data exchanges the log shows.
TEST(PropertySheets, WhatEachButtonTellsThePages)
{
    const struct {
        const char* label;
        std::vector<Step> steps;
        INT_PTR nResult;
        std::vector<std::string> events;
        const char* name;
        int nNumber;
    } cases[] = {
        {"OK on the first page",
         {[](HWND h) { TypeInto(CurrentPage(h), IDC_SHEET_NAME, "Ann"); },
          [](HWND h) { qvtest::PressButton(h, IDOK); }},
         IDOK,
         {"name: set active", "name: kill active", "name: apply", "name: ok"},
         "Ann",
         7},
        {"both pages, then OK",
         {[](HWND h) { TypeInto(CurrentPage(h), IDC_SHEET_NAME, "Bob"); },
          [](HWND h) { SendMessageA(h, PSM_SETCURSEL, 1, 0); },
          [](HWND h) { TypeInto(CurrentPage(h), IDC_SHEET_NUMBER, "42"); },
          [](HWND h) { qvtest::PressButton(h, IDOK); }},
         IDOK,
         {"name: set active", "name: kill active", "number: set active", "number: kill active", "name: apply",
          "name: ok", "number: apply", "number: ok"},
         "Bob",
         42},
        {"Cancel",
         {[](HWND h) { TypeInto(CurrentPage(h), IDC_SHEET_NAME, "Cy"); },
          [](HWND h) { qvtest::PressButton(h, IDCANCEL); }},
         IDCANCEL,
         {"name: set active", "name: query cancel", "name: reset", "name: cancel"},
         "initial",
         7},
        {"Apply, then Cancel: what was applied stays",
         {[](HWND h) { TypeInto(CurrentPage(h), IDC_SHEET_NAME, "Dee"); },
          [](HWND h) { qvtest::PressButton(h, ID_APPLY_NOW); },
          [](HWND h) { qvtest::PressButton(h, IDCANCEL); }},
         IDCANCEL,
         {"name: set active", "name: kill active", "name: apply", "name: ok", "name: set active",
          "name: query cancel", "name: reset", "name: cancel"},
         "Dee",
         7},
        {"a cancel that the page refuses",
         {[](HWND h) { SendMessageA(CurrentPage(h), WM_APP, 0, 0); },  // refuse the next cancel
          [](HWND h) { qvtest::PressButton(h, IDCANCEL); },
          [](HWND h) { qvtest::PressButton(h, IDOK); }},
         IDOK,
         {"name: set active", "name: query cancel", "name: kill active", "name: apply", "name: ok"},
         "initial",
         7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EventLog log;
        NamePage name(log);
        NumberPage number(log);
        CPropertySheet sheet("Buttons");
        sheet.AddPage(&name);
        sheet.AddPage(&number);
        qvtest::ModalWatch watch([&](HWND hSheet) { RunSteps(hSheet, c.steps); });
        EXPECT_EQ(c.nResult, sheet.DoModal());
        EXPECT_EQ(1, watch.Count());
        EXPECT_EQ(c.events, log.events);
        EXPECT_STREQ(c.name, name.m_name);
        EXPECT_EQ(c.nNumber, number.m_nNumber);
    }
}

// Apply is disabled until a page says it changed (SetModified), and again
// once applied.
TEST(PropertySheets, AChangeEnablesApply)
{
    EventLog log;
    NamePage name(log);
    CPropertySheet sheet("Apply");
    sheet.AddPage(&name);
    std::vector<bool> enabled;
    qvtest::ModalWatch watch([&](HWND hSheet) {
        RunSteps(hSheet, {[&](HWND h) { enabled.push_back(Enabled(h, ID_APPLY_NOW)); },
                          [&](HWND h) { TypeInto(CurrentPage(h), IDC_SHEET_NAME, "changed"); },
                          [&](HWND h) { enabled.push_back(Enabled(h, ID_APPLY_NOW)); },
                          [&](HWND h) { qvtest::PressButton(h, ID_APPLY_NOW); },
                          [&](HWND h) { enabled.push_back(Enabled(h, ID_APPLY_NOW)); },
                          [&](HWND) { name.SetModified(TRUE); },
                          [&](HWND h) { enabled.push_back(Enabled(h, ID_APPLY_NOW)); },
                          [&](HWND) { name.SetModified(FALSE); },
                          [&](HWND h) { enabled.push_back(Enabled(h, ID_APPLY_NOW)); },
                          [](HWND h) { qvtest::PressButton(h, IDCANCEL); }});
    });
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_EQ((std::vector<bool>{false, true, false, true, false}), enabled)
        << "at the start, changed, applied, marked, unmarked";
    EXPECT_STREQ("changed", name.m_name) << "applied before the cancel";
}

// A wizard: Back, Next and Finish as each page sets them, page after page
// in order, or past a page that OnWizardNext skips by naming the next
// page's template; Finish ends it with ID_WIZFINISH, the last page's data
// taken.
TEST(PropertySheets, AWizardGoesPageByPage)
{
    const struct {
        const char* label;
        bool bSkip;
    } cases[] = {
        {"page by page, and back once", false},
        {"the number page skipped", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EventLog log;
        NamePage name(log);
        NumberPage number(log);
        LastPage last(log);
        CPropertySheet sheet;
        sheet.AddPage(&name);
        sheet.AddPage(&number);
        sheet.AddPage(&last);
        sheet.SetWizardMode();
        EXPECT_TRUE(sheet.IsWizard());
        // On each page: the caption, the buttons that can be pressed, the
        // page the sheet's object names.
        std::vector<std::string> titles, buttons;
        std::vector<CPropertyPage*> pages;
        auto look = [&](HWND h) {
            titles.push_back(qvtest::WindowText(h));
            std::string pressable;
            if (Enabled(h, ID_WIZBACK))
                pressable += "back ";
            if (Shown(h, ID_WIZNEXT) && Enabled(h, ID_WIZNEXT))
                pressable += "next ";
            if (Shown(h, ID_WIZFINISH) && Enabled(h, ID_WIZFINISH))
                pressable += "finish ";
            buttons.push_back(pressable);
            pages.push_back(sheet.GetActivePage());
        };
        std::vector<Step> steps = {look,
                                   [&](HWND h) {
                                       TypeInto(CurrentPage(h), IDC_SHEET_NAME, "Wiz");
                                       if (c.bSkip)
                                           CheckDlgButton(CurrentPage(h), IDC_SHEET_SKIP, BST_CHECKED);
                                   },
                                   [](HWND h) { qvtest::PressButton(h, ID_WIZNEXT); },
                                   look};
        if (!c.bSkip) {
            // Back and forth once, then on.
            steps.push_back([](HWND h) { qvtest::PressButton(h, ID_WIZBACK); });
            steps.push_back(look);
            steps.push_back([](HWND h) { qvtest::PressButton(h, ID_WIZNEXT); });
            steps.push_back([](HWND h) { TypeInto(CurrentPage(h), IDC_SHEET_NUMBER, "9"); });
            steps.push_back([](HWND h) { qvtest::PressButton(h, ID_WIZNEXT); });
            steps.push_back(look);
        }
        steps.push_back([](HWND h) { TypeInto(CurrentPage(h), IDC_SHEET_NOTE, "done"); });
        steps.push_back([](HWND h) { qvtest::PressButton(h, ID_WIZFINISH); });
        qvtest::ModalWatch watch([&](HWND hSheet) { RunSteps(hSheet, steps); });
        EXPECT_EQ(ID_WIZFINISH, sheet.DoModal());

        const std::vector<std::string> expectedTitles =
            c.bSkip ? std::vector<std::string>{"Name", "Last"}
                    : std::vector<std::string>{"Name", "Number", "Name", "Last"};
        const std::vector<std::string> expectedButtons =
            c.bSkip ? std::vector<std::string>{"next ", "back finish "}
                    : std::vector<std::string>{"next ", "back next ", "next ", "back finish "};
        const std::vector<CPropertyPage*> expectedPages =
            c.bSkip ? std::vector<CPropertyPage*>{&name, &last}
                    : std::vector<CPropertyPage*>{&name, &number, &name, &last};
        EXPECT_EQ(expectedTitles, titles);
        EXPECT_EQ(expectedButtons, buttons);
        EXPECT_EQ(expectedPages, pages);
        EXPECT_STREQ("Wiz", name.m_name);
        EXPECT_EQ(c.bSkip ? 7 : 9, number.m_nNumber);
        EXPECT_STREQ("done", last.m_note) << "Finish takes the last page's data";
        EXPECT_EQ(!c.bSkip, number.m_bMade) << "a skipped page is never made";
        EXPECT_EQ(1u, log.Count("last: wizard finish"));
    }
}

// While the sheet runs: a page added gets its tab and can be shown, a page
// removed loses its tab and its window, the caption changes, a page's
// question reaches its siblings, and EndDialog ends the sheet with its
// value without asking any page.
TEST(PropertySheets, ChangedWhileItRuns)
{
    EventLog log;
    NamePage name(log);
    NumberPage number(log);
    LastPage last(log);
    CPropertySheet sheet("Running");
    sheet.AddPage(&name);
    sheet.AddPage(&number);
    struct Seen {
        std::vector<std::string> tabsAdded, tabsRemoved;
        HWND hShown = nullptr, hLast = nullptr;
        CPropertyPage* pActive = nullptr;
        HWND hNumberAfter = reinterpret_cast<HWND>(1);
        std::string caption;
        LRESULT siblings = 0;
    } seen;
    qvtest::ModalWatch watch([&](HWND hSheet) {
        RunSteps(hSheet, {[&](HWND h) {
                              sheet.AddPage(&last);
                              seen.tabsAdded = TabTexts(h);
                          },
                          [&](HWND h) {
                              EXPECT_TRUE(sheet.SetActivePage(&last));
                              seen.hShown = CurrentPage(h);
                              seen.hLast = last.m_hWnd;
                              seen.pActive = sheet.GetActivePage();
                          },
                          [&](HWND h) {
                              SendMessageA(h, PSM_SETCURSEL, 1, 0);  // the number page is made
                              SendMessageA(h, PSM_SETCURSEL, 2, 0);
                              sheet.RemovePage(&number);
                              seen.tabsRemoved = TabTexts(h);
                              seen.hNumberAfter = number.m_hWnd;
                          },
                          [&](HWND h) {
                              sheet.SetTitle("Retitled");
                              seen.caption = qvtest::WindowText(h);
                              seen.siblings = last.QuerySiblings(5, 6);
                          },
                          [&](HWND) { sheet.EndDialog(77); }});
    });
    EXPECT_EQ(77, sheet.DoModal());
    EXPECT_EQ((std::vector<std::string>{"Name", "Number", "Last"}), seen.tabsAdded);
    EXPECT_NE(nullptr, seen.hShown);
    EXPECT_EQ(seen.hLast, seen.hShown) << "the page added shows";
    EXPECT_EQ(&last, seen.pActive);
    EXPECT_EQ((std::vector<std::string>{"Name", "Last"}), seen.tabsRemoved);
    EXPECT_EQ(nullptr, seen.hNumberAfter) << "a removed page's window goes";
    EXPECT_EQ(2, sheet.GetPageCount());
    EXPECT_EQ("Retitled", seen.caption);
    EXPECT_EQ(11, seen.siblings) << "the name page's answer (5 + 6)";
    EXPECT_EQ(0u, log.Count("name: query cancel")) << "EndDialog asks no page";
    EXPECT_EQ(0u, log.Count("name: reset"));
    EXPECT_STREQ("initial", name.m_name);
}

// A sheet that cannot run: -1 and no window.
TEST(PropertySheets, ASheetThatCannotRun)
{
    EventLog log;
    {
        qvtest::ModalWatch watch(nullptr);
        CPropertySheet empty("No pages");
        EXPECT_EQ(-1, empty.DoModal());
        EXPECT_EQ(0, watch.Count());
    }
    {
        qvtest::ModalWatch watch(nullptr);
        NamePage name(log);
        CPropertyPage missing(IDD_SHEET_MISSING);
        CPropertySheet sheet("A page's template missing");
        sheet.AddPage(&name);
        sheet.AddPage(&missing);
        EXPECT_EQ(-1, sheet.DoModal());
        EXPECT_EQ(0, watch.Count());
    }
    EXPECT_TRUE(log.events.empty());
}

// An exception that a page's handler throws ends the sheet and reaches the
// caller of DoModal, past comctl32's frames.
TEST(PropertySheets, AHandlerExceptionReachesTheCaller)
{
    EventLog log;
    NamePage name(log);
    name.m_bThrowOnKillActive = true;
    CPropertySheet sheet("Throwing");
    sheet.AddPage(&name);
    qvtest::ModalWatch watch([](HWND hSheet) { qvtest::PressButton(hSheet, IDOK); });
    bool bCaught = false;
    try {
        sheet.DoModal();
    } catch (CMemoryException* e) {
        bCaught = true;
        e->Delete();
    }
    EXPECT_TRUE(bCaught);
    EXPECT_EQ(1, watch.Count());
    EXPECT_EQ(nullptr, sheet.m_hWnd);
    EXPECT_EQ(0u, log.Count("name: apply")) << "nothing applied after the exception";
}

namespace {

// Clicks a tab of the sheet, as the mouse would.
void ClickTab(HWND hSheet, int nTab)
{
    HWND hTab = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
    RECT rect = {};
    SendMessageA(hTab, TCM_GETITEMRECT, static_cast<WPARAM>(nTab), reinterpret_cast<LPARAM>(&rect));
    const LPARAM at = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PostMessageA(hTab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(hTab, WM_LBUTTONUP, 0, at);
}

std::pair<DWORD, DWORD> Selection(HWND hEdit)
{
    DWORD dwStart = 0, dwEnd = 0;
    SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    return {dwStart, dwEnd};
}

}  // namespace

// A value that the number page refuses keeps the page showing, however the
// user tries to leave it (OK, Apply, the other tab, a wizard's Next, Back
// or Finish): the message is told in a box of the sheet, the sheet stays on
// the page with the focus on the field and its text selected, and the
// member keeps its value. Once corrected, the same way out takes it.
TEST(PropertySheetValidation, ARefusedValueKeepsItsPage)
{
    const struct {
        const char* label;
        bool bWizard;
        bool bNumberLast;  // the wizard's number page is its last, with Finish
        void (*leave)(HWND hSheet);
        INT_PTR nResult;  // once corrected, the way out taken, then Cancel if still open
    } cases[] = {
        {"OK", false, false, [](HWND h) { qvtest::PressButton(h, IDOK); }, IDOK},
        {"Apply", false, false, [](HWND h) { qvtest::PressButton(h, ID_APPLY_NOW); }, IDCANCEL},
        {"the other tab, clicked", false, false, [](HWND h) { ClickTab(h, 0); }, IDCANCEL},
        {"a wizard's Next", true, false, [](HWND h) { qvtest::PressButton(h, ID_WIZNEXT); }, IDCANCEL},
        {"a wizard's Back", true, false, [](HWND h) { qvtest::PressButton(h, ID_WIZBACK); }, IDCANCEL},
        {"a wizard's Finish", true, true, [](HWND h) { qvtest::PressButton(h, ID_WIZFINISH); }, ID_WIZFINISH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EventLog log;
        NamePage name(log);
        NumberPage number(log);
        LastPage last(log);
        CPropertySheet sheet("Validation", nullptr, 1);
        sheet.AddPage(&name);
        sheet.AddPage(&number);
        if (c.bWizard) {
            sheet.SetWizardMode();
            if (c.bNumberLast)
                number.m_dwWizardButtons = PSWIZB_BACK | PSWIZB_FINISH;
            else
                sheet.AddPage(&last);
        }
        HWND hSheet = nullptr;
        struct Seen {
            std::string text;
            HWND hOwner = nullptr, hPage = nullptr, hNumberPage = nullptr, hFocus = nullptr, hField = nullptr;
            std::pair<DWORD, DWORD> selection{99, 99};
            int nMember = 0;
            bool bOpen = false;
        } seen;
        qvtest::ModalWatch watch([&](HWND hWnd) {
            if (hSheet == nullptr) {
                hSheet = hWnd;
                TypeInto(CurrentPage(hSheet), IDC_SHEET_NUMBER, "500");
                c.leave(hSheet);
                return;
            }
            qvtest::RunWhenShown(hWnd, [&, hWnd] {
                seen.text = qvtest::MessageBoxText(hWnd);
                seen.hOwner = GetWindow(hWnd, GW_OWNER);
                qvtest::PressButton(hWnd, IDOK);
                qvtest::RunSoon(hSheet, [&] {
                    seen.hPage = CurrentPage(hSheet);
                    seen.hNumberPage = number.m_hWnd;
                    seen.hField = GetDlgItem(number.m_hWnd, IDC_SHEET_NUMBER);
                    seen.hFocus = GetFocus();
                    seen.selection = Selection(seen.hField);
                    seen.nMember = number.m_nNumber;
                    seen.bOpen = IsWindowVisible(hSheet) != FALSE;
                    TypeInto(number.m_hWnd, IDC_SHEET_NUMBER, "50");
                    c.leave(hSheet);
                    qvtest::RunSoon(hSheet, [&] {
                        if (IsWindow(hSheet))
                            qvtest::PressButton(hSheet, IDCANCEL);
                    });
                });
            });
        });
        EXPECT_EQ(c.nResult, sheet.DoModal());
        ASSERT_EQ(2, watch.Count()) << "the sheet and one box";
        EXPECT_EQ("Please enter an integer between 1 and 100.", seen.text);
        EXPECT_EQ(hSheet, seen.hOwner) << "the box belongs to the sheet";
        EXPECT_TRUE(seen.bOpen);
        EXPECT_NE(nullptr, seen.hPage);
        EXPECT_EQ(seen.hNumberPage, seen.hPage) << "still the number page";
        EXPECT_EQ(seen.hField, seen.hFocus) << "the focus on the field";
        EXPECT_EQ(std::make_pair(DWORD{0}, DWORD{3}), seen.selection) << "its whole text selected";
        EXPECT_EQ(7, seen.nMember) << "nothing taken while refused";
        EXPECT_EQ(50, number.m_nNumber) << "taken once corrected";
    }
}
