// The status bar, the edit view, the file dialogs, the profile writer, the
// recent-file list and the program's entry.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

RECT ChildRect(HWND hParent, HWND hChild)
{
    RECT rc;
    GetWindowRect(hChild, &rc);
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

}  // namespace

// The frame keeps its status bar along the bottom and its view above it,
// and each pane keeps its text.
TEST(StatusBar, PanesAndPlace)
{
    // The frame, its view and its bar are on the stack.
    CFrameWnd frame;
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create("status"));
    CView view;
    view.m_bAutoDelete = FALSE;
    ASSERT_TRUE(view.Create(&frame, nullptr));
    CStatusBar bar;  // a bar starts as its owner's
    ASSERT_TRUE(bar.Create(&frame));
    static const UINT kPanes[] = {ID_SEPARATOR, IDS_PROBE_INDICATOR, ID_SEPARATOR};
    ASSERT_TRUE(bar.SetIndicators(kPanes, 3));
    EXPECT_EQ(3, bar.GetCount());
    EXPECT_STREQ("INDICATOR", bar.GetPaneText(1)) << "an indicator shows its string";
    EXPECT_EQ(1, bar.CommandToIndex(IDS_PROBE_INDICATOR));
    EXPECT_TRUE(bar.SetPaneText(0, "C:\\ledger.txt"));
    EXPECT_TRUE(bar.SetPaneText(2, "97 KB"));
    EXPECT_FALSE(bar.SetPaneText(3, "no such pane"));
    EXPECT_STREQ("C:\\ledger.txt", bar.GetPaneText(0));
    EXPECT_STREQ("97 KB", bar.GetPaneText(2));

    SetWindowPos(frame.m_hWnd, nullptr, 0, 0, 500, 400, SWP_NOZORDER | SWP_NOMOVE);
    RECT client;
    GetClientRect(frame.m_hWnd, &client);
    const RECT rcBar = ChildRect(frame.m_hWnd, bar.m_hWnd);
    const RECT rcView = ChildRect(frame.m_hWnd, view.m_hWnd);
    EXPECT_EQ(client.bottom, rcBar.bottom);
    EXPECT_EQ(client.right, rcBar.right);
    EXPECT_EQ(bar.GetHeight(), rcBar.bottom - rcBar.top);
    EXPECT_EQ(rcBar.top, rcView.bottom) << "the view is not above the status bar";
    EXPECT_EQ(0, rcView.top);
}

// The edit view is an edit control: typing marks its document modified,
// setting its text does not; Go to line moves the caret.
TEST(EditView, TypingModifiesTheDocument)
{
    CDocument doc;
    CFrameWnd frame;  // the frame and the view are on the stack
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create("edit"));
    CEditView view;
    view.m_bAutoDelete = FALSE;
    ASSERT_TRUE(view.Create(&frame, &doc));
    EXPECT_EQ("Edit", qvtest::ClassName(view.m_hWnd));
    view.SetText("first\r\nsecond\r\nthird");
    EXPECT_FALSE(doc.IsModified()) << "setting the text marked the document";
    EXPECT_EQ(3, view.GetLineCount());

    const struct {
        const char* label;
        int nLine;
        bool bFound;
    } lines[] = {
        {"the first", 1, true}, {"the last", 3, true}, {"zero", 0, false}, {"past the end", 4, false},
    };
    for (const auto& l : lines) {
        EXPECT_EQ(l.bFound, view.GoToLine(l.nLine)) << l.label;
        if (l.bFound) {
            EXPECT_EQ(l.nLine, view.GetCurrentLine()) << l.label;
        }
    }

    view.SendMessage(WM_CHAR, 'x', 1);
    EXPECT_TRUE(doc.IsModified()) << "typing left the document unmodified";
    CString text;
    view.GetText(text);
    EXPECT_STREQ("first\r\nsecond\r\nxthird", text);
}

