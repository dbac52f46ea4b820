// Archives through real files: each type written and read back with the
// bytes it is stored as, objects written once by class and once by
// address, damaged files refused with the cause that names the damage, and
// a document's default open and save, which go through Serialize and never
// leave a file half-written.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/file_bytes.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_host.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

// --- Files of the test's own ------------------------------------------------

// A folder of its own in the temporary folder, emptied and removed when the
// object goes.
class TempFolder {
public:
    TempFolder()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_path = std::string(temp) + "qvarchive" + std::to_string(GetCurrentProcessId()) + "\\";
        Clear();
        CreateDirectoryA(m_path.c_str(), nullptr);
    }
    ~TempFolder()
    {
        Clear();
        RemoveDirectoryA(m_path.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const char* pszName) const { return m_path + pszName; }

    // The names of the files it holds.
    std::set<std::string> Files() const
    {
        std::set<std::string> names;
        WIN32_FIND_DATAA data;
        qv::UniqueFind find(FindFirstFileA((m_path + "*").c_str(), &data));
        if (!find)
            return names;
        do {
            if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.insert(data.cFileName);
        } while (FindNextFileA(find.get(), &data));
        return names;
    }

private:
    void Clear() const
    {
        for (const std::string& name : Files()) {
            const std::string path = m_path + name;
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(path.c_str());
        }
    }

    std::string m_path;
};

// Writes through a storing archive into a new file at path.
void Store(const std::string& path, const std::function<void(CArchive&)>& fn)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    fn(ar);
    ar.Close();
    file.Close();
}

// Reads the file at path through a loading archive.
void Load(const std::string& path, const std::function<void(CArchive&)>& fn)
{
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&file, CArchive::load);
    fn(ar);
    ar.Close();
}

// The cause of the CArchiveException that fn throws reading the bytes, or
// -1 when it throws none, -2 for an exception of another kind.
int LoadCause(const std::string& path, const std::string& bytes, const std::function<void(CArchive&)>& fn)
{
    qvtest::WriteBytes(path, bytes);
    try {
        Load(path, fn);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

// --- Serializable classes -----------------------------------------------------

// Every node alive, so that a test can prove that what a failed read made
// was deleted.
std::set<CObject*> g_liveNodes;

// A node of a graph: a name, a number and a link to another node (or to
// itself), which it does not own.
class Node : public CObject {
    DECLARE_SERIAL(Node)
public:
    Node() { g_liveNodes.insert(this); }
    Node(const char* pszName, int n) : m_name(pszName), m_n(n) { g_liveNodes.insert(this); }
    ~Node() override { g_liveNodes.erase(this); }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_name << m_n;
            ar << m_pLink;
        } else {
            ar >> m_name >> m_n;
            ar >> m_pLink;
        }
    }

    CString m_name;
    int m_n = 0;
    Node* m_pLink = nullptr;
};
IMPLEMENT_SERIAL(Node, CObject, 1)

// A node with more to it, of a class derived from the first.
class Circle : public Node {
    DECLARE_SERIAL(Circle)
public:
    void Serialize(CArchive& ar) override
    {
        Node::Serialize(ar);
        if (ar.IsStoring())
            ar << m_radius;
        else
            ar >> m_radius;
    }

    double m_radius = 0;
};
IMPLEMENT_SERIAL(Circle, Node, 1)

// A class that reads each layout it ever wrote: schema 1 had a number,
// schema 2 added a name.
UINT g_seenSchema = 0;
class Versioned : public CObject {
    DECLARE_SERIAL(Versioned)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << m_n << m_name;
            return;
        }
        g_seenSchema = ar.GetObjectSchema();
        ar >> m_n;
        if (g_seenSchema >= 2)
            ar >> m_name;
    }

    int m_n = 0;
    CString m_name;
};
IMPLEMENT_SERIAL(Versioned, CObject, VERSIONABLE_SCHEMA | 2)

// Of a class that is no DECLARE_SERIAL one.
class NotSerial : public CObject {
    DECLARE_DYNAMIC(NotSerial)
};
IMPLEMENT_DYNAMIC(NotSerial, CObject)

void DeleteNodes()
{
    while (!g_liveNodes.empty())
        delete *g_liveNodes.begin();
}

class ArchiveTest : public testing::Test {
protected:
    void SetUp() override { g_liveNodes.clear(); }
    void TearDown() override { DeleteNodes(); }

    qvtest::Watchdog m_watchdog;
    TempFolder m_folder;
};

}  // namespace

