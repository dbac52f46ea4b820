// File existence and ".bak" backups, on real files in a folder of the
// test's own; each message caught as it opens.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/support/catalogue_texts.h"
#include "tests/support/file_bytes.h"
#include "tests/support/host_state.h"
#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_host.h"
#include "win/handles.h"

namespace {

// A fresh folder under the temporary folder, removed with what it holds.
class Folder {
public:
    Folder()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_path = std::string(temp) + "qvfiles-" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++s_count);
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~Folder() { Remove(m_path); }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string operator/(const std::string& name) const { return m_path + "\\" + name; }
    const std::string& path() const { return m_path; }

private:
    static void Remove(const std::string& path)
    {
        WIN32_FIND_DATAA fd;
        qv::UniqueFind find(FindFirstFileA((path + "\\*").c_str(), &fd));
        if (find) {
            do {
                const std::string name = fd.cFileName;
                if (name == "." || name == "..")
                    continue;
                const std::string full = path + "\\" + name;
                SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(full);
                else
                    DeleteFileA(full.c_str());
            } while (FindNextFileA(find.get(), &fd));
        }
        RemoveDirectoryA(path.c_str());
    }

    static int s_count;
    std::string m_path;

public:
    // The names of the files it holds.
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        WIN32_FIND_DATAA fd;
        qv::UniqueFind find(FindFirstFileA((m_path + "\\*").c_str(), &fd));
        if (find) {
            do {
                if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    names.insert(fd.cFileName);
            } while (FindNextFileA(find.get(), &fd));
        }
        return names;
    }
};
int Folder::s_count = 0;

void Write(const std::string& path, const std::string& content)
{
    qv::UniqueFile file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file) << path;
    DWORD written = 0;
    WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
}

FILETIME WriteTime(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

using Boxes = qvtest::BoxRecorder;

// An application's name longer than the 31 characters of a default
// caption, to show that these captions are whole.
const char kLongAppName[] = "The Quorvane Test Host, named at length";

}  // namespace

// An existing file is there, shown nothing and left unchanged.
TEST(FileExist, ExistingFile)
{
    Folder folder;
    Write(folder / "plan.txt", "the plan");
    const FILETIME before = WriteTime(folder / "plan.txt");
    Boxes boxes;
    EXPECT_TRUE(QVFileExist((folder / "plan.txt").c_str(), true));
    EXPECT_EQ(0, boxes.Count());
    EXPECT_EQ("the plan", qvtest::FileBytes(folder / "plan.txt"));
    const FILETIME after = WriteTime(folder / "plan.txt");
    EXPECT_EQ(0, CompareFileTime(&before, &after));
}

