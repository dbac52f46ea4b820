// A document's own file through the framework's defaults, when something
// stands in the way: a save that fails (a disk that fills up, a file in
// use or read-only, a folder that refuses a new file) leaves the file byte
// for byte and nothing of its own, and tells the true cause; an open that
// fails tells its cause, and a file with bytes its reader does not read is
// refused; a file that another program changed since the document read or
// wrote it is replaced only when the user says so.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/full_disk.h"
#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_host.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

// A folder of the test's own, removed with what it holds.
class Folder {
public:
    Folder()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_path = std::string(temp) + "qvsafesave" + std::to_string(GetCurrentProcessId()) + "-" +
                 std::to_string(++s_nFolders) + "\\";
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~Folder()
    {
        for (const std::string& name : Files()) {
            SetFileAttributesA((m_path + name).c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA((m_path + name).c_str());
        }
        RemoveDirectoryA(m_path.c_str());
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::string Path(const std::string& name) const { return m_path + name; }

    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        WIN32_FIND_DATAA data;
        qv::UniqueFind find(FindFirstFileA((m_path + "*").c_str(), &data));
        if (find) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    names.insert(data.cFileName);
            } while (FindNextFileA(find.get(), &data));
        }
        return names;
    }

private:
    static int s_nFolders;
    std::string m_path;
};
int Folder::s_nFolders = 0;

// A document of text, its file read and written whole through Serialize.
class TextDoc : public CDocument {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            // Through the archive's buffer, in pieces, as a serializer of
            // many objects writes.
            for (size_t i = 0; i < m_text.size(); i += 1000)
                ar.Write(m_text.data() + i, static_cast<UINT>(std::min<size_t>(1000, m_text.size() - i)));
            return;
        }
        CFile* pFile = ar.GetFile();
        std::string text(static_cast<size_t>(pFile->GetLength() - pFile->GetPosition()), '\0');
        text.resize(pFile->Read(&text[0], static_cast<UINT>(text.size())));
        m_text = text;
    }
    void DeleteContents() override { m_text.clear(); }

    std::string m_text;
};

// A document whose file holds a count of bytes and then the bytes: its
// Serialize reads what the count says, and no more.
class CountedDoc : public CDocument {
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << static_cast<DWORD>(m_text.size());
            ar.Write(m_text.data(), static_cast<UINT>(m_text.size()));
            return;
        }
        DWORD n = 0;
        ar >> n;
        std::string text(n, '\0');
        if (ar.Read(&text[0], n) != n)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        m_text = text;
    }
    void DeleteContents() override { m_text.clear(); }

    std::string m_text;
};

std::string Counted(const std::string& text)
{
    const DWORD n = static_cast<DWORD>(text.size());
    return std::string(reinterpret_cast<const char*>(&n), 4) + text;
}

// The framework's GetTempFileNameA in a folder that lets no file be made.
UINT WINAPI FolderRefusesNewFiles(LPCSTR, LPCSTR, UINT, LPSTR)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
}

class SafeSaveTest : public testing::Test {
protected:
    qvtest::Watchdog m_watchdog{30000};
    Folder m_folder;
};

}  // namespace