// Each type goes into the file as the familiar layout stores it, and comes
// back as it went in.
TEST_F(ArchiveTest, EachTypeRoundTripsThroughAFile)
{
    const std::string path = m_folder.Path("types.bin");
    const std::string s254(254, 'a'), s255(255, 'b'), s65533(0xFFFD, 'c'), s65534(0xFFFE, 'd');
    struct Case {
        const char* label;
        std::function<void(CArchive&)> store;
        const char* head;  // the first bytes of the file
        size_t nSize;      // its whole size
        std::function<bool(CArchive&)> loadMatches;
    };
    const Case cases[] = {
        {"BYTE", [](CArchive& ar) { ar << static_cast<BYTE>(0xAB); }, "AB", 1,
         [](CArchive& ar) { BYTE v = 0; ar >> v; return v == 0xAB; }},
        {"WORD", [](CArchive& ar) { ar << static_cast<WORD>(0xBEEF); }, "EF BE", 2,
         [](CArchive& ar) { WORD v = 0; ar >> v; return v == 0xBEEF; }},
        {"LONG", [](CArchive& ar) { ar << static_cast<LONG>(-2); }, "FE FF FF FF", 4,
         [](CArchive& ar) { LONG v = 0; ar >> v; return v == -2; }},
        {"DWORD", [](CArchive& ar) { ar << static_cast<DWORD>(0xDEADBEEF); }, "EF BE AD DE", 4,
         [](CArchive& ar) { DWORD v = 0; ar >> v; return v == 0xDEADBEEF; }},
        {"int", [](CArchive& ar) { ar << INT_MIN; }, "00 00 00 80", 4,
         [](CArchive& ar) { int v = 0; ar >> v; return v == INT_MIN; }},
        {"UINT", [](CArchive& ar) { ar << 0x01020304u; }, "04 03 02 01", 4,
         [](CArchive& ar) { UINT v = 0; ar >> v; return v == 0x01020304u; }},
        {"short", [](CArchive& ar) { ar << static_cast<short>(-300); }, "D4 FE", 2,
         [](CArchive& ar) { short v = 0; ar >> v; return v == -300; }},
        {"char", [](CArchive& ar) { ar << 'q'; }, "71", 1,
         [](CArchive& ar) { char v = 0; ar >> v; return v == 'q'; }},
        {"LONGLONG", [](CArchive& ar) { ar << static_cast<LONGLONG>(-0x123456789LL); }, "77 98 BA DC FE FF FF FF", 8,
         [](CArchive& ar) { LONGLONG v = 0; ar >> v; return v == -0x123456789LL; }},
        {"ULONGLONG", [](CArchive& ar) { ar << static_cast<ULONGLONG>(0x8877665544332211ULL); },
         "11 22 33 44 55 66 77 88", 8,
         [](CArchive& ar) { ULONGLONG v = 0; ar >> v; return v == 0x8877665544332211ULL; }},
        {"float", [](CArchive& ar) { ar << 1.5f; }, "00 00 C0 3F", 4,
         [](CArchive& ar) { float v = 0; ar >> v; return v == 1.5f; }},
        {"double", [](CArchive& ar) { ar << -0.25; }, "00 00 00 00 00 00 D0 BF", 8,
         [](CArchive& ar) { double v = 0; ar >> v; return v == -0.25; }},
        {"empty CString", [](CArchive& ar) { ar << CString(); }, "00", 1,
         [](CArchive& ar) { CString v = "x"; ar >> v; return v.IsEmpty(); }},
        {"a text as a CString", [](CArchive& ar) { ar << "abc"; }, "03 61 62 63", 4,
         [](CArchive& ar) { CString v; ar >> v; return v == "abc"; }},
        {"CString of 254", [&](CArchive& ar) { ar << CString(s254.c_str()); }, "FE 61 61", 1 + 254,
         [&](CArchive& ar) { CString v; ar >> v; return v == s254.c_str(); }},
        {"CString of 255: 0xFF and a WORD", [&](CArchive& ar) { ar << CString(s255.c_str()); }, "FF FF 00 62", 3 + 255,
         [&](CArchive& ar) { CString v; ar >> v; return v == s255.c_str(); }},
        {"CString of 0xFFFD", [&](CArchive& ar) { ar << CString(s65533.c_str()); }, "FF FD FF 63", 3 + 0xFFFD,
         [&](CArchive& ar) { CString v; ar >> v; return v == s65533.c_str(); }},
        {"CString of 0xFFFE: 0xFF 0xFFFF and a DWORD", [&](CArchive& ar) { ar << CString(s65534.c_str()); },
         "FF FF FF FE FF 00 00 64", 7 + 0xFFFE, [&](CArchive& ar) { CString v; ar >> v; return v == s65534.c_str(); }},
        {"count", [](CArchive& ar) { ar.WriteCount(5); ar.WriteCount(0x10000); }, "05 00 FF FF 00 00 01 00", 8,
         [](CArchive& ar) { return ar.ReadCount() == 5 && ar.ReadCount() == 0x10000; }},
        {"raw bytes", [](CArchive& ar) { ar.Write("\x01\x00\x02", 3); }, "01 00 02", 3,
         [](CArchive& ar) {
             char b[8] = {};
             return ar.Read(b, sizeof b) == 3 && b[0] == 1 && b[1] == 0 && b[2] == 2;
         }},
    };
    for (const Case& c : cases) {
        Store(path, c.store);
        const std::string bytes = qvtest::FileBytes(path);
        const std::string head = qvtest::Unhex(c.head);
        EXPECT_EQ(c.nSize, bytes.size()) << c.label;
        EXPECT_EQ(c.head, qvtest::Hex(bytes.substr(0, head.size()))) << c.label;
        bool bMatches = false;
        bool bAtEnd = false;
        Load(path, [&](CArchive& ar) {
            bMatches = c.loadMatches(ar);
            BYTE extra;
            bAtEnd = ar.Read(&extra, 1) == 0;
        });
        EXPECT_TRUE(bMatches) << c.label << " did not read back as written";
        EXPECT_TRUE(bAtEnd) << c.label << " read fewer bytes than were written";
    }
}

