// Dialog-based applications: a program of their shape (dialog_app.exe) run
// as a process, its dialog driven from here, the message box it shows after
// its dialog, its icon drawn while minimized, and its exit code; its dialog
// in this process, for its icon (Wine answers no WM_GETICON from another
// process) and its drawing while minimized; and a modal dialog or property sheet that is the main window
// ending without ending a message loop, where a modeless one does end it.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/framework/dialog_app/timerdlg.h"
#include "tests/framework/framework_ids.h"
#include "tests/framework/sheet_pages.h"
#include "tests/support/modal_watch.h"
#include "tests/support/sample_app.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

// The first visible dialog of the process other than hExcept: its dialog,
// or a box over it; null once the process has ended.
HWND WaitForDialog(const qvtest::SampleProcess& process, HWND hExcept = nullptr)
{
    for (;;) {
        for (HWND hWnd : qvtest::WindowsOf(process.Id(), "#32770"))
            if (hWnd != hExcept)
                return hWnd;
        if (WaitForSingleObject(process.Handle(), 50) != WAIT_TIMEOUT)
            return nullptr;
    }
}

std::string TextOf(HWND hWnd)
{
    char text[256] = "";
    SendMessageA(hWnd, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

// Waits until the dialog's control reads pszText (or the wait's watchdog
// ends the test).
void WaitForText(HWND hDlg, int nID, const char* pszText)
{
    while (TextOf(GetDlgItem(hDlg, nID)) != pszText && IsWindow(hDlg))
        Sleep(20);
}

}  // namespace

// The program as its user runs it: its dialog, captioned and without an
// owner; what it tells after the dialog in a box of its own (so no message
// loop was ended under it); its icon drawn while minimized; and the exit
// code that its ExitInstance returns.
TEST(DialogApp, RunsAsAProcessOfItsOwn)
{
    const struct {
        const char* label;
        std::function<void(HWND hDlg)> drive;
        const char* pszBoxAfterOK;  // the box once OK is pressed, or null for none
        DWORD dwExitCode;
    } cases[] = {
        {"OK with the minutes typed", [](HWND h) { SetDlgItemTextA(h, IDC_MINUTES, "12"); },
         "Timer set for 12 minutes.", 12},
        {"Cancel", [](HWND h) { qvtest::PressButton(h, IDCANCEL); }, nullptr, 200},
        {"minimized and drawn, then OK",
         [](HWND h) {
             // A modal dialog's loop shows its dialog the first time its
             // queue goes empty, which would restore one minimized before
             // then: the program is let go idle first, and a message sent
             // to it returns only once that loop has gone on to wait.
             DWORD dwProcess = 0;
             GetWindowThreadProcessId(h, &dwProcess);
             qv::UniqueKernelObject process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, dwProcess));
             WaitForInputIdle(process.get(), 10000);
             SendMessageA(h, WM_NULL, 0, 0);
             // A minimized window's client area is empty: the system asks
             // for its drawing all the same (the drawing the wizard's code
             // does while iconic).
             ShowWindow(h, SW_MINIMIZE);
             RedrawWindow(h, nullptr, nullptr, RDW_INTERNALPAINT);
             WaitForText(h, IDC_PAINTED, "painted minimized");
             ShowWindow(h, SW_RESTORE);
         },
         "Timer set for 5 minutes.", 1005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qvtest::Watchdog watchdog(30000);
        qvtest::SampleProcess app("dialog_app.exe", "");
        ASSERT_TRUE(app.Started());
        HWND hDlg = WaitForDialog(app);
        ASSERT_NE(nullptr, hDlg) << "no dialog came";
        EXPECT_EQ("Kitchen Timer", qvtest::WindowText(hDlg));
        EXPECT_EQ(nullptr, GetWindow(hDlg, GW_OWNER)) << "the main window has no owner";
        c.drive(hDlg);
        if (c.pszBoxAfterOK != nullptr) {
            qvtest::PressButton(hDlg, IDOK);
            HWND hBox = WaitForDialog(app, hDlg);
            ASSERT_NE(nullptr, hBox) << "the box did not come";
            EXPECT_EQ(c.pszBoxAfterOK, qvtest::MessageBoxText(hBox));
            EXPECT_EQ("Kitchen Timer", qvtest::WindowText(hBox)) << "captioned with the application's name";
            EXPECT_FALSE(IsWindow(hDlg)) << "the dialog ended first";
            qvtest::PressButton(hBox, IDOK);
        }
        EXPECT_EQ(c.dwExitCode, app.WaitForExit());
    }
}

