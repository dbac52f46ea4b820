// Every failure of a Windows call that an export makes, driven for real:
// one row per call, way of failing and export. The failing import is
// replaced for the length of the export's call alone; each row checks the
// export's result and what it did to the caller's records, buffers and
// strings, and every row checks that the call failed as often as the row
// says, that the library gave back every block, lock, device context,
// module and file it took, that any palette it made is the one it handed
// out, and which message box it asked for, shown or not.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/faults/injected.h"
#include "tests/support/acquisitions.h"
#include "tests/support/temp_document.h"
#include "win/handles.h"
#include "tests/support/modal_watch.h"
#include "tests/support/palette_calls.h"
#include "tests/support/run_zone.h"
#include "tests/support/test_host.h"

using qvfaults::Fault;
using qvfaults::How;
using qvtest::DisplayCaps;
using qvtest::FillJunk;

namespace {

// --- what a row expects ----------------------------------------------------

// The catalogue's texts, "%1" standing for the insert.
const char kFileNotFound[] = "Unable to find file %1.";
const char kBackupFailed[] = "Unable to create the backup file %1. File will be saved without backup.";
const char kModuleTooOld[] =
    "Application requires a later version of the library %1\nSee the help file for more information.";
const char kLibraryTooOld[] =
    "Application requires at least version %1 of this library.\nThe application will now close.\n"
    "See the help file for more information how to verify and obtain a correct version.";
const char kBadTime[] = "An incorrect time or date was passed to the function %1.\nContact the development team.";

// The message box that the export asks for; a null format: none.
struct Box {
    const char* format;
    const char* insert;  // null: what the row's act names (a path it made)
    const char* caption;
    UINT uType;
};
const Box kNoBox = {nullptr, nullptr, nullptr, 0};

const char kCallerCaption[] = "The caller's own caption";

// Displays that GetDeviceCaps describes.
const DisplayCaps kPalette256 = {RC_PALETTE | RC_BITBLT, 256, 20};
const DisplayCaps kNoPalette = {RC_BITBLT, 0, -1};
// Driver answers that are input, not sizes to trust.
const DisplayCaps kNoColours = {RC_PALETTE | RC_BITBLT, 0, -1};
const DisplayCaps kNegativeSize = {RC_PALETTE | RC_BITBLT, -1, 20};
const DisplayCaps kSize70000 = {RC_PALETTE | RC_BITBLT, 70000, 20};
const DisplayCaps kSizeIntMax = {RC_PALETTE | RC_BITBLT, 0x7FFFFFFF, 20};

// A window that the export's box may open: a message box (its text in
// the static control 0xFFFF) or a dialog; the About text when it is the
// About box.
struct Opened {
    bool bMessageBox;
    std::string caption;
    std::string text;
    std::string aboutText;
};

class Trial;
using Act = std::function<void(Trial&)>;

struct Row {
    Fault fault;
    const char* exportName;
    const char* variant;  // tells rows of the same call, failure and export apart
    Act act;              // calls the export through the trial and checks its outcome
    int nCalls;           // how often the failing import is called
    Box box;
    const DisplayCaps* display;  // what GetDeviceCaps describes; null: the system's display
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.fault.call << " " << qvfaults::HowLabel(row.fault.how) << " in " << row.exportName
        << (*row.variant != '\0' ? " " : "") << row.variant;
}

// One call of the row's export, with the row's fault in place, and what the
// library did during it.
class Trial {
public:
    explicit Trial(const Row& row) : m_row(row) {}

    // Runs the export's call with the display, the fault, the counting and
    // the box recorder in place, in that order, so that each sees the
    // library's calls through the ones made before it. Every window that
    // opens is read and closed with its OK button.
    template <typename F>
    void Call(F call)
    {
        ++m_nCallsRun;
        std::unique_ptr<qvfaults::FakeDisplay> display;
        if (m_row.display != nullptr)
            display = std::make_unique<qvfaults::FakeDisplay>(*m_row.display);
        qvfaults::InjectedFault fault(m_row.fault);
        qvtest::Acquisitions taken;
        qvfaults::BoxRequests requests;
        qvtest::ModalWatch watch([this](HWND h) {
            m_opened.push_back({GetDlgItem(h, 0xFFFF) != nullptr, qvtest::WindowText(h),
                                qvtest::MessageBoxText(h), qvtest::ItemText(h, IDC_ABOUT_TEXT)});
            qvtest::PressButton(h, IDOK);
        });
        call();
        m_nFaulted = fault.Calls();
        m_log = taken.Log();
        m_requests = requests.made;
    }

    // A path that the act made, named in the box.
    void SetInsert(const std::string& insert) { m_insert = insert; }
    // The palette that the export handed out as new.
    void HandedOut(HPALETTE hPalette) { m_handedOut.push_back(hPalette); }