// A string that a program of wide characters stored (0xFF 0xFFFE, then its
// length in 16-bit units) is read into the user's code page.
TEST_F(ArchiveTest, AWideStringIsReadAsText)
{
    const std::string path = m_folder.Path("wide.bin");
    struct Case {
        const char* label;
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"a short one", "FF FE FF 03 61 00 62 00 63 00", "abc"},
        {"an empty one", "FF FE FF 00", ""},
        {"one with a WORD length", "FF FE FF FF 01 00 7A 00", "z"},
    };
    for (const Case& c : cases) {
        qvtest::WriteBytes(path, qvtest::Unhex(c.bytes));
        CString text = "unchanged";
        Load(path, [&](CArchive& ar) { ar >> text; });
        EXPECT_STREQ(c.text, text) << c.label;
    }
}

// Lines of text: written as they are, read up to each "\n" with its "\r"
// dropped, the last one without an end of line, then the end.
TEST_F(ArchiveTest, LinesOfTextRoundTrip)
{
    const std::string path = m_folder.Path("lines.txt");
    const std::string longLine(10000, 'x');  // longer than the buffer
    Store(path, [&](CArchive& ar) {
        ar.WriteString("first\r\n");
        ar.WriteString("second\n\r\n");
        ar.WriteString(longLine.c_str());
        ar.WriteString("\r\nlast");
    });
    EXPECT_EQ("first\r\nsecond\n\r\n" + longLine + "\r\nlast", qvtest::FileBytes(path));
    std::vector<std::string> lines;
    BOOL bAfterEnd = TRUE;
    Load(path, [&](CArchive& ar) {
        CString line;
        while (ar.ReadString(line))
            lines.push_back(static_cast<const char*>(line));
        bAfterEnd = ar.ReadString(line);
    });
    EXPECT_EQ((std::vector<std::string>{"first", "second", "", longLine, "last"}), lines);
    EXPECT_FALSE(bAfterEnd);
}

// A loading archive that is closed leaves the file just behind what it
// read, though its buffer read ahead.
TEST_F(ArchiveTest, CloseGivesBackWhatWasReadAhead)
{
    const std::string path = m_folder.Path("ahead.bin");
    qvtest::WriteBytes(path, std::string("\x07\x00tail bytes", 12));
    CFile file(path.c_str(), CFile::modeRead);
    {
        CArchive ar(&file, CArchive::load);
        WORD w = 0;
        ar >> w;
        EXPECT_EQ(7, w);
        ar.Close();
    }
    EXPECT_EQ(2u, file.GetPosition());
    char rest[16] = {};
    EXPECT_EQ(10u, file.Read(rest, sizeof rest));
    EXPECT_STREQ("tail bytes", rest);
}

// A storing archive destroyed without Close writes what it holds, unless
// it was made bNoFlushOnDelete or an exception is on its way through it:
// half an archive is never written by the unwinding.
TEST_F(ArchiveTest, AnArchiveEndedWithoutCloseWritesOnlyWhenWhole)
{
    const std::string path = m_folder.Path("unclosed.bin");
    struct Case {
        const char* label;
        UINT nMode;
        bool bThrow;
        const char* bytes;
    };
    const Case cases[] = {
        {"ended by its scope", CArchive::store, false, "2A 00 00 00"},
        {"made bNoFlushOnDelete", CArchive::store | CArchive::bNoFlushOnDelete, false, ""},
        {"ended by an exception", CArchive::store, true, ""},
    };
    for (const Case& c : cases) {
        try {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, c.nMode);
            ar << 42;
            if (c.bThrow)
                throw std::runtime_error("the writer failed");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(c.bytes, qvtest::Hex(qvtest::FileBytes(path))) << c.label;
    }
}