// The Open and Save As dialogs give the file chosen, or nothing when
// cancelled.
TEST(FileDialog, GivesTheChosenFile)
{
    char temp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "qv file dialog probe.txt";
    const struct {
        const char* label;
        BOOL bOpen;
        int nButton;
        INT_PTR nResult;
    } cases[] = {
        {"Open, OK", TRUE, IDOK, IDOK},
        {"Save As, OK", FALSE, IDOK, IDOK},
        {"Open, Cancel", TRUE, IDCANCEL, IDCANCEL},
    };
    if (FILE* f = std::fopen(path.c_str(), "w"))
        std::fclose(f);
    for (const auto& c : cases) {
        CFileDialog dlg(c.bOpen, "txt", nullptr, OFN_HIDEREADONLY, "Text files (*.txt)|*.txt|All files|*.*||");
        // The system's dialog may take long to open on a busy machine.
        qvtest::ModalWatch watch(
            [&](HWND hDlg) {
                qvtest::RunWhenShown(hDlg, [&, hDlg] {
                    for (int nID : {0x047C, 0x0480})
                        if (GetDlgItem(hDlg, nID) != nullptr)
                            SetDlgItemTextA(hDlg, nID, path.c_str());
                    qvtest::PressButton(hDlg, c.nButton);
                });
            },
            30000);
        EXPECT_EQ(c.nResult, dlg.DoModal()) << c.label;
        EXPECT_EQ(1, watch.Count()) << c.label;
        if (c.nResult == IDOK) {
            EXPECT_EQ(0, lstrcmpiA(path.c_str(), dlg.GetPathName())) << c.label << ": " << dlg.GetPathName();
            EXPECT_STREQ("qv file dialog probe.txt", dlg.GetFileName()) << c.label;
        }
    }
    DeleteFileA(path.c_str());
}

namespace {

// The application's profile in a place of the test's own, the host's
// settings put back afterwards.
class ProfilePlace {
public:
    explicit ProfilePlace(bool bRegistry) : m_app(*AfxGetApp())
    {
        m_pszKey = m_app.m_pszRegistryKey;
        m_pszProfile = m_app.m_pszProfileName;
        char name[64];
        std::snprintf(name, sizeof name, "Quorvane Tests\\Framework %lu", GetCurrentProcessId());
        m_key = name;
        if (bRegistry) {
            m_app.SetRegistryKey(name);
        } else {
            char temp[MAX_PATH] = "";
            GetTempPathA(MAX_PATH, temp);
            std::snprintf(name, sizeof name, "qv profile %lu.ini", GetCurrentProcessId());
            m_file = std::string(temp) + name;
            m_app.m_pszRegistryKey = nullptr;
            m_app.SetProfileName(m_file.c_str());
        }
    }
    ~ProfilePlace()
    {
        m_app.m_pszRegistryKey = m_pszKey;
        m_app.m_pszProfileName = m_pszProfile;
        RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + m_key).c_str());
        if (!m_file.empty())
            DeleteFileA(m_file.c_str());
    }
    ProfilePlace(const ProfilePlace&) = delete;
    ProfilePlace& operator=(const ProfilePlace&) = delete;

private:
    CWinApp& m_app;
    const char* m_pszKey;
    const char* m_pszProfile;
    std::string m_key;
    std::string m_file;
};

}  // namespace

// What the writer stores the reader finds, in the registry key and in a
// profile file: strings, integers, and an entry removed.
TEST(Profile, WriterAndReaderMeet)
{
    for (bool bRegistry : {true, false}) {
        const char* place = bRegistry ? "registry" : "profile file";
        ProfilePlace profile(bRegistry);
        CWinApp* pApp = AfxGetApp();
        EXPECT_TRUE(pApp->WriteProfileString("Ledger", "Greeting", "Hello, ledger")) << place;
        EXPECT_STREQ("Hello, ledger", pApp->GetProfileString("Ledger", "Greeting")) << place;
        EXPECT_TRUE(pApp->WriteProfileInt("Ledger", "Count", -42)) << place;
        EXPECT_EQ(static_cast<UINT>(-42), pApp->GetProfileInt("Ledger", "Count", 7)) << place;
        EXPECT_EQ(7u, pApp->GetProfileInt("Ledger", "Missing", 7)) << place;
        EXPECT_TRUE(pApp->WriteProfileString("Ledger", "Greeting", nullptr)) << place;
        EXPECT_STREQ("gone", pApp->GetProfileString("Ledger", "Greeting", "gone")) << place;
        EXPECT_TRUE(pApp->WriteProfileString("Ledger", "Never", nullptr)) << place << ": removing nothing";
    }
}

