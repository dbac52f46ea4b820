// The question dialog: what it shows when it opens, and what each way of
// closing it gives back.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <functional>
#include <string>

#include "tests/support/modal_watch.h"

using qvtest::ModalWatch;

namespace {

// What the dialog showed when it had opened.
struct Opened {
    std::string caption;
    std::string question;
    std::string answer;
    int nCount = 0;
};

// Asks `question`; once the dialog has opened, records it and runs `act`.
int Ask(const char* question, CString& answer, std::function<void(HWND)> act, Opened* pOpened)
{
    ModalWatch watch([&](HWND hDlg) {
        qvtest::RunSoon(hDlg, [&, hDlg] {
            pOpened->caption = qvtest::WindowText(hDlg);
            pOpened->question = qvtest::ItemText(hDlg, IDC_QUESTION);
            pOpened->answer = qvtest::ItemText(hDlg, IDC_ANSWER);
            act(hDlg);
        });
    });
    const int result = QVUserAskDlg(CString(question), answer);
    pOpened->nCount = watch.Count();
    return result;
}

void Type(HWND hDlg, const char* text)
{
    SetDlgItemTextA(hDlg, IDC_ANSWER, text);
}

void Key(HWND hDlg, UINT vk)
{
    HWND hEdit = GetDlgItem(hDlg, IDC_ANSWER);
    PostMessageA(hEdit, WM_KEYDOWN, vk, 1);
    PostMessageA(hEdit, WM_KEYUP, vk, 0xC0000001);
}

}  // namespace

// The dialog shows its caption and the caller's question, with an empty
// answer field, whatever the caller's string held.
TEST(UserAsk, OpensWithTheQuestionAndAnEmptyAnswer)
{
    CString answer("an earlier answer");
    Opened opened;
    const int result = Ask("What is the name of the file?", answer,
                           [](HWND hDlg) { qvtest::PressButton(hDlg, IDCANCEL); }, &opened);
    ASSERT_EQ(1, opened.nCount);
    EXPECT_EQ(-1, result);
    EXPECT_EQ("Quorvane : Fill in answer ...", opened.caption);
    EXPECT_EQ("What is the name of the file?", opened.question);
    EXPECT_EQ("", opened.answer);
    EXPECT_STREQ("an earlier answer", answer);
}

// OK and Enter give the answer and its length; Cancel, Escape and Close
// give -1 and leave the caller's string as it was, typed text or not.
TEST(UserAsk, EachWayOfClosing)
{
    struct Case {
        const char* label;
        const char* typed;
        std::function<void(HWND)> close;
        int result;
        const char* answer;
    };
    const Case cases[] = {
        {"OK, three letters", "abc", [](HWND h) { qvtest::PressButton(h, IDOK); }, 3, "abc"},
        {"OK, empty", "", [](HWND h) { qvtest::PressButton(h, IDOK); }, 0, ""},
        {"Enter", "typed then Enter", [](HWND h) { Key(h, VK_RETURN); }, 16, "typed then Enter"},
        {"Cancel", "abc", [](HWND h) { qvtest::PressButton(h, IDCANCEL); }, -1, "kept"},
        {"Escape", "abc", [](HWND h) { Key(h, VK_ESCAPE); }, -1, "kept"},
        {"Close", "abc", [](HWND h) { PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, -1, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CString answer("kept");
        Opened opened;
        const int result = Ask("Question?", answer,
                               [&](HWND hDlg) {
                                   Type(hDlg, c.typed);
                                   c.close(hDlg);
                               },
                               &opened);
        ASSERT_EQ(1, opened.nCount);
        EXPECT_EQ(c.result, result);
        EXPECT_STREQ(c.answer, answer);
    }
}

// A long answer is taken whole: the dialog sets no limit of its own.
TEST(UserAsk, LongAnswerIsTakenWhole)
{
    const std::string typed(300, 'x');
    CString answer;
    Opened opened;
    const int result = Ask("Long?", answer,
                           [&](HWND hDlg) {
                               Type(hDlg, typed.c_str());
                               qvtest::PressButton(hDlg, IDOK);
                           },
                           &opened);
    ASSERT_EQ(1, opened.nCount);
    EXPECT_EQ(300, result);
    EXPECT_EQ(typed, static_cast<const char*>(answer));
}

// The dialog opens centred over the screen when there is no main window.
TEST(UserAsk, OpensCentred)
{
    RECT rc = {};
    CString answer;
    Opened opened;
    Ask("Where?", answer,
        [&](HWND hDlg) {
            GetWindowRect(hDlg, &rc);
            qvtest::PressButton(hDlg, IDCANCEL);
        },
        &opened);
    ASSERT_EQ(1, opened.nCount);
    RECT work;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int dx = (rc.left + rc.right) / 2 - (work.left + work.right) / 2;
    const int dy = (rc.top + rc.bottom) / 2 - (work.top + work.bottom) / 2;
    EXPECT_LE(std::abs(dx), 1);
    EXPECT_LE(std::abs(dy), 1);
}

// With no parent named, the application's main window owns the dialog,
// which opens centred over it.
TEST(UserAsk, MainWindowOwnsAndCentresTheDialog)
{
    CFrameWnd frame;
    frame.m_bAutoDelete = FALSE;  // on the stack
    ASSERT_TRUE(frame.Create("Main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    SetWindowPos(frame.m_hWnd, nullptr, 40, 30, 600, 400, SWP_NOZORDER);
    CWnd* pSaved = AfxGetApp()->m_pMainWnd;
    AfxGetApp()->m_pMainWnd = &frame;
    HWND hOwner = nullptr;
    RECT rcDialog = {};
    CString answer;
    Opened opened;
    Ask("Owned?", answer,
        [&](HWND hDlg) {
            hOwner = GetWindow(hDlg, GW_OWNER);
            GetWindowRect(hDlg, &rcDialog);
            qvtest::PressButton(hDlg, IDCANCEL);
        },
        &opened);
    AfxGetApp()->m_pMainWnd = pSaved;
    ASSERT_EQ(1, opened.nCount);
    EXPECT_EQ(frame.m_hWnd, hOwner);
    RECT rcFrame;
    GetWindowRect(frame.m_hWnd, &rcFrame);
    EXPECT_LE(std::abs((rcDialog.left + rcDialog.right) / 2 - (rcFrame.left + rcFrame.right) / 2), 1);
    EXPECT_LE(std::abs((rcDialog.top + rcDialog.bottom) / 2 - (rcFrame.top + rcFrame.bottom) / 2), 1);
}