// Objects: a class is written in full once and named by number after; an
// object written twice comes back as the same object, a link to itself or
// round a cycle too, and null stays null.
TEST_F(ArchiveTest, ObjectsKeepTheirClassesAndTheirSharing)
{
    const std::string path = m_folder.Path("objects.bin");
    {
        Node a("a", 1), b("b", 2);
        Circle c;
        c.m_name = "c";
        c.m_radius = 2.5;
        Circle d;
        d.m_name = "d";
        d.m_pLink = &d;  // to itself
        a.m_pLink = &b;  // a -> b -> a
        b.m_pLink = &a;
        c.m_pLink = &a;
        Store(path, [&](CArchive& ar) { ar << &a << &c << &d << static_cast<CObject*>(nullptr) << &b; });
    }
    ASSERT_TRUE(g_liveNodes.empty());
    const std::string bytes = qvtest::FileBytes(path);
    auto count = [&](const std::string& s) {
        int n = 0;
        for (size_t i = bytes.find(s); i != std::string::npos; i = bytes.find(s, i + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(1, count("Node")) << "the class Node is written in full more than once";
    EXPECT_EQ(1, count("Circle")) << "the class Circle is written in full more than once";
    EXPECT_EQ("FF FF 01 00 04 00 4E 6F 64 65", qvtest::Hex(bytes.substr(0, 10))) << "the first class tag";

    Node *pa = nullptr, *pc = nullptr, *pd = nullptr, *pb = nullptr;
    NotSerial sentinel;
    CObject* pNullObject = &sentinel;  // anything that is not null
    Load(path, [&](CArchive& ar) { ar >> pa >> pc >> pd >> pNullObject >> pb; });
    ASSERT_TRUE(pa && pb && pc && pd);
    EXPECT_EQ(nullptr, pNullObject);
    EXPECT_EQ(4u, g_liveNodes.size()) << "each object is read once";
    EXPECT_STREQ("a", pa->m_name);
    EXPECT_EQ(1, pa->m_n);
    EXPECT_STREQ("b", pb->m_name);
    EXPECT_EQ(2, pb->m_n);
    EXPECT_EQ(pb, pa->m_pLink);
    EXPECT_EQ(pa, pb->m_pLink) << "the cycle a -> b -> a";
    ASSERT_TRUE(pc->IsKindOf(RUNTIME_CLASS(Circle)));
    EXPECT_EQ(2.5, static_cast<Circle*>(pc)->m_radius);
    EXPECT_EQ(pa, pc->m_pLink);
    EXPECT_TRUE(pd->IsKindOf(RUNTIME_CLASS(Circle)));
    EXPECT_EQ(pd, pd->m_pLink) << "a link to itself";
}

// A VERSIONABLE_SCHEMA class reads the layout of an earlier schema, told
// which by GetObjectSchema; a fixed schema refuses any other.
TEST_F(ArchiveTest, SchemasOfEarlierLayouts)
{
    const std::string path = m_folder.Path("schema.bin");
    // Schema 1 of Versioned: the number alone.
    const std::string v1 = qvtest::Unhex("FF FF 01 00 09 00") + "Versioned" + qvtest::Unhex("2A 00 00 00");
    CObject* pOb = nullptr;
    qvtest::WriteBytes(path, v1);
    Load(path, [&](CArchive& ar) { ar >> pOb; });
    std::unique_ptr<CObject> owned(pOb);
    ASSERT_NE(nullptr, pOb);
    EXPECT_EQ(1u, g_seenSchema);
    EXPECT_EQ(42, static_cast<Versioned*>(pOb)->m_n);

    Versioned v;
    v.m_n = 7;
    v.m_name = "seven";
    Store(path, [&](CArchive& ar) { ar << &v; });
    EXPECT_EQ("FF FF 02 00", qvtest::Hex(qvtest::FileBytes(path).substr(0, 4))) << "the schema written is the class's own";
    Load(path, [&](CArchive& ar) { ar >> pOb; });
    owned.reset(pOb);
    EXPECT_EQ(2u, g_seenSchema);
    EXPECT_STREQ("seven", static_cast<Versioned*>(pOb)->m_name);
}

// A file cut short anywhere fails with endOfFile, and every object made
// for the part that failed is deleted again.
TEST_F(ArchiveTest, AFileCutShortAtEveryLengthEndsEarly)
{
    const std::string path = m_folder.Path("whole.bin");
    {
        Node a("first node", 1);
        Circle c;
        c.m_name = std::string(300, 'n').c_str();
        c.m_radius = 1;
        Store(path, [&](CArchive& ar) {
            ar << static_cast<WORD>(3) << CString("header") << &a << 3.0 << &c << &a;
            ar.WriteString("a line\r\n");
            ar << static_cast<BYTE>(0x55);
        });
    }
    const std::string whole = qvtest::FileBytes(path);
    ASSERT_GT(whole.size(), 350u);
    const std::string cut = m_folder.Path("cut.bin");
    for (size_t n = 0; n < whole.size(); ++n) {
        std::vector<CObject*> received;
        const int cause = LoadCause(cut, whole.substr(0, n), [&](CArchive& ar) {
            WORD w;
            CString s;
            Node* p = nullptr;
            double d;
            ar >> w >> s >> p;
            received.push_back(p);
            ar >> d >> p;
            received.push_back(p);
            ar >> p;
            if (p != received[0])
                AfxThrowArchiveException(CArchiveException::badIndex);
            CString line;
            if (!ar.ReadString(line) || line != "a line")
                AfxThrowArchiveException(CArchiveException::endOfFile);
            BYTE b;
            ar >> b;
        });
        EXPECT_EQ(CArchiveException::endOfFile, cause) << "cut at " << n << " of " << whole.size();
        // What was handed over is the caller's; the object whose reading
        // failed was deleted.
        std::set<CObject*> handed(received.begin(), received.end());
        EXPECT_EQ(handed, g_liveNodes) << "cut at " << n << ": an object of the failed read is left alive";
        DeleteNodes();
    }
}

// Bad lengths and bad tags: each fails with its cause, allocating nothing
// for a length the file cannot hold.
TEST_F(ArchiveTest, DamagedBytesFailWithTheirCause)
{
    const std::string path = m_folder.Path("damaged.bin");
    auto readString = [](CArchive& ar) {
        CString s;
        ar >> s;
    };
    auto readNode = [](CArchive& ar) {
        Node* p = nullptr;
        ar >> p;
    };
    auto readAny = [](CArchive& ar) {
        CObject* p = nullptr;
        ar >> p;
    };
    auto readTwoNodes = [](CArchive& ar) {
        Node* p = nullptr;
        ar >> p;
        std::unique_ptr<Node> first(p);
        ar >> p;
    };
    const std::string node = qvtest::Unhex("FF FF 01 00 04 00") + "Node" + qvtest::Unhex("01 61 01 00 00 00 00 00");
    struct Case {
        const char* label;
        std::string bytes;
        std::function<void(CArchive&)> read;
        int cause;
    };
    const Case cases[] = {
        {"a string length past the end", qvtest::Unhex("10 61 62"), readString, CArchiveException::endOfFile},
        {"a WORD length past the end", qvtest::Unhex("FF 00 10 61"), readString, CArchiveException::endOfFile},
        {"a DWORD length of 256 MB", qvtest::Unhex("FF FF FF 00 00 00 10 61 62 63"), readString, CArchiveException::endOfFile},
        {"a DWORD length of 4 GB less one", qvtest::Unhex("FF FF FF FE FF FF FF 61"), readString,
         CArchiveException::endOfFile},
        {"a 64-bit length", qvtest::Unhex("FF FF FF FF FF FF FF FF FF FF FF FF FF FF 7F 61"), readString,
         CArchiveException::endOfFile},
        {"a UTF-16 length past the end", qvtest::Unhex("FF FE FF FF FF FF 00 00 00 40 61 00"), readString,
         CArchiveException::endOfFile},
        {"a class not registered", qvtest::Unhex("FF FF 01 00 07 00") + "Nothere", readAny, CArchiveException::badClass},
        {"a class name of no length", qvtest::Unhex("FF FF 01 00 00 00"), readAny, CArchiveException::badClass},
        {"a class name longer than any", qvtest::Unhex("FF FF 01 00 00 10") + std::string(0x1000, 'N'), readAny,
         CArchiveException::badClass},
        {"a class of another schema", qvtest::Unhex("FF FF 09 00 04 00") + "Node", readAny, CArchiveException::badSchema},
        {"a class number read before none", qvtest::Unhex("05 80"), readAny, CArchiveException::badIndex},
        {"an object number read before none", qvtest::Unhex("03 00"), readAny, CArchiveException::badIndex},
        {"a large object number", qvtest::Unhex("FF 7F 34 12 00 00"), readAny, CArchiveException::badIndex},
        {"a large class number", qvtest::Unhex("FF 7F 34 12 00 80"), readAny, CArchiveException::badIndex},
        {"an object number that names a class", node + qvtest::Unhex("01 00"), readTwoNodes, CArchiveException::badIndex},
        {"a class number that names an object", node + qvtest::Unhex("02 80"), readTwoNodes, CArchiveException::badIndex},
        {"a class of the wrong kind", qvtest::Unhex("FF FF 02 00 09 00") + "Versioned", readNode,
         CArchiveException::badClass},
        {"a class that is no DECLARE_SERIAL one", qvtest::Unhex("FF FF 01 00 09 00") + "NotSerial", readAny,
         CArchiveException::badClass},
        {"an integer past the end", qvtest::Unhex("01 02 03"), [](CArchive& ar) { DWORD d; ar >> d; },
         CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.cause, LoadCause(path, c.bytes, c.read)) << c.label;
        EXPECT_TRUE(g_liveNodes.empty()) << c.label << ": an object of the failed read is left alive";
        DeleteNodes();
    }
}

// Objects nested inside one another (each read by the Serialize of the one
// before) up to 1000 deep round trip; deeper ones fail, written or read,
// rather than run the stack out.
TEST_F(ArchiveTest, ObjectsNestedTooDeepFail)
{
    const std::string path = m_folder.Path("deep.bin");
    for (int nDeep : {1000, 1001}) {
        std::vector<std::unique_ptr<Node>> chain;
        for (int i = 0; i < nDeep; ++i) {
            chain.push_back(std::make_unique<Node>("", i));
            if (i > 0)
                chain[i - 1]->m_pLink = chain[i].get();
        }
        int cause = -1;
        try {
            Store(path, [&](CArchive& ar) { ar << chain[0].get(); });
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        chain.clear();
        if (nDeep == 1000) {
            EXPECT_EQ(-1, cause) << nDeep << " deep";
            Node* p = nullptr;
            Load(path, [&](CArchive& ar) { ar >> p; });
            EXPECT_EQ(1000u, g_liveNodes.size());
            int n = 0;
            for (; p != nullptr; p = p->m_pLink)
                ++n;
            EXPECT_EQ(1000, n);
            DeleteNodes();
        } else {
            EXPECT_EQ(CArchiveException::genericException, cause) << nDeep << " deep, written";
        }
    }
    // The same chain 1001 deep as a damaged file would hold it.
    std::string bytes = qvtest::Unhex("FF FF 01 00 04 00") + "Node" + qvtest::Unhex("00 00 00 00 00");
    for (int i = 1; i < 1001; ++i)
        bytes += qvtest::Unhex("01 80 00 00 00 00 00");
    bytes += qvtest::Unhex("00 00");
    EXPECT_EQ(CArchiveException::genericException, LoadCause(path, bytes, [](CArchive& ar) {
                  Node* p = nullptr;
                  ar >> p;
              }));
    EXPECT_TRUE(g_liveNodes.empty()) << "objects of the failed read are left alive";
}

// A source whose end is not known in advance (a pipe): a huge string
// length fails at the end of the bytes, having grown no further than they
// went.
TEST_F(ArchiveTest, AHugeLengthFromAPipeEndsEarly)
{
    HANDLE hRead = nullptr, hWrite = nullptr;
    ASSERT_TRUE(CreatePipe(&hRead, &hWrite, nullptr, 0));
    qv::UniqueKernelObject writeEnd(hWrite);
    const std::string bytes = qvtest::Unhex("FF FF FF F0 FF FF 7F") + std::string(100000, 'p');
    std::thread writer([&] {
        DWORD n = 0;
        WriteFile(hWrite, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
        writeEnd.reset();
    });
    CFile pipe(hRead);
    int cause = -1;
    try {
        CArchive ar(&pipe, CArchive::load);
        CString s;
        ar >> s;
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    writer.join();
    EXPECT_EQ(CArchiveException::endOfFile, cause);
}

// Misuse: an object of a class that is no DECLARE_SERIAL one cannot be
// written; a loading archive cannot be written to, nor a storing one read.
TEST_F(ArchiveTest, WhatAnArchiveRefuses)
{
    const std::string path = m_folder.Path("misuse.bin");
    struct Case {
        const char* label;
        UINT nMode;
        std::function<void(CArchive&)> fn;
        int cause;
    };
    NotSerial notSerial;
    const Case cases[] = {
        {"an object that is not serializable", CArchive::store, [&](CArchive& ar) { ar << &notSerial; },
         CArchiveException::badClass},
        {"writing to a loading archive", CArchive::load, [](CArchive& ar) { ar << 1; }, CArchiveException::readOnly},
        {"reading from a storing archive", CArchive::store, [](CArchive& ar) { int i; ar >> i; },
         CArchiveException::writeOnly},
    };
    qvtest::WriteBytes(path, std::string(8, '\0'));
    for (const Case& c : cases) {
        CFile file(path.c_str(), CFile::modeReadWrite);
        CArchive ar(&file, c.nMode | CArchive::bNoFlushOnDelete);
        int cause = -1;
        try {
            c.fn(ar);
        } catch (CArchiveException* e) {
            cause = e->m_cause;
            e->Delete();
        }
        EXPECT_EQ(c.cause, cause) << c.label;
    }
    EXPECT_FALSE(notSerial.IsSerializable());
    EXPECT_TRUE(Node().IsSerializable());
}

// File errors are CFileException with the system's cause.
TEST_F(ArchiveTest, FileErrorsNameTheirCause)
{
    struct Case {
        const char* label;
        std::string path;
        UINT nFlags;
        int cause;
    };
    const Case cases[] = {
        {"a file that is not there", m_folder.Path("absent.bin"), CFile::modeRead, CFileException::fileNotFound},
        {"a folder that is not there", m_folder.Path("no folder\\x.bin"), CFile::modeCreate | CFile::modeWrite,
         CFileException::badPath},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException e;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.nFlags, &e)) << c.label;
        EXPECT_EQ(c.cause, e.m_cause) << c.label;
        int thrown = -1;
        try {
            CFile thrower(c.path.c_str(), c.nFlags);
        } catch (CFileException* pe) {
            thrown = pe->m_cause;
            pe->Delete();
        }
        EXPECT_EQ(c.cause, thrown) << c.label << " (thrown by the constructor)";
    }
}

// --- Documents ------------------------------------------------------------------

namespace {

// A document of numbered lines, written through Serialize. m_nFailAfter
// makes the save throw after that many lines (a serializer failing half
// way), with an exception of the framework's or of another kind.
int g_docsAlive = 0;
class ArchiveDoc : public CDocument {
    DECLARE_DYNCREATE(ArchiveDoc)
public:
    ArchiveDoc() { ++g_docsAlive; }
    ~ArchiveDoc() override { --g_docsAlive; }

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<DWORD>(m_lines.size()));
            for (size_t i = 0; i < m_lines.size(); ++i) {
                if (static_cast<int>(i) == m_nFailAfter) {
                    if (m_bForeignFailure)
                        throw std::runtime_error("the serializer failed");
                    AfxThrowArchiveException(CArchiveException::genericException);
                }
                ar << CString(m_lines[i].c_str());
            }
        } else {
            const DWORD n = ar.ReadCount();
            for (DWORD i = 0; i < n; ++i) {
                CString line;
                ar >> line;
                m_lines.push_back(static_cast<const char*>(line));
            }
        }
    }
    void DeleteContents() override { m_lines.clear(); }

    std::vector<std::string> m_lines;
    int m_nFailAfter = -1;
    bool m_bForeignFailure = false;
};
IMPLEMENT_DYNCREATE(ArchiveDoc, CDocument)

class ArchiveView : public CView {
    DECLARE_DYNCREATE(ArchiveView)
};
IMPLEMENT_DYNCREATE(ArchiveView, CView)

class ArchiveChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(ArchiveChild)
};
IMPLEMENT_DYNCREATE(ArchiveChild, CMDIChildWnd)

std::vector<std::string> ManyLines(const char* pszStem, int n)
{
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i)
        lines.push_back(std::string(pszStem) + " " + std::to_string(i) + std::string(40, '.'));
    return lines;
}

