// The standard ids of afxres.h, and a host's program written as the
// familiar wizard writes one (tests/framework/familiar/): its script,
// compiled by windres as it is, holds what it says under the framework's
// ids; through the resource chain it names the application and fills the
// status bar; run, the program makes its window and ends.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/framework/familiar/resource.h"
#include "tests/framework/familiar_chain.h"
#include "tests/support/modal_watch.h"
#include "tests/support/sample_app.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

std::string ModuleString(HMODULE hModule, UINT nID)
{
    char text[256] = {};
    const int n = LoadStringA(hModule, nID, text, sizeof text);
    return std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
}

template <typename F>
F Export(HMODULE hModule, const char* pszName)
{
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(hModule, pszName)));
}

void CollectMenuIds(HMENU hMenu, std::vector<UINT>& rIds)
{
    for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        if (HMENU hSub = GetSubMenu(hMenu, i))
            CollectMenuIds(hSub, rIds);
        else if (const UINT nID = GetMenuItemID(hMenu, i); nID != 0)
            rIds.push_back(nID);
    }
}

}  // namespace

// Every standard id is the framework's: in its block (0xE000-0xEFFF), each
// number once; the View commands are their bars' window ids.
TEST(FamiliarResource, TheStandardIdsAreDistinctInTheFrameworksBlock)
{
    struct Id {
        const char* name;
        UINT nID;
    };
#define QV_ID(name) Id{#name, name}
    const Id ids[] = {
        QV_ID(AFX_IDS_APP_TITLE), QV_ID(AFX_IDS_IDLEMESSAGE), QV_ID(AFX_IDS_HELPMODEMESSAGE),
        QV_ID(AFX_IDS_PREVIEW_CLOSE), QV_ID(ID_FILE_NEW), QV_ID(ID_FILE_OPEN), QV_ID(ID_FILE_CLOSE),
        QV_ID(ID_FILE_SAVE), QV_ID(ID_FILE_SAVE_AS), QV_ID(ID_FILE_PRINT), QV_ID(ID_FILE_PRINT_DIRECT),
        QV_ID(ID_FILE_PRINT_PREVIEW), QV_ID(ID_FILE_PRINT_SETUP), QV_ID(ID_FILE_PAGE_SETUP),
        QV_ID(ID_FILE_MRU_FILE1), QV_ID(ID_FILE_MRU_FILE2), QV_ID(ID_FILE_MRU_FILE3), QV_ID(ID_FILE_MRU_FILE4),
        QV_ID(ID_FILE_MRU_FILE5), QV_ID(ID_FILE_MRU_FILE6), QV_ID(ID_FILE_MRU_FILE7), QV_ID(ID_FILE_MRU_FILE8),
        QV_ID(ID_FILE_MRU_FILE9), QV_ID(ID_FILE_MRU_FILE10), QV_ID(ID_FILE_MRU_FILE11), QV_ID(ID_FILE_MRU_FILE12),
        QV_ID(ID_FILE_MRU_FILE13), QV_ID(ID_FILE_MRU_FILE14), QV_ID(ID_FILE_MRU_FILE15), QV_ID(ID_FILE_MRU_FILE16),
        QV_ID(ID_EDIT_UNDO), QV_ID(ID_EDIT_REDO), QV_ID(ID_EDIT_CUT), QV_ID(ID_EDIT_COPY), QV_ID(ID_EDIT_PASTE),
        QV_ID(ID_EDIT_PASTE_SPECIAL), QV_ID(ID_EDIT_PASTE_LINK), QV_ID(ID_EDIT_CLEAR), QV_ID(ID_EDIT_CLEAR_ALL),
        QV_ID(ID_EDIT_SELECT_ALL), QV_ID(ID_EDIT_FIND), QV_ID(ID_EDIT_REPLACE), QV_ID(ID_EDIT_REPEAT),
        QV_ID(ID_WINDOW_NEW), QV_ID(ID_WINDOW_ARRANGE), QV_ID(ID_WINDOW_CASCADE), QV_ID(ID_WINDOW_TILE_HORZ),
        QV_ID(ID_WINDOW_TILE_VERT), QV_ID(ID_WINDOW_SPLIT), QV_ID(ID_APP_ABOUT), QV_ID(ID_APP_EXIT),
        QV_ID(ID_HELP_INDEX), QV_ID(ID_HELP_FINDER), QV_ID(ID_HELP_USING), QV_ID(ID_CONTEXT_HELP), QV_ID(ID_HELP),
        QV_ID(ID_DEFAULT_HELP), QV_ID(ID_NEXT_PANE), QV_ID(ID_PREV_PANE), QV_ID(ID_INDICATOR_CAPS),
        QV_ID(ID_INDICATOR_NUM), QV_ID(ID_INDICATOR_SCRL), QV_ID(ID_INDICATOR_OVR), QV_ID(ID_INDICATOR_REC),
        QV_ID(ID_INDICATOR_EXT), QV_ID(ID_INDICATOR_KANA), QV_ID(AFX_IDW_TOOLBAR), QV_ID(AFX_IDW_STATUS_BAR),
        QV_ID(AFX_IDW_DOCKBAR_TOP), QV_ID(AFX_IDW_DOCKBAR_BOTTOM), QV_ID(AFX_IDW_DOCKBAR_LEFT),
        QV_ID(AFX_IDW_DOCKBAR_RIGHT), QV_ID(AFX_IDW_DOCKBAR_FLOAT),
        QV_ID(AFX_IDW_PANE_FIRST), QV_ID(AFX_IDW_MDICLIENT), QV_ID(AFX_IDS_SCSIZE), QV_ID(AFX_IDS_SCMOVE),
        QV_ID(AFX_IDS_SCMINIMIZE), QV_ID(AFX_IDS_SCMAXIMIZE), QV_ID(AFX_IDS_SCNEXTWINDOW),
        QV_ID(AFX_IDS_SCPREVWINDOW), QV_ID(AFX_IDS_SCCLOSE), QV_ID(AFX_IDS_SCRESTORE), QV_ID(AFX_IDS_SCTASKLIST),
    };
#undef QV_ID
    for (const Id& id : ids) {
        SCOPED_TRACE(id.name);
        EXPECT_GE(id.nID, 0xE000u);
        EXPECT_LE(id.nID, 0xEFFFu);
        for (const Id& other : ids)
            if (&other != &id && other.nID == id.nID)
                ADD_FAILURE() << "the same number as " << other.name;
    }
    EXPECT_EQ(static_cast<UINT>(AFX_IDW_TOOLBAR), static_cast<UINT>(ID_VIEW_TOOLBAR));
    EXPECT_EQ(static_cast<UINT>(AFX_IDW_STATUS_BAR), static_cast<UINT>(ID_VIEW_STATUS_BAR));
    EXPECT_EQ(0u, static_cast<UINT>(ID_SEPARATOR));
    EXPECT_EQ(-1, IDC_STATIC);
    EXPECT_EQ(0xFF00u, static_cast<UINT>(AFX_IDM_FIRST_MDICHILD));
}

