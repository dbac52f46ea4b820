#include "tests/support/sample_app.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "res/qvversion.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/modal_watch.h"

namespace fs = std::filesystem;

namespace qvtest {

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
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

std::string TranscriptOf(const char* pszProgram, const std::string& arguments, DWORD* pdwExitCode)
{
    *pdwExitCode = 0;
    // The standard output: a pipe whose writing end the program inherits.
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    qv::UniqueKernelObject hRead;
    qv::UniqueKernelObject hWrite;
    if (!CreatePipe(hRead.put(), hWrite.put(), &sa, 0)) {
        ADD_FAILURE() << "no pipe";
        return std::string();
    }
    SetHandleInformation(hRead.get(), HANDLE_FLAG_INHERIT, 0);
    SampleProcess process(pszProgram, arguments, hWrite.get());
    if (!process.Started()) {
        ADD_FAILURE() << pszProgram << " did not start";
        return std::string();
    }
    hWrite.reset();  // the pipe ends once the program has gone
    std::string transcript;
    char chunk[512];
    DWORD cb = 0;
    while (ReadFile(hRead.get(), chunk, sizeof chunk, &cb, nullptr) && cb > 0)
        for (DWORD i = 0; i < cb; ++i)
            if (chunk[i] != '\r')
                transcript += chunk[i];
    *pdwExitCode = process.WaitForExit();
    return transcript;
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
    EXPECT_TRUE(WindowsOf(later.Id(), "QvFrameworkWnd").empty()) << "a main window was made before the message";
    PressButton(hBox, IDOK);
    EXPECT_EQ(nullptr, later.WaitForWindow("QvFrameworkWnd")) << "a main window was made";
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

void SampleAppTest::Start()
{
    m_cmdLine = "--key \"" + m_key + "\"";
    m_app.m_lpCmdLine = m_cmdLine.c_str();
    m_app.m_nCmdShow = SW_SHOW;
    ASSERT_TRUE(m_app.InitInstance());
    ASSERT_NE(nullptr, m_app.m_pMainWnd);
    m_bRunning = true;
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

}  // namespace qvtest