// The message boxes shown while it lives: their captions and texts, each
// closed with OK.
class BoxWatch {
public:
    BoxWatch()
        : m_watch([this](HWND hBox) {
              m_captions.push_back(qvtest::WindowText(hBox));
              m_texts.push_back(qvtest::MessageBoxText(hBox));
              qvtest::PressButton(hBox, IDOK);
          })
    {
    }
    int Count() const { return m_watch.Count(); }
    std::vector<std::string> m_captions;
    std::vector<std::string> m_texts;

private:
    qvtest::ModalWatch m_watch;
};

class DocumentFileTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        g_docsAlive = 0;
        m_pMain = new CMDIFrameWnd;
        ASSERT_TRUE(m_pMain->LoadFrame(IDR_PROBE_FRAME));
        AfxGetApp()->m_pMainWnd = m_pMain;
        m_template = std::make_unique<CMultiDocTemplate>(IDR_PROBE_TYPE, RUNTIME_CLASS(ArchiveDoc),
                                                         RUNTIME_CLASS(ArchiveChild), RUNTIME_CLASS(ArchiveView));
    }
    void TearDown() override
    {
        if (m_pMain->GetSafeHwnd() != nullptr)
            m_pMain->DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
        m_template.reset();
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        ArchiveTest::TearDown();
    }

    // A file holding lines, as the document's save writes it.
    void WriteDocumentFile(const std::string& path, const std::vector<std::string>& lines)
    {
        ArchiveDoc doc;
        doc.m_lines = lines;
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }

    CMDIFrameWnd* m_pMain = nullptr;
    std::unique_ptr<CMultiDocTemplate> m_template;
};

}  // namespace

