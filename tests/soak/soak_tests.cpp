// The soak: each export called many times in a row in one process, as a
// long-running host calls it. Exports that show nothing run 10,000 calls,
// those that show a box or a dialog 300, each answered by the program
// itself as it opens. For every export it checks, and prints on one line:
//   - every call gave what the first gave (and the first what the row
//     expects, where the row knows it);
//   - everything the library took through its imports was given back,
//     checked every 100 calls, the counting log cleared after each check
//     so that the counting itself does not grow;
//   - the process's private memory, working set and handles are flat from
//     the 100th call to the last: at most 64 KiB and 2 handles more;
//   - the library's own record reads the same after the run as before it.
// QVGetSystemPalette on a palette display makes a palette with each call
// and keeps it until the library is unloaded: there the memory may grow by
// what the palettes kept hold, and the line reports that growth.
//
// Not a CTest test: ./run soak runs this program, the windows' rows in a
// process of their own and the palette display's row on an 8-bit display.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "res/qvversion.h"
#include "tests/soak/process_figures.h"
#include "tests/support/acquisitions.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/import_patch.h"
#include "win/handles.h"
#include "tests/support/modal_watch.h"
#include "tests/support/temp_document.h"
#include "tests/support/own_version_texts.h"
#include "tests/support/palette_calls.h"
#include "tests/support/test_host.h"
#include "bench/clock.h"

using qvsoak::ProcessFigures;
using qvtest::Filled;

namespace {

constexpr int kQuietCalls = 10000;
constexpr int kWindowCalls = 300;
// The figures are held flat from this call to the last; the calls before
// it warm up what is made once (caches, the log's room, the system's own
// tables).
constexpr int kFirstSample = 100;
// The balance is checked, and the log cleared, after every so many calls.
constexpr int kChunk = 100;
constexpr SIZE_T kMemoryTolerance = 64 * 1024;
constexpr DWORD kHandleTolerance = 2;
// What each palette kept may add to the memory: the 1 KiB of its 256
// entries and, in less than half a KiB, the system's object around them.
// (A block of the palette's size left behind with it would not fit.)
constexpr SIZE_T kPaletteAllowance = 1536;

// --- rows ------------------------------------------------------------------

// One call of the export; what it gave, as text, so that every call can be
// held to the first.
using Call = std::function<std::string()>;

enum class Shows { kNothing, kWindows };

struct Row {
    const char* label;  // the export, and what sets the row apart
    int nCalls;
    Shows shows;
    // Sets up what the calls use (a module, a document, a frame) and gives
    // the call; runs before the first call.
    std::function<Call()> prepare;
    // The first call's outcome; empty: the first call's, whatever it is.
    std::string expected;
    bool bPaletteDisplay = false;  // makes a palette with each call
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.label;
}

std::string Hex(DWORD value, int digits = 8)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*lX", digits, static_cast<unsigned long>(value));
    return text;
}

// Version 1.2.3.4, internal name "fixture": a module that no test loads
// beforehand, so that QVGetVersionEx loads and releases it each time.
const char kFixture[] = "fx_four_numbers.dll";
const std::string kFixtureTexts = "fixture|Fixture fx_four_numbers|(C) Fixture|1.2.3.4";

Call LibraryCheck(DWORD dwRequired)
{
    return [=] { return std::to_string(QVGetVersion(dwRequired)); };
}

Call ModuleCheck(DWORD dwRequired)
{
    return [=] {
        const DWORD word = QVGetVersionEx(kFixture, dwRequired);
        return Hex(word) + (GetModuleHandleA(kFixture) != nullptr ? ", left loaded" : ", released");
    };
}

Call ShortRecord()
{
    auto fx = std::make_shared<qv::UniqueModule>(LoadLibraryA(kFixture));
    return [fx] {
        QVVERSIONINFO info;
        qvtest::FillJunk(info);
        const int result = QVGetVersionInfo(fx->get(), &info);
        return std::to_string(result) + " " + info.szInternalName + "|" + info.szProductName + "|" +
               info.szLegalCopyright + "|" + info.szProductVersion;
    };
}

