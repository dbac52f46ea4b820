// Framework windows and their threads: each thread finds its own windows'
// objects and keeps its own temporaries.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

// What a second thread sees, and the two events that take turns with it.
struct SecondThread {
    HWND hShared = nullptr;   // a window of the test's thread, with no object
    HWND hMainFrame = nullptr;  // a frame of the test's thread
    qv::UniqueKernelObject ready{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    qv::UniqueKernelObject go{CreateEventA(nullptr, TRUE, FALSE, nullptr)};

    CWnd* pFrame = nullptr;  // its own frame's object
    HWND hFrame = nullptr;
    bool bFoundOwnFrame = false;
    bool bFoundMainFrame = true;
    CWnd* pTemp = nullptr;  // its temporary for the shared window
    bool bKeptTemp = false;

    static DWORD WINAPI Run(LPVOID pParam)
    {
        auto* self = static_cast<SecondThread*>(pParam);
        CFrameWnd frame;  // never shown: nothing activates across the threads
        frame.m_bAutoDelete = FALSE;  // on the thread's stack
        if (frame.Create("Second thread")) {
            self->pFrame = &frame;
            self->hFrame = frame.m_hWnd;
            self->bFoundOwnFrame = CWnd::FromHandlePermanent(frame.m_hWnd) == &frame;
            self->bFoundMainFrame = CWnd::FromHandlePermanent(self->hMainFrame) != nullptr;
            self->pTemp = CWnd::FromHandle(self->hShared);
        }
        SetEvent(self->ready.get());
        WaitForSingleObject(self->go.get(), INFINITE);
        // The test's thread has deleted its temporaries meanwhile.
        self->bKeptTemp = self->pTemp != nullptr && CWnd::FromHandle(self->hShared) == self->pTemp &&
                          self->pTemp->m_hWnd == self->hShared;
        CWnd::DeleteTempMap();
        return 0;
    }
};

}  // namespace

// A window's object is found on the thread that made the window; each
// thread has its own temporary objects, which another thread's
// DeleteTempMap leaves alone.
TEST(Window, HandleMapsAreEachThreadsOwn)
{
    qvtest::Watchdog watchdog;
    CFrameWnd mainFrame;
    mainFrame.m_bAutoDelete = FALSE;  // on the stack
    ASSERT_TRUE(mainFrame.Create("Test thread"));
    qv::UniqueWindow shared(
        CreateWindowA("STATIC", "shared", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(shared);

    SecondThread second;
    second.hShared = shared.get();
    second.hMainFrame = mainFrame.m_hWnd;
    ASSERT_TRUE(second.ready && second.go);
    qv::UniqueKernelObject thread(CreateThread(nullptr, 0, SecondThread::Run, &second, 0, nullptr));
    ASSERT_TRUE(thread);
    WaitForSingleObject(second.ready.get(), INFINITE);

    EXPECT_NE(nullptr, second.hFrame) << "the second thread made no frame";
    EXPECT_TRUE(second.bFoundOwnFrame);
    EXPECT_FALSE(second.bFoundMainFrame) << "the test thread's frame was found on the second thread";
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(second.hFrame)) << "the second thread's frame was found here";
    CWnd* pTemp = CWnd::FromHandle(shared.get());
    ASSERT_NE(nullptr, pTemp);
    EXPECT_NE(second.pTemp, pTemp) << "one temporary object for both threads";
    EXPECT_EQ(shared.get(), pTemp->m_hWnd);
    CWnd* pOtherFrame = CWnd::FromHandle(second.hFrame);
    EXPECT_NE(second.pFrame, pOtherFrame) << "the second thread's object, used here";
    CWnd::DeleteTempMap();

    SetEvent(second.go.get());
    WaitForSingleObject(thread.get(), INFINITE);
    EXPECT_TRUE(second.bKeptTemp) << "the second thread's temporary was deleted by this thread";
    EXPECT_TRUE(IsWindow(shared.get()));
    EXPECT_FALSE(IsWindow(second.hFrame)) << "the second thread's frame went with its object";
    EXPECT_EQ(&mainFrame, CWnd::FromHandlePermanent(mainFrame.m_hWnd));
}