// Save and open go through Serialize: the save makes exactly the target
// (nothing else is left in its folder) and the open reads it back.
TEST_F(DocumentFileTest, SaveAndOpenGoThroughSerialize)
{
    const std::string path = m_folder.Path("doc.qva");
    const std::vector<std::string> lines = ManyLines("line", 300);
    WriteDocumentFile(path, lines);
    EXPECT_EQ(std::set<std::string>{"doc.qva"}, m_folder.Files());
    EXPECT_EQ("2C 01 2E 6C 69 6E 65 20 30", qvtest::Hex(qvtest::FileBytes(path).substr(0, 9))) << "a count, then the first line";

    BoxWatch boxes;
    CDocument* pDoc = m_template->OpenDocumentFile(path.c_str());
    ASSERT_NE(nullptr, pDoc);
    EXPECT_EQ(0, boxes.Count());
    EXPECT_EQ(lines, static_cast<ArchiveDoc*>(pDoc)->m_lines);
    EXPECT_FALSE(pDoc->IsModified());

    // Saved again over itself, with other content.
    static_cast<ArchiveDoc*>(pDoc)->m_lines = {"only"};
    pDoc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(pDoc->DoFileSave());
    EXPECT_FALSE(pDoc->IsModified());
    EXPECT_EQ(qvtest::Unhex("01 00 04") + "only", qvtest::FileBytes(path));
    EXPECT_EQ(std::set<std::string>{"doc.qva"}, m_folder.Files());
    EXPECT_EQ(0, boxes.Count());
}