Call LongRecord()
{
    auto fx = std::make_shared<qv::UniqueModule>(LoadLibraryA(kFixture));
    return [fx] {
        QVVERSIONINFOEX info;
        qvtest::FillJunk(info);
        const int result = QVGetVersionInfoEx(fx->get(), &info);
        return std::to_string(result) + " " + info.szInternalName + "|" + info.szProductName + "|" +
               info.szLegalCopyright + "|" + info.szProductVersion + " " + Hex(info.wVersion, 4) + " " +
               Hex(info.wBuild, 4);
    };
}

Call VersionWord()
{
    auto fx = std::make_shared<qv::UniqueModule>(LoadLibraryA(kFixture));
    return [fx] { return Hex(QVGetVersionWord(fx->get())); };
}

Call FormatBytes()
{
    return [] {
        char text[16];
        std::memset(text, 'x', sizeof text);
        const int n = QVFormatBytes(100000, "B", text);
        return std::to_string(n) + " " + text;
    };
}

const char kProfileValue[] = "twenty characters!!!";

// The application's profile settings, put back when the row ends, and what
// the row stored for them.
class Profile {
public:
    Profile() : m_pszKey(AfxGetApp()->m_pszRegistryKey), m_pszName(AfxGetApp()->m_pszProfileName) {}
    ~Profile()
    {
        AfxGetApp()->m_pszRegistryKey = m_pszKey;
        AfxGetApp()->m_pszProfileName = m_pszName;
        if (!m_file.empty())
            DeleteFileA(m_file.c_str());
        if (!m_company.empty())
            RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + m_company).c_str());
    }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    void InFile()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_file = std::string(temp) + "qvsoak-" + std::to_string(GetCurrentProcessId()) + ".ini";
        WritePrivateProfileStringA("Settings", "Name", kProfileValue, m_file.c_str());
        AfxGetApp()->m_pszRegistryKey = nullptr;
        AfxGetApp()->m_pszProfileName = m_file.c_str();
    }

    void InRegistry()
    {
        m_company = "Quorvane Soak " + std::to_string(GetCurrentProcessId());
        const std::string key = "Software\\" + m_company + "\\" + qvtest::kTestAppName + "\\Settings";
        HKEY hKey = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &hKey, nullptr) ==
            ERROR_SUCCESS) {
            RegSetValueExA(hKey, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(kProfileValue),
                           sizeof kProfileValue);
            RegCloseKey(hKey);
        }
        AfxGetApp()->m_pszRegistryKey = m_company.c_str();
        AfxGetApp()->m_pszProfileName = qvtest::kTestAppName;
    }

private:
    const char* m_pszKey;
    const char* m_pszName;
    std::string m_file;
    std::string m_company;
};

Call ProfileString(void (Profile::*where)())
{
    auto profile = std::make_shared<Profile>();
    ((*profile).*where)();
    return [profile] {
        char buffer[64];
        const int n = QVGetProfileString("Settings", "Name", "the default", buffer, sizeof buffer);
        return std::to_string(n) + " " + buffer;
    };
}

// 2024-07-01 12:00 UTC, in summer time where the zone has one.
constexpr __time32_t kInstant = 1719835200;

Call ConvertTime()
{
    return [] {
        SYSTEMTIME local, utc;
        qvtest::FillJunk(local);
        qvtest::FillJunk(utc);
        QVConvertTimeToST(kInstant, &local, true);
        QVConvertTimeToST(kInstant, &utc, false);
        char text[96];
        std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u.%03u day %u, UTC %02u:%02u", local.wYear,
                      local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, local.wMilliseconds,
                      local.wDayOfWeek, utc.wHour, utc.wMinute);
        return std::string(text);
    };
}

// The print functions write into one string, kept from call to call as a
// host keeps the text of a status line.
Call PrintDate()
{
    auto text = std::make_shared<CString>("an earlier text");
    return [text] {
        const int n = QVPrintLocalDate(kInstant, *text, true);
        return std::to_string(n) + " " + static_cast<const char*>(*text);
    };
}

