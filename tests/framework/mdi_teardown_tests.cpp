// A multiple-document frame that ends with child frames still open leaves
// every other window alone: its children go first, so the MDI client never
// outlives its state while they end. Under Wine the client frees that
// state on its own WM_DESTROY and each child still alive then refreshes the
// Window menu from the freed block, giving control ids of 0xFF00 and up to
// whatever windows its garbage names, in any process. The bystander is
// id_watch.exe, a process of its own checking its dialogs' control ids
// while this one ends frames beside it.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/sample_app.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

// The ways a host's multiple-document frame ends.
enum class End {
    kDestroyWindow,  // DestroyWindow on the main frame, as many tear-downs do
    kClosed,         // the user closes it
    kObjectDeleted,  // its object deleted while its window lives
};

// A frame with a Window menu and nChildren child frames open, shown as a
// user sees them.
CMDIFrameWnd* FrameWithChildren(int nChildren)
{
    CMDIFrameWnd* pFrame = new CMDIFrameWnd;
    if (!pFrame->LoadFrame(IDR_PROBE_FRAME)) {
        ADD_FAILURE() << "no frame";
        delete pFrame;
        return nullptr;
    }
    ::ShowWindow(pFrame->GetSafeHwnd(), SW_SHOWNOACTIVATE);
    for (int i = 0; i < nChildren; ++i) {
        CMDIChildWnd* pChild = new CMDIChildWnd;  // deleted with its window
        char title[32];
        std::snprintf(title, sizeof title, "Child %d", i + 1);
        EXPECT_TRUE(pChild->Create(title, pFrame));
        pChild->ActivateFrame();
    }
    return pFrame;
}

void EndFrame(CMDIFrameWnd* pFrame, End end)
{
    const HWND hFrame = pFrame->GetSafeHwnd();
    switch (end) {
    case End::kDestroyWindow:
        ::DestroyWindow(hFrame);  // the object deletes itself with its window
        break;
    case End::kClosed:
        ::SendMessageA(hFrame, WM_CLOSE, 0, 0);
        break;
    case End::kObjectDeleted:
        delete pFrame;
        break;
    }
    EXPECT_FALSE(::IsWindow(hFrame));
}

// id_watch.exe run beside this process for as long as the object lives:
// Result() stops it and gives its verdict.
class Bystander {
public:
    Bystander()
    {
        const std::string suffix = std::to_string(GetCurrentProcessId());
        const std::string stopName = "qv id_watch stop " + suffix;
        const std::string readyName = "qv id_watch ready " + suffix;
        m_stop.reset(CreateEventA(nullptr, TRUE, FALSE, stopName.c_str()));
        m_ready.reset(CreateEventA(nullptr, TRUE, FALSE, readyName.c_str()));
        SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
        qv::UniqueKernelObject hWrite;
        if (!m_stop || !m_ready || !CreatePipe(m_output.put(), hWrite.put(), &sa, 0))
            return;
        SetHandleInformation(m_output.get(), HANDLE_FLAG_INHERIT, 0);
        m_process = std::make_unique<qvtest::SampleProcess>(
            "id_watch.exe", "\"" + stopName + "\" \"" + readyName + "\"", hWrite.get());
    }
    Bystander(const Bystander&) = delete;
    Bystander& operator=(const Bystander&) = delete;

    // True once its first dialog has been checked.
    bool Ready() const
    {
        if (!m_process || !m_process->Started())
            return false;
        HANDLE waits[] = {m_ready.get(), m_process->Handle()};
        return WaitForMultipleObjects(2, waits, FALSE, 20000) == WAIT_OBJECT_0;
    }

    // Its transcript: "dialogs N changed M", then the controls it found
    // changed.
    std::string Result()
    {
        SetEvent(m_stop.get());
        std::string transcript;
        char chunk[512];
        DWORD cb = 0;
        while (ReadFile(m_output.get(), chunk, sizeof chunk, &cb, nullptr) && cb > 0)
            transcript.append(chunk, cb);
        m_dwExitCode = m_process->WaitForExit();
        return transcript;
    }
    DWORD ExitCode() const { return m_dwExitCode; }

private:
    qv::UniqueKernelObject m_stop;
    qv::UniqueKernelObject m_ready;
    qv::UniqueKernelObject m_output;
    std::unique_ptr<qvtest::SampleProcess> m_process;
    DWORD m_dwExitCode = 0;
};

// Rule: however a multiple-document frame with child frames open ends, no
// window of another process has its control ids changed. Without the
// children going first, each of these rows changes some of the
// bystander's ids in far fewer rounds than it runs.
TEST(MdiTeardown, FramesEndedWithChildrenOpenLeaveOtherProcessesAlone)
{
    qvtest::Watchdog watchdog(50000);
    const struct {
        const char* label;
        End end;
    } rows[] = {
        {"DestroyWindow on the main frame", End::kDestroyWindow},
        {"closed by the user", End::kClosed},
        {"its object deleted while its window lives", End::kObjectDeleted},
    };
    constexpr int kRounds = 20;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        Bystander bystander;
        ASSERT_TRUE(bystander.Ready()) << "id_watch.exe did not start";
        // Frames live a while side by side, with two to four children each,
        // as in a host with several windows: the blocks the system frees
        // as each ends then lie among others still in use.
        std::vector<CMDIFrameWnd*> open;
        for (int i = 0; i < kRounds; ++i) {
            if (CMDIFrameWnd* pFrame = FrameWithChildren(2 + i % 3))
                open.push_back(pFrame);
            if (open.size() > 2) {
                EndFrame(open.front(), row.end);
                open.erase(open.begin());
            }
        }
        for (CMDIFrameWnd* pFrame : open)
            EndFrame(pFrame, row.end);
        const std::string transcript = bystander.Result();
        ASSERT_EQ(0u, bystander.ExitCode()) << transcript;
        long nDialogs = 0, nChanged = -1;
        ASSERT_EQ(2, std::sscanf(transcript.c_str(), "dialogs %ld changed %ld", &nDialogs, &nChanged)) << transcript;
        EXPECT_GT(nDialogs, 1) << "the bystander made no dialog while the frames ended";
        EXPECT_EQ(0, nChanged) << transcript;
    }
}

}  // namespace