    int CallsRun() const { return m_nCallsRun; }
    int FaultedCalls() const { return m_nFaulted; }
    const qvtest::AcquisitionLog& Log() const { return m_log; }
    const std::vector<qvfaults::BoxRequest>& Requests() const { return m_requests; }
    const std::vector<Opened>& Windows() const { return m_opened; }
    const std::vector<HPALETTE>& HandedOutPalettes() const { return m_handedOut; }
    const std::string& Insert() const { return m_insert; }

private:
    const Row& m_row;
    int m_nCallsRun = 0;
    int m_nFaulted = 0;
    qvtest::AcquisitionLog m_log;
    std::vector<qvfaults::BoxRequest> m_requests;
    std::vector<Opened> m_opened;
    std::vector<HPALETTE> m_handedOut;
    std::string m_insert;
};

// --- version records ---------------------------------------------------------

// Version 1.2.3.4, internal name "fixture".
const char kFixture[] = "fx_four_numbers.dll";

template <typename T>
std::string Bytes(const T& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// What a read of the fixture's version record leaves in the caller's
// record: its texts and, in the long record, its numbers.
struct Record {
    const char* internalName;
    const char* productName;
    const char* copyright;
    const char* productVersion;
    WORD wVersion;
    WORD wBuild;
};

// The fixture's, all of them from the one read.
const Record kFixtureRecord = {"fixture", "Fixture fx_four_numbers", "(C) Fixture", "1.2.3.4", 0x0102, 0x0304};
// No value could be looked up, though the file has its version resource.
const Record kEmptyRecord = {"", "", "", "", 0, 0};
// A failure before the block is read: the record as it was, byte for byte.
const Record* const kUntouched = nullptr;

int ReadRecord(HMODULE hModule, QVVERSIONINFOEX* pInfo)
{
    return QVGetVersionInfoEx(hModule, pInfo);
}

int ReadRecord(HMODULE hModule, QVVERSIONINFO* pInfo)
{
    return QVGetVersionInfo(hModule, pInfo);
}

// QVGetVersionInfoEx (Info QVVERSIONINFOEX) or QVGetVersionInfo
// (QVVERSIONINFO) on the fixture, into a junk-filled record: 1 and the
// record pExpected gives, or for kUntouched 0 and the record left alone.
template <typename Info>
Act RecordRead(const Record* pExpected)
{
    return [pExpected](Trial& t) {
        qv::UniqueModule fx(LoadLibraryA(kFixture));
        ASSERT_NE(nullptr, fx.get());
        Info info;
        FillJunk(info);
        const std::string before = Bytes(info);
        int result = -1;
        t.Call([&] { result = ReadRecord(fx.get(), &info); });
        if (pExpected == kUntouched) {
            EXPECT_EQ(0, result);
            EXPECT_EQ(before, Bytes(info)) << "the record was written";
            return;
        }
        EXPECT_EQ(1, result);
        EXPECT_STREQ(pExpected->internalName, info.szInternalName);
        EXPECT_STREQ(pExpected->productName, info.szProductName);
        EXPECT_STREQ(pExpected->copyright, info.szLegalCopyright);
        EXPECT_STREQ(pExpected->productVersion, info.szProductVersion);
        if constexpr (std::is_same_v<Info, QVVERSIONINFOEX>) {
            EXPECT_EQ(pExpected->wVersion, info.wVersion);
            EXPECT_EQ(pExpected->wBuild, info.wBuild);
        }
    };
}

Act LongRecord(const Record* pExpected)
{
    return RecordRead<QVVERSIONINFOEX>(pExpected);
}

Act ShortRecord(const Record* pExpected)
{
    return RecordRead<QVVERSIONINFO>(pExpected);
}

Act VersionWordIsZero()
{
    return [](Trial& t) {
        qv::UniqueModule fx(LoadLibraryA(kFixture));
        ASSERT_NE(nullptr, fx.get());
        DWORD word = 0xA5A5A5A5;
        t.Call([&] { word = QVGetVersionWord(fx.get()); });
        EXPECT_EQ(0u, word);
    };
}

// The library's GetFileVersionInfoSizeA, counted while the object lives.
class VersionSizeCalls {
public:
    VersionSizeCalls()
        : m_patch(qvtest::LibraryModule(), "version.dll", "GetFileVersionInfoSizeA",
                  reinterpret_cast<const void*>(&Count))
    {
        s_pNext = m_patch.Original<decltype(&GetFileVersionInfoSizeA)>();
        s_nCalls = 0;
    }
    VersionSizeCalls(const VersionSizeCalls&) = delete;
    VersionSizeCalls& operator=(const VersionSizeCalls&) = delete;

    bool IsPatched() const { return m_patch.IsPatched(); }
    int Calls() const { return s_nCalls; }

private:
    static DWORD WINAPI Count(LPCSTR pszPath, LPDWORD pdwHandle)
    {
        ++s_nCalls;
        return s_pNext(pszPath, pdwHandle);
    }

    static decltype(&GetFileVersionInfoSizeA) s_pNext;
    static int s_nCalls;
    qvtest::ImportPatch m_patch;
};

decltype(&GetFileVersionInfoSizeA) VersionSizeCalls::s_pNext = nullptr;
int VersionSizeCalls::s_nCalls = 0;

// The act, and no path reaches the version calls: one that was cut, or
// runs on past its buffer, names another file or none.
Act NoPathRead(Act act)
{
    return [act](Trial& t) {
        VersionSizeCalls sizes;
        ASSERT_TRUE(sizes.IsPatched());
        act(t);
        EXPECT_EQ(0, sizes.Calls()) << "GetFileVersionInfoSizeA was given a path";
    };
}

// --- version checks ------------------------------------------------------------

// QVGetVersionEx gives 0, and the module is loaded exactly as before the
// call.
Act ModuleCheckGivesZero(const char* pszModule, DWORD dwRequired)
{
    return [=](Trial& t) {
        const HMODULE hBefore = GetModuleHandleA(pszModule);
        DWORD word = 0xA5A5A5A5;
        t.Call([&] { word = QVGetVersionEx(pszModule, dwRequired); });
        EXPECT_EQ(0u, word);
        EXPECT_EQ(hBefore, GetModuleHandleA(pszModule));
    };
}

Act LibraryCheckGivesZero(DWORD dwRequired)
{
    return [=](Trial& t) {
        int result = -1;
        t.Call([&] { result = QVGetVersion(dwRequired); });
        EXPECT_EQ(0, result);
    };
}

// --- message boxes ---------------------------------------------------------------

// The box's result is what MessageBoxA gave.
Act UserMessageExGives(int nResult)
{
    return [=](Trial& t) {
        int result = -1;
        t.Call([&] {
            result = QVUserMessageEx(nullptr, IDS_FILE_NOT_FOUND, kCallerCaption, "C:\\Data\\plan.txt", nullptr,
                                     MB_OK | MB_ICONEXCLAMATION);
        });
        EXPECT_EQ(nResult, result);
    };
}

// A top-level window of a class of its own.
class OwnerWindow {
public:
    OwnerWindow()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QvFaultOwner";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA(wc.lpszClassName, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                               wc.hInstance, nullptr);
    }
    ~OwnerWindow() { DestroyWindow(m_hWnd); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

Act UserMessageGives(bool bOwner, int nResult)
{
    return [=](Trial& t) {
        std::unique_ptr<OwnerWindow> owner;
        if (bOwner) {
            owner = std::make_unique<OwnerWindow>();
            ASSERT_NE(nullptr, owner->get());
        }
        const HWND hWnd = owner ? owner->get() : nullptr;
        int result = -1;
        t.Call([&] { result = QVUserMessage(hWnd, IDS_FILE_NOT_FOUND, "C:\\Data\\plan.txt", nullptr, MB_OK); });
        EXPECT_EQ(nResult, result);
        ASSERT_EQ(1u, t.Requests().size());
        EXPECT_EQ(hWnd, t.Requests()[0].hWnd) << "the box's owner";
    };
}

// --- files -------------------------------------------------------------------------

// A document's file of the test's own, removed with its backup.
class TempDocument : public qvtest::TempDocumentFile {
public:
    TempDocument() : TempDocumentFile("qvfaults-") {}
};


// QVBackupFile gives 0; the document's path and file are as they were,
// and no backup was made.
Act BackupOfTheDocument()
{
    return [](Trial& t) {
        TempDocument file;
        ASSERT_EQ(TempDocument::kContent, qvtest::FileBytes(file.path()));
        CDocument doc;
        doc.m_strPathName = file.path().c_str();
        t.SetInsert(file.path());
        int result = -1;
        t.Call([&] { result = QVBackupFile(&doc); });
        EXPECT_EQ(0, result);
        EXPECT_EQ(file.path(), static_cast<const char*>(doc.m_strPathName));
        EXPECT_EQ(TempDocument::kContent, qvtest::FileBytes(file.path()));
        EXPECT_EQ("(missing)", qvtest::FileBytes(file.backup()));
    };
}

const char kMissingDocument[] = "C:\\no such folder\\gone.txt";

Act BackupOfAMissingDocument()
{
    return [](Trial& t) {
        CDocument doc;
        doc.m_strPathName = kMissingDocument;
        t.SetInsert(kMissingDocument);
        int result = -1;
        t.Call([&] { result = QVBackupFile(&doc); });
        EXPECT_EQ(0, result);
        EXPECT_STREQ(kMissingDocument, doc.m_strPathName);
    };
}

// The test program's own file: there, and readable.
std::string ThisProgram()
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

Act FileExistGivesFalse(bool bThere, bool bShowMessage)
{
    return [=](Trial& t) {
        const std::string path = bThere ? ThisProgram() : "C:\\no such folder\\plan.txt";
        t.SetInsert(path);
        bool result = true;
        t.Call([&] { result = QVFileExist(path.c_str(), bShowMessage); });
        EXPECT_FALSE(result);
    };
}

// --- dialogs -----------------------------------------------------------------------

// QVUserAskDlg gives -1, leaves both strings as they were and opens no
// window.
Act QuestionNotAsked()
{
    return [](Trial& t) {
        CString question("What is the name of the file?");
        CString answer("an earlier answer");
        int result = 0;
        t.Call([&] { result = QVUserAskDlg(question, answer); });
        EXPECT_EQ(-1, result);
        EXPECT_STREQ("an earlier answer", answer);
        EXPECT_STREQ("What is the name of the file?", question);
        EXPECT_TRUE(t.Windows().empty());
    };
}

const char kLibraryLines[] = "Quorvane Utilities DLL V6 - MFC 32\r\nVersion 06.75\tBuild 2007.22";

// The About box returns having opened no window.
Act AboutBoxNotShown(bool bOfAModule)
{
    return [=](Trial& t) {
        if (bOfAModule) {
            qv::UniqueModule fx(LoadLibraryA(kFixture));
            ASSERT_NE(nullptr, fx.get());
            t.Call([&] { QVAboutDlgEx(fx.get(), nullptr); });
        } else {
            QVVERSIONINFO info = {};
            lstrcpyA(info.szProductName, "Ledger");
            lstrcpyA(info.szProductVersion, "3.10");
            t.Call([&] { QVAboutDlg(info, nullptr); });
        }
        EXPECT_TRUE(t.Windows().empty());
    };
}

// The About box of a module whose record cannot be read shows the all-zero
// record: no name, no copyright, and a Release line with no version.
Act AboutBoxOfAnUnreadRecord()
{
    return [](Trial& t) {
        qv::UniqueModule fx(LoadLibraryA(kFixture));
        ASSERT_NE(nullptr, fx.get());
        t.Call([&] { QVAboutDlgEx(fx.get(), nullptr); });
        ASSERT_EQ(1u, t.Windows().size());
        EXPECT_FALSE(t.Windows()[0].bMessageBox);
        EXPECT_EQ(std::string("\r\n\r\nRelease  \r\n\r\n") + kLibraryLines, t.Windows()[0].aboutText);
    };
}

// --- palettes ----------------------------------------------------------------------

enum class Gives { kNewPalette, kRemembered, kNull };   // what the call returns
enum class Leaves { kTheResult, kWhatWas, kNull };      // what is remembered after it

struct Road {
    Gives gives;
    Leaves leaves;
    UINT nColours;     // the entries that the block is asked for; 0: no block is asked for
    int nCreations;    // the calls of CreatePalette
    bool bZeroEntries; // the new palette's entries are all zero
};

// A palette of a display of 256 colours, made outside the trial, so that
// something is remembered.
HPALETTE MakeAPalette()
{
    qvfaults::FakeDisplay display(kPalette256);
    return QVGetSystemPalette();
}

// What a display without a palette gets: the remembered palette.
HPALETTE Remembered()
{
    qvfaults::FakeDisplay display(kNoPalette);
    return QVGetSystemPalette();
}

Act SystemPaletteRoad(Road road)
{
    return [=](Trial& t) {
        const HPALETTE hBefore = MakeAPalette();
        ASSERT_NE(nullptr, hBefore);
        ASSERT_EQ(hBefore, Remembered());

        HPALETTE hResult = nullptr;
        t.Call([&] { hResult = QVGetSystemPalette(); });
        switch (road.gives) {
        case Gives::kNewPalette:
            ASSERT_NE(nullptr, hResult);
            EXPECT_NE(hBefore, hResult);
            t.HandedOut(hResult);
            EXPECT_EQ(OBJ_PAL, GetObjectType(hResult));
            EXPECT_EQ(static_cast<int>(road.nColours), qvtest::PaletteEntryCount(hResult));
            break;
        case Gives::kRemembered:
            EXPECT_EQ(hBefore, hResult);
            break;
        case Gives::kNull:
            EXPECT_EQ(nullptr, hResult);
            break;
        }
        if (road.bZeroEntries) {
            const std::vector<PALETTEENTRY> entries = qvtest::PaletteEntries(hResult, road.nColours);
            ASSERT_EQ(road.nColours, entries.size());
            for (UINT i = 0; i < road.nColours; ++i)
                ASSERT_TRUE(qvtest::SameEntry(PALETTEENTRY{0, 0, 0, 0}, entries[i])) << "entry " << i;
        }

        // The description's block: one of 8 + 4 bytes per entry, which
        // cannot wrap, asked zero-filled and moveable.
        const auto& blocks = t.Log().blocksAsked;
        ASSERT_EQ(road.nColours != 0 ? 1u : 0u, blocks.size()) << "blocks asked for";
        for (const auto& block : blocks) {
            EXPECT_EQ(static_cast<UINT>(GMEM_MOVEABLE | GMEM_ZEROINIT), block.uFlags);
            EXPECT_EQ(8 + 4 * static_cast<SIZE_T>(road.nColours), block.dwBytes);
        }
        ASSERT_EQ(static_cast<size_t>(road.nCreations), t.Log().palettesAsked.size());
        for (const auto& asked : t.Log().palettesAsked)
            EXPECT_EQ(road.nColours, asked.palNumEntries);

        EXPECT_EQ(OBJ_PAL, GetObjectType(hBefore)) << "a palette handed out was deleted";
        const HPALETTE hAfter = Remembered();
        switch (road.leaves) {
        case Leaves::kTheResult:
            EXPECT_EQ(hResult, hAfter);
            break;
        case Leaves::kWhatWas:
            EXPECT_EQ(hBefore, hAfter);
            break;
        case Leaves::kNull:
            EXPECT_EQ(nullptr, hAfter);
            break;
        }
    };
}

const Road kGivesTheRemembered = {Gives::kRemembered, Leaves::kWhatWas, 0, 0, false};

// --- time ----------------------------------------------------------------------

// 2024-07-01 12:00 UTC: a Monday, 14:00 in the run's zone.
const __time32_t kSummerNoon = 1719835200;
const SYSTEMTIME kSummerNoonLocal = {2024, 7, 1, 1, 14, 0, 0, 0};
const SYSTEMTIME kNoTime = {};

const char kEarlierText[] = "an earlier text";
// Longer than the 40 characters that a formatter is given.
const char kLongEarlierText[] = "an earlier text, longer than the forty characters of a formatter";

// What the system's formatter makes of a record: its count and text.
struct Formatted {
    int nCount;
    std::string text;
};

Formatted DateOf(const SYSTEMTIME& st, bool bLong)
{
    char text[40] = "";
    const int n =
        GetDateFormatA(LOCALE_USER_DEFAULT, bLong ? DATE_LONGDATE : DATE_SHORTDATE, &st, nullptr, text, 40);
    return {n, n != 0 ? text : ""};
}

Formatted TimeOf(const SYSTEMTIME& st)
{
    char text[40] = "";
    const int n = GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, text, 40);
    return {n, n != 0 ? text : ""};
}

Act ConversionGivesZeroRecord(__time32_t tTime, bool bLocal)
{
    return [=](Trial& t) {
        SYSTEMTIME st;
        FillJunk(st);
        t.Call([&] { QVConvertTimeToST(tTime, &st, bLocal); });
        EXPECT_EQ(Bytes(kNoTime), Bytes(st));
    };
}

enum class Print { kDate, kTime, kDateTime };

// The print function's count and text. A text that fails keeps the
// string's earlier text; in QVPrintLocalDateTime each part adds what it
// gives, so a failed time leaves the text ending in the space.
Act Prints(Print print, __time32_t tTime, const char* pszEarlier, const SYSTEMTIME& converted, bool bDateFails,
           bool bTimeFails)
{
    return [=](Trial& t) {
        ASSERT_NO_FATAL_FAILURE(qvtest::AssertRunZone());
        const Formatted date = bDateFails ? Formatted{0, ""} : DateOf(converted, true);
        const Formatted time = bTimeFails ? Formatted{0, ""} : TimeOf(converted);
        CString text(pszEarlier);
        int result = -1;
        t.Call([&] {
            switch (print) {
            case Print::kDate:
                result = QVPrintLocalDate(tTime, text, true);
                break;
            case Print::kTime:
                result = QVPrintLocalTime(tTime, text);
                break;
            case Print::kDateTime:
                result = QVPrintLocalDateTime(tTime, text, true);
                break;
            }
        });
        const Formatted& single = print == Print::kTime ? time : date;
        switch (print) {
        case Print::kDate:
        case Print::kTime:
            EXPECT_EQ(single.nCount, result);
            EXPECT_EQ(single.nCount != 0 ? single.text : pszEarlier, static_cast<const char*>(text));
            break;
        case Print::kDateTime:
            EXPECT_EQ(date.nCount + time.nCount, result);
            EXPECT_EQ((date.nCount != 0 ? date.text : pszEarlier) + " " + time.text, static_cast<const char*>(text));
            break;
        }
    };
}

// --- the table -----------------------------------------------------------------

const Box kBadTimeBox = {kBadTime, "QVConvertTimeToST", qvtest::kTestAppName, MB_OK | MB_ICONEXCLAMATION};

const Row kRows[] = {
    // call and how it fails / export / variant / act and outcome / calls / box / display

    // The version reader: one read per call. A failure before the block is
    // read gives 0 and leaves the record as it was. The second call of each
    // step never comes: a second read, which could fail after the record
    // was filled and leave it with numbers of 0, is not made.
    {{"GetModuleFileNameA", How::kFirstCall}, "QVGetVersionInfoEx", "", LongRecord(kUntouched), 1, kNoBox, nullptr},
    {{"GetModuleFileNameA", How::kSecondCall}, "QVGetVersionInfoEx", "", LongRecord(&kFixtureRecord), 1, kNoBox,
     nullptr},
    {{"GetModuleFileNameA", How::kFirstCall}, "QVGetVersionInfo", "", ShortRecord(kUntouched), 1, kNoBox, nullptr},
    {{"GetModuleFileNameA", How::kFirstCall}, "QVGetVersionWord", "", VersionWordIsZero(), 1, kNoBox, nullptr},
    // A path too long for the buffer is no path, whether the system leaves
    // it unterminated (Windows XP) or cut and terminated.
    {{"GetModuleFileNameA", How::kCutsPathUnterminated}, "QVGetVersionInfoEx", "", NoPathRead(LongRecord(kUntouched)),
     1, kNoBox, nullptr},
    {{"GetModuleFileNameA", How::kCutsPathTerminated}, "QVGetVersionInfoEx", "", NoPathRead(LongRecord(kUntouched)),
     1, kNoBox, nullptr},
    {{"GetModuleFileNameA", How::kCutsPathUnterminated}, "QVGetVersionInfo", "", NoPathRead(ShortRecord(kUntouched)),
     1, kNoBox, nullptr},
    {{"GetModuleFileNameA", How::kCutsPathTerminated}, "QVGetVersionInfo", "", NoPathRead(ShortRecord(kUntouched)),
     1, kNoBox, nullptr},
    {{"GetModuleFileNameA", How::kCutsPathUnterminated}, "QVGetVersionWord", "", NoPathRead(VersionWordIsZero()), 1,
     kNoBox, nullptr},
    {{"GetModuleFileNameA", How::kCutsPathTerminated}, "QVGetVersionWord", "", NoPathRead(VersionWordIsZero()), 1,
     kNoBox, nullptr},
    {{"GetFileVersionInfoSizeA", How::kFirstCall}, "QVGetVersionInfoEx", "", LongRecord(kUntouched), 1, kNoBox,
     nullptr},
    {{"GetFileVersionInfoSizeA", How::kFirstCall}, "QVGetVersionWord", "", VersionWordIsZero(), 1, kNoBox,
     nullptr},
    {{"GetFileVersionInfoA", How::kFirstCall}, "QVGetVersionInfoEx", "", LongRecord(kUntouched), 1, kNoBox,
     nullptr},
    {{"GetFileVersionInfoA", How::kSecondCall}, "QVGetVersionInfoEx", "", LongRecord(&kFixtureRecord), 1, kNoBox,
     nullptr},
    {{"GetFileVersionInfoA", How::kFirstCall}, "QVGetVersionInfo", "", ShortRecord(kUntouched), 1, kNoBox, nullptr},
    {{"GetFileVersionInfoA", How::kSecondCall}, "QVGetVersionInfo", "", ShortRecord(&kFixtureRecord), 1, kNoBox,
     nullptr},
    {{"GetFileVersionInfoA", How::kFirstCall}, "QVGetVersionWord", "", VersionWordIsZero(), 1, kNoBox, nullptr},
    {{"GlobalAlloc", How::kFirstCall}, "QVGetVersionInfoEx", "", LongRecord(kUntouched), 1, kNoBox, nullptr},
    {{"GlobalAlloc", How::kSecondCall}, "QVGetVersionInfoEx", "", LongRecord(&kFixtureRecord), 1, kNoBox, nullptr},
    {{"GlobalAlloc", How::kFirstCall}, "QVGetVersionWord", "", VersionWordIsZero(), 1, kNoBox, nullptr},
    {{"GlobalLock", How::kFirstCall}, "QVGetVersionInfoEx", "", LongRecord(kUntouched), 1, kNoBox, nullptr},
    {{"GlobalLock", How::kFirstCall}, "QVGetVersionWord", "", VersionWordIsZero(), 1, kNoBox, nullptr},
    // Four keys are looked up, each missing.
    {{"VerQueryValueA", How::kEveryCall}, "QVGetVersionInfoEx", "", LongRecord(&kEmptyRecord), 4, kNoBox, nullptr},
    {{"VerQueryValueA", How::kEveryCall}, "QVGetVersionWord", "", VersionWordIsZero(), 1, kNoBox, nullptr},
    {{"GetFileVersionInfoA", How::kFirstCall}, "QVAboutDlgEx", "", AboutBoxOfAnUnreadRecord(), 1, kNoBox, nullptr},
    {{"GetModuleFileNameA", How::kCutsPathUnterminated}, "QVAboutDlgEx", "", NoPathRead(AboutBoxOfAnUnreadRecord()),
     1, kNoBox, nullptr},

    // The version checks: a module that cannot be loaded, or whose word
    // cannot be read, is refused with the module's name, unless nothing
    // is required of it.
    {{"GetFileVersionInfoA", How::kFirstCall}, "QVGetVersionEx", "Required", ModuleCheckGivesZero("fx_ledger.dll", 0xD507),
     1, {kModuleTooOld, "fx_ledger.dll", qvtest::kTestAppName, MB_OK}, nullptr},
    {{"GetFileVersionInfoA", How::kFirstCall}, "QVGetVersionEx", "NothingRequired",
     ModuleCheckGivesZero("fx_ledger.dll", 0), 1, kNoBox, nullptr},
    {{"GetModuleFileNameA", How::kCutsPathTerminated}, "QVGetVersionEx", "Required",
     NoPathRead(ModuleCheckGivesZero("fx_ledger.dll", 0xD507)), 1,
     {kModuleTooOld, "fx_ledger.dll", qvtest::kTestAppName, MB_OK}, nullptr},
    {{"LoadLibraryA", How::kFirstCall}, "QVGetVersionEx", "", ModuleCheckGivesZero("quorvanev6.dll", 0xD716), 1,
     {kModuleTooOld, "quorvanev6.dll", qvtest::kTestAppName, MB_OK}, nullptr},

    // A box that cannot be shown: its result is 0, and the exports that
    // warn through it return as they would after the user closed it.
    {{"MessageBoxA", How::kFirstCall}, "QVUserMessageEx", "", UserMessageExGives(0), 1,
     {kFileNotFound, "C:\\Data\\plan.txt", kCallerCaption, MB_OK | MB_ICONEXCLAMATION}, nullptr},
    {{"MessageBoxA", How::kFirstCall}, "QVUserMessage", "", UserMessageGives(false, 0), 1,
     {kFileNotFound, "C:\\Data\\plan.txt", qvtest::kTestAppName, MB_OK}, nullptr},
    {{"MessageBoxA", How::kFirstCall}, "QVGetVersion", "", LibraryCheckGivesZero(0xD717), 1,
     {kLibraryTooOld, "2007.23", qvtest::kTestAppName, MB_ICONHAND}, nullptr},
    {{"MessageBoxA", How::kFirstCall}, "QVGetVersionEx", "", ModuleCheckGivesZero("no_such_module.dll", 0), 1,
     {kModuleTooOld, "no_such_module.dll", qvtest::kTestAppName, MB_OK}, nullptr},
    {{"MessageBoxA", How::kFirstCall}, "QVFileExist", "", FileExistGivesFalse(false, true), 1,
     {kFileNotFound, nullptr, qvtest::kTestAppName, MB_ICONEXCLAMATION}, nullptr},
    {{"MessageBoxA", How::kFirstCall}, "QVBackupFile", "", BackupOfAMissingDocument(), 1,
     {kBackupFailed, nullptr, qvtest::kTestAppName, MB_ICONHAND}, nullptr},
    {{"MessageBoxA", How::kFirstCall}, "QVConvertTimeToST", "", ConversionGivesZeroRecord(-1, true), 1,
     kBadTimeBox, nullptr},
    // An owner whose class name cannot be read: the application's name.
    {{"GetClassNameA", How::kFirstCall}, "QVUserMessage", "", UserMessageGives(true, IDOK), 1,
     {kFileNotFound, "C:\\Data\\plan.txt", qvtest::kTestAppName, MB_OK}, nullptr},

    // Dialogs that cannot be made: the framework runs them, so its imports
    // fail. The question gives -1, as for Cancel; the About box returns.
    {{"DialogBoxIndirectParamA", How::kFirstCall}, "QVUserAskDlg", "", QuestionNotAsked(), 1, kNoBox, nullptr},
    {{"LoadResource", How::kFirstCall}, "QVUserAskDlg", "", QuestionNotAsked(), 1, kNoBox, nullptr},
    {{"DialogBoxIndirectParamA", How::kFirstCall}, "QVAboutDlg", "", AboutBoxNotShown(false), 1, kNoBox, nullptr},
    {{"DialogBoxIndirectParamA", How::kFirstCall}, "QVAboutDlgEx", "", AboutBoxNotShown(true), 1, kNoBox, nullptr},

    // The system palette, on a display of 256 colours unless the row's own
    // display answers. A palette made, or a failed creation, is what is
    // remembered; every other road leaves it.
    {{"GetDC", How::kFirstCall}, "QVGetSystemPalette", "", SystemPaletteRoad(kGivesTheRemembered), 1, kNoBox,
     &kPalette256},
    // RASTERCAPS 0: no palette.
    {{"GetDeviceCaps", How::kFirstCall}, "QVGetSystemPalette", "", SystemPaletteRoad(kGivesTheRemembered), 1,
     kNoBox, &kPalette256},
    // SIZEPALETTE 0: NUMCOLORS gives the size.
    {{"GetDeviceCaps", How::kSecondCall}, "QVGetSystemPalette", "",
     SystemPaletteRoad({Gives::kNewPalette, Leaves::kTheResult, 20, 1, false}), 3, kNoBox, &kPalette256},
    {{"GetDeviceCaps", How::kAnswers}, "QVGetSystemPalette", "SizePalette0NumColorsMinus1",
     SystemPaletteRoad(kGivesTheRemembered), 3, kNoBox, &kNoColours},
    {{"GetDeviceCaps", How::kAnswers}, "QVGetSystemPalette", "SizePaletteMinus1",
     SystemPaletteRoad(kGivesTheRemembered), 2, kNoBox, &kNegativeSize},
    {{"GetDeviceCaps", How::kAnswers}, "QVGetSystemPalette", "SizePalette70000",
     SystemPaletteRoad({Gives::kNewPalette, Leaves::kTheResult, 65535, 1, false}), 2, kNoBox, &kSize70000},
    {{"GetDeviceCaps", How::kAnswers}, "QVGetSystemPalette", "SizePalette0x7FFFFFFF",
     SystemPaletteRoad({Gives::kNewPalette, Leaves::kTheResult, 65535, 1, false}), 2, kNoBox, &kSizeIntMax},
    {{"GlobalAlloc", How::kFirstCall}, "QVGetSystemPalette", "",
     SystemPaletteRoad({Gives::kNull, Leaves::kWhatWas, 256, 0, false}), 1, kNoBox, &kPalette256},
    {{"GlobalLock", How::kFirstCall}, "QVGetSystemPalette", "",
     SystemPaletteRoad({Gives::kNull, Leaves::kWhatWas, 256, 0, false}), 1, kNoBox, &kPalette256},
    // Entries that the system does not deliver stay zero.
    {{"GetSystemPaletteEntries", How::kFirstCall}, "QVGetSystemPalette", "",
     SystemPaletteRoad({Gives::kNewPalette, Leaves::kTheResult, 256, 1, true}), 1, kNoBox, &kPalette256},
    {{"CreatePalette", How::kFirstCall}, "QVGetSystemPalette", "",
     SystemPaletteRoad({Gives::kNull, Leaves::kNull, 256, 1, false}), 1, kNoBox, &kPalette256},

    // Files: a copy that fails is told, whether its new file cannot be
    // made beside the backup, filled, or put in the backup's place; an
    // open that fails is a file that is not there, told only when asked.
    {{"CopyFileA", How::kFirstCall}, "QVBackupFile", "", BackupOfTheDocument(), 1,
     {kBackupFailed, nullptr, qvtest::kTestAppName, MB_ICONHAND}, nullptr},
    {{"GetTempFileNameA", How::kFirstCall}, "QVBackupFile", "", BackupOfTheDocument(), 1,
     {kBackupFailed, nullptr, qvtest::kTestAppName, MB_ICONHAND}, nullptr},
    {{"MoveFileExA", How::kFirstCall}, "QVBackupFile", "", BackupOfTheDocument(), 1,
     {kBackupFailed, nullptr, qvtest::kTestAppName, MB_ICONHAND}, nullptr},
    {{"CreateFileA", How::kFirstCall}, "QVFileExist", "ShowMessage", FileExistGivesFalse(true, true), 1,
     {kFileNotFound, nullptr, qvtest::kTestAppName, MB_ICONEXCLAMATION}, nullptr},
    {{"CreateFileA", How::kFirstCall}, "QVFileExist", "NoMessage", FileExistGivesFalse(true, false), 1, kNoBox,
     nullptr},

    // Time: a conversion that the run-time refuses is told once and gives
    // the all-zero record, which the print functions format as it is.
    {{"localtime", How::kFirstCall}, "QVConvertTimeToST", "", ConversionGivesZeroRecord(kSummerNoon, true), 1,
     kBadTimeBox, nullptr},
    {{"gmtime", How::kFirstCall}, "QVConvertTimeToST", "", ConversionGivesZeroRecord(0, false), 1, kBadTimeBox,
     nullptr},
    {{"localtime", How::kFirstCall}, "QVPrintLocalDate", "",
     Prints(Print::kDate, kSummerNoon, kEarlierText, kNoTime, false, false), 1, kBadTimeBox, nullptr},
    {{"localtime", How::kFirstCall}, "QVPrintLocalDateTime", "",
     Prints(Print::kDateTime, kSummerNoon, kEarlierText, kNoTime, false, false), 1, kBadTimeBox, nullptr},
    // A formatter that fails leaves the string's earlier text, whatever it
    // wrote into the buffer.
    {{"GetDateFormatA", How::kFirstCall}, "QVPrintLocalDate", "",
     Prints(Print::kDate, kSummerNoon, kEarlierText, kSummerNoonLocal, true, false), 1, kNoBox, nullptr},
    {{"GetDateFormatA", How::kFillsBuffer}, "QVPrintLocalDate", "",
     Prints(Print::kDate, kSummerNoon, kLongEarlierText, kSummerNoonLocal, true, false), 1, kNoBox, nullptr},
    {{"GetTimeFormatA", How::kFirstCall}, "QVPrintLocalTime", "",
     Prints(Print::kTime, kSummerNoon, kEarlierText, kSummerNoonLocal, false, true), 1, kNoBox, nullptr},
    {{"GetTimeFormatA", How::kFillsBuffer}, "QVPrintLocalTime", "",
     Prints(Print::kTime, kSummerNoon, kLongEarlierText, kSummerNoonLocal, false, true), 1, kNoBox, nullptr},
    {{"GetDateFormatA", How::kFillsBuffer}, "QVPrintLocalDateTime", "",
     Prints(Print::kDateTime, kSummerNoon, kLongEarlierText, kSummerNoonLocal, true, false), 1, kNoBox, nullptr},
    {{"GetTimeFormatA", How::kFillsBuffer}, "QVPrintLocalDateTime", "",
     Prints(Print::kDateTime, kSummerNoon, kLongEarlierText, kSummerNoonLocal, false, true), 1, kNoBox, nullptr},
};

// The catalogue text with its insert.
std::string Expanded(const char* format, const std::string& insert)
{
    std::string text = format;
    const size_t at = text.find("%1");
    if (at != std::string::npos)
        text.replace(at, 2, insert);
    return text;
}

class FaultTable : public testing::TestWithParam<Row> {};

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    const Row& row = info.param;
    std::string name = std::string(row.fault.call) + "_" + qvfaults::HowLabel(row.fault.how) + "_" + row.exportName;
    if (*row.variant != '\0')
        name += std::string("_") + row.variant;
    return name;
}

}  // namespace