// A damaged or missing file: the user is told why, in a box captioned with
// the application's name, and the document is not opened (nor left alive).
TEST_F(DocumentFileTest, ADamagedFileIsReportedAndStaysClosed)
{
    const std::string whole = m_folder.Path("whole.qva");
    WriteDocumentFile(whole, ManyLines("line", 3));
    const std::string bytes = qvtest::FileBytes(whole);
    struct Case {
        const char* label;
        const char* name;
        std::string content;  // none: no file
        const char* reason;
    };
    const Case cases[] = {
        {"cut short", "cut.qva", bytes.substr(0, bytes.size() - 5),
         "The file ends before its content does: it may be damaged or cut short."},
        {"a bad string length", "length.qva", qvtest::Unhex("01 00 FF FF FF 00 00 00 40 61 62"),
         "The file ends before its content does: it may be damaged or cut short."},
        {"empty", "empty.qva", "", "The file ends before its content does: it may be damaged or cut short."},
        {"not there", "absent.qva", "(none)", "The file was not found."},
    };
    for (const Case& c : cases) {
        const std::string path = m_folder.Path(c.name);
        if (c.content != "(none)")
            qvtest::WriteBytes(path, c.content);
        const int nDocsBefore = g_docsAlive;
        BoxWatch boxes;
        EXPECT_EQ(nullptr, m_template->OpenDocumentFile(path.c_str())) << c.label;
        ASSERT_EQ(1, boxes.Count()) << c.label;
        EXPECT_EQ(qvtest::kTestAppName, boxes.m_captions[0]) << c.label;
        EXPECT_EQ("Cannot open " + path + ".\n\n" + c.reason, boxes.m_texts[0]) << c.label;
        EXPECT_EQ(0, m_template->GetDocumentCount()) << c.label;
        EXPECT_EQ(nDocsBefore, g_docsAlive) << c.label << ": the document that failed to open is still alive";
        if (c.content != "(none)") {
            EXPECT_EQ(c.content, qvtest::FileBytes(path)) << c.label << ": the file was changed";
        }
    }
}