Call PrintTime()
{
    auto text = std::make_shared<CString>("an earlier text");
    return [text] {
        const int n = QVPrintLocalTime(kInstant, *text);
        return std::to_string(n) + " " + static_cast<const char*>(*text);
    };
}

Call PrintDateTime()
{
    auto text = std::make_shared<CString>("an earlier text");
    return [text] {
        const int n = QVPrintLocalDateTime(kInstant, *text, false);
        return std::to_string(n) + " " + static_cast<const char*>(*text);
    };
}

// On a display without a palette: the palette that the last call made,
// which no call in this process has.
Call RememberedPalette()
{
    return [] {
        const HPALETTE h = QVGetSystemPalette();
        return h == nullptr ? std::string("null") : Hex(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(h)));
    };
}

// On a palette display: a new palette of the display's 256 colours each
// time, none of them given before.
Call NewPalettes()
{
    auto previous = std::make_shared<HPALETTE>(nullptr);
    return [previous] {
        const HPALETTE h = QVGetSystemPalette();
        const bool bNew = h != nullptr && h != *previous;
        *previous = h;
        if (!bNew)
            return std::string("no new palette");
        return "a new palette of " + std::to_string(qvtest::PaletteEntryCount(h)) + " entries";
    };
}

Call PaletteSize()
{
    return [] {
        BITMAPINFOHEADER header = {};
        header.biSize = sizeof header;
        header.biWidth = 16;
        header.biHeight = 16;
        header.biPlanes = 1;
        header.biBitCount = 8;
        return std::to_string(QVPaletteSize(&header));
    };
}

// A multiple-document host: a frame as the main window, with one child
// frame whose view shows the document.
struct DocumentHost {
    DocumentHost() : pSavedMain(AfxGetApp()->m_pMainWnd)
    {
        // The windows' objects are members: none deletes itself.
        frame.m_bAutoDelete = child.m_bAutoDelete = view.m_bAutoDelete = FALSE;
        frame.Create("Soak");
        AfxGetApp()->m_pMainWnd = &frame;
        child.Create("Document", &frame);
        view.Create(&child, &doc);
    }
    ~DocumentHost()
    {
        child.DestroyWindow();
        AfxGetApp()->m_pMainWnd = pSavedMain;
    }
    DocumentHost(const DocumentHost&) = delete;
    DocumentHost& operator=(const DocumentHost&) = delete;

    CWnd* pSavedMain;
    CMDIFrameWnd frame;
    CMDIChildWnd child;
    CView view;
    CDocument doc;
};

Call ActiveDocument()
{
    auto host = std::make_shared<DocumentHost>();
    return [host] {
        CDocument* p = QVGetActiveDoc();
        return p == &host->doc ? std::string("the child's document") : p == nullptr ? "null" : "another object";
    };
}

std::string ThisProgram()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

const char kMissingFile[] = "C:\\no such folder\\gone.txt";

Call FileExists(std::string path, bool bShowMessage)
{
    return [=] { return QVFileExist(path.c_str(), bShowMessage) ? std::string("true") : std::string("false"); };
}

// A document on a file of the test's own, removed with its backup.
class TempDocument : public qvtest::TempDocumentFile {
public:
    TempDocument() : TempDocumentFile("qvsoak-") { doc.m_strPathName = path().c_str(); }

    // The backup's content; "(missing)" when it cannot be read. It is
    // removed once read, so that each call makes it anew.
    std::string TakeBackup() const
    {
        std::string content = qvtest::FileBytes(backup());
        DeleteFileA(backup().c_str());
        return content;
    }

    CDocument doc;
};

Call Backup()
{
    auto file = std::make_shared<TempDocument>();
    return [file] {
        const int result = QVBackupFile(&file->doc);
        return std::to_string(result) + ", backup: " + file->TakeBackup();
    };
}

// --- the rows that open windows ---------------------------------------------

// What opened during one call: every window is read once it has opened
// (by `read`, from the dialog's own message loop) and closed by `close`.
struct Opened {
    int nCount = 0;
    std::string seen;
};