// A save that cannot be completed leaves the earlier file byte for byte
// and nothing else in its folder, keeps the document unsaved, and tells
// the cause as it is: a disk that fills up, a file another program holds
// (sharing nothing, or open for writing, as a logger holds it), a file
// that is read-only, a folder that lets no new file be made in it.
TEST_F(SafeSaveTest, AFailedSaveLeavesTheFileAndTellsWhy)
{
    const std::string earlier(5000, 'e');
    const std::string later(20000, 'l');  // many buffers of the archive
    enum class Stands { kDiskFull, kHeldSharingNothing, kHeldForWriting, kReadOnly, kFolderRefuses, kNoFolder };
    const struct {
        const char* label;
        Stands stands;
        const char* reason;
    } cases[] = {
        {"the disk fills up half way", Stands::kDiskFull, "The disk is full."},
        {"another program holds it, sharing nothing", Stands::kHeldSharingNothing,
         "The file is in use by another program."},
        {"another program holds it open for writing", Stands::kHeldForWriting,
         "The file is in use by another program."},
        {"the file is read-only", Stands::kReadOnly, "The file is read-only."},
        {"the folder lets no file be made", Stands::kFolderRefuses,
         "The folder cannot be written to: it may be read-only, or this user may not write there."},
        {"the folder is not there", Stands::kNoFolder, "The path is not valid, or its folder does not exist."},
    };
    int nCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = "case" + std::to_string(++nCase) + ".txt";
        const std::string path =
            c.stands == Stands::kNoFolder ? m_folder.Path("no folder\\" + name) : m_folder.Path(name);
        if (c.stands != Stands::kNoFolder)
            qvtest::WriteBytes(path, earlier);
        const std::set<std::string> before = m_folder.Files();

        qv::UniqueFile holder;
        if (c.stands == Stands::kHeldSharingNothing)
            holder.reset(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (c.stands == Stands::kHeldForWriting)
            holder.reset(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
        if (c.stands == Stands::kHeldSharingNothing || c.stands == Stands::kHeldForWriting) {
            ASSERT_TRUE(holder);
        }
        if (c.stands == Stands::kReadOnly) {
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        std::unique_ptr<qvtest::FullDisk> disk;
        if (c.stands == Stands::kDiskFull) {
            disk = std::make_unique<qvtest::FullDisk>(qvtest::FrameworkModule(), 6000);
            ASSERT_TRUE(disk->IsPatched());
        }
        std::unique_ptr<qvtest::ImportPatch> patch;
        if (c.stands == Stands::kFolderRefuses)
            patch = std::make_unique<qvtest::ImportPatch>(qvtest::FrameworkModule(), "kernel32.dll",
                                                          "GetTempFileNameA",
                                                          reinterpret_cast<const void*>(&FolderRefusesNewFiles));
        if (patch != nullptr) {
            ASSERT_TRUE(patch->IsPatched());
        }

        TextDoc doc;
        doc.m_text = later;
        doc.SetModifiedFlag(TRUE);
        qvtest::BoxRecorder boxes(IDOK);
        EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
        patch.reset();
        holder.reset();
        ASSERT_EQ(1, boxes.Count());
        EXPECT_EQ("Cannot save " + path + ".\n\n" + c.reason, boxes.shown[0].text);
        EXPECT_EQ(qvtest::kTestAppName, boxes.shown[0].caption);
        EXPECT_TRUE(doc.IsModified()) << "a failed save counted as saved";
        EXPECT_TRUE((c.stands == Stands::kNoFolder ? "(missing)" : earlier) == qvtest::FileBytes(path))
            << "the file was changed";
        EXPECT_EQ(before, m_folder.Files()) << "a file was left behind, or one went";
    }
}

// An open that cannot read the file tells why, and one whose reader leaves
// bytes unread is refused rather than opened short (the next save would
// drop them): the file stays as it was.
TEST_F(SafeSaveTest, AnOpenThatFailsTellsWhy)
{
    const std::string whole = Counted("the cards");
    enum class Stands { kNone, kHeldSharingNothing, kHeldForWriting, kBytesAfter, kGone };
    const struct {
        const char* label;
        Stands stands;
        std::string bytes;
        const char* reason;  // null: it opens
    } cases[] = {
        {"a whole file", Stands::kNone, whole, nullptr},
        {"another program holds it, sharing nothing", Stands::kHeldSharingNothing, whole,
         "The file is in use by another program."},
        {"another program holds it open for writing", Stands::kHeldForWriting, whole,
         "The file is in use by another program."},
        {"two files joined", Stands::kBytesAfter, whole + whole,
         "The file holds more than this program reads: bytes follow its content, and a save would drop them."},
        {"one byte after its content", Stands::kBytesAfter, whole + "x",
         "The file holds more than this program reads: bytes follow its content, and a save would drop them."},
        {"the file is not there", Stands::kGone, "", "The file was not found."},
    };
    int nCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = m_folder.Path("open" + std::to_string(++nCase) + ".crd");
        if (c.stands != Stands::kGone)
            qvtest::WriteBytes(path, c.bytes);
        qv::UniqueFile holder;
        if (c.stands == Stands::kHeldSharingNothing)
            holder.reset(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (c.stands == Stands::kHeldForWriting)
            holder.reset(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
        CountedDoc doc;
        doc.m_text = "before";
        qvtest::BoxRecorder boxes(IDOK);
        const BOOL bOpened = doc.OnOpenDocument(path.c_str());
        holder.reset();
        EXPECT_EQ(c.reason == nullptr, bOpened != FALSE);
        if (c.reason == nullptr) {
            EXPECT_EQ(0, boxes.Count());
            EXPECT_EQ("the cards", doc.m_text);
        } else {
            ASSERT_EQ(1, boxes.Count());
            EXPECT_EQ("Cannot open " + path + ".\n\n" + c.reason, boxes.shown[0].text);
            EXPECT_NE("the cards", doc.m_text) << "what was read stayed";
        }
        EXPECT_EQ(c.stands == Stands::kGone ? "(missing)" : c.bytes, qvtest::FileBytes(path));
    }
}

// Once the document has read or written its file, a save over it that
// another program changed since asks first: Yes replaces it, No leaves the
// file and the document as they are. Its own saves, which replace the file
// with a new one of a new last-write time, ask nothing the next time; nor
// does a file that is gone.
TEST_F(SafeSaveTest, AFileChangedByAnotherProgramIsReplacedOnlyWhenAsked)
{
    enum class Change { kNone, kRewritten, kSameSizeLater, kDeleted };
    const struct {
        const char* label;
        Change change;
        int nAnswer;  // 0: nothing is asked
        bool bSaved;
    } cases[] = {
        {"nobody else wrote it", Change::kNone, 0, true},
        {"rewritten, Yes", Change::kRewritten, IDYES, true},
        {"rewritten, No", Change::kRewritten, IDNO, false},
        {"the same size, written later, No", Change::kSameSizeLater, IDNO, false},
        {"deleted since", Change::kDeleted, 0, true},
    };
    int nCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = m_folder.Path("shared" + std::to_string(++nCase) + ".txt");
        qvtest::WriteBytes(path, "read here");
        TextDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        doc.SetPathName(path.c_str(), FALSE);  // as a document type does once the file is read
        // Saved here once: what is noted is the file this save made.
        doc.m_text = "saved here";
        doc.SetModifiedFlag(TRUE);
        {
            qvtest::BoxRecorder none(IDNO);
            ASSERT_TRUE(doc.DoFileSave());
            EXPECT_EQ(0, none.Count()) << "its own save asked";
        }

        std::string other = "written by another program";
        switch (c.change) {
        case Change::kNone:
            other = "saved here";
            break;
        case Change::kRewritten:
            qvtest::WriteBytes(path, other);
            break;
        case Change::kSameSizeLater: {
            other = "SAVED HERE";
            qvtest::WriteBytes(path, other);
            // A minute later than the save, whatever the file system's
            // resolution.
            qv::UniqueFile file(CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0,
                                            nullptr));
            ASSERT_TRUE(file);
            FILETIME ft;
            GetSystemTimeAsFileTime(&ft);
            ULARGE_INTEGER t;
            t.LowPart = ft.dwLowDateTime;
            t.HighPart = ft.dwHighDateTime;
            t.QuadPart += 60ULL * 10000000ULL;
            ft.dwLowDateTime = t.LowPart;
            ft.dwHighDateTime = t.HighPart;
            ASSERT_TRUE(SetFileTime(file.get(), nullptr, nullptr, &ft));
            break;
        }
        case Change::kDeleted:
            ASSERT_TRUE(DeleteFileA(path.c_str()));
            break;
        }

        doc.m_text = "the document's new text";
        doc.SetModifiedFlag(TRUE);
        qvtest::BoxRecorder boxes(c.nAnswer != 0 ? c.nAnswer : IDNO);
        EXPECT_EQ(c.bSaved, doc.DoFileSave() != FALSE);
        if (c.nAnswer == 0) {
            EXPECT_EQ(0, boxes.Count()) << boxes.shown[0].text;
        } else {
            ASSERT_EQ(1, boxes.Count());
            EXPECT_EQ(path + " was changed by another program since it was opened or saved here.\n\n"
                             "Replace it with this document?",
                      boxes.shown[0].text);
            EXPECT_EQ(qvtest::kTestAppName, boxes.shown[0].caption);
            EXPECT_EQ((std::vector<int>{IDYES, IDNO}), boxes.shown[0].buttons);
        }
        EXPECT_EQ(c.bSaved ? "the document's new text" : other, qvtest::FileBytes(path));
        EXPECT_EQ(!c.bSaved, doc.IsModified() != FALSE);
        EXPECT_EQ("the document's new text", doc.m_text);
        if (!c.bSaved)
            continue;
        // Saved again: this save's own file is what is compared now.
        doc.SetModifiedFlag(TRUE);
        qvtest::BoxRecorder again(IDNO);
        EXPECT_TRUE(doc.DoFileSave());
        EXPECT_EQ(0, again.Count()) << "a save asked of the file the last save made";
    }
}