namespace {

// The owner of a modal dialog, which its loop tells when it first goes idle
// (WM_ENTERIDLE), once it has shown its dialog.
class IdleOwner : public CWnd {
public:
    ~IdleOwner() override { DestroyWindow(); }
    bool Make() { return CreateEx(0, nullptr, "Idle owner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr); }

    std::function<void(HWND hDialog)> onFirstIdle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && onFirstIdle) {
            auto fn = std::move(onFirstIdle);
            onFirstIdle = nullptr;
            fn(reinterpret_cast<HWND>(lParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

// The program's dialog, here: its icon is set big and small, and drawn in
// its OnPaint while it is minimized, IsIconic telling it so.
TEST(DialogApp, TheDialogsIconAndItsDrawingWhileMinimized)
{
    IdleOwner owner;
    ASSERT_TRUE(owner.Make());
    CTimerDlg dlg(&owner);
    ASSERT_NE(nullptr, dlg.m_hIcon) << "the icon of the program's resources";
    HICON hBig = nullptr, hSmall = nullptr;
    bool bIconic = false;
    std::string painted;
    // Minimized once the dialog's loop has shown it (see above).
    owner.onFirstIdle = [&](HWND hDlg) {
        hBig = reinterpret_cast<HICON>(SendMessageA(hDlg, WM_GETICON, ICON_BIG, 0));
        hSmall = reinterpret_cast<HICON>(SendMessageA(hDlg, WM_GETICON, ICON_SMALL, 0));
        ShowWindow(hDlg, SW_MINIMIZE);
        bIconic = IsIconic(hDlg) != FALSE;
        RedrawWindow(hDlg, nullptr, nullptr, RDW_INTERNALPAINT);
        qvtest::RunSoon(hDlg, [&, hDlg] {
            painted = qvtest::ItemText(hDlg, IDC_PAINTED);
            ShowWindow(hDlg, SW_RESTORE);
            qvtest::PressButton(hDlg, IDCANCEL);
        });
    };
    qvtest::ModalWatch watch(nullptr);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, watch.Count());
    EXPECT_EQ(dlg.m_hIcon, hBig);
    EXPECT_EQ(dlg.m_hIcon, hSmall);
    EXPECT_TRUE(bIconic);
    EXPECT_TRUE(dlg.m_bPaintedIconic);
    EXPECT_EQ("painted minimized", painted);
}

// A value the dialog refuses keeps it open, the program's message told in
// a box of the dialog; corrected, OK ends it.
TEST(DialogApp, ARefusedValueKeepsTheDialog)
{
    qvtest::Watchdog watchdog(30000);
    qvtest::SampleProcess app("dialog_app.exe", "");
    ASSERT_TRUE(app.Started());
    HWND hDlg = WaitForDialog(app);
    ASSERT_NE(nullptr, hDlg);
    SetDlgItemTextA(hDlg, IDC_MINUTES, "500");
    qvtest::PressButton(hDlg, IDOK);
    HWND hBox = WaitForDialog(app, hDlg);
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ("Please enter an integer between 1 and 99.", qvtest::MessageBoxText(hBox));
    EXPECT_EQ(hDlg, GetWindow(hBox, GW_OWNER));
    qvtest::PressButton(hBox, IDOK);
    while (IsWindow(hBox))
        Sleep(20);
    EXPECT_TRUE(IsWindowVisible(hDlg)) << "the dialog stays";
    SetDlgItemTextA(hDlg, IDC_MINUTES, "7");
    qvtest::PressButton(hDlg, IDOK);
    hBox = WaitForDialog(app, hDlg);
    ASSERT_NE(nullptr, hBox);
    EXPECT_EQ("Timer set for 7 minutes.", qvtest::MessageBoxText(hBox));
    qvtest::PressButton(hBox, IDOK);
    EXPECT_EQ(7u, app.WaitForExit());
}

// A main window that ends: a modal dialog's or property sheet's end leaves
// the application without a main window and posts no WM_QUIT, so that a box
// shown afterwards runs as any other; a modeless dialog's end ends the
// application's message loop, as a frame's does.
TEST(DialogApp, TheMainWindowsEnd)
{
    CWinApp* pApp = AfxGetApp();
    CWnd* pSaved = pApp->m_pMainWnd;
    const struct {
        const char* label;
        bool bEndsLoop;
        void (*run)();
    } cases[] = {
        {"a modal dialog", false,
         [] {
             CDialog dlg(IDD_DDX_PROBE);
             AfxGetApp()->m_pMainWnd = &dlg;
             qvtest::ModalWatch watch([](HWND h) { qvtest::PressButton(h, IDOK); });
             EXPECT_EQ(IDOK, dlg.DoModal());
         }},
        {"a property sheet", false,
         [] {
             qvtest::sheets::EventLog log;
             qvtest::sheets::NamePage page(log);
             CPropertySheet sheet("Main sheet");
             sheet.AddPage(&page);
             AfxGetApp()->m_pMainWnd = &sheet;
             qvtest::ModalWatch watch([](HWND h) { qvtest::PressButton(h, IDOK); });
             EXPECT_EQ(IDOK, sheet.DoModal());
         }},
        {"a modeless dialog", true,
         [] {
             CDialog dlg;
             ASSERT_TRUE(dlg.Create(IDD_DDX_PROBE));
             AfxGetApp()->m_pMainWnd = &dlg;
             dlg.DestroyWindow();
         }},
        {"a modeless dialog whose object goes first", true,
         [] {
             CDialog dlg;
             ASSERT_TRUE(dlg.Create(IDD_DDX_PROBE));
             AfxGetApp()->m_pMainWnd = &dlg;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.run();
        EXPECT_EQ(nullptr, pApp->m_pMainWnd) << "the main window forgotten";
        MSG msg = {};
        const bool bQuit = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
        EXPECT_EQ(c.bEndsLoop, bQuit);
        if (!c.bEndsLoop) {
            qvtest::BoxRecorder boxes(IDOK);
            EXPECT_EQ(IDOK, AfxMessageBox("after the main window"));
            EXPECT_EQ(1, boxes.Count()) << "the box ran";
        }
    }
    pApp->m_pMainWnd = pSaved;
}