template <typename F>
std::string WithWindows(F call, std::function<std::string(HWND)> read, std::function<void(HWND)> close)
{
    Opened opened;
    std::string result;
    {
        qvtest::ModalWatch watch([&](HWND hWnd) {
            qvtest::RunSoon(hWnd, [&, hWnd] {
                opened.seen += read(hWnd);
                close(hWnd);
            });
        });
        result = call();
        opened.nCount = watch.Count();
    }
    return result + ", " + std::to_string(opened.nCount) + " window: " + opened.seen;
}

std::string BoxSeen(HWND hBox)
{
    return qvtest::WindowText(hBox) + " | " + qvtest::MessageBoxText(hBox);
}

std::function<void(HWND)> Press(int nID)
{
    return [nID](HWND hWnd) { qvtest::PressButton(hWnd, nID); };
}

std::string BoxOutcome(const char* result, const std::string& caption, const std::string& text)
{
    return std::string(result) + ", 1 window: " + caption + " | " + text;
}

const char kPlan[] = "C:\\Data\\plan.txt";
const char kCaption[] = "The caller's own caption";

Call UserMessage()
{
    return [] {
        return WithWindows(
            [] { return std::to_string(QVUserMessage(nullptr, IDS_FILE_NOT_FOUND, kPlan, nullptr, MB_OK)); },
            BoxSeen, Press(IDOK));
    };
}

Call UserMessageEx()
{
    return [] {
        return WithWindows(
            [] {
                return std::to_string(QVUserMessageEx(nullptr, IDS_BACKUP_FAILED, kCaption, kPlan, nullptr,
                                                      MB_OKCANCEL | MB_ICONQUESTION));
            },
            BoxSeen, Press(IDCANCEL));
    };
}

// The question is answered by typing into the answer field and pressing OK.
Call UserAsk()
{
    return [] {
        CString answer("an earlier answer");
        const std::string outcome = WithWindows(
            [&] { return std::to_string(QVUserAskDlg(CString("What is the name of the file?"), answer)); },
            [](HWND hDlg) {
                return qvtest::WindowText(hDlg) + " | " + qvtest::ItemText(hDlg, IDC_QUESTION) + " | " +
                       qvtest::ItemText(hDlg, IDC_ANSWER);
            },
            [](HWND hDlg) {
                SetDlgItemTextA(hDlg, IDC_ANSWER, "plan.txt");
                qvtest::PressButton(hDlg, IDOK);
            });
        return outcome + ", answer " + static_cast<const char*>(answer);
    };
}

std::string AboutSeen(HWND hDlg)
{
    return qvtest::WindowText(hDlg) + " | " + qvtest::ItemText(hDlg, IDC_ABOUT_TEXT);
}

Call AboutShort()
{
    return [] {
        QVVERSIONINFO info = {};
        lstrcpyA(info.szInternalName, "ledger");
        lstrcpyA(info.szProductName, "Ledger");
        lstrcpyA(info.szLegalCopyright, "(C) 2005");
        lstrcpyA(info.szProductVersion, "3.10");
        return WithWindows(
            [&] {
                QVAboutDlg(info, nullptr);
                return std::string("shown");
            },
            AboutSeen, Press(IDOK));
    };
}

Call AboutOfModule()
{
    auto ledger = std::make_shared<qv::UniqueModule>(LoadLibraryA("fx_ledger.dll"));
    return [ledger] {
        return WithWindows(
            [&] {
                QVAboutDlgEx(ledger->get(), nullptr);
                return std::string("shown");
            },
            AboutSeen, Press(IDOK));
    };
}

Call MissingFileTold()
{
    return [] {
        return WithWindows([] { return QVFileExist(kMissingFile, true) ? std::string("true") : "false"; }, BoxSeen,
                           Press(IDOK));
    };
}

Call LibraryRefused()
{
    return [] { return WithWindows([] { return std::to_string(QVGetVersion(QV_BUILD_STAMP + 1)); }, BoxSeen,
                                   Press(IDOK)); };
}