// Whatever keeps the file from being opened for reading gives false; the
// message, when asked for, names the path, with the application's name
// whole as the caption.
TEST(FileExist, FilesThatCannotBeOpened)
{
    Folder folder;
    Write(folder / "held.txt", "held");
    qv::UniqueFile writer(CreateFileA((folder / "held.txt").c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(writer);
    CreateDirectoryA((folder / "sub").c_str(), nullptr);
    qvtest::ScopedAppName name(kLongAppName);
    const std::string cases[] = {folder / "missing.txt", folder / "sub", folder / "held.txt"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        {
            Boxes boxes;
            EXPECT_FALSE(QVFileExist(path.c_str(), false));
            EXPECT_EQ(0, boxes.Count());
        }
        Boxes boxes;
        EXPECT_FALSE(QVFileExist(path.c_str(), true));
        ASSERT_EQ(1, boxes.Count());
        EXPECT_EQ(qvtest::Filled(qvtest::kFileNotFoundFormat, path), boxes.shown[0].text);
        EXPECT_EQ(kLongAppName, boxes.shown[0].caption);
        EXPECT_EQ(LoadIconA(nullptr, IDI_EXCLAMATION), boxes.shown[0].hIcon);
    }
}

// Nothing to back up: no document, or one never saved.
TEST(Backup, NothingToBackUp)
{
    Boxes boxes;
    EXPECT_EQ(0, QVBackupFile(nullptr));
    CDocument unsaved;
    EXPECT_EQ(0, QVBackupFile(&unsaved));
    EXPECT_EQ(0, boxes.Count());
}

// The backup takes the name of the file with its last extension replaced,
// beside it, with the same content, silently.
TEST(Backup, BackupNames)
{
    struct Case {
        const char* document;
        const char* backup;
    };
    const Case cases[] = {
        {"plan.txt", "plan.bak"},
        {"old.tar.gz", "old.tar.bak"},
        {"LOG", "LOG.bak"},
        {"My.Data\\LOG", "My.Data\\LOG.bak"},
        {"My.Data\\notes.md", "My.Data\\notes.bak"},
    };
    Folder folder;
    CreateDirectoryA((folder / "My.Data").c_str(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        Write(folder / c.document, std::string("content of ") + c.document);
        CDocument doc;
        doc.m_strPathName = (folder / c.document).c_str();
        Boxes boxes;
        EXPECT_EQ(0, QVBackupFile(&doc));
        EXPECT_EQ(0, boxes.Count());
        EXPECT_EQ(std::string("content of ") + c.document, qvtest::FileBytes(folder / c.backup));
        EXPECT_EQ(std::string("content of ") + c.document, qvtest::FileBytes(folder / c.document));
    }
}

// An earlier backup is overwritten.
TEST(Backup, OverwritesAnEarlierBackup)
{
    Folder folder;
    Write(folder / "plan.txt", "new");
    Write(folder / "plan.bak", "an older backup, longer than the new content");
    CDocument doc;
    doc.m_strPathName = (folder / "plan.txt").c_str();
    Boxes boxes;
    EXPECT_EQ(0, QVBackupFile(&doc));
    EXPECT_EQ(0, boxes.Count());
    EXPECT_EQ("new", qvtest::FileBytes(folder / "plan.bak"));
}

// The backup of a read-only document is left writable, so that the next
// backup, once the document is writable again, replaces it; the document
// keeps its own attributes.
TEST(Backup, BackupOfAReadOnlyDocumentIsReplacedLater)
{
    Folder folder;
    const std::string document = folder / "plan.txt";
    const std::string backup = folder / "plan.bak";
    CDocument doc;
    doc.m_strPathName = document.c_str();
    Write(document, "the first text");
    ASSERT_TRUE(SetFileAttributesA(document.c_str(), FILE_ATTRIBUTE_READONLY));
    {
        Boxes boxes;
        EXPECT_EQ(0, QVBackupFile(&doc));
        EXPECT_EQ(0, boxes.Count());
    }
    EXPECT_EQ("the first text", qvtest::FileBytes(backup));
    EXPECT_EQ(0u, GetFileAttributesA(backup.c_str()) & FILE_ATTRIBUTE_READONLY) << "the backup is read-only";
    EXPECT_NE(0u, GetFileAttributesA(document.c_str()) & FILE_ATTRIBUTE_READONLY) << "the document changed";

    ASSERT_TRUE(SetFileAttributesA(document.c_str(), FILE_ATTRIBUTE_NORMAL));
    Write(document, "the second text");
    {
        Boxes boxes;
        EXPECT_EQ(0, QVBackupFile(&doc));
        EXPECT_EQ(0, boxes.Count()) << (boxes.Count() > 0 ? boxes.shown[0].text : std::string());
    }
    EXPECT_EQ("the second text", qvtest::FileBytes(backup));
}

// Each failure shows the one message with the document's own path, and
// leaves the document's file as it was.
TEST(Backup, Failures)
{
    Folder folder;
    qvtest::ScopedAppName name(kLongAppName);
    // A file that another holds open, sharing nothing, already bears the
    // backup name. (A read-only one would do on Windows; as root under
    // Wine the read-only bit does not keep a file from being written.)
    Write(folder / "locked.txt", "locked document");
    Write(folder / "locked.bak", "locked backup");
    qv::UniqueFile lock(CreateFileA((folder / "locked.bak").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(lock);
    // A document already named .bak is its own backup name.
    Write(folder / "self.bak", "the document itself");
    // A path whose backup name needs more than 259 characters.
    const std::string longPath = folder / std::string(259 - folder.path().size(), 'n');
    struct Case {
        const char* label;
        std::string document;
        std::string content;  // the document's file afterwards; empty: none
        std::string backup;   // the backup file afterwards
        std::string backupContent;
    };
    const Case cases[] = {
        {"locked backup", folder / "locked.txt", "locked document", folder / "locked.bak", "(locked)"},
        {"document named .bak", folder / "self.bak", "the document itself", folder / "self.bak",
         "the document itself"},
        {"deleted document", folder / "gone.txt", "(missing)", folder / "gone.bak", "(missing)"},
        {"backup name too long", longPath, "(missing)", longPath + ".bak", "(missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CDocument doc;
        doc.m_strPathName = c.document.c_str();
        Boxes boxes;
        EXPECT_EQ(0, QVBackupFile(&doc));
        ASSERT_EQ(1, boxes.Count());
        EXPECT_EQ(qvtest::Filled(qvtest::kBackupFailedFormat, c.document), boxes.shown[0].text);
        EXPECT_EQ(kLongAppName, boxes.shown[0].caption);
        EXPECT_EQ(LoadIconA(nullptr, IDI_HAND), boxes.shown[0].hIcon);
        EXPECT_EQ(c.content, qvtest::FileBytes(c.document));
        if (c.backupContent != "(locked)") {
            EXPECT_EQ(c.backupContent, qvtest::FileBytes(c.backup));
        }
    }
    lock.reset();
    EXPECT_EQ("locked backup", qvtest::FileBytes(folder / "locked.bak"));
}

namespace {

// The library's copy on a disk that fills up: the first kCopiedBeforeFull
// bytes reach the new file, then the system gives up, as its copy does,
// leaving them there.
constexpr DWORD kCopiedBeforeFull = 12;

BOOL WINAPI CopyUntilTheDiskIsFull(LPCSTR pszFrom, LPCSTR pszTo, BOOL)
{
    std::string content = qvtest::FileBytes(pszFrom);
    content.resize(std::min<size_t>(content.size(), kCopiedBeforeFull));
    qv::UniqueFile to(CreateFileA(pszTo, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (to)
        WriteFile(to.get(), content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

}  // namespace

// A copy that the disk cuts short is told as every failure is, and leaves
// no cut backup: an earlier backup stays byte for byte, and no file of the
// copy is left in the folder.
TEST(Backup, ACopyCutShortLeavesTheEarlierBackup)
{
    const struct {
        const char* label;
        const char* earlier;  // the backup before, or null for none
    } cases[] = {
        {"over an earlier backup", "the earlier backup, whole"},
        {"no backup before", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Folder folder;
        const std::string document = folder / "plan.txt";
        const std::string backup = folder / "plan.bak";
        Write(document, "the document's text, longer than what the disk takes");
        std::set<std::string> before = {"plan.txt"};
        if (c.earlier != nullptr) {
            Write(backup, c.earlier);
            before.insert("plan.bak");
        }
        CDocument doc;
        doc.m_strPathName = document.c_str();
        Boxes boxes;
        {
            qvtest::ImportPatch full(qvtest::LibraryModule(), "kernel32.dll", "CopyFileA",
                                     reinterpret_cast<const void*>(&CopyUntilTheDiskIsFull));
            ASSERT_TRUE(full.IsPatched());
            EXPECT_EQ(0, QVBackupFile(&doc));
        }
        ASSERT_EQ(1, boxes.Count());
        EXPECT_EQ(qvtest::Filled(qvtest::kBackupFailedFormat, document), boxes.shown[0].text);
        EXPECT_EQ(c.earlier != nullptr ? c.earlier : "(missing)", qvtest::FileBytes(backup));
        EXPECT_EQ("the document's text, longer than what the disk takes", qvtest::FileBytes(document));
        EXPECT_EQ(before, folder.Files());
    }
}
