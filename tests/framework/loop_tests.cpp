// The thread's message loop: what it offers a message to before the
// message is dispatched (CWinThread::PreTranslateMessage).
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/framework_ids.h"

namespace {

std::vector<std::string> g_taken;  // who carried out a command, in order

// A frame that records the command of its accelerators (Ctrl+P).
class LoopFrame : public CFrameWnd {
public:
    explicit LoopFrame(const char* pszName) : m_pszName(pszName) { m_bAutoDelete = FALSE; }  // on the stack

protected:
    void OnProbe() { g_taken.emplace_back(m_pszName); }
    DECLARE_MESSAGE_MAP()

private:
    const char* m_pszName;
};

BEGIN_MESSAGE_MAP(LoopFrame, CFrameWnd)
    ON_COMMAND(ID_PROBE_MAIN, OnProbe)
END_MESSAGE_MAP()

// A modeless dialog as a host writes one: OK and Cancel destroy it.
class LoopDialog : public CDialog {
protected:
    void OnOK() override
    {
        g_taken.emplace_back("OK");
        DestroyWindow();
    }
    void OnCancel() override
    {
        g_taken.emplace_back("Cancel");
        DestroyWindow();
    }
};

// Runs the queue as the application's loop does: each message offered
// to the thread first, dispatched when nobody took it.
void RunQueue()
{
    for (int nRound = 0; nRound < 20; ++nRound) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!AfxGetThread()->PreTranslateMessage(&msg)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
        }
        Sleep(5);
    }
}

// Makes the test's main window and gives the previous one back.
class MainWindow {
public:
    MainWindow() : m_frame("main"), m_pSaved(AfxGetApp()->m_pMainWnd)
    {
        m_bMade = m_frame.LoadFrame(IDR_PROBE_FRAME) != FALSE;
        AfxGetApp()->m_pMainWnd = &m_frame;
        m_frame.ShowWindow(SW_SHOW);
    }
    ~MainWindow()
    {
        AfxGetApp()->m_pMainWnd = m_pSaved;
        m_frame.DestroyWindow();
    }
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    bool Made() const { return m_bMade; }
    LoopFrame& Frame() { return m_frame; }

private:
    LoopFrame m_frame;
    CWnd* m_pSaved;
    bool m_bMade;
};

}  // namespace

// A modeless dialog beside the main frame gets its keyboard interface from
// the thread's loop: Tab moves the focus to its next control, Enter is
// its default button (OK), Esc its Cancel. Dispatched without that, the
// keys would only reach the edit, which ignores them.
TEST(MessageLoop, ModelessDialogBesideTheMainFrameHasItsKeys)
{
    const struct {
        const char* label;
        WPARAM vk;
        int nFocusAfter;    // the control focused afterwards; 0: the dialog is gone
        const char* taken;  // the dialog's handler that ran, or ""
    } cases[] = {
        {"Tab", VK_TAB, IDC_DDX_INT, ""},
        {"Enter", VK_RETURN, 0, "OK"},
        {"Esc", VK_ESCAPE, 0, "Cancel"},
    };
    MainWindow main;
    ASSERT_TRUE(main.Made());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        g_taken.clear();
        LoopDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_DDX_PROBE));
        ASSERT_NE(main.Frame().m_hWnd, dlg.m_hWnd);
        dlg.ShowWindow(SW_SHOW);
        HWND hEdit = GetDlgItem(dlg.m_hWnd, IDC_DDX_TEXT);
        SetFocus(hEdit);
        RunQueue();
        ASSERT_EQ(hEdit, GetFocus());
        PostMessageA(hEdit, WM_KEYDOWN, c.vk, 1);
        PostMessageA(hEdit, WM_KEYUP, c.vk, 0xC0000001);
        RunQueue();
        if (c.nFocusAfter != 0) {
            ASSERT_TRUE(IsWindow(dlg.m_hWnd));
            EXPECT_EQ(GetDlgItem(dlg.m_hWnd, c.nFocusAfter), GetFocus());
        } else {
            EXPECT_EQ(nullptr, dlg.m_hWnd) << "the dialog destroyed itself";
        }
        EXPECT_EQ(c.taken[0] == '\0' ? 0u : 1u, g_taken.size());
        if (!g_taken.empty()) {
            EXPECT_EQ(c.taken, g_taken.front());
        }
        dlg.DestroyWindow();
    }
}

// An accelerator goes to the top-level frame that holds the window the key
// is for: the main frame for its own child, a second frame for its child,
// each carrying out the command of its own map.
TEST(MessageLoop, AcceleratorsOfTheFrameThatHoldsTheWindow)
{
    MainWindow main;
    ASSERT_TRUE(main.Made());
    LoopFrame second("second");
    ASSERT_TRUE(second.LoadFrame(IDR_PROBE_FRAME));
    second.ShowWindow(SW_SHOW);
    const struct {
        const char* label;
        CFrameWnd* pFrame;
        const char* taken;
    } cases[] = {
        {"a child of the main frame", &main.Frame(), "main"},
        {"a child of a second frame", &second, "second"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CWnd child;
        ASSERT_TRUE(child.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, c.pFrame->m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100))));
        g_taken.clear();
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const BYTE saved = keys[VK_CONTROL];
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        PostMessageA(child.m_hWnd, WM_KEYDOWN, 'P', 1);
        RunQueue();
        keys[VK_CONTROL] = saved;
        SetKeyboardState(keys);
        ASSERT_EQ(1u, g_taken.size());
        EXPECT_EQ(c.taken, g_taken.front());
        child.DestroyWindow();
    }
    second.DestroyWindow();
}