// A system command's prompt is found from the command itself by the rule
// afxres.h gives: AFX_IDS_SCFIRST + ((SC_x - SC_SIZE) >> 4).
TEST(FamiliarResource, ASystemCommandsPromptFollowsFromItsNumber)
{
    const struct {
        const char* label;
        UINT nCommand;
        UINT nPrompt;
    } cases[] = {
        {"SC_SIZE", SC_SIZE, AFX_IDS_SCSIZE},
        {"SC_MOVE", SC_MOVE, AFX_IDS_SCMOVE},
        {"SC_MINIMIZE", SC_MINIMIZE, AFX_IDS_SCMINIMIZE},
        {"SC_MAXIMIZE", SC_MAXIMIZE, AFX_IDS_SCMAXIMIZE},
        {"SC_NEXTWINDOW", SC_NEXTWINDOW, AFX_IDS_SCNEXTWINDOW},
        {"SC_PREVWINDOW", SC_PREVWINDOW, AFX_IDS_SCPREVWINDOW},
        {"SC_CLOSE", SC_CLOSE, AFX_IDS_SCCLOSE},
        {"SC_RESTORE", SC_RESTORE, AFX_IDS_SCRESTORE},
        {"SC_TASKLIST", SC_TASKLIST, AFX_IDS_SCTASKLIST},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.nPrompt, AFX_IDS_SCFIRST + ((c.nCommand - SC_SIZE) >> 4));
    }
}