// The recent-file list: the newest first, a path met again moves up, the
// list is kept in the profile and shown in the menu.
TEST(RecentFiles, OrderProfileAndMenu)
{
    ProfilePlace profile(true);
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 3);
    for (const char* path : {"C:\\a.txt", "C:\\b.txt", "C:\\c.txt", "c:\\A.TXT", "C:\\d.txt"})
        list.Add(path);
    EXPECT_STREQ("C:\\d.txt", list[0]);
    EXPECT_STREQ("c:\\A.TXT", list[1]);
    EXPECT_STREQ("C:\\c.txt", list[2]);
    list.Remove(1);
    EXPECT_STREQ("C:\\c.txt", list[1]);
    EXPECT_TRUE(list[2].IsEmpty());
    list.WriteList();
    EXPECT_STREQ("C:\\d.txt", AfxGetApp()->GetProfileString("Recent File List", "File1"));
    EXPECT_STREQ("C:\\c.txt", AfxGetApp()->GetProfileString("Recent File List", "File2"));
    EXPECT_STREQ("none", AfxGetApp()->GetProfileString("Recent File List", "File3", "none"));

    CRecentFileList again(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 3);
    again.ReadList();
    EXPECT_STREQ("C:\\d.txt", again[0]);
    EXPECT_STREQ("C:\\c.txt", again[1]);

    // The menu: the placeholder becomes one item per entry, and comes back,
    // disabled, for an empty list.
    HMENU hMenu = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING, ID_FILE_NEW, "New");
    AppendMenuA(hMenu, MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    AppendMenuA(hMenu, MF_STRING, ID_APP_EXIT, "Exit");
    CCmdUI state;
    state.m_hMenu = hMenu;
    state.m_nIndex = 1;
    state.m_nID = ID_FILE_MRU_FILE1;
    state.m_nIndexMax = 3;
    again.UpdateMenu(&state);
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        char text[64] = "";
        GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.push_back(text);
    }
    EXPECT_EQ((std::vector<std::string>{"New", "&1 C:\\d.txt", "&2 C:\\c.txt", "Exit"}), items);
    EXPECT_EQ(2u, state.m_nIndex) << "the update loop goes on after the last entry";
    EXPECT_EQ(4u, state.m_nIndexMax);

    again.Remove(0);
    again.Remove(0);
    state.m_nIndex = 1;
    again.UpdateMenu(&state);
    EXPECT_EQ(3, GetMenuItemCount(hMenu));
    char text[64] = "";
    GetMenuStringA(hMenu, 1, text, sizeof text, MF_BYPOSITION);
    EXPECT_STREQ("Recent File", text);
    EXPECT_NE(0u, GetMenuState(hMenu, 1, MF_BYPOSITION) & MF_GRAYED);
    DestroyMenu(hMenu);
}

namespace {

// An application whose three steps are told by the test, each recorded.
class ScriptedApp : public CWinApp {
public:
    enum class Init { kTrue, kFalse, kThrows };
    ScriptedApp(Init init, std::vector<std::string>& steps) : CWinApp("Scripted"), m_init(init), m_steps(steps) {}

    BOOL InitInstance() override
    {
        m_steps.push_back("InitInstance " + std::string(m_lpCmdLine));
        if (m_init == Init::kThrows)
            AfxThrowResourceException();
        return m_init == Init::kTrue;
    }
    int Run() override
    {
        m_steps.push_back("Run");
        PostQuitMessage(0);
        return CWinApp::Run();  // the loop ends with ExitInstance
    }
    int ExitInstance() override
    {
        m_steps.push_back("ExitInstance");
        return 17;
    }

private:
    Init m_init;
    std::vector<std::string>& m_steps;
};

}  // namespace

// The framework's entry runs InitInstance, then Run when it succeeded, or
// else ExitInstance; ExitInstance's result is the exit code.
TEST(ProgramEntry, RunsTheApplicationObject)
{
    const struct {
        const char* label;
        ScriptedApp::Init init;
        std::vector<std::string> steps;
        int nExitCode;
    } cases[] = {
        {"InitInstance true", ScriptedApp::Init::kTrue, {"InitInstance file.txt", "Run", "ExitInstance"}, 17},
        {"InitInstance false", ScriptedApp::Init::kFalse, {"InitInstance file.txt", "ExitInstance"}, 17},
        {"InitInstance throws", ScriptedApp::Init::kThrows, {"InitInstance file.txt"}, -1},
    };
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWinApp* pHost = pState->m_pCurrentWinApp;
    for (const auto& c : cases) {
        std::vector<std::string> steps;
        int nExitCode = 0;
        {
            ScriptedApp app(c.init, steps);  // the process's application meanwhile
            char cmdLine[] = "file.txt";
            nExitCode = AfxWinMain(GetModuleHandleA(nullptr), nullptr, cmdLine, SW_SHOW);
        }
        pState->m_pCurrentWinApp = pHost;
        EXPECT_EQ(c.steps, steps) << c.label;
        EXPECT_EQ(c.nExitCode, nExitCode) << c.label;
    }
}