// The fixture's build stamp is 0x0304: one more is refused.
Call ModuleRefused()
{
    return [] {
        return WithWindows(
            [] {
                const DWORD word = QVGetVersionEx(kFixture, 0x0305);
                return Hex(word) + (GetModuleHandleA(kFixture) != nullptr ? " left loaded" : " released");
            },
            BoxSeen, Press(IDOK));
    };
}

// The About box's texts: the record's lines, then the library's own.
std::string AboutText(const std::string& product, const std::string& copyright, const std::string& versionLine)
{
    return Filled(qvtest::kAboutTitleFormat, product, copyright) + versionLine + QV_PRODUCT_NAME +
           Filled(qvtest::kAboutLibraryFormat, qvtest::OwnVersionText(), qvtest::OwnBuildText());
}

const std::string kApp = qvtest::kTestAppName;

const Row kQuietRows[] = {
    {"QVGetVersion", kQuietCalls, Shows::kNothing, [] { return LibraryCheck(0); },
     std::to_string(QV_BUILD_STAMP)},
    {"QVGetVersionEx of a fixture", kQuietCalls, Shows::kNothing, [] { return ModuleCheck(0); },
     "0x03040102, released"},
    {"QVGetVersionInfo", kQuietCalls, Shows::kNothing, ShortRecord, "1 " + kFixtureTexts},
    {"QVGetVersionInfoEx", kQuietCalls, Shows::kNothing, LongRecord, "1 " + kFixtureTexts + " 0x0102 0x0304"},
    {"QVGetVersionWord", kQuietCalls, Shows::kNothing, VersionWord, "0x03040102"},
    {"QVFormatBytes", kQuietCalls, Shows::kNothing, FormatBytes, "5 97 KB"},
    {"QVGetProfileString from the registry", kQuietCalls, Shows::kNothing,
     [] { return ProfileString(&Profile::InRegistry); }, std::string("20 ") + kProfileValue},
    {"QVGetProfileString from a file", kQuietCalls, Shows::kNothing, [] { return ProfileString(&Profile::InFile); },
     std::string("20 ") + kProfileValue},
    {"QVConvertTimeToST", kQuietCalls, Shows::kNothing, ConvertTime, ""},
    {"QVPrintLocalDate", kQuietCalls, Shows::kNothing, PrintDate, ""},
    {"QVPrintLocalTime", kQuietCalls, Shows::kNothing, PrintTime, ""},
    {"QVPrintLocalDateTime", kQuietCalls, Shows::kNothing, PrintDateTime, ""},
    {"QVGetSystemPalette", kQuietCalls, Shows::kNothing, RememberedPalette, "null"},
    {"QVPaletteSize", kQuietCalls, Shows::kNothing, PaletteSize, "1024"},
    {"QVGetActiveDoc", kQuietCalls, Shows::kNothing, ActiveDocument, "the child's document"},
    {"QVFileExist without message", kQuietCalls, Shows::kNothing, [] { return FileExists(ThisProgram(), false); },
     "true"},
    {"QVBackupFile", kQuietCalls, Shows::kNothing, Backup,
     std::string("0, backup: ") + TempDocument::kContent},
};

const Row kWindowRows[] = {
    {"QVUserMessage", kWindowCalls, Shows::kWindows, UserMessage,
     BoxOutcome("1", kApp, Filled(qvtest::kFileNotFoundFormat, kPlan))},
    {"QVUserMessageEx", kWindowCalls, Shows::kWindows, UserMessageEx,
     BoxOutcome("2", kCaption, Filled(qvtest::kBackupFailedFormat, kPlan))},
    {"QVUserAskDlg", kWindowCalls, Shows::kWindows, UserAsk,
     "8, 1 window: Quorvane : Fill in answer ... | What is the name of the file? | , answer plan.txt"},
    {"QVAboutDlg", kWindowCalls, Shows::kWindows, AboutShort,
     "shown, 1 window: Quorvane | " +
         AboutText("Ledger", "(C) 2005", Filled(qvtest::kAboutReleaseFormat, "3.10"))},
    {"QVAboutDlgEx", kWindowCalls, Shows::kWindows, AboutOfModule,
     "shown, 1 window: Quorvane | " +
         AboutText("Ledger", "(C) 2005", Filled(qvtest::kAboutVersionFormat, "03.10", "213.07"))},
    {"QVFileExist with message", kWindowCalls, Shows::kWindows, MissingFileTold,
     BoxOutcome("false", kApp, Filled(qvtest::kFileNotFoundFormat, kMissingFile))},
    {"QVGetVersion refused", kWindowCalls, Shows::kWindows, LibraryRefused,
     BoxOutcome("0", kApp,
                Filled(qvtest::kLibraryTooOldFormat, qvtest::BuildText(QV_VERSION_YEAR, QV_VERSION_BUILD + 1)))},
    {"QVGetVersionEx refused", kWindowCalls, Shows::kWindows, ModuleRefused,
     BoxOutcome("0x00000000 released", kApp, Filled(qvtest::kModuleTooOldFormat, kFixture))},
};

