// The framework's dialogs: message maps route what they name, most derived
// map first; a missing template fails the run; an exception thrown by a
// handler reaches the caller of DoModal.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include "tests/support/modal_watch.h"
#include "win/handles.h"

namespace {

const UINT WM_PING = WM_APP + 1;

// A dialog on the library's question template that handles a message and
// takes OK over from its base class.
class RoutedDialog : public CDialog {
public:
    RoutedDialog() : CDialog(IDD_USER_ASK) {}

    int m_nPings = 0;
    int m_nOwnOk = 0;
    bool m_bThrowOnOk = false;

protected:
    LRESULT OnPing(WPARAM wParam, LPARAM lParam)
    {
        ++m_nPings;
        return static_cast<LRESULT>(wParam + lParam);
    }
    void OnOwnOk()
    {
        ++m_nOwnOk;
        if (m_bThrowOnOk)
            AfxThrowMemoryException();
        EndDialog(IDOK);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutedDialog, CDialog)
    ON_MESSAGE(WM_PING, OnPing)
    ON_COMMAND(IDOK, OnOwnOk)
END_MESSAGE_MAP()

}  // namespace

// A message entry answers with its handler's result; a command entry of the
// derived map wins over the base map's; Cancel still reaches the base map.
TEST(MessageMap, RoutesMessagesAndCommands)
{
    RoutedDialog dlg;
    LRESULT pinged = 0;
    qvtest::ModalWatch watch([&](HWND hDlg) {
        pinged = SendMessageA(hDlg, WM_PING, 40, 2);
        qvtest::PressButton(hDlg, IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    ASSERT_EQ(1, watch.Count());
    EXPECT_EQ(42, pinged);
    EXPECT_EQ(1, dlg.m_nPings);
    EXPECT_EQ(1, dlg.m_nOwnOk);

    RoutedDialog other;
    qvtest::ModalWatch cancel([](HWND hDlg) { qvtest::PressButton(hDlg, IDCANCEL); });
    EXPECT_EQ(IDCANCEL, other.DoModal());
    EXPECT_EQ(0, other.m_nOwnOk);
}

// A template that no module of the chain holds: -1, and no window.
TEST(Dialog, MissingTemplateGivesMinusOne)
{
    qvtest::ModalWatch watch(nullptr);
    CDialog dlg(31999);
    EXPECT_EQ(-1, dlg.DoModal());
    EXPECT_EQ(0, watch.Count());
}

// A handler's exception ends the dialog and is thrown again by DoModal,
// past the system's own frames.
TEST(Dialog, HandlerExceptionReachesTheCaller)
{
    RoutedDialog dlg;
    dlg.m_bThrowOnOk = true;
    qvtest::ModalWatch watch([](HWND hDlg) { qvtest::PressButton(hDlg, IDOK); });
    bool bCaught = false;
    try {
        dlg.DoModal();
    } catch (CMemoryException* e) {
        bCaught = true;
        e->Delete();
    }
    EXPECT_TRUE(bCaught);
    EXPECT_EQ(1, watch.Count());
    EXPECT_EQ(1, dlg.m_nOwnOk);
    EXPECT_EQ(nullptr, dlg.m_hWnd);
}

// A window handle finds its object again; a handle of a window the
// framework did not make gets a temporary object.
TEST(Window, FoundAgainFromItsHandle)
{
    CFrameWnd frame;
    frame.m_bAutoDelete = FALSE;  // on the stack
    ASSERT_TRUE(frame.Create("Found again"));
    EXPECT_EQ(&frame, CWnd::FromHandle(frame.m_hWnd));
    EXPECT_EQ(&frame, CWnd::FromHandlePermanent(frame.m_hWnd));
    qv::UniqueWindow other(
        CreateWindowA("STATIC", "other", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(other);
    CWnd* pTemp = CWnd::FromHandle(other.get());
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(other.get(), pTemp->m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(other.get()));
    EXPECT_EQ(pTemp, CWnd::FromHandle(other.get())) << "one temporary object per handle";
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(other.get())) << "a temporary object does not own its window";
    EXPECT_TRUE(frame.IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    EXPECT_TRUE(frame.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(frame.IsKindOf(RUNTIME_CLASS(CDialog)));
}

namespace {

// A frame whose handler of one message fails.
class FailingFrame : public CFrameWnd {
protected:
    LRESULT OnFail(WPARAM, LPARAM)
    {
        AfxThrowMemoryException();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FailingFrame, CFrameWnd)
    ON_MESSAGE(WM_PING, OnFail)
END_MESSAGE_MAP()

}  // namespace

// A frame window's handler exception does not cross Windows' frames: the
// application's message loop throws it to the caller of Run.
TEST(Window, HandlerExceptionReachesTheMessageLoop)
{
    FailingFrame frame;
    frame.m_bAutoDelete = FALSE;  // on the stack
    ASSERT_TRUE(frame.Create("Failing"));
    ASSERT_TRUE(PostMessageA(frame.m_hWnd, WM_PING, 0, 0));
    PostQuitMessage(0);  // the loop would end here if nothing were thrown
    bool bCaught = false;
    try {
        AfxGetApp()->Run();
    } catch (CMemoryException* e) {
        bCaught = true;
        e->Delete();
    }
    EXPECT_TRUE(bCaught);
    // The loop goes on afterwards as before.
    PostQuitMessage(7);
    EXPECT_EQ(0, AfxGetApp()->Run()) << "ExitInstance's result";
}
