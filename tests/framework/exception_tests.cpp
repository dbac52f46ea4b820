// Exceptions that must not unwind through Windows' own frames: the one a
// thread holds is thrown by the framework call that returns to the host,
// a second one is disposed of, and none is thrown again later.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <new>

#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

const UINT WM_TRIGGER = WM_APP + 10;
const UINT WM_INNER = WM_APP + 11;

// A framework exception that counts the objects alive, so that a test
// can tell one that was Delete()d from one that was dropped.
class CountedException : public CException {
public:
    explicit CountedException(int nOrder) : m_nOrder(nOrder) { ++s_nAlive; }
    ~CountedException() override { --s_nAlive; }

    const int m_nOrder;  // 1: the first thrown
    static int s_nAlive;
};
int CountedException::s_nAlive = 0;

// What a window of these tests does when its trigger arrives: throw once;
// or, twice, have a nested handler throw first, ask that handler again
// (which must not run while the first is held), then throw a second.
struct Thrower {
    bool bTwice = false;
    int nInner = 0;  // runs of the nested handler
    int nPostNcDestroy = 0;

    LRESULT Trigger(HWND hWnd)
    {
        if (!bTwice)
            throw new CountedException(1);
        SendMessageA(hWnd, WM_INNER, 0, 0);
        SendMessageA(hWnd, WM_INNER, 0, 0);
        throw new CountedException(2);
    }
    LRESULT Inner()
    {
        ++nInner;
        throw new CountedException(1);
    }
};

// Always on a test's stack.
class ThrowingFrame : public CFrameWnd {
public:
    ThrowingFrame() { m_bAutoDelete = FALSE; }

    Thrower thrower;
    bool bThrowOnCreate = false;

protected:
    LRESULT OnCreate(WPARAM, LPARAM) { return bThrowOnCreate ? thrower.Trigger(m_hWnd) : 0; }
    LRESULT OnTrigger(WPARAM, LPARAM) { return thrower.Trigger(m_hWnd); }
    LRESULT OnInner(WPARAM, LPARAM) { return thrower.Inner(); }
    void PostNcDestroy() override { ++thrower.nPostNcDestroy; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingFrame, CFrameWnd)
    ON_MESSAGE(WM_CREATE, OnCreate)
    ON_MESSAGE(WM_TRIGGER, OnTrigger)
    ON_MESSAGE(WM_INNER, OnInner)
END_MESSAGE_MAP()

class ThrowingDialog : public CDialog {
public:
    ThrowingDialog() : CDialog(IDD_USER_ASK) {}