const Row kPaletteDisplayRows[] = {
    {"QVGetSystemPalette 8-bit display", kQuietCalls, Shows::kNothing, NewPalettes, "a new palette of 256 entries",
     true},
};

// --- the run -------------------------------------------------------------------

qvsoak::ProcessProbe& Probe()
{
    static qvsoak::ProcessProbe probe;
    return probe;
}

// The library's record as a host reads it: its build stamp through
// QVGetVersion, and its long record, byte for byte.
std::string LibraryRecord()
{
    QVVERSIONINFOEX info;
    std::memset(&info, 0, sizeof info);
    const int nRead = QVGetVersionInfoEx(qvtest::LibraryModule(), &info);
    return std::to_string(QVGetVersion(0)) + " " + std::to_string(nRead) + " " +
           std::string(reinterpret_cast<const char*>(&info), sizeof info);
}


// What one row's run saw.
struct RowRun {
    double seconds = 0;
    std::string first;  // the first call's outcome
    int nWrong = 0;     // calls whose outcome was not the first's (or the first not the row's)
    int nFirstWrong = 0;
    std::string wrong;       // the first wrong outcome
    std::string unbalanced;  // the first stretch of calls that did not balance, and why
    size_t nTaken = 0, nGiven = 0;
    size_t nPalettes = 0, nPalettesAt100 = 0, nPalettesDeleted = 0;
    int nStray = 0;  // windows opened by a row that shows nothing
    ProcessFigures at100 = {}, atEnd = {};
    bool bRecordSame = false;
};

RowRun CallOnAndOn(const Row& row, qvsoak::ProcessProbe& probe)
{
    RowRun run;
    const Call call = row.prepare();
    const std::string recordBefore = LibraryRecord();
    {
        // A row that shows nothing is watched all the same: a window that
        // opens is a wrong outcome, and is closed so that the run goes on.
        std::unique_ptr<qvtest::ModalWatch> stray;
        if (row.shows == Shows::kNothing)
            stray = std::make_unique<qvtest::ModalWatch>([](HWND h) { qvtest::PressButton(h, IDOK); }, 3600 * 1000);
        qvtest::Acquisitions taken;
        const double start = qvbench::Now();
        for (int i = 1; i <= row.nCalls; ++i) {
            const std::string outcome = call();
            if (i == 1)
                run.first = outcome;
            if (outcome != run.first || (i == 1 && !row.expected.empty() && outcome != row.expected)) {
                if (run.nWrong++ == 0) {
                    run.nFirstWrong = i;
                    run.wrong = outcome;
                }
            }
            if (i % kChunk == 0 || i == row.nCalls) {
                const qvtest::AcquisitionLog& log = taken.Log();
                if (run.unbalanced.empty()) {
                    if (testing::AssertionResult r = log.Balanced(); !r)
                        run.unbalanced = "calls " + std::to_string(i - (i - 1) % kChunk) + " to " +
                                         std::to_string(i) + ": " + r.message();
                }
                run.nTaken += log.Taken();
                run.nGiven += log.GivenBack();
                run.nPalettes += log.PalettesMade().size();
                run.nPalettesDeleted += log.palettesDeleted.size();
                taken.ClearLog();
            }
            if (i == kFirstSample) {
                run.at100 = probe.Sample();
                run.nPalettesAt100 = run.nPalettes;
            }
        }
        run.seconds = qvbench::Now() - start;
        run.atEnd = probe.Sample();
        if (stray)
            run.nStray = stray->Count();
    }
    run.bRecordSame = LibraryRecord() == recordBefore;
    return run;
}

