// The system's common dialogs through their framework classes, in their
// real windows: the Color dialog's color typed and kept or cancelled, its
// custom colors shared by the process; the Font dialog's face, size and
// style chosen; the Print and Print Setup dialogs of the test prefix's
// printer; the modeless Find and Replace dialogs, each button
// told to the window given as a FINDMSGSTRING notice, the dialog deleting
// itself as it closes, and its Enter through the application's message
// loop; and a derived dialog's map and OnInitDialog seeing the dialog.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>
#include <vector>

#include "tests/support/modal_watch.h"
#include "win/handles.h"
#include "tests/support/watchdog.h"

namespace {

const UINT WM_PROBE = WM_APP + 21;

// The Color dialog's red, green and blue fields and its button that adds
// the color to the custom ones (the ids of the system's colordlg.h, which
// mingw-w64 does not ship).
const int kColorRed = 706, kColorGreen = 707, kColorBlue = 708, kColorAdd = 712;

// A color dialog whose own map answers a message of the test's and whose
// OnInitDialog records the dialog it is attached to.
class ProbeColorDialog : public CColorDialog {
public:
    using CColorDialog::CColorDialog;

    HWND m_hWndAtInit = nullptr;
    int m_nProbes = 0;
    bool m_bThrowOnProbe = false;

protected:
    BOOL OnInitDialog() override
    {
        m_hWndAtInit = m_hWnd;
        return CColorDialog::OnInitDialog();
    }
    LRESULT OnProbe(WPARAM wParam, LPARAM)
    {
        ++m_nProbes;
        if (m_bThrowOnProbe)
            AfxThrowMemoryException();
        return static_cast<LRESULT>(wParam * 2);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeColorDialog, CColorDialog)
    ON_MESSAGE(WM_PROBE, OnProbe)
END_MESSAGE_MAP()

void Type(HWND hDlg, int nID, const char* pszText)
{
    SetDlgItemTextA(hDlg, nID, pszText);
}

// Picks the item of a combo box that reads pszText (the first item when
// null), as the user's choice does: the selection and its notice.
std::string Choose(HWND hDlg, int nID, const char* pszText)
{
    HWND hCombo = GetDlgItem(hDlg, nID);
    const LRESULT i = pszText != nullptr
                          ? SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(pszText))
                          : 0;
    if (i == CB_ERR)
        return "(none)";
    SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
    char text[LF_FACESIZE + 16] = "";
    SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
}

}  // namespace

// The Color dialog shows the color it starts with in its red, green and
// blue fields; the color typed there is GetColor() after OK, and the
// starting color is kept after Cancel.
TEST(CommonDialog, ColorDialogTakesTheColorTyped)
{
    const struct {
        const char* label;
        int nButton;
        COLORREF expected;
    } cases[] = {
        {"OK", IDOK, RGB(200, 100, 50)},
        {"Cancel", IDCANCEL, RGB(10, 20, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeColorDialog dlg(RGB(10, 20, 30), CC_FULLOPEN);
        std::vector<std::string> shown;
        HWND hDialog = nullptr;
        LRESULT probed = 0;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            qvtest::RunWhenShown(hDlg, [&, hDlg] {
                hDialog = hDlg;
                probed = SendMessageA(hDlg, WM_PROBE, 21, 0);
                for (int nID : {kColorRed, kColorGreen, kColorBlue})
                    shown.push_back(qvtest::ItemText(hDlg, nID));
                Type(hDlg, kColorRed, "200");
                Type(hDlg, kColorGreen, "100");
                Type(hDlg, kColorBlue, "50");
                qvtest::PressButton(hDlg, c.nButton);
            });
        });
        EXPECT_EQ(c.nButton, dlg.DoModal());
        EXPECT_EQ(1, watch.Count());
        EXPECT_EQ((std::vector<std::string>{"10", "20", "30"}), shown);
        EXPECT_EQ(c.expected, dlg.GetColor());
        EXPECT_EQ(hDialog, dlg.m_hWndAtInit) << "attached from WM_INITDIALOG on";
        EXPECT_EQ(42, probed) << "the derived class's map answers";
        EXPECT_EQ(1, dlg.m_nProbes);
        EXPECT_EQ(nullptr, dlg.m_hWnd) << "let go once it ends";
    }
}

