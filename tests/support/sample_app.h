// What the tests of the sample applications share: the sample's own
// application object run in the test program (with a profile key and a
// folder of the run's own, its File commands answered, its menus opened
// and its profile read), the sample as a process of its own (its main
// window found and closed, or run to its end with its standard output),
// the system's file dialog answered, and a file's stamp.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace qvtest {

// The file's size and last-write time, read without opening it (zero when
// there is no such file). A test that waits for another process to save a
// file watches this, never the bytes: a reader holding the file open at the
// moment the save puts its new file in place makes that replace fail (the
// reader shares no delete access), and the save with it.
struct FileStamp {
    ULONGLONG nSize = 0;
    ULONGLONG nLastWrite = 0;
    bool operator==(const FileStamp& other) const { return nSize == other.nSize && nLastWrite == other.nLastWrite; }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
FileStamp StampOf(const std::filesystem::path& path);
// Waits until the file's stamp is no longer `before`; the test's watchdog
// ends a wait that never ends.
void WaitForFileChange(const std::filesystem::path& path, const FileStamp& before);

// The folder of the test program, where the samples' programs are built.
std::filesystem::path ProgramFolder();

// The class of the framework's main windows.
constexpr char kMainWindowClass[] = "QvFrameworkWnd";

// The visible top-level windows of a process, of one class.
std::vector<HWND> WindowsOf(DWORD dwProcessId, const char* pszClass);

// A path in double quotes, as one word of a command line.
std::string Quoted(const std::filesystem::path& path);

// The system's file dialog may take long to open on a busy machine.
constexpr DWORD kFileDialogWait = 30000;

// Answers the system's Open or Save As dialog with a path and OK, once it
// shows.
void AnswerFileDialog(HWND hDlg, const std::string& path);

// A program of the test program's folder as a process of its own; hOutput,
// when given, is its standard output. Ended if it still runs when the
// object goes.
class SampleProcess {
public:
    SampleProcess(const char* pszProgram, const std::string& arguments, HANDLE hOutput = nullptr);
    ~SampleProcess();
    SampleProcess(const SampleProcess&) = delete;
    SampleProcess& operator=(const SampleProcess&) = delete;

    bool Started() const { return static_cast<bool>(m_process); }
    DWORD Id() const { return m_dwId; }
    HANDLE Handle() const { return m_process.get(); }

    // The first visible top-level window of the class, or null once the
    // process has ended; the test's watchdog ends a wait that never ends.
    HWND WaitForWindow(const char* pszClass) const;
    HWND WaitForMainWindow() const { return WaitForWindow(kMainWindowClass); }
    DWORD WaitForExit() const;
    // The user closes the window; the exit code once the process has ended.
    DWORD Close(HWND hWnd) const;

private:
    qv::UniqueKernelObject m_process;
    qv::UniqueKernelObject m_thread;
    DWORD m_dwId = 0;
};

// A program of the test program's folder run to its end: whether it
// started, its exit code and all it wrote on its standard output (its line ends as
// LF, as a transcript is compared).
struct ProgramRun {
    bool bStarted = false;
    DWORD dwExitCode = 0;
    std::string output;
};
ProgramRun RunToEnd(const char* pszProgram, const std::string& arguments);

// A sample built to require a later library than the one it finds
// (pszProgram), started: it must show the library's message, captioned
// with the sample's name (pszCaption), make no main window, and end with
// an exit code that is not 0.
void ExpectRefusesOlderLibrary(const char* pszProgram, const char* pszCaption);

// A sample's demo (pszDemo, e.g. "cardfile_demo.exe") reads --auto FOLDER
// besides the sample's own --key NAME: either without its value ends the
// demo with exit code 2 before any window. pszSample names the profile's
// key of the run.
void ExpectDemoRefusesAMissingValue(const char* pszDemo, const char* pszSample);

// What a File command showed: the system's file dialogs it answered, and
// the boxes of the sample on the way.
struct FileCommandShown {
    int nFileDialogs = 0;
    std::vector<ShownBox> boxes;
};

// A sample's application object run in this process as the framework's
// entry runs it, with a profile key (--key) and a folder of the test's
// own, both removed afterwards.
class SampleAppTest : public testing::Test {
protected:
    // pszName is the sample's name, the caption of its boxes and the name
    // of its profile, and names the key and the folder; app is the
    // sample's object.
    SampleAppTest(const char* pszName, CWinApp& app) : m_pszName(pszName), m_app(app) {}

    void SetUp() override;
    void TearDown() override;

    // The run's own key as the samples' command line gives it.
    std::string KeyOption() const;
    // InitInstance with the run's own key on the command line.
    void Start();
    // InitInstance with this command line; whether the sample runs.
    bool StartWith(const std::string& cmdLine);
    // The user closes the main window, with No to any question; then the
    // end of the run.
    void Stop();

    LRESULT Command(UINT nID) { return m_app.m_pMainWnd->SendMessage(WM_COMMAND, nID); }
    // A File command that opens the system's Open or Save As dialog, which
    // is answered with the path; Yes when Windows asks before it lets a
    // file be replaced, and each box of the sample (captioned with its
    // name) recorded and closed with OK.
    FileCommandShown FileCommand(UINT nID, const std::filesystem::path& path);
    // A popup of the main window's menu, its items brought up to date as
    // when the user opens it.
    HMENU OpenPopup(int nIndex);
    // Whether an item of that popup can be chosen then.
    bool MenuItemEnabled(int nPopup, UINT nID);
    // A string the sample keeps in its profile, or "(none)".
    std::string ProfileValue(const char* pszSection, const char* pszEntry) const;

    qvtest::Watchdog m_watchdog{50000};
    std::string m_key;
    std::string m_cmdLine;
    std::filesystem::path m_folder;
    bool m_bRunning = false;

private:
    const char* m_pszName;
    CWinApp& m_app;
};

}  // namespace qvtest