// The export's outcome is the row's own; and on every row the failing call
// was made as often as the row says, everything taken was given back, a
// palette made is the one handed out, and the box asked for is the row's,
// shown unless MessageBoxA itself fails.
TEST_P(FaultTable, FailureHasItsOutcome)
{
    const Row& row = GetParam();
    Trial trial(row);
    row.act(trial);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(1, trial.CallsRun()) << "the row's act calls its export once, with the fault in place";

    EXPECT_EQ(row.nCalls, trial.FaultedCalls()) << "calls of " << row.fault.call;
    EXPECT_TRUE(trial.Log().Balanced());
    EXPECT_EQ(trial.HandedOutPalettes(), trial.Log().PalettesMade()) << "a palette made and not handed out";
    EXPECT_TRUE(trial.Log().palettesDeleted.empty()) << "a palette handed out was deleted";

    const bool bBoxFails = std::strcmp(row.fault.call, "MessageBoxA") == 0;
    const auto& asked = trial.Requests();
    std::vector<const Opened*> boxes;
    for (const Opened& w : trial.Windows())
        if (w.bMessageBox)
            boxes.push_back(&w);
    if (row.box.format == nullptr) {
        for (const qvfaults::BoxRequest& box : asked)
            ADD_FAILURE() << "a box was asked for: " << box.text;
        EXPECT_TRUE(boxes.empty()) << "a box was shown";
        return;
    }
    const std::string text = Expanded(row.box.format, row.box.insert != nullptr ? row.box.insert : trial.Insert());
    ASSERT_EQ(1u, asked.size()) << "boxes asked for";
    EXPECT_EQ(text, asked[0].text);
    EXPECT_EQ(row.box.caption, asked[0].caption);
    EXPECT_EQ(row.box.uType, asked[0].uType);
    EXPECT_EQ(bBoxFails ? 0 : IDOK, asked[0].nResult) << "what MessageBoxA gave the library";
    if (bBoxFails) {
        EXPECT_TRUE(boxes.empty()) << "a box that cannot be shown was shown";
        return;
    }
    ASSERT_EQ(1u, boxes.size()) << "boxes shown";
    EXPECT_EQ(text, boxes[0]->text);
    EXPECT_EQ(row.box.caption, boxes[0]->caption);
}

INSTANTIATE_TEST_SUITE_P(Calls, FaultTable, testing::ValuesIn(kRows), RowName);