// A save that fails half way, after some of its bytes were written, leaves
// the earlier file byte for byte and nothing else in its folder; a failure
// of the framework's kind is reported, another goes on to the caller.
TEST_F(DocumentFileTest, AFailedSaveLeavesTheEarlierFile)
{
    const std::string path = m_folder.Path("keep.qva");
    WriteDocumentFile(path, ManyLines("earlier", 10));
    const std::string earlier = qvtest::FileBytes(path);
    struct Case {
        const char* label;
        bool bForeign;
    };
    const Case cases[] = {
        {"an archive exception", false},
        {"an exception of another kind", true},
    };
    for (const Case& c : cases) {
        ArchiveDoc doc;
        doc.m_lines = ManyLines("later", 2000);  // far more than a buffer
        doc.m_nFailAfter = 1500;
        doc.m_bForeignFailure = c.bForeign;
        doc.SetModifiedFlag(TRUE);
        BoxWatch boxes;
        bool bThrown = false;
        BOOL bSaved = TRUE;
        try {
            bSaved = doc.OnSaveDocument(path.c_str());
        } catch (const std::runtime_error&) {
            bThrown = true;
        }
        EXPECT_EQ(c.bForeign, bThrown) << c.label;
        if (!c.bForeign) {
            EXPECT_FALSE(bSaved) << c.label;
        }
        EXPECT_TRUE(doc.IsModified()) << c.label << ": a failed save marks the document saved";
        EXPECT_TRUE(earlier == qvtest::FileBytes(path)) << c.label << ": the earlier file was changed";
        EXPECT_EQ(std::set<std::string>{"keep.qva"}, m_folder.Files()) << c.label << ": a file was left behind";
        if (c.bForeign) {
            EXPECT_EQ(0, boxes.Count()) << c.label;
        } else {
            ASSERT_EQ(1, boxes.Count()) << c.label;
            EXPECT_EQ("Cannot save " + path + ".\n\nThe document could not be written.", boxes.m_texts[0]);
        }
    }
}

// A save that cannot replace its target (read-only) or make its file (no
// such folder) fails, told, leaving what was there.
TEST_F(DocumentFileTest, ASaveThatCannotWriteIsReported)
{
    const std::string readOnly = m_folder.Path("readonly.qva");
    WriteDocumentFile(readOnly, {"kept"});
    const std::string earlier = qvtest::FileBytes(readOnly);
    ASSERT_TRUE(SetFileAttributesA(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    struct Case {
        const char* label;
        std::string path;
        const char* reason;
    };
    const Case cases[] = {
        {"a read-only file", readOnly, "The file is read-only."},
        {"a folder that is not there", m_folder.Path("no folder\\x.qva"),
         "The path is not valid, or its folder does not exist."},
    };
    for (const Case& c : cases) {
        ArchiveDoc doc;
        doc.m_lines = {"new"};
        BoxWatch boxes;
        EXPECT_FALSE(doc.OnSaveDocument(c.path.c_str())) << c.label;
        ASSERT_EQ(1, boxes.Count()) << c.label;
        EXPECT_EQ("Cannot save " + c.path + ".\n\n" + c.reason, boxes.m_texts[0]) << c.label;
    }
    EXPECT_EQ(earlier, qvtest::FileBytes(readOnly));
    EXPECT_EQ(std::set<std::string>{"readonly.qva"}, m_folder.Files());
}
