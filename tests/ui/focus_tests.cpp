// Which control has the focus when a dialog opens. Focus follows the
// active window, which belongs to one window of the display at a time: these
// tests run alone, with no other test's window on the display.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include "tests/support/modal_watch.h"

namespace {

// Opens a dialog with `open`, and tells whether control nID had the focus
// once it had opened.
template <typename F>
bool FocusedWhenOpen(F open, int nID, int nClose)
{
    bool bFocused = false;
    qvtest::ModalWatch watch([&](HWND hDlg) {
        bFocused = GetFocus() == GetDlgItem(hDlg, nID);
        qvtest::PressButton(hDlg, nClose);
    });
    open();
    EXPECT_EQ(1, watch.Count());
    return bFocused;
}

}  // namespace

// The answer field, the first control with a tab stop, has the focus.
TEST(Focus, QuestionDialogFocusesTheAnswer)
{
    CString answer;
    EXPECT_TRUE(FocusedWhenOpen([&] { QVUserAskDlg(CString("Question?"), answer); }, IDC_ANSWER, IDCANCEL));
}

// "Ok", first in the About box's tab order, has the focus.
TEST(Focus, AboutBoxFocusesOk)
{
    EXPECT_TRUE(FocusedWhenOpen([] { QVAboutDlgEx(nullptr, nullptr); }, IDOK, IDOK));
}