    Thrower thrower;

protected:
    LRESULT OnTrigger(WPARAM, LPARAM) { return thrower.Trigger(m_hWnd); }
    LRESULT OnInner(WPARAM, LPARAM) { return thrower.Inner(); }
    void PostNcDestroy() override { ++thrower.nPostNcDestroy; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ThrowingDialog, CDialog)
    ON_MESSAGE(WM_TRIGGER, OnTrigger)
    ON_MESSAGE(WM_INNER, OnInner)
END_MESSAGE_MAP()

// Runs fn; the order of the CountedException it throws, 0 when it throws
// none. What it throws is Delete()d, as a host's catcher does.
template <typename F>
int CaughtOrder(F fn)
{
    try {
        fn();
    } catch (CountedException* e) {
        const int nOrder = e->m_nOrder;
        e->Delete();
        return nOrder;
    }
    return 0;
}

// Whether the message loop ran to its end without throwing: nothing
// stale is held.
bool LoopEndsQuietly()
{
    PostQuitMessage(0);
    try {
        return AfxGetApp()->Run() == 0;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return false;
}

}  // namespace

// Each framework call that returns to the host throws what a handler threw
// beneath it: the first exception, when a second followed while it was
// held. The second is Delete()d, no handler runs in between, and a later
// call throws nothing.
TEST(HeldException, ReachesTheCallerOfEachEntry)
{
    enum class Entry { kCreate, kDoModal, kRun };
    const struct {
        const char* label;
        Entry entry;
        bool bTwice;
    } cases[] = {
        {"CreateEx, WM_CREATE throws", Entry::kCreate, false},
        {"CreateEx, two exceptions", Entry::kCreate, true},
        {"DoModal, a handler throws", Entry::kDoModal, false},
        {"DoModal, two exceptions", Entry::kDoModal, true},
        {"Run, a handler throws", Entry::kRun, false},
        {"Run, two exceptions", Entry::kRun, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CountedException::s_nAlive = 0;
        Thrower seen;
        switch (c.entry) {
        case Entry::kCreate: {
            ThrowingFrame frame;
            frame.bThrowOnCreate = true;
            frame.thrower.bTwice = c.bTwice;
            EXPECT_EQ(1, CaughtOrder([&] { frame.Create(c.label); }));
            EXPECT_EQ(nullptr, frame.m_hWnd);
            EXPECT_EQ(nullptr, FindWindowA(nullptr, c.label)) << "a window was left";
            EXPECT_EQ(1, frame.thrower.nPostNcDestroy) << "the window's last hook runs while one is held";
            seen = frame.thrower;
            break;
        }
        case Entry::kDoModal: {
            ThrowingDialog dlg;
            dlg.thrower.bTwice = c.bTwice;
            qvtest::ModalWatch watch([](HWND hDlg) { PostMessageA(hDlg, WM_TRIGGER, 0, 0); });
            EXPECT_EQ(1, CaughtOrder([&] { dlg.DoModal(); }));
            EXPECT_EQ(1, watch.Count());
            EXPECT_EQ(nullptr, dlg.m_hWnd);
            EXPECT_EQ(1, dlg.thrower.nPostNcDestroy);
            seen = dlg.thrower;
            break;
        }
        case Entry::kRun: {
            ThrowingFrame frame;
            frame.thrower.bTwice = c.bTwice;
            ASSERT_TRUE(frame.Create(c.label));
            qvtest::Watchdog watchdog;
            ASSERT_TRUE(PostMessageA(frame.m_hWnd, WM_TRIGGER, 0, 0));
            PostQuitMessage(0);  // the loop would end here if nothing were thrown
            EXPECT_EQ(1, CaughtOrder([] { AfxGetApp()->Run(); }));
            EXPECT_NE(nullptr, frame.m_hWnd) << "the frame stays";
            seen = frame.thrower;
            break;
        }
        }
        EXPECT_EQ(c.bTwice ? 1 : 0, seen.nInner) << "a handler ran while an exception was held";
        EXPECT_EQ(0, CountedException::s_nAlive) << "an exception object was dropped without Delete()";
        EXPECT_TRUE(LoopEndsQuietly()) << "a stale exception was thrown later";
    }
}

namespace {

void* __cdecl NoMemoryForNew(size_t)
{
    throw std::bad_alloc();
}

}  // namespace

// The framework's own allocation failing while it attaches a window, as
// the window is made, is held like a handler's exception: the caller gets
// CMemoryException, and no window is left.
TEST(HeldException, AttachWithoutMemory)
{
    const struct {
        const char* label;
        bool bDialog;
    } cases[] = {
        {"a frame being created", false},
        {"a dialog being opened", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ThrowingFrame frame;
        ThrowingDialog dlg;
        qvtest::ModalWatch watch(nullptr);  // nobody answers: the dialog must end by itself
        bool bCaught = false;
        {
            qvtest::ImportPatch noMemory(qvtest::FrameworkModule(), "libstdc++-6.dll", "_Znwj",
                                         reinterpret_cast<const void*>(&NoMemoryForNew));
            ASSERT_TRUE(noMemory.IsPatched());
            try {
                if (c.bDialog)
                    dlg.DoModal();
                else
                    frame.Create(c.label);
            } catch (CMemoryException* e) {
                bCaught = true;
                e->Delete();
            }
        }
        EXPECT_TRUE(bCaught);
        EXPECT_EQ(nullptr, c.bDialog ? dlg.m_hWnd : frame.m_hWnd);
        if (c.bDialog)
            EXPECT_EQ(1, watch.Count()) << "the dialog was made, then ended";
        else
            EXPECT_EQ(nullptr, FindWindowA(nullptr, c.label)) << "a window was left";
        EXPECT_TRUE(LoopEndsQuietly());
    }
}

// An exception held while no framework call ran (the host sent a message
// itself) is thrown by the next call, as it starts: that call makes no
// window.
TEST(HeldException, HeldOutsideAnyCallIsThrownByTheNext)
{
    CountedException::s_nAlive = 0;
    ThrowingFrame sender;
    ASSERT_TRUE(sender.Create("Sent to"));
    EXPECT_EQ(0, SendMessageA(sender.m_hWnd, WM_TRIGGER, 0, 0)) << "nothing crosses the system's frames";
    ThrowingFrame next;
    EXPECT_EQ(1, CaughtOrder([&] { next.Create("The next call"); }));
    EXPECT_EQ(nullptr, next.m_hWnd);
    EXPECT_EQ(nullptr, FindWindowA(nullptr, "The next call"));
    EXPECT_EQ(0, CountedException::s_nAlive);
    EXPECT_TRUE(LoopEndsQuietly());
}

namespace {

DWORD WINAPI SendTrigger(LPVOID pParam)
{
    SendMessageA(static_cast<HWND>(pParam), WM_TRIGGER, 0, 0);
    return 0;
}

}  // namespace

// A message sent from another thread is handled while the loop waits for
// messages of its own; its handler's exception ends the wait at once.
TEST(HeldException, SentFromAnotherThreadEndsTheWait)
{
    qvtest::Watchdog watchdog;  // a loop left waiting would hang here
    CountedException::s_nAlive = 0;
    ThrowingFrame frame;
    ASSERT_TRUE(frame.Create("Sent from another thread"));
    qv::UniqueKernelObject thread(CreateThread(nullptr, 0, SendTrigger, frame.m_hWnd, 0, nullptr));
    ASSERT_TRUE(thread);
    EXPECT_EQ(1, CaughtOrder([] { AfxGetApp()->Run(); }));
    WaitForSingleObject(thread.get(), INFINITE);
    EXPECT_EQ(0, CountedException::s_nAlive);
    EXPECT_TRUE(LoopEndsQuietly());
}
