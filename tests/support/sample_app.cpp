#include "tests/support/sample_app.h"

#include <cctype>
#include <cstdio>

#include "res/qvversion.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/modal_watch.h"

namespace fs = std::filesystem;

namespace qvtest {

FileStamp StampOf(const fs::path& path)
{
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(path.string().c_str(), GetFileExInfoStandard, &data)) {
        stamp.nSize = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        stamp.nLastWrite = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                           data.ftLastWriteTime.dwLowDateTime;
    }
    return stamp;
}

void WaitForFileChange(const fs::path& path, const FileStamp& before)
{
    while (StampOf(path) == before)
        Sleep(20);
}

fs::path ProgramFolder()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

namespace {

struct WindowSearch {
    DWORD dwProcessId;
    const char* pszClass;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam)
{
    auto* s = reinterpret_cast<WindowSearch*>(lParam);
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    if (pid == s->dwProcessId && ClassName(hWnd) == s->pszClass && IsWindowVisible(hWnd))
        s->found.push_back(hWnd);
    return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOf(DWORD dwProcessId, const char* pszClass)
{
    WindowSearch search = {dwProcessId, pszClass, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string Quoted(const fs::path& path)
{
    return "\"" + path.string() + "\"";
}

void AnswerFileDialog(HWND hDlg, const std::string& path)
{
    RunWhenShown(hDlg, [hDlg, path] {
        // The file name's field: the combo box of the dialogs of today, or
        // the edit control of the older ones.
        for (int nID : {0x047C, 0x0480})
            if (GetDlgItem(hDlg, nID) != nullptr)
                SetDlgItemTextA(hDlg, nID, path.c_str());
        PressButton(hDlg, IDOK);
    });
}

SampleProcess::SampleProcess(const char* pszProgram, const std::string& arguments, HANDLE hOutput)
{
    std::string cmdLine = "\"" + (ProgramFolder() / pszProgram).string() + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    if (hOutput != nullptr) {
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = hOutput;
    }
    PROCESS_INFORMATION pi = {};
    if (CreateProcessA(nullptr, &cmdLine[0], nullptr, nullptr, hOutput != nullptr, 0, nullptr, nullptr, &si, &pi)) {
        m_process.reset(pi.hProcess);
        m_thread.reset(pi.hThread);
        m_dwId = pi.dwProcessId;
    }
}

SampleProcess::~SampleProcess()
{
    if (m_process && WaitForSingleObject(m_process.get(), 0) == WAIT_TIMEOUT)
        TerminateProcess(m_process.get(), 99);
}

HWND SampleProcess::WaitForWindow(const char* pszClass) const
{
    for (;;) {
        std::vector<HWND> found = WindowsOf(m_dwId, pszClass);
        if (!found.empty())
            return found.front();
        if (WaitForSingleObject(m_process.get(), 50) != WAIT_TIMEOUT)
            return nullptr;  // it ended first
    }
}

DWORD SampleProcess::WaitForExit() const
{
    WaitForSingleObject(m_process.get(), INFINITE);
    DWORD dwCode = 0;
    GetExitCodeProcess(m_process.get(), &dwCode);
    return dwCode;
}

DWORD SampleProcess::Close(HWND hWnd) const
{
    PostMessageA(hWnd, WM_CLOSE, 0, 0);
    return WaitForExit();
}

ProgramRun RunToEnd(const char* pszProgram, const std::string& arguments)
{
    ProgramRun run;
    // Its standard output: a pipe whose writing end it inherits.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    qv::UniqueKernelObject hRead;
    qv::UniqueKernelObject hWrite;
    if (!CreatePipe(hRead.put(), hWrite.put(), &sa, 0))
        return run;
    SetHandleInformation(hRead.get(), HANDLE_FLAG_INHERIT, 0);
    SampleProcess process(pszProgram, arguments, hWrite.get());
    run.bStarted = process.Started();
    if (!run.bStarted)
        return run;
    hWrite.reset();  // the pipe ends once the program has gone
    char chunk[512];
    DWORD cb = 0;
    while (ReadFile(hRead.get(), chunk, sizeof chunk, &cb, nullptr) && cb > 0)
        for (DWORD i = 0; i < cb; ++i)
            if (chunk[i] != '\r')
                run.output += chunk[i];
    run.dwExitCode = process.WaitForExit();
    return run;
}

void ExpectRefusesOlderLibrary(const char* pszProgram, const char* pszCaption)
{
    qvtest::Watchdog watchdog(30000);
    SampleProcess later(pszProgram, "");
    ASSERT_TRUE(later.Started());
    HWND hBox = later.WaitForWindow("#32770");
    ASSERT_NE(nullptr, hBox) << "no message came";
    char required[16];
    std::snprintf(required, sizeof required, "%d.%02d", QV_VERSION_YEAR, QV_VERSION_BUILD + 1);
    EXPECT_EQ(Filled(kLibraryTooOldFormat, required), MessageBoxText(hBox));
    EXPECT_EQ(pszCaption, WindowText(hBox));
    EXPECT_TRUE(WindowsOf(later.Id(), kMainWindowClass).empty()) << "a main window was made before the message";
    PressButton(hBox, IDOK);
    EXPECT_EQ(nullptr, later.WaitForMainWindow()) << "a main window was made";
    EXPECT_NE(0u, later.WaitForExit());
}

void SampleAppTest::SetUp()
{
    char name[64];
    std::snprintf(name, sizeof name, "Quorvane Tests\\%s %lu", m_pszName, GetCurrentProcessId());
    m_key = name;
    std::string folder = std::string("qv ") + m_pszName + " " + std::to_string(GetCurrentProcessId());
    for (char& c : folder)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    m_folder = fs::temp_directory_path() / folder;
    fs::create_directories(m_folder);
}

void SampleAppTest::TearDown()
{
    Stop();
    RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + m_key).c_str());
    std::error_code ec;
    fs::remove_all(m_folder, ec);
}

std::string SampleAppTest::KeyOption() const
{
    return "--key \"" + m_key + "\"";
}

void SampleAppTest::Start()
{
    ASSERT_TRUE(StartWith(KeyOption()));
    ASSERT_NE(nullptr, m_app.m_pMainWnd);
}

bool SampleAppTest::StartWith(const std::string& cmdLine)
{
    m_cmdLine = cmdLine;
    m_app.m_lpCmdLine = m_cmdLine.c_str();
    m_app.m_nCmdShow = SW_SHOW;
    m_bRunning = m_app.InitInstance() != FALSE;
    return m_bRunning;
}

void SampleAppTest::Stop()
{
    if (!m_bRunning)
        return;
    m_bRunning = false;
    if (m_app.m_pMainWnd != nullptr) {
        BoxRecorder no(IDNO);
        m_app.m_pMainWnd->SendMessage(WM_CLOSE);
    }
    EXPECT_EQ(nullptr, m_app.m_pMainWnd) << "the main window stayed";
    m_app.ExitInstance();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

FileCommandShown SampleAppTest::FileCommand(UINT nID, const fs::path& path)
{
    FileCommandShown shown;
    ModalWatch watch(
        [&](HWND hDlg) {
            if (WindowText(hDlg) == m_pszName) {
                shown.boxes.push_back(BoxShown(hDlg));
                PressButton(hDlg, IDOK);
            } else if (GetDlgItem(hDlg, IDYES) != nullptr) {
                PressButton(hDlg, IDYES);
            } else {
                ++shown.nFileDialogs;
                AnswerFileDialog(hDlg, path.string());
            }
        },
        kFileDialogWait);
    Command(nID);
    return shown;
}

HMENU SampleAppTest::OpenPopup(int nIndex)
{
    HMENU hPopup = GetSubMenu(GetMenu(m_app.m_pMainWnd->m_hWnd), nIndex);
    m_app.m_pMainWnd->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(nIndex, FALSE));
    return hPopup;
}

bool SampleAppTest::MenuItemEnabled(int nPopup, UINT nID)
{
    return (GetMenuState(OpenPopup(nPopup), nID, MF_BYCOMMAND) & (MF_DISABLED | MF_GRAYED)) == 0;
}

std::string SampleAppTest::ProfileValue(const char* pszSection, const char* pszEntry) const
{
    // The framework keeps a registry key's profile under the application's
    // name, the sample's.
    const std::string key = "Software\\" + m_key + "\\" + m_pszName + "\\" + pszSection;
    qv::UniqueRegKey hKey;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, hKey.put()) != ERROR_SUCCESS)
        return "(none)";
    char value[MAX_PATH] = "";
    DWORD cb = sizeof value - 1;
    DWORD dwType = 0;
    if (RegQueryValueExA(hKey.get(), pszEntry, nullptr, &dwType, reinterpret_cast<BYTE*>(value), &cb) !=
        ERROR_SUCCESS)
        return "(none)";
    return value;
}

void ExpectDemoRefusesAMissingValue(const char* pszDemo, const char* pszSample)
{
    Watchdog watchdog(30000);
    const std::string key = std::string("--key \"Quorvane Tests\\") + pszSample + " demo\" --auto";
    const struct {
        const char* label;
        std::string arguments;
    } cases[] = {
        {"--auto without its folder", key},
        {"--key without its value", "--auto folder --key"},
    };
    for (const auto& c : cases) {
        const ProgramRun demo = RunToEnd(pszDemo, c.arguments);
        ASSERT_TRUE(demo.bStarted) << c.label;
        EXPECT_EQ(2u, demo.dwExitCode) << c.label;
    }
}

}  // namespace qvtest