long long Growth(SIZE_T before, SIZE_T after)
{
    return static_cast<long long>(after) - static_cast<long long>(before);
}

// The run held to the rules: flat from call 100, balanced, and for a row
// that makes palettes, memory grown by no more than the palettes kept.
struct Judged {
    long long privateGrowth, workingGrowth, handleGrowth;
    long long allowance;  // the memory growth allowed
    bool bMemoryFlat, bHandlesFlat, bBalanced, bPalettesRight;
    std::string verdict;
};

Judged Judge(const Row& row, const RowRun& run)
{
    Judged j;
    j.privateGrowth = Growth(run.at100.privateBytes, run.atEnd.privateBytes);
    j.workingGrowth = Growth(run.at100.workingSet, run.atEnd.workingSet);
    j.handleGrowth = static_cast<long long>(run.atEnd.handles) - static_cast<long long>(run.at100.handles);
    const size_t nKeptSince100 = run.nPalettes - run.nPalettesAt100;
    j.allowance =
        static_cast<long long>(kMemoryTolerance + (row.bPaletteDisplay ? nKeptSince100 * kPaletteAllowance : 0));
    j.bMemoryFlat = j.privateGrowth <= j.allowance && j.workingGrowth <= j.allowance;
    j.bHandlesFlat = j.handleGrowth <= static_cast<long long>(kHandleTolerance);
    j.bBalanced = run.unbalanced.empty() && run.nTaken == run.nGiven;
    // Every call on a palette display makes one palette, and none is ever
    // deleted; elsewhere none is made.
    const size_t nPalettesExpected = row.bPaletteDisplay ? static_cast<size_t>(row.nCalls) : 0;
    j.bPalettesRight = run.nPalettes == nPalettesExpected && run.nPalettesDeleted == 0;

    auto add = [&](const std::string& s) { j.verdict += (j.verdict.empty() ? "" : "; ") + s; };
    if (run.nWrong != 0)
        add("WRONG OUTCOME from call " + std::to_string(run.nFirstWrong) + " (" + std::to_string(run.nWrong) +
            " calls)");
    if (run.nStray != 0)
        add(std::to_string(run.nStray) + " windows opened");
    if (!j.bMemoryFlat)
        add("MEMORY GROWS");
    if (!j.bHandlesFlat)
        add("HANDLES GROW");
    if (!j.bBalanced)
        add("UNBALANCED");
    if (!j.bPalettesRight)
        add(std::to_string(run.nPalettes) + " palettes made, " + std::to_string(run.nPalettesDeleted) +
            " palettes deleted");
    if (!run.bRecordSame)
        add("LIBRARY RECORD CHANGED");
    if (row.bPaletteDisplay) {
        char kept[160];
        std::snprintf(kept, sizeof kept, "%zu palettes kept by design: %+.1f KiB since call %d, %.0f bytes each",
                      run.nPalettes, static_cast<double>(j.privateGrowth) / 1024.0, kFirstSample,
                      nKeptSince100 != 0 ? static_cast<double>(j.privateGrowth) / static_cast<double>(nKeptSince100)
                                         : 0.0);
        add(std::string(kept) + " (" + std::to_string(kPaletteAllowance) + " allowed)");
    }
    if (j.verdict.empty())
        j.verdict = "flat";
    return j;
}

std::string KiBFigures(SIZE_T before, SIZE_T after)
{
    char text[48];
    std::snprintf(text, sizeof text, "%9.1f -> %9.1f (%+.1f)", static_cast<double>(before) / 1024.0,
                  static_cast<double>(after) / 1024.0, static_cast<double>(Growth(before, after)) / 1024.0);
    return text;
}

