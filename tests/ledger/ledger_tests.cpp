// Ledger's flows in real windows, driven as a user drives them: commands
// as its menus send them, keys typed into the edit control, and each box
// and dialog answered as it opens. Most runs are Ledger's own application
// object in this process; the runs across processes start ledger.exe.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ledger.h"
#include "resource.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/full_disk.h"
#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"
#include "tests/support/sample_app.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace fs = std::filesystem;

namespace {

// Ledger run in this process, with a profile key and a folder of its own.
class LedgerTest : public qvtest::SampleAppTest {
protected:
    LedgerTest() : SampleAppTest("Ledger", theApp) {}

    // File > Open, the dialog answered with the path.
    CDocument* Open(const fs::path& path)
    {
        EXPECT_EQ(1, FileCommand(ID_FILE_OPEN, path).nFileDialogs) << "no Open dialog";
        return QVGetActiveDoc();
    }

    // File > Open as above, with each box Ledger shows on the way.
    CDocument* OpenRecording(const fs::path& path, std::vector<qvtest::ShownBox>& rBoxes)
    {
        rBoxes = FileCommand(ID_FILE_OPEN, path).boxes;
        return QVGetActiveDoc();
    }

    HWND ActiveChild() const
    {
        CMDIFrameWnd* pMain = static_cast<CMDIFrameWnd*>(theApp.m_pMainWnd);
        return reinterpret_cast<HWND>(SendMessageA(pMain->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    }

    // Keys typed into the active document's edit control, at its caret.
    void Type(const char* pszText)
    {
        HWND hEdit = GetDlgItem(ActiveChild(), AFX_IDW_PANE_FIRST);
        ASSERT_NE(nullptr, hEdit);
        for (const char* p = pszText; *p != '\0'; ++p)
            SendMessageA(hEdit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 1);
    }

    std::string Caption() const { return qvtest::WindowText(ActiveChild()); }
    std::string Pane(int nIndex) const
    {
        theApp.OnIdle(0);  // what the message loop does when the queue is empty
        return static_cast<const char*>(static_cast<CMainFrame*>(theApp.m_pMainWnd)->m_wndStatusBar.GetPaneText(nIndex));
    }
};

}  // namespace

// The command line, ledger.exe [--key NAME] [FILE], in any order: a file
// named opens at start-up (quoted, with its spaces), none leaves the frame
// empty; an option without its value ends Ledger with exit code 2 before
// any window; a flag Ledger does not know is let pass.
TEST_F(LedgerTest, CommandLine)
{
    const fs::path file = m_folder / "opened at start.txt";
    qvtest::WriteBytes(file, "start\r\n");
    const std::string key = KeyOption();
    const std::string quoted = qvtest::Quoted(file);
    const struct {
        const char* label;
        std::string cmdLine;
        bool bRuns;
        bool bOpensFile;  // else no document
        int nExitCode;    // when it does not run
    } cases[] = {
        {"the key alone", key, true, false, 0},
        {"the key, then the file", key + " " + quoted, true, true, 0},
        {"the file, then the key", quoted + " " + key, true, true, 0},
        {"--key without its value", "--key", false, false, 2},
        {"--key followed by another option", "--key --other " + quoted, false, false, 2},
        {"a flag of no option", key + " --other " + quoted, true, true, 0},
        {"the demo's --auto, not Ledger's", key + " --auto", true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const bool bRan = StartWith(c.cmdLine);
        EXPECT_EQ(c.bRuns, bRan);
        if (!bRan) {
            EXPECT_EQ(nullptr, theApp.m_pMainWnd);
            EXPECT_EQ(c.nExitCode, theApp.m_nExitCode);
            continue;
        }
        ASSERT_NE(nullptr, theApp.m_pMainWnd);
        CDocument* pDoc = QVGetActiveDoc();
        EXPECT_EQ(c.bOpensFile ? 1 : 0, theApp.GetDocTemplate(0)->GetDocumentCount());
        if (c.bOpensFile) {
            ASSERT_NE(nullptr, pDoc);
            EXPECT_EQ(0, lstrcmpiA(file.string().c_str(), pDoc->GetPathName()));
        }
        Stop();
    }
}

// Open, type, save: the ".bak" holds the earlier text, the file the new
// one, and the caption shows the unsaved changes until the save.
TEST_F(LedgerTest, OpenEditSave)
{
    const fs::path file = m_folder / "accounts.txt";
    qvtest::WriteBytes(file, "one\r\ntwo\r\n");
    Start();
    CDocument* pDoc = Open(file);
    ASSERT_NE(nullptr, pDoc);
    EXPECT_EQ(0, lstrcmpiA(file.string().c_str(), pDoc->GetPathName()));
    EXPECT_EQ("accounts.txt", Caption());
    Type("zero\r");
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ("accounts.txt *", Caption());
    Command(ID_FILE_SAVE);
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ("accounts.txt", Caption());
    EXPECT_EQ("zero\r\none\r\ntwo\r\n", qvtest::FileBytes(file));
    EXPECT_EQ("one\r\ntwo\r\n", qvtest::FileBytes(m_folder / "accounts.bak")) << "the backup lacks the earlier text";
}

// What a save writes is what the document holds, byte for byte: an
// unedited save gives the file back as it was read, an edit keeps the
// file's own line ends, and a file the editor cannot hold (a zero byte,
// UTF-16 text) opens read-only with a message that says why, and is
// written back whole.
TEST_F(LedgerTest, SavesKeepEveryByte)
{
    const std::string zeroByte = std::string("seventeen bytes, ") + '\0' + std::string(32, 'z');
    const std::string utf16 = std::string("\xFF\xFEo\0n\0e\0\r\0\n\0t\0w\0o\0", 18);
    const std::string utf16BigEndian = std::string("\xFE\xFF\0o\0n\0e", 8);
    const char kZeroByteFormat[] =
        "%1 holds a zero byte, which Ledger cannot edit. It is opened read-only, and saving it writes back every "
        "byte as it was read.";
    const char kUtf16Format[] =
        "%1 is UTF-16 text, which Ledger cannot edit. It is opened read-only, and saving it writes back every byte "
        "as it was read.";
    const struct {
        const char* label;
        std::string bytes;
        const char* typed;  // typed at the start before the save, or null
        std::string saved;
        const char* readOnlyFormat;  // the message at open, or null for none
    } cases[] = {
        {"CR LF", "one\r\ntwo\r\n", nullptr, "one\r\ntwo\r\n", nullptr},
        {"CR LF, edited", "one\r\ntwo\r\n", "new\r", "new\r\none\r\ntwo\r\n", nullptr},
        {"LF", "one\ntwo\n", nullptr, "one\ntwo\n", nullptr},
        {"LF, edited", "one\ntwo\n", "new\r", "new\none\ntwo\n", nullptr},
        {"LF, no final line end", "one\ntwo", "x", "xone\ntwo", nullptr},
        {"no line end at all", "one", "new\r", "new\r\none", nullptr},
        {"a stray LF among CR LF", "one\r\ntwo\nthree\r\n", nullptr, "one\r\ntwo\nthree\r\n", nullptr},
        {"a stray CR among LF", "one\rtwo\nthree\n", "x", "xone\rtwo\nthree\n", nullptr},
        {"accented, code page 1252", "caf\xE9 \x80 \x81\x8D\x8F\x90\x9D\xFF\r\n", nullptr,
         "caf\xE9 \x80 \x81\x8D\x8F\x90\x9D\xFF\r\n", nullptr},
        {"a zero byte", zeroByte, "x", zeroByte, kZeroByteFormat},
        {"UTF-16", utf16, "x", utf16, kUtf16Format},
        {"UTF-16, big-endian", utf16BigEndian, "x", utf16BigEndian, kUtf16Format},
    };
    Start();
    int nCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path file = m_folder / ("case" + std::to_string(++nCase) + ".txt");
        qvtest::WriteBytes(file, c.bytes);
        std::vector<qvtest::ShownBox> boxes;
        CDocument* pDoc = OpenRecording(file, boxes);
        ASSERT_NE(nullptr, pDoc);
        if (c.readOnlyFormat != nullptr) {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(qvtest::Filled(c.readOnlyFormat, file.string()), boxes[0].text);
            EXPECT_EQ("Ledger", boxes[0].caption);
        } else {
            EXPECT_TRUE(boxes.empty()) << boxes[0].text;
        }
        if (c.typed != nullptr)
            Type(c.typed);
        EXPECT_EQ(c.readOnlyFormat == nullptr && c.typed != nullptr, pDoc->IsModified() != FALSE);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(c.saved, qvtest::FileBytes(file));
        // Saved once more, unedited: the same bytes again.
        Command(ID_FILE_SAVE);
        EXPECT_EQ(c.saved, qvtest::FileBytes(file));
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(nullptr, QVGetActiveDoc());
    }
}

// Saving over a file that another program holds open for writing, sharing
// it as a logger does, backs it up first (whether the file can be copied is
// the library's to find, not whether it can be opened without sharing); the
// save itself, which puts a new file in the old one's place, is refused as
// the file is in use, and says so.
TEST_F(LedgerTest, SavingOverAFileHeldOpenForWriting)
{
    const fs::path file = m_folder / "service.log";
    qvtest::WriteBytes(file, "before\r\n");
    Start();
    ASSERT_NE(nullptr, Open(file));
    Type("after ");
    qv::UniqueFile logger(CreateFileA(file.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(logger);
    ASSERT_FALSE(QVFileExist(file.string().c_str(), false)) << "the file is not held as a logger holds it";
    {
        qvtest::BoxRecorder boxes(IDOK);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(1, boxes.Count());
        EXPECT_EQ("Cannot save " + file.string() + ".\n\nThe file is in use by another program.",
                  boxes.shown[0].text);
        EXPECT_EQ("Ledger", boxes.shown[0].caption);
    }
    logger.reset();
    EXPECT_EQ("before\r\n", qvtest::FileBytes(file));
    EXPECT_EQ("before\r\n", qvtest::FileBytes(m_folder / "service.bak"));
    EXPECT_TRUE(QVGetActiveDoc()->IsModified()) << "a failed save counted as saved";
}

namespace {

// The library's copy on a disk that is full.
BOOL WINAPI CopyOnAFullDisk(LPCSTR, LPCSTR, BOOL)
{
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

}  // namespace

// A save on a disk that fills up half way (the backup already refused for
// lack of room) leaves the file on the disk byte for byte as it was, and
// nothing else beside it; Ledger tells that the disk is full, and the
// document stays unsaved.
TEST_F(LedgerTest, ASaveOnAFullDiskLeavesTheFile)
{
    const fs::path file = m_folder / "accounts.txt";
    std::string earlier;
    for (int i = 0; i < 400; ++i)
        earlier += "2007-03-" + std::to_string(10 + i % 20) + "  an entry of the ledger   -12.40\r\n";
    qvtest::WriteBytes(file, earlier);
    Start();
    CDocument* pDoc = Open(file);
    ASSERT_NE(nullptr, pDoc);
    Type("2007-03-31  the entry typed last\r");
    {
        qvtest::FullDisk write(qvtest::FrameworkModule(), 4096);
        qvtest::ImportPatch copy(qvtest::LibraryModule(), "kernel32.dll", "CopyFileA",
                                 reinterpret_cast<const void*>(&CopyOnAFullDisk));
        ASSERT_TRUE(write.IsPatched() && copy.IsPatched());
        qvtest::BoxRecorder boxes(IDOK);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(2, boxes.Count());
        EXPECT_EQ(qvtest::Filled(qvtest::kBackupFailedFormat, file.string()), boxes.shown[0].text);
        EXPECT_EQ("Cannot save " + file.string() + ".\n\nThe disk is full.", boxes.shown[1].text);
        EXPECT_EQ("Ledger", boxes.shown[1].caption);
    }
    EXPECT_TRUE(earlier == qvtest::FileBytes(file)) << "the file on the disk changed";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"accounts.txt"}, names) << "a file was left beside it";
    EXPECT_TRUE(pDoc->IsModified()) << "a failed save counted as saved";
    EXPECT_EQ("accounts.txt *", Caption());
}

// Ledger's own messages are captioned with its name, whatever window owns
// them.
TEST_F(LedgerTest, OwnMessagesCarryLedgersName)
{
    const fs::path locked = m_folder / "locked.txt";
    const fs::path held = m_folder / "held.txt";
    qvtest::WriteBytes(locked, "locked\r\n");
    qvtest::WriteBytes(held, "held\r\n");
    Start();
    {
        // A file that another program holds, sharing nothing, cannot be read.
        qv::UniqueFile lock(CreateFileA(locked.string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(lock);
        std::vector<qvtest::ShownBox> boxes;
        EXPECT_EQ(nullptr, OpenRecording(locked, boxes));
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ("Cannot open " + locked.string() + ".\n\nThe file is in use by another program.", boxes[0].text);
        EXPECT_EQ("Ledger", boxes[0].caption);
    }
    ASSERT_NE(nullptr, Open(held));
    Type("changed ");
    {
        // Nor written: the library tells of the backup it could not make,
        // then the save of the file in use.
        qv::UniqueFile lock(CreateFileA(held.string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(lock);
        qvtest::BoxRecorder boxes(IDOK);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(2, boxes.Count());
        EXPECT_EQ(qvtest::Filled(qvtest::kBackupFailedFormat, held.string()), boxes.shown[0].text);
        EXPECT_EQ("Ledger", boxes.shown[0].caption);
        EXPECT_EQ("Cannot save " + held.string() + ".\n\nThe file is in use by another program.",
                  boxes.shown[1].text);
        EXPECT_EQ("Ledger", boxes.shown[1].caption);
    }
    EXPECT_EQ("held\r\n", qvtest::FileBytes(held));
    EXPECT_TRUE(QVGetActiveDoc()->IsModified()) << "a failed save counted as saved";
    {
        qvtest::BoxRecorder boxes(IDOK);
        Command(ID_VIEW_PALETTE);
        ASSERT_EQ(1, boxes.Count());
        EXPECT_EQ("Ledger", boxes.shown[0].caption);
    }
}

// Save As to a new name, or over an existing file (which the system's
// dialog asks before it replaces), leaves the old file as it was and makes
// no backup: the library backs up the document's own file.
TEST_F(LedgerTest, SaveAs)
{
    const fs::path original = m_folder / "first.txt";
    const fs::path fresh = m_folder / "second.txt";
    const fs::path existing = m_folder / "third.txt";
    qvtest::WriteBytes(original, "first\r\n");
    qvtest::WriteBytes(existing, "third, before\r\n");
    Start();
    CDocument* pDoc = Open(original);
    ASSERT_NE(nullptr, pDoc);
    Type("new ");
    const struct {
        const char* label;
        fs::path target;
    } cases[] = {
        {"a new file", fresh},
        {"an existing file", existing},
    };
    for (const auto& c : cases) {
        // Windows asks before it lets a file that exists be replaced: Yes.
        FileCommand(ID_FILE_SAVE_AS, c.target);
        EXPECT_EQ("new first\r\n", qvtest::FileBytes(c.target)) << c.label;
        EXPECT_EQ("first\r\n", qvtest::FileBytes(original)) << c.label << ": the old file changed";
        EXPECT_EQ(0, lstrcmpiA(c.target.string().c_str(), pDoc->GetPathName())) << c.label;
        EXPECT_EQ(c.target.filename().string(), Caption()) << c.label;
        fs::path backup = c.target;
        backup.replace_extension(".bak");
        EXPECT_FALSE(fs::exists(backup)) << c.label;
        EXPECT_EQ(0, lstrcmpiA(c.target.string().c_str(), (*theApp.m_pRecentFileList)[0])) << c.label;
    }
}

// A new document has no file yet: Save asks for a name in the Save As
// dialog, and there is nothing to back up.
TEST_F(LedgerTest, SavingANewDocumentAsksForAName)
{
    const fs::path file = m_folder / "budget.txt";
    Start();
    Command(ID_FILE_NEW);
    CDocument* pDoc = QVGetActiveDoc();
    ASSERT_NE(nullptr, pDoc);
    EXPECT_EQ("Ledger1", Caption());
    Type("budget\r");
    EXPECT_EQ("Ledger1 *", Caption());
    EXPECT_EQ(1, FileCommand(ID_FILE_SAVE, file).nFileDialogs) << "no Save As dialog";
    EXPECT_EQ("budget\r\n", qvtest::FileBytes(file));
    EXPECT_FALSE(fs::exists(m_folder / "budget.bak"));
    EXPECT_EQ("budget.txt", Caption());
    EXPECT_FALSE(pDoc->IsModified());
}

// The menus follow the active document: what needs one is disabled while
// none is open.
TEST_F(LedgerTest, MenusFollowTheActiveDocument)
{
    const fs::path file = m_folder / "menu.txt";
    qvtest::WriteBytes(file, "menu\r\n");
    Start();
    ASSERT_NE(nullptr, GetMenu(theApp.m_pMainWnd->m_hWnd));
    const struct {
        const char* label;
        int nPopup;
        UINT nID;
        bool bNeedsDocument;
    } items[] = {
        {"File > New", 0, ID_FILE_NEW, false},
        {"File > Open", 0, ID_FILE_OPEN, false},
        {"File > Save", 0, ID_FILE_SAVE, true},
        {"File > Save As", 0, ID_FILE_SAVE_AS, true},
        {"File > Close", 0, ID_FILE_CLOSE, true},
        {"File > Exit", 0, ID_APP_EXIT, false},
        {"Edit > Go to Line", 1, ID_EDIT_GOTO, true},
        {"View > System Palette", 2, ID_VIEW_PALETTE, false},
        {"Window > Cascade", 3, ID_WINDOW_CASCADE, false},
        {"Help > About", 4, ID_APP_ABOUT, false},
    };
    for (bool bOpen : {false, true}) {
        if (bOpen) {
            ASSERT_NE(nullptr, Open(file));
        }
        for (const auto& item : items) {
            EXPECT_EQ(bOpen || !item.bNeedsDocument, MenuItemEnabled(item.nPopup, item.nID))
                << item.label << (bOpen ? ", a document open" : ", none open");
        }
    }
}

// Closing a document with unsaved changes asks in Ledger's words: Yes
// saves it, No discards the changes, Cancel keeps it open.
TEST_F(LedgerTest, ClosingAChangedDocument)
{
    const fs::path file = m_folder / "notes.txt";
    const struct {
        const char* label;
        int nAnswer;
        const char* saved;
        bool bStaysOpen;
    } cases[] = {
        {"Yes", IDYES, "changed notes\r\n", false},
        {"No", IDNO, "notes\r\n", false},
        {"Cancel", IDCANCEL, "notes\r\n", true},
    };
    Start();
    for (const auto& c : cases) {
        qvtest::WriteBytes(file, "notes\r\n");
        CDocument* pDoc = Open(file);
        ASSERT_NE(nullptr, pDoc) << c.label;
        Type("changed ");
        {
            qvtest::BoxRecorder boxes(c.nAnswer);
            Command(ID_FILE_CLOSE);
            ASSERT_EQ(1, boxes.Count()) << c.label;
            EXPECT_EQ("Save changes to notes.txt?", boxes.shown[0].text) << c.label;
            EXPECT_EQ("Ledger", boxes.shown[0].caption) << c.label;
            EXPECT_EQ((std::vector<int>{IDCANCEL, IDYES, IDNO}), boxes.shown[0].buttons) << c.label;
        }
        EXPECT_EQ(c.saved, qvtest::FileBytes(file)) << c.label;
        EXPECT_EQ(c.bStaysOpen, QVGetActiveDoc() == pDoc) << c.label;
        if (c.bStaysOpen) {
            EXPECT_TRUE(pDoc->IsModified()) << c.label;
            qvtest::BoxRecorder no(IDNO);
            Command(ID_FILE_CLOSE);
        }
        EXPECT_EQ(nullptr, QVGetActiveDoc()) << c.label;
    }
}

// Closing the main window asks for each document with unsaved changes:
// Cancel keeps Ledger running with every document open; No to each ends it
// and leaves the files as they were.
TEST_F(LedgerTest, ClosingWithUnsavedDocuments)
{
    const fs::path first = m_folder / "first.txt";
    const fs::path second = m_folder / "second.txt";
    qvtest::WriteBytes(first, "first\r\n");
    qvtest::WriteBytes(second, "second\r\n");
    Start();
    ASSERT_NE(nullptr, Open(first));
    Type("changed ");
    ASSERT_NE(nullptr, Open(second));
    Type("changed ");
    {
        qvtest::BoxRecorder cancel(IDCANCEL);
        theApp.m_pMainWnd->SendMessage(WM_CLOSE);
        EXPECT_EQ(1, cancel.Count()) << "Cancel asks no more";
    }
    ASSERT_NE(nullptr, theApp.m_pMainWnd) << "Cancel ended Ledger";
    EXPECT_EQ(2, theApp.GetDocTemplate(0)->GetDocumentCount());
    {
        qvtest::BoxRecorder no(IDNO);
        theApp.m_pMainWnd->SendMessage(WM_CLOSE);
        ASSERT_EQ(2, no.Count());
        std::vector<std::string> asked = {no.shown[0].text, no.shown[1].text};
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ((std::vector<std::string>{"Save changes to first.txt?", "Save changes to second.txt?"}), asked);
    }
    EXPECT_EQ(nullptr, theApp.m_pMainWnd);
    EXPECT_EQ("first\r\n", qvtest::FileBytes(first));
    EXPECT_EQ("second\r\n", qvtest::FileBytes(second));
}

// A file opened in one run of ledger.exe is in the recent-file list of the
// next; once deleted, opening it from the list tells so and drops it.
TEST_F(LedgerTest, RecentFilesAcrossRuns)
{
    const fs::path file = m_folder / "ledger of march.txt";
    qvtest::WriteBytes(file, "march\r\n");
    {
        qvtest::SampleProcess first("ledger.exe", KeyOption() + " " + qvtest::Quoted(file));
        ASSERT_TRUE(first.Started());
        HWND hMain = first.WaitForMainWindow();
        ASSERT_NE(nullptr, hMain) << "the first run made no window";
        EXPECT_EQ(0u, first.Close(hMain));
    }
    EXPECT_EQ(0, lstrcmpiA(file.string().c_str(), ProfileValue("Recent File List", "File1").c_str()))
        << ProfileValue("Recent File List", "File1");

    Start();
    ASSERT_NE(nullptr, theApp.m_pRecentFileList);
    EXPECT_EQ(0, lstrcmpiA(file.string().c_str(), (*theApp.m_pRecentFileList)[0]));
    // The menu lists it.
    char text[MAX_PATH + 8] = "";
    GetMenuStringA(OpenPopup(0), ID_FILE_MRU_FILE1, text, sizeof text, MF_BYCOMMAND);
    EXPECT_EQ("&1 " + file.string(), std::string(text));

    Command(ID_FILE_MRU_FILE1);
    ASSERT_NE(nullptr, QVGetActiveDoc());
    EXPECT_EQ(0, lstrcmpiA(file.string().c_str(), QVGetActiveDoc()->GetPathName()));
    Command(ID_FILE_CLOSE);

    fs::remove(file);
    {
        qvtest::BoxRecorder boxes(IDOK);
        Command(ID_FILE_MRU_FILE1);
        ASSERT_EQ(1, boxes.Count());
        EXPECT_EQ(qvtest::Filled(qvtest::kFileNotFoundFormat, file.string()), boxes.shown[0].text);
        EXPECT_EQ("Ledger", boxes.shown[0].caption);
    }
    EXPECT_EQ(nullptr, QVGetActiveDoc());
    EXPECT_TRUE((*theApp.m_pRecentFileList)[0].IsEmpty()) << "the entry stayed";
    EXPECT_EQ("(none)", ProfileValue("Recent File List", "File1")) << "the profile kept the entry";
}

// The status bar tells of the active document: its path, its size as the
// library writes it and its last-written time.
TEST_F(LedgerTest, StatusBarTexts)
{
    const fs::path file = m_folder / "sized.txt";
    qvtest::WriteBytes(file, std::string(1500, 'x'));
    Start();
    EXPECT_EQ("Ready", Pane(0));
    ASSERT_NE(nullptr, Open(file));
    EXPECT_EQ(0, lstrcmpiA(file.string().c_str(), Pane(0).c_str())) << Pane(0);
    char bytes[16];
    QVFormatBytes(1500, "B", bytes);
    EXPECT_EQ(bytes, Pane(1));
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(file.string().c_str(), GetFileExInfoStandard, &data));
    ULARGE_INTEGER ticks;
    ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;
    ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;
    CString written;
    QVPrintLocalDateTime(static_cast<__time32_t>((ticks.QuadPart - 116444736000000000ULL) / 10000000ULL), written,
                         false);
    EXPECT_EQ(static_cast<const char*>(written), Pane(2));

    Command(ID_FILE_NEW);
    EXPECT_EQ("Ledger1 (not saved yet)", Pane(0));
    EXPECT_EQ("", Pane(1));
}

// Go to line takes a line number; any other answer gets Ledger's message.
TEST_F(LedgerTest, GoToLine)
{
    const fs::path file = m_folder / "lines.txt";
    qvtest::WriteBytes(file, "one\r\ntwo\r\nthree");
    Start();
    ASSERT_NE(nullptr, Open(file));
    const std::string longAnswer(300, '9');
    const struct {
        const char* label;
        std::string answer;
        int nLine;           // the caret's line after, or 0 for the message
        std::string echoed;  // the answer as the message repeats it
    } cases[] = {
        {"a line", "2", 2, ""},
        {"the last line", "3", 3, ""},
        {"words", "two", 0, "two"},
        {"past the end", "4", 0, "4"},
        {"a number and more", "2b", 0, "2b"},
        {"24 characters, whole", "abcdefghijklmnopqrstuvwx", 0, "abcdefghijklmnopqrstuvwx"},
        {"300 digits, cut", longAnswer, 0, std::string(24, '9') + "..."},
    };
    HWND hEdit = GetDlgItem(ActiveChild(), AFX_IDW_PANE_FIRST);
    for (const auto& c : cases) {
        std::vector<std::string> messages;
        RECT box = {};
        qvtest::ModalWatch watch([&](HWND hDlg) {
            if (GetDlgItem(hDlg, IDC_ANSWER) != nullptr) {
                SetDlgItemTextA(hDlg, IDC_ANSWER, c.answer.c_str());
                qvtest::PressButton(hDlg, IDOK);
            } else {
                messages.push_back(qvtest::MessageBoxText(hDlg));
                EXPECT_EQ("Ledger", qvtest::WindowText(hDlg)) << c.label;
                GetWindowRect(hDlg, &box);
                qvtest::PressButton(hDlg, IDOK);
            }
        });
        SendMessageA(hEdit, EM_SETSEL, 0, 0);
        Command(ID_EDIT_GOTO);
        if (c.nLine > 0) {
            EXPECT_TRUE(messages.empty()) << c.label;
            EXPECT_EQ(c.nLine, SendMessageA(hEdit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0) + 1) << c.label;
        } else {
            ASSERT_EQ(1u, messages.size()) << c.label;
            EXPECT_EQ("\"" + c.echoed + "\" is not a line number: type a number from 1 to 3.", messages[0])
                << c.label;
            EXPECT_LE(box.right - box.left, GetSystemMetrics(SM_CXSCREEN)) << c.label << ": the box is wider than the screen";
        }
    }
}

namespace {

BOOL CALLBACK FindEdit(HWND hWnd, LPARAM lParam)
{
    if (qvtest::ClassName(hWnd) != "Edit")
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

}  // namespace

// Two copies of Ledger open on one file, this one and ledger.exe: the
// other types a line and saves. This one's save of its own line then asks
// before it replaces the file: No leaves the file (with the other's line)
// and the document unsaved, Yes replaces it.
TEST_F(LedgerTest, AFileSavedByAnotherCopyIsReplacedOnlyWhenAsked)
{
    const fs::path file = m_folder / "shared.txt";
    qvtest::WriteBytes(file, "first line\r\n");
    Start();
    CDocument* pDoc = Open(file);
    ASSERT_NE(nullptr, pDoc);

    qvtest::SampleProcess other("ledger.exe", "--key \"" + m_key + "\" \"" + file.string() + "\"");
    ASSERT_TRUE(other.Started());
    HWND hOther = other.WaitForWindow("QvFrameworkWnd");
    ASSERT_NE(nullptr, hOther) << "no main window came";
    HWND hOtherEdit = nullptr;
    while (hOtherEdit == nullptr) {
        EnumChildWindows(hOther, FindEdit, reinterpret_cast<LPARAM>(&hOtherEdit));
        Sleep(20);
    }
    const qvtest::FileStamp before = qvtest::StampOf(file);
    for (const char* p = "the other's "; *p != '\0'; ++p)
        PostMessageA(hOtherEdit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 1);
    PostMessageA(hOther, WM_COMMAND, ID_FILE_SAVE, 0);
    // Its save asks nothing: the file changes, and its document ends saved
    // (the file is in place a moment before its caption says so). Only
    // then are the bytes read.
    qvtest::WaitForFileChange(file, before);
    while (qvtest::WindowText(GetParent(hOtherEdit)) != "shared.txt")
        Sleep(20);
    ASSERT_EQ("the other's first line\r\n", qvtest::FileBytes(file));

    Type("this one's ");
    for (int nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer == IDNO ? "No" : "Yes");
        qvtest::BoxRecorder boxes(nAnswer);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(1, boxes.Count());
        EXPECT_EQ(file.string() +
                      " was changed by another program since it was opened or saved here.\n\n"
                      "Replace it with this document?",
                  boxes.shown[0].text);
        EXPECT_EQ("Ledger", boxes.shown[0].caption);
        if (nAnswer == IDNO) {
            EXPECT_EQ("the other's first line\r\n", qvtest::FileBytes(file));
            EXPECT_TRUE(pDoc->IsModified());
            EXPECT_EQ("shared.txt *", Caption());
        }
    }
    EXPECT_EQ("this one's first line\r\n", qvtest::FileBytes(file));
    EXPECT_FALSE(pDoc->IsModified());
    PostMessageA(hOther, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, other.WaitForExit());
}

// A Ledger built against a later library than the one it finds ends at
// start-up with the library's message and an exit code that is not 0.
TEST(LedgerStartup, RefusesAnOlderLibrary)
{
    qvtest::ExpectRefusesOlderLibrary("ledger_later_stamp.exe", "Ledger");
}

// Ledger's demo, ledger_demo.exe, reads two options of its own besides
// Ledger's: --auto takes a folder, and without one the demo ends with exit
// code 2 before any window, its transcript naming the one library call it
// made, the version check; --palette tells on the standard output what
// the library reads of the display's palette, and ends with 0.
TEST(LedgerDemo, CommandLine)
{
    qvtest::Watchdog watchdog(30000);
    const struct {
        const char* label;
        const char* arguments;
        DWORD dwExitCode;
        const char* told;  // a line the transcript holds, or null
    } cases[] = {
        {"--auto without its folder", "--key \"Quorvane Tests\\Ledger demo\" --auto", 2, nullptr},
        {"--auto followed by another option", "--auto --palette", 2, nullptr},
        {"--palette", "--palette", 0, "QVGetSystemPalette() = "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const qvtest::ProgramRun demo = qvtest::RunToEnd("ledger_demo.exe", c.arguments);
        ASSERT_TRUE(demo.bStarted);
        const std::string& transcript = demo.output;
        EXPECT_EQ(c.dwExitCode, demo.dwExitCode);
        char version[64];
        std::snprintf(version, sizeof version, "QVGetVersion(0x%04lX) = 0x%04lX", kLedgerRequiredStamp,
                      kLedgerRequiredStamp);
        if (c.told != nullptr) {
            EXPECT_NE(std::string::npos, transcript.find(version)) << transcript;
            EXPECT_NE(std::string::npos, transcript.find(c.told)) << transcript;
        } else {
            EXPECT_EQ(std::string(version) + "\n", transcript) << "told more of a command line it refused";
        }
    }
}

// The demo's walk (--auto) names in its transcript each call Ledger makes
// into the library, as it returns: the version check, the recent files'
// profile, the status bar's questions, the backup before the save, Go to
// Line's question and the message after it, the About box, the palette.
TEST_F(LedgerTest, TheDemosTranscriptNamesEachLibraryCall)
{
    const qvtest::ProgramRun demo =
        qvtest::RunToEnd("ledger_demo.exe", "--key \"" + m_key + "\" --auto \"" + m_folder.string() + "\"");
    ASSERT_TRUE(demo.bStarted);
    EXPECT_EQ(0u, demo.dwExitCode);
    const std::string& transcript = demo.output;
    for (const char* call : {"QVGetVersion(", "QVGetProfileString(\"Recent File List\", \"File1\"", "QVGetActiveDoc(",
                             "QVFormatBytes(", "QVPrintLocalDateTime(", "QVBackupFile(the document ",
                             "QVFileExist(", "QVUserAskDlg(\"Go to line number:\") = 6, \"twelve\"",
                             "QVUserMessageEx(the main window, 61002, \"Ledger\", \"twelve\"", "QVAboutDlgEx(",
                             "QVGetSystemPalette() = "}) {
        EXPECT_NE(std::string::npos, ("\n" + transcript).find("\n" + std::string(call))) << call << " is not told";
    }
}
