// Who deletes a window's object. Frames, child frames, views and status
// bars delete themselves once their window goes, however it goes; an object
// that states it is kept elsewhere (m_bAutoDelete FALSE) is left to its
// owner. Each object here counts its destructions: exactly one, and none
// left behind.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <string>

#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"
#include "tests/support/take_quit.h"
#include "win/handles.h"

namespace {

struct Lives {
    int made = 0;
    int gone = 0;
};

// A framework class that counts its objects. The window a frame is told
// to open near stands for any argument a host computes with a framework
// call, here FromHandle, which makes an object of its own on the way.
template <typename Base>
class Counted : public Base {
public:
    explicit Counted(Lives& lives, CWnd* pNear = nullptr)
        : m_lives(lives), m_hNear(pNear != nullptr ? pNear->GetSafeHwnd() : nullptr)
    {
        ++m_lives.made;
    }
    ~Counted() override { ++m_lives.gone; }

    HWND Near() const { return m_hNear; }

private:
    Lives& m_lives;
    HWND m_hNear;
};

// A dialog on the library's question template that counts its objects.
class CountedDialog : public CDialog {
public:
    explicit CountedDialog(Lives& lives) : CDialog(IDD_USER_ASK), m_lives(lives) { ++m_lives.made; }
    ~CountedDialog() override { ++m_lives.gone; }

private:
    Lives& m_lives;
};

// A single-document main frame, a child frame of a multiple-document
// frame, and a multiple-document main frame with a child frame open.
enum class Kind { kFrame, kChildFrame, kMainMDIFrame };
// Where the objects live: made with new (once with a FromHandle call among
// the frame's constructor's arguments), or on the stack with the flag off.
enum class Place { kHeap, kHeapFromHandle, kStack };
// How the frame ends: the user closes it, code destroys its window, or
// code deletes it (the stack object leaves its scope) while its window
// lives.
enum class End { kUserCloses, kDestroyWindow, kDeleteObject };

// The application's main window for the length of a test.
class SavedMainWindow {
public:
    SavedMainWindow() : m_pSaved(AfxGetApp()->m_pMainWnd) {}
    ~SavedMainWindow() { AfxGetApp()->m_pMainWnd = m_pSaved; }
    SavedMainWindow(const SavedMainWindow&) = delete;
    SavedMainWindow& operator=(const SavedMainWindow&) = delete;

private:
    CWnd* m_pSaved;
};

// One frame with a status bar and a view (in a child frame of its own
// for a multiple-document main frame), made, ended and checked.
class OneFrame {
public:
    OneFrame(Kind kind, CMDIFrameWnd* pMDIFrame) : m_kind(kind), m_pMDIFrame(pMDIFrame) {}

    // Makes the windows on objects that are the framework's to delete, or
    // on the caller's with the flag off. pChild is for kMainMDIFrame only.
    void Make(CFrameWnd* pFrame, CMDIChildWnd* pChild, CView* pView, CStatusBar* pBar)
    {
        CFrameWnd* pViewFrame = pFrame;
        if (m_kind == Kind::kChildFrame) {
            ASSERT_TRUE(static_cast<CMDIChildWnd*>(pFrame)->Create("Owned child", m_pMDIFrame));
        } else {
            ASSERT_TRUE(m_kind == Kind::kFrame ? pFrame->Create("Owned frame")
                                               : static_cast<CMDIFrameWnd*>(pFrame)->Create("Owned main frame"));
            AfxGetApp()->m_pMainWnd = pFrame;  // as an application's main frame
        }
        ASSERT_TRUE(pBar->Create(pFrame));
        if (m_kind == Kind::kMainMDIFrame) {
            ASSERT_TRUE(pChild->Create("Child of the owned frame", static_cast<CMDIFrameWnd*>(pFrame)));
            m_hChild = pChild->m_hWnd;
            pViewFrame = pChild;
        }
        ASSERT_TRUE(pView->Create(pViewFrame, nullptr));
        m_hFrame = pFrame->m_hWnd;
        m_hView = pView->m_hWnd;
        m_hBar = pBar->m_hWnd;
    }

    // Ends the frame's window as the user or code would; kDeleteObject is
    // the caller's.
    static void EndWindow(End end, CFrameWnd* pFrame)
    {
        if (end == End::kUserCloses)
            pFrame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
        else if (end == End::kDestroyWindow)
            pFrame->DestroyWindow();
    }

    void ExpectWindowsGone() const
    {
        for (HWND hWnd : {m_hFrame, m_hChild, m_hView, m_hBar}) {
            if (hWnd == nullptr)
                continue;
            EXPECT_FALSE(IsWindow(hWnd)) << "a window was left";
            EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hWnd)) << "a handle still names an object";
        }
        if (m_kind != Kind::kChildFrame) {
            EXPECT_EQ(nullptr, AfxGetApp()->m_pMainWnd) << "the application names a main window that is gone";
            EXPECT_TRUE(qvtest::TakeQuit()) << "the main window's end did not end the message loop";
        }
    }

private:
    Kind m_kind;
    CMDIFrameWnd* m_pMDIFrame;
    HWND m_hFrame = nullptr;
    HWND m_hChild = nullptr;
    HWND m_hView = nullptr;
    HWND m_hBar = nullptr;
};