const char kLineFormat[] = "%-36s %6s %8s  %-31s %-31s %-10s %-12s %s\n";

void PrintHeader()
{
    static bool s_bPrinted = false;
    if (s_bPrinted)
        return;
    s_bPrinted = true;
    std::printf("soak: memory and handles after call %d and after the last; flat: at most %u KiB and %lu handles "
                "more\n",
                kFirstSample, static_cast<unsigned>(kMemoryTolerance / 1024),
                static_cast<unsigned long>(kHandleTolerance));
    std::printf("soak: handles counted by %s\n", Probe().HandleSource());
    std::printf(kLineFormat, "export", "calls", "time", "private KiB @100 -> end", "working set KiB @100 -> end",
                "handles", "balance", "verdict");
    std::fflush(stdout);
}

void PrintLine(const Row& row, const RowRun& run, const Judged& j)
{
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%7.2fs", run.seconds);
    const std::string handles = std::to_string(run.at100.handles) + " -> " + std::to_string(run.atEnd.handles);
    const std::string balance = std::to_string(static_cast<long long>(run.nTaken) -
                                                static_cast<long long>(run.nGiven)) +
                                " of " + std::to_string(run.nTaken);
    std::printf(kLineFormat, row.label, std::to_string(row.nCalls).c_str(), seconds,
                KiBFigures(run.at100.privateBytes, run.atEnd.privateBytes).c_str(),
                KiBFigures(run.at100.workingSet, run.atEnd.workingSet).c_str(), handles.c_str(), balance.c_str(),
                j.verdict.c_str());
    std::fflush(stdout);
}

class Soak : public testing::TestWithParam<Row> {};

// Each call gives what the first gave; from call 100 to the last the
// memory and the handles stay flat; what the library takes it gives back;
// and its own record reads the same after the calls as before them.
TEST_P(Soak, FlatFromCall100)
{
    const Row& row = GetParam();
    if (row.bPaletteDisplay) {
        const HDC hdc = GetDC(nullptr);
        const bool bPalette = (GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) != 0;
        ReleaseDC(nullptr, hdc);
        if (!bPalette)
            GTEST_SKIP() << "needs a palette display (./run soak runs this row on an 8-bit one)";
    }
    qvsoak::ProcessProbe& probe = Probe();
    ASSERT_EQ("", probe.CalibrationFault()) << "the figures cannot show a leak";
    PrintHeader();

    const RowRun run = CallOnAndOn(row, probe);
    const Judged j = Judge(row, run);
    PrintLine(row, run, j);

    EXPECT_EQ(0, run.nWrong) << "first outcome: " << run.first
                             << "\nexpected: " << (row.expected.empty() ? run.first : row.expected)
                             << "\nfirst wrong, call " << run.nFirstWrong << ": " << run.wrong;
    EXPECT_EQ(0, run.nStray) << "windows opened by an export that shows nothing";
    EXPECT_TRUE(j.bMemoryFlat) << "private memory " << j.privateGrowth << " bytes, working set " << j.workingGrowth
                               << " bytes more after the last call than after call " << kFirstSample
                               << "; allowed: " << j.allowance;
    EXPECT_TRUE(j.bHandlesFlat) << j.handleGrowth << " handles more after the last call than after call "
                                << kFirstSample;
    EXPECT_TRUE(run.unbalanced.empty()) << run.unbalanced;
    EXPECT_EQ(run.nTaken, run.nGiven) << "taken through the library's imports, and given back";
    EXPECT_TRUE(j.bPalettesRight) << run.nPalettes << " palettes made, " << run.nPalettesDeleted
                                  << " palettes deleted";
    EXPECT_TRUE(run.bRecordSame) << "the library's record read after the calls differs from the one read before";
}

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    std::string name = info.param.label;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Quiet, Soak, testing::ValuesIn(kQuietRows), RowName);
INSTANTIATE_TEST_SUITE_P(Windows, Soak, testing::ValuesIn(kWindowRows), RowName);
INSTANTIATE_TEST_SUITE_P(PaletteDisplay, Soak, testing::ValuesIn(kPaletteDisplayRows), RowName);