// An exception that a handler of the dialog's map throws ends the system's
// dialog and reaches the caller of DoModal, past comdlg32's frames.
TEST(CommonDialog, AHandlerExceptionReachesTheCaller)
{
    ProbeColorDialog dlg(RGB(1, 1, 1));
    dlg.m_bThrowOnProbe = true;
    qvtest::ModalWatch watch([](HWND hDlg) { PostMessageA(hDlg, WM_PROBE, 1, 0); });
    bool bCaught = false;
    try {
        dlg.DoModal();
    } catch (CMemoryException* e) {
        bCaught = true;
        e->Delete();
    }
    EXPECT_TRUE(bCaught);
    EXPECT_EQ(1, watch.Count());
    EXPECT_EQ(1, dlg.m_nProbes);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

// The custom colors are the process's sixteen, which each color dialog
// shows and changes: one added in one dialog is there for the next.
TEST(CommonDialog, ColorDialogsShareTheCustomColors)
{
    COLORREF* pColors = CColorDialog::GetSavedCustomColors();
    const COLORREF saved = pColors[0];
    {
        CColorDialog dlg(RGB(1, 2, 3), CC_FULLOPEN);
        EXPECT_EQ(pColors, dlg.m_cc.lpCustColors);
        qvtest::ModalWatch watch([](HWND hDlg) {
            qvtest::RunWhenShown(hDlg, [hDlg] {
                Type(hDlg, kColorRed, "77");
                SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(kColorAdd, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(hDlg, kColorAdd)));
                qvtest::PressButton(hDlg, IDCANCEL);
            });
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
    }
    EXPECT_EQ(RGB(77, 2, 3), pColors[0]) << "added to the custom colors";
    CColorDialog next;
    EXPECT_EQ(pColors, next.m_cc.lpCustColors) << "the next dialog shows the same";
    pColors[0] = saved;
}

// The Font dialog starts on the font given, and after OK the face, the size
// (in tenths of a point), the style and the effects chosen are the
// dialog's; after Cancel the font is the one given.
TEST(CommonDialog, FontDialogTakesTheFontChosen)
{
    LOGFONTA initial = {};
    initial.lfHeight = -13;
    initial.lfWeight = FW_NORMAL;
    lstrcpyA(initial.lfFaceName, "Tahoma");
    const struct {
        const char* label;
        int nButton;
    } cases[] = {
        {"OK", IDOK},
        {"Cancel", IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CFontDialog dlg(&initial);
        std::string face, size, style;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            qvtest::RunWhenShown(hDlg, [&, hDlg] {
                face = Choose(hDlg, cmb1, nullptr);
                style = Choose(hDlg, cmb2, "Bold");
                size = Choose(hDlg, cmb3, "14");
                CheckDlgButton(hDlg, chx2, BST_CHECKED);  // underline
                SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(chx2, BN_CLICKED),
                             reinterpret_cast<LPARAM>(GetDlgItem(hDlg, chx2)));
                qvtest::PressButton(hDlg, c.nButton);
            });
        });
        EXPECT_EQ(c.nButton, dlg.DoModal());
        EXPECT_EQ(1, watch.Count());
        ASSERT_NE("(none)", face) << "the dialog lists a face";
        ASSERT_EQ("Bold", style);
        ASSERT_EQ("14", size);
        if (c.nButton == IDOK) {
            EXPECT_STREQ(face.c_str(), dlg.GetFaceName());
            EXPECT_EQ(140, dlg.GetSize());
            EXPECT_TRUE(dlg.IsBold());
            EXPECT_EQ(FW_BOLD, dlg.GetWeight());
            EXPECT_FALSE(dlg.IsItalic());
            EXPECT_TRUE(dlg.IsUnderline());
            EXPECT_FALSE(dlg.IsStrikeOut());
            EXPECT_LT(dlg.m_lf.lfHeight, 0) << "a height in character size";
        } else {
            EXPECT_STREQ("Tahoma", dlg.GetFaceName()) << "the font given, unchanged";
            EXPECT_EQ(-13, dlg.m_lf.lfHeight);
            EXPECT_FALSE(dlg.IsUnderline());
        }
        LOGFONTA current = {};
        dlg.GetCurrentFont(&current);
        EXPECT_STREQ(dlg.m_lf.lfFaceName, current.lfFaceName) << "closed: the font it ended with";
    }
}