// The familiar script's strings are stored under the standard ids.
TEST(FamiliarResource, TheScriptsStringsAreUnderTheStandardIds)
{
    FamiliarInChain familiar;
    ASSERT_NE(nullptr, familiar.Module());
    const struct {
        const char* label;
        UINT nID;
        const char* text;
    } cases[] = {
        {"the application's title", AFX_IDS_APP_TITLE, "Familiar Notes"},
        {"the idle message", AFX_IDS_IDLEMESSAGE, "Ready"},
        {"Caps Lock", ID_INDICATOR_CAPS, "CAP"},
        {"Num Lock", ID_INDICATOR_NUM, "NUM"},
        {"Scroll Lock", ID_INDICATOR_SCRL, "SCRL"},
        {"overtype", ID_INDICATOR_OVR, "OVR"},
        {"recording", ID_INDICATOR_REC, "REC"},
        {"extended selection", ID_INDICATOR_EXT, "EXT"},
        {"Copy's prompt", ID_EDIT_COPY, "Copy the selection to the Clipboard\nCopy"},
        {"Redo's prompt", ID_EDIT_REDO, "Do again what was taken back\nRedo"},
        {"the status bar's command", ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle Status Bar"},
        {"Print Preview", ID_FILE_PRINT_PREVIEW, "Show the pages as they will print\nPrint Preview"},
        {"Page Setup", ID_FILE_PAGE_SETUP, "Change the printing options\nPage Setup"},
        {"the next pane", ID_NEXT_PANE, "Go to the next pane of the window\nNext Pane"},
        {"the last recent file", ID_FILE_MRU_FILE16, "Open this document"},
        {"the system menu's Close", AFX_IDS_SCCLOSE, "Close the window, asking to save the documents"},
        {"the system menu's task list", AFX_IDS_SCTASKLIST, "Show the list of tasks"},
        {"print preview's Close", AFX_IDS_PREVIEW_CLOSE, "Leave the print preview\nClose Preview"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.text, ModuleString(familiar.Module(), c.nID));
        CString text;
        EXPECT_TRUE(AfxLoadString(c.nID, text)) << "not found through the chain";
        EXPECT_STREQ(c.text, text);
    }
}

// Its menu and accelerators carry the standard commands.
TEST(FamiliarResource, TheMenuAndAcceleratorsCarryTheStandardCommands)
{
    FamiliarInChain familiar;
    ASSERT_NE(nullptr, familiar.Module());
    HMENU hMenu = LoadMenuA(familiar.Module(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hMenu);
    std::vector<UINT> ids;
    CollectMenuIds(hMenu, ids);
    DestroyMenu(hMenu);
    const std::vector<UINT> expected = {
        ID_FILE_NEW,  ID_FILE_OPEN,       ID_FILE_SAVE,  ID_FILE_SAVE_AS,    ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
        ID_FILE_PRINT_SETUP, ID_FILE_MRU_FILE1, ID_APP_EXIT, ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY,
        ID_EDIT_PASTE, ID_EDIT_SELECT_ALL, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_APP_ABOUT,
    };
    EXPECT_EQ(expected, ids);

    HACCEL hAccel = LoadAcceleratorsA(familiar.Module(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hAccel);
    std::vector<ACCEL> table(static_cast<size_t>(CopyAcceleratorTableA(hAccel, nullptr, 0)));
    CopyAcceleratorTableA(hAccel, table.data(), static_cast<int>(table.size()));
    DestroyAcceleratorTable(hAccel);
    const struct {
        BYTE fVirt;
        WORD key;
        WORD cmd;
    } keys[] = {
        {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},     {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
        {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},    {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
        {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
        {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY}, {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {FVIRTKEY, VK_F6, ID_NEXT_PANE},             {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
    };
    ASSERT_EQ(std::size(keys), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keys[i].fVirt, table[i].fVirt);
        EXPECT_EQ(keys[i].key, table[i].key);
        EXPECT_EQ(keys[i].cmd, table[i].cmd);
    }
}

// Its About box opens through the framework from the template the script
// made: a modal frame with a caption and a system menu, its texts and OK.
TEST(FamiliarResource, TheAboutBoxOpensFromItsTemplate)
{
    FamiliarInChain familiar;
    ASSERT_NE(nullptr, familiar.Module());
    LONG lStyle = 0;
    LONG lExStyle = 0;
    std::string caption;
    std::vector<std::string> texts;
    bool bIcon = false;
    qvtest::ModalWatch watch([&](HWND hDlg) {
        lStyle = GetWindowLongA(hDlg, GWL_STYLE);
        lExStyle = GetWindowLongA(hDlg, GWL_EXSTYLE);
        caption = qvtest::WindowText(hDlg);
        for (HWND h = GetWindow(hDlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
            // The icon's control is named by the icon's id, not a text.
            if ((GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                bIcon = SendMessageA(h, STM_GETICON, 0, 0) != 0;
            else
                texts.push_back(qvtest::WindowText(h));
        }
        qvtest::PressButton(hDlg, IDOK);
    });
    CDialog about(IDD_ABOUTBOX);
    EXPECT_EQ(IDOK, about.DoModal());
    ASSERT_EQ(1, watch.Count());
    EXPECT_EQ("About Familiar", caption);
    EXPECT_EQ(static_cast<LONG>(WS_POPUP | WS_CAPTION | WS_SYSMENU), lStyle & (WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_NE(0, lExStyle & WS_EX_DLGMODALFRAME) << "DS_MODALFRAME";
    EXPECT_TRUE(bIcon) << "the icon IDR_MAINFRAME is not shown";
    EXPECT_EQ((std::vector<std::string>{"Familiar, Version 1.0", "Copyright (C) 2027", "OK"}), texts);
}

// Its version block is the script's, flagged as a debug build's, as the
// script says when _DEBUG is defined.
TEST(FamiliarResource, TheVersionBlockIsTheScripts)
{
    const std::string path = (qvtest::ProgramFolder() / "familiar_app.exe").string();
    qv::UniqueModule version(LoadLibraryA("version.dll"));
    ASSERT_TRUE(version);
    using SizeFn = DWORD(WINAPI*)(LPCSTR, LPDWORD);
    using InfoFn = BOOL(WINAPI*)(LPCSTR, DWORD, DWORD, LPVOID);
    using QueryFn = BOOL(WINAPI*)(LPCVOID, LPCSTR, LPVOID*, PUINT);
    auto pfnSize = Export<SizeFn>(version.get(), "GetFileVersionInfoSizeA");
    auto pfnInfo = Export<InfoFn>(version.get(), "GetFileVersionInfoA");
    auto pfnQuery = Export<QueryFn>(version.get(), "VerQueryValueA");
    ASSERT_TRUE(pfnSize != nullptr && pfnInfo != nullptr && pfnQuery != nullptr);
    DWORD dwHandle = 0;
    std::vector<char> block(pfnSize(path.c_str(), &dwHandle));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(pfnInfo(path.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
    VS_FIXEDFILEINFO* pFixed = nullptr;
    UINT cb = 0;
    ASSERT_TRUE(pfnQuery(block.data(), "\\", reinterpret_cast<LPVOID*>(&pFixed), &cb));
    EXPECT_EQ(MAKELONG(0, 1), static_cast<LONG>(pFixed->dwFileVersionMS));
    EXPECT_EQ(MAKELONG(1, 0), static_cast<LONG>(pFixed->dwFileVersionLS));
    EXPECT_EQ(static_cast<DWORD>(VS_FF_DEBUG), pFixed->dwFileFlags);
    EXPECT_EQ(static_cast<DWORD>(VOS__WINDOWS32), pFixed->dwFileOS);
    EXPECT_EQ(static_cast<DWORD>(VFT_APP), pFixed->dwFileType);
    char* pszProduct = nullptr;
    ASSERT_TRUE(pfnQuery(block.data(), "\\StringFileInfo\\040904e4\\ProductName", reinterpret_cast<LPVOID*>(&pszProduct),
                         &cb));
    EXPECT_STREQ("Familiar", pszProduct);
}

// An application made without a name takes the script's title; the test
// host's own application is put back afterwards.
TEST(FamiliarResource, AnUnnamedApplicationTakesTheTitle)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWinApp* pHostApp = pState->m_pCurrentWinApp;
    HINSTANCE hHostInstance = pState->m_hCurrentInstanceHandle;
    {
        FamiliarInChain familiar;
        ASSERT_NE(nullptr, familiar.Module());
        CWinApp app(nullptr);
        EXPECT_STREQ("Familiar Notes", app.m_pszAppName);
    }
    pState->m_pCurrentWinApp = pHostApp;
    pState->m_hCurrentInstanceHandle = hHostInstance;
}

// The status bar's first pane says the idle message and the indicators
// their strings, as the script gives them; with none, the pane is empty.
TEST(FamiliarResource, TheStatusBarSaysReadyAndItsIndicators)
{
    static const UINT kPanes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    CFrameWnd frame;
    frame.m_bAutoDelete = FALSE;
    ASSERT_TRUE(frame.Create("familiar status"));
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    ASSERT_TRUE(bar.SetIndicators(kPanes, 4));
    EXPECT_STREQ("", bar.GetPaneText(0)) << "the test host has no idle message";
    FamiliarInChain familiar;
    ASSERT_NE(nullptr, familiar.Module());
    ASSERT_TRUE(bar.SetIndicators(kPanes, 4));
    const char* const texts[] = {"Ready", "CAP", "NUM", "SCRL"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(texts[i], bar.GetPaneText(i));
    }
    frame.DestroyWindow();
}

// Run, the familiar program makes its frame, with the status bar and the
// edit view its code made, and ends with exit code 0 when it is closed.
TEST(FamiliarProgram, MakesItsWindowAndEnds)
{
    qvtest::Watchdog watchdog(30000);
    qvtest::SampleProcess program("familiar_app.exe", "");
    ASSERT_TRUE(program.Started());
    HWND hMain = program.WaitForWindow("QvFrameworkWnd");
    ASSERT_NE(nullptr, hMain) << "no window";
    EXPECT_EQ("Untitled - Familiar", qvtest::WindowText(hMain));
    EXPECT_NE(nullptr, GetDlgItem(hMain, AFX_IDW_STATUS_BAR)) << "no status bar";
    // The toolbar its script's TOOLBAR block gave: eight buttons and two
    // separators, docked along the top.
    HWND hToolBar = GetDlgItem(hMain, AFX_IDW_TOOLBAR);
    ASSERT_NE(nullptr, hToolBar) << "no toolbar";
    EXPECT_EQ(10, SendMessageA(hToolBar, TB_BUTTONCOUNT, 0, 0));
    EXPECT_EQ(2, SendMessageA(hToolBar, TB_COMMANDTOINDEX, ID_FILE_SAVE, 0));
    EXPECT_EQ(9, SendMessageA(hToolBar, TB_COMMANDTOINDEX, ID_APP_ABOUT, 0));
    RECT rcToolBar = {};
    GetWindowRect(hToolBar, &rcToolBar);
    MapWindowPoints(nullptr, hMain, reinterpret_cast<POINT*>(&rcToolBar), 2);
    EXPECT_EQ(0, rcToolBar.top) << "not along the top";
    HWND hView = GetDlgItem(hMain, AFX_IDW_PANE_FIRST);
    ASSERT_NE(nullptr, hView) << "no view";
    // The frame may show before its view has been given the document.
    // (GetWindowText reads another process's caption only: the edit's text
    // is asked for.)
    const std::string kText = "Document 1, 8 characters of title";
    auto viewText = [hView] {
        char text[128] = {};
        SendMessageA(hView, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    for (int i = 0; i < 100 && viewText() != kText; ++i)
        Sleep(50);
    EXPECT_EQ(kText, viewText());
    PostMessageA(hMain, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, program.WaitForExit());
    // The program kept its recent files under its company's key.
    RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\Quorvane Familiar");
}