template <typename FrameClass>
void RunCase(Kind kind, Place place, End end, CMDIFrameWnd* pMDIFrame, HWND hForeign)
{
    Lives frames, children, views, bars;
    OneFrame one(kind, pMDIFrame);
    const bool bWithChild = kind == Kind::kMainMDIFrame;
    if (place == Place::kStack) {
        {
            Counted<FrameClass> frame(frames);
            Counted<CMDIChildWnd> child(children);  // made for an MDI main frame only
            Counted<CView> view(views);
            Counted<CStatusBar> bar(bars);
            frame.m_bAutoDelete = child.m_bAutoDelete = view.m_bAutoDelete = FALSE;  // the bar starts so
            one.Make(&frame, &child, &view, &bar);
            OneFrame::EndWindow(end, &frame);
            if (end != End::kDeleteObject) {
                one.ExpectWindowsGone();
                EXPECT_EQ(0, frames.gone + children.gone + views.gone + bars.gone)
                    << "an object kept by its owner was deleted";
                EXPECT_EQ(nullptr, frame.m_hWnd);
            }
        }
    } else {
        Counted<FrameClass>* pFrame = place == Place::kHeapFromHandle
                                          ? new Counted<FrameClass>(frames, CWnd::FromHandle(hForeign))
                                          : new Counted<FrameClass>(frames);
        if (place == Place::kHeapFromHandle) {
            EXPECT_EQ(hForeign, pFrame->Near());
        }
        // A bar starts as its owner's (a member of its frame, usually): one
        // made with new says that it is the framework's to delete.
        auto* pBar = new Counted<CStatusBar>(bars);
        EXPECT_FALSE(pBar->m_bAutoDelete);
        pBar->m_bAutoDelete = TRUE;
        one.Make(pFrame, bWithChild ? new Counted<CMDIChildWnd>(children) : nullptr, new Counted<CView>(views),
                 pBar);
        if (end == End::kDeleteObject)
            delete pFrame;
        else
            OneFrame::EndWindow(end, pFrame);
    }
    if (place != Place::kStack || end == End::kDeleteObject)
        one.ExpectWindowsGone();  // the stack's other ends were checked in its scope
    EXPECT_EQ(1, frames.made);
    EXPECT_EQ(1, frames.gone) << "the frame was destroyed that many times";
    EXPECT_EQ(1, views.gone) << "the view was destroyed that many times";
    EXPECT_EQ(1, bars.gone) << "the status bar was destroyed that many times";
    EXPECT_EQ(children.made, children.gone) << "the child frame was destroyed that many times";
    if (bWithChild) {
        EXPECT_EQ(1, children.gone) << "the child frame was destroyed that many times";
    }
    CWnd::DeleteTempMap();
}

}  // namespace

// Every frame kind, every place its objects live, every way it ends: each
// object is destroyed exactly once, and every window is gone.
TEST(Ownership, EachObjectIsDestroyedOnce)
{
    qvtest::Watchdog watchdog;
    SavedMainWindow saved;
    CMDIFrameWnd mdiFrame;
    mdiFrame.m_bAutoDelete = FALSE;  // the children's parent is this test's own
    ASSERT_TRUE(mdiFrame.Create("Children's frame"));
    // A window without an object of its own: FromHandle makes one for it.
    qv::UniqueWindow foreign(
        CreateWindowA("STATIC", "foreign", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(foreign);

    const struct {
        Kind kind;
        const char* kindName;
    } kinds[] = {
        {Kind::kFrame, "frame"},
        {Kind::kChildFrame, "child frame"},
        {Kind::kMainMDIFrame, "multiple-document frame with a child"},
    };
    const struct {
        Place place;
        const char* name;
    } places[] = {
        {Place::kHeap, "made with new"},
        {Place::kHeapFromHandle, "made with new, FromHandle among its arguments"},
        {Place::kStack, "on the stack, the flag off"},
    };
    const struct {
        End end;
        const char* name;
    } ends[] = {
        {End::kUserCloses, "closed by the user"},
        {End::kDestroyWindow, "its window destroyed by code"},
        {End::kDeleteObject, "deleted by code while its window lives"},
    };
    for (const auto& k : kinds) {
        for (const auto& p : places) {
            for (const auto& e : ends) {
                SCOPED_TRACE(std::string(k.kindName) + ", " + p.name + ", " + e.name);
                if (k.kind == Kind::kFrame)
                    RunCase<CFrameWnd>(k.kind, p.place, e.end, &mdiFrame, foreign.get());
                else if (k.kind == Kind::kChildFrame)
                    RunCase<CMDIChildWnd>(k.kind, p.place, e.end, &mdiFrame, foreign.get());
                else
                    RunCase<CMDIFrameWnd>(k.kind, p.place, e.end, &mdiFrame, foreign.get());
            }
        }
    }
    EXPECT_TRUE(IsWindow(foreign.get())) << "a temporary object destroyed the window it borrowed";
}

// A dialog starts kept by its caller; one told to delete itself is deleted
// once DoModal no longer needs it, and DoModal still gives its result.
TEST(Ownership, DialogsDeleteThemselvesOnlyWhenTold)
{
    const struct {
        const char* label;
        bool bAutoDelete;
    } cases[] = {
        {"the default, kept by its caller", false},
        {"told to delete itself", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Lives lives;
        auto* pDlg = new CountedDialog(lives);
        EXPECT_FALSE(pDlg->m_bAutoDelete);
        pDlg->m_bAutoDelete = c.bAutoDelete;
        qvtest::ModalWatch watch([](HWND hDlg) { qvtest::PressButton(hDlg, IDCANCEL); });
        EXPECT_EQ(IDCANCEL, pDlg->DoModal());
        ASSERT_EQ(1, watch.Count());
        EXPECT_EQ(c.bAutoDelete ? 1 : 0, lives.gone);
        if (!c.bAutoDelete)
            delete pDlg;
        EXPECT_EQ(1, lives.gone);
    }
}