// The prefix's printer (./run gives each prefix one, tools/printer.sh) in
// the system's Print and Print Setup dialogs: Cancel leaves the dialog
// without a device context; OK gives the chosen printer's names, a device
// context from PD_RETURNDC, which GetPrinterDC hands over once, and a new
// one from CreatePrinterDC; GetDefaults gives the default printer without
// a dialog.
TEST(CommonDialog, PrintDialogOfThePrefixPrinter)
{
    char szDefault[256] = "";
    DWORD cchDefault = sizeof szDefault;
    ASSERT_TRUE(GetDefaultPrinterA(szDefault, &cchDefault)) << "the test prefix has a default printer";

    struct Case {
        const char* label;
        BOOL bSetupOnly;
        int nButton;
    };
    const Case cases[] = {
        {"Print, Cancel", FALSE, IDCANCEL},
        {"Print, OK", FALSE, IDOK},
        {"Print Setup, Cancel", TRUE, IDCANCEL},
        {"Print Setup, OK", TRUE, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CPrintDialog dlg(c.bSetupOnly);
        HWND hSeen = nullptr;
        qvtest::ModalWatch watch([&](HWND hWnd) {
            qvtest::RunWhenShown(hWnd, [&, hWnd] {
                hSeen = hWnd;
                qvtest::PressButton(hWnd, c.nButton);
            });
        });
        EXPECT_EQ(c.nButton, dlg.DoModal());
        EXPECT_EQ(1, watch.Count()) << "the dialog alone, no box of the system's";
        EXPECT_NE(nullptr, hSeen);
        if (c.nButton == IDCANCEL) {
            EXPECT_EQ(nullptr, dlg.GetPrinterDC());
            continue;
        }
        EXPECT_STREQ(szDefault, dlg.GetDeviceName()) << "the default printer is the one chosen";
        EXPECT_FALSE(dlg.GetPortName().IsEmpty());
        EXPECT_EQ(1, dlg.GetCopies());
        EXPECT_TRUE(dlg.PrintAll());
        qv::UniquePrinterDC hCreated(dlg.CreatePrinterDC());
        ASSERT_TRUE(hCreated);
        EXPECT_EQ(static_cast<int>(DT_RASPRINTER), GetDeviceCaps(hCreated.get(), TECHNOLOGY));
        qv::UniquePrinterDC hReturned(dlg.GetPrinterDC());
        EXPECT_EQ(c.bSetupOnly == FALSE, static_cast<bool>(hReturned)) << "PD_RETURNDC for Print only";
        EXPECT_EQ(nullptr, dlg.GetPrinterDC()) << "handed over once";
    }
    CPrintDialog defaults(FALSE);
    ASSERT_TRUE(defaults.GetDefaults());
    EXPECT_STREQ(szDefault, defaults.GetDeviceName());
    EXPECT_NE(nullptr, defaults.m_pd.hDevMode);
}

namespace {

// What one FINDMSGSTRING notice told.
struct Notice {
    CFindReplaceDialog* pNotifier;
    std::string find, replace;
    bool bFindNext, bReplace, bReplaceAll, bTerminating, bDown, bMatchCase, bWholeWord;
};

// The window that the Find dialog tells: it records each notice, and ends
// the application's message loop when told to.
class NoticeWindow : public CWnd {
public:
    NoticeWindow() : m_nFindMessage(RegisterWindowMessageA(FINDMSGSTRINGA)) {}
    ~NoticeWindow() override { DestroyWindow(); }

    bool Make() { return CreateEx(0, nullptr, "Find notices", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr); }

    std::vector<Notice> notices;
    bool m_bQuitOnNotice = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == m_nFindMessage) {
            CFindReplaceDialog* p = CFindReplaceDialog::GetNotifier(lParam);
            notices.push_back({p, static_cast<const char*>(p->GetFindString()),
                               static_cast<const char*>(p->GetReplaceString()), p->FindNext() != FALSE,
                               p->ReplaceCurrent() != FALSE, p->ReplaceAll() != FALSE, p->IsTerminating() != FALSE,
                               p->SearchDown() != FALSE, p->MatchCase() != FALSE, p->MatchWholeWord() != FALSE});
            if (m_bQuitOnNotice)
                PostQuitMessage(0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    UINT m_nFindMessage;
};

// A Find dialog that says when it goes.
class CountedFindDialog : public CFindReplaceDialog {
public:
    explicit CountedFindDialog(int& rnDeleted) : m_rnDeleted(rnDeleted) {}
    ~CountedFindDialog() override { ++m_rnDeleted; }

private:
    int& m_rnDeleted;
};

// Handles what is queued until pred holds (the watchdog ends a wait that
// never ends).
template <typename Pred>
void PumpUntil(Pred pred)
{
    MSG msg;
    while (!pred()) {
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (!pred())
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

void Press(HWND hDlg, int nID)
{
    qvtest::PressButton(hDlg, nID);
}

}  // namespace

// The Find and Replace dialogs tell the window given of each button with
// the state of their fields, GetNotifier giving the dialog back; closing
// tells it IsTerminating, and the dialog, made with new, deletes itself as
// its window goes.
TEST(CommonDialog, FindAndReplaceTellTheirWindow)
{
    const struct {
        const char* label;
        BOOL bFindOnly;
        int nButton;  // pressed once the fields are typed, then Cancel
        bool bFindNext, bReplace, bReplaceAll;
    } cases[] = {
        {"Find: Find Next", TRUE, IDOK, true, false, false},
        {"Replace: Find Next", FALSE, IDOK, true, false, false},
        {"Replace: Replace", FALSE, psh1, false, true, false},
        {"Replace: Replace All", FALSE, psh2, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qvtest::Watchdog watchdog(20000);
        NoticeWindow notices;
        ASSERT_TRUE(notices.Make());
        int nDeleted = 0;
        auto* pDlg = new CountedFindDialog(nDeleted);
        ASSERT_TRUE(pDlg->Create(c.bFindOnly, "needle", "thread", FR_DOWN, &notices));
        HWND hDlg = pDlg->m_hWnd;
        ASSERT_NE(nullptr, hDlg);
        EXPECT_EQ(pDlg, CWnd::FromHandlePermanent(hDlg)) << "attached while it is open";
        EXPECT_EQ(notices.m_hWnd, GetWindow(hDlg, GW_OWNER));
        EXPECT_EQ("needle", qvtest::ItemText(hDlg, edt1));
        if (!c.bFindOnly) {
            EXPECT_EQ("thread", qvtest::ItemText(hDlg, edt2));
        }

        Type(hDlg, edt1, "haystack");
        if (!c.bFindOnly)
            Type(hDlg, edt2, "straw");
        CheckDlgButton(hDlg, chx2, BST_CHECKED);  // match case
        Press(hDlg, c.nButton);
        PumpUntil([&] { return notices.notices.size() == 1; });
        Press(hDlg, IDCANCEL);
        PumpUntil([&] { return nDeleted == 1; });

        ASSERT_EQ(2u, notices.notices.size());
        const Notice& pressed = notices.notices[0];
        EXPECT_EQ(pDlg, pressed.pNotifier);
        EXPECT_EQ("haystack", pressed.find);
        if (c.bReplace || c.bReplaceAll) {
            EXPECT_EQ("straw", pressed.replace) << "the replacement typed";
        }
        EXPECT_EQ(c.bFindNext, pressed.bFindNext);
        EXPECT_EQ(c.bReplace, pressed.bReplace);
        EXPECT_EQ(c.bReplaceAll, pressed.bReplaceAll);
        EXPECT_FALSE(pressed.bTerminating);
        EXPECT_TRUE(pressed.bDown);
        EXPECT_TRUE(pressed.bMatchCase);
        EXPECT_FALSE(pressed.bWholeWord);
        const Notice& closing = notices.notices[1];
        EXPECT_EQ(pDlg, closing.pNotifier) << "told while the object still lives";
        EXPECT_TRUE(closing.bTerminating);
        EXPECT_FALSE(closing.bFindNext);
        EXPECT_FALSE(IsWindow(hDlg));
        EXPECT_EQ(1, nDeleted) << "deleted once, with its window";
        EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hDlg));
    }
}

// Enter in the Find dialog's field presses Find Next through the
// application's message loop, which gives the modeless dialog its keys.
TEST(CommonDialog, FindDialogTakesEnterThroughTheMessageLoop)
{
    qvtest::Watchdog watchdog(20000);
    NoticeWindow notices;
    ASSERT_TRUE(notices.Make());
    notices.m_bQuitOnNotice = true;
    CFindReplaceDialog dlg;
    dlg.m_bAutoDelete = FALSE;  // on the stack
    ASSERT_TRUE(dlg.Create(TRUE, "enter", nullptr, FR_DOWN, &notices));
    HWND hEdit = GetDlgItem(dlg.m_hWnd, edt1);
    ASSERT_TRUE(PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 1));
    AfxGetApp()->Run();
    ASSERT_EQ(1u, notices.notices.size()) << "Enter pressed Find Next";
    EXPECT_TRUE(notices.notices[0].bFindNext);
    EXPECT_EQ("enter", notices.notices[0].find);
    HWND hDlg = dlg.m_hWnd;
    EXPECT_TRUE(IsWindow(hDlg)) << "Find Next leaves it open";
    notices.m_bQuitOnNotice = false;
    // DestroyWindow ends it; the object, of the stack, stays.
    dlg.DestroyWindow();
    EXPECT_FALSE(IsWindow(hDlg));
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(1u, notices.notices.size()) << "no notice for a window destroyed by its host";

    // An object that goes while its dialog is open destroys the dialog.
    HWND hOther = nullptr;
    {
        CFindReplaceDialog other;
        other.m_bAutoDelete = FALSE;
        ASSERT_TRUE(other.Create(FALSE, "gone", "too", FR_DOWN, &notices));
        hOther = other.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(hOther));
}

// A Find dialog needs a window to tell: without one (no parent, no main
// window) it is not made.
TEST(CommonDialog, FindDialogWithoutAWindowToTell)
{
    CWinApp* pApp = AfxGetApp();
    CWnd* pSaved = pApp->m_pMainWnd;
    pApp->m_pMainWnd = nullptr;
    qvtest::ModalWatch watch(nullptr);
    CFindReplaceDialog dlg;
    dlg.m_bAutoDelete = FALSE;
    EXPECT_FALSE(dlg.Create(TRUE, "nowhere"));
    EXPECT_EQ(nullptr, dlg.m_hWnd);
    EXPECT_EQ(0, watch.Count());
    pApp->m_pMainWnd = pSaved;
}
