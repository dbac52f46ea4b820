// Text files through real files: what WriteString stores, in text and
// binary mode; the lines ReadString gives back from bytes stored by any
// program ("\r\n", "\n", a lone "\r", a last line without a line end, a line
// end across the read-ahead buffer's edge); fgets-style reads into a
// buffer; and positions that count the stored bytes, so that a seek back
// and a write after a read land where the reader stopped.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "win/handles.h"

namespace {

// A file of the test's own in the temporary folder, removed when it goes.
class TempFile {
public:
    explicit TempFile(const char* pszName)
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        m_path = std::string(temp) + "qvstdio" + std::to_string(GetCurrentProcessId()) + pszName;
        DeleteFileA(m_path.c_str());
    }
    ~TempFile() { DeleteFileA(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const char* Path() const { return m_path.c_str(); }

    std::string Bytes() const { return qvtest::FileBytes(m_path); }

    void Write(const std::string& bytes) const { qvtest::WriteBytes(m_path, bytes); }

private:
    std::string m_path;
};

std::vector<std::string> ReadLines(const char* pszPath, UINT nType)
{
    CStdioFile file(pszPath, CFile::modeRead | CFile::shareDenyWrite | nType);
    std::vector<std::string> lines;
    CString line = "junk";
    while (file.ReadString(line))
        lines.emplace_back(static_cast<const char*>(line), static_cast<size_t>(line.GetLength()));
    EXPECT_TRUE(line.IsEmpty()) << "the string after the last line";
    EXPECT_FALSE(file.ReadString(line)) << "the end stays the end";
    return lines;
}

}  // namespace

// What a run of WriteString calls stores: each "\n" as "\r\n" in text mode,
// as it is in binary mode; nothing else is added or changed.
TEST(StdioFile, WriteStringStoresLineEnds)
{
    const struct {
        const char* label;
        UINT nType;
        std::vector<const char*> written;
        std::string stored;
    } cases[] = {
        {"text: lines", 0, {"one\n", "two\n"}, "one\r\ntwo\r\n"},
        {"text, asked for by name", CFile::typeText, {"a\nb"}, "a\r\nb"},
        {"text: a last line without its end", 0, {"first\n", "last"}, "first\r\nlast"},
        {"text: empty lines", 0, {"\n\n", "", "\n"}, "\r\n\r\n\r\n"},
        {"text: a \"\\r\" written stays one", 0, {"cr\r\n", "lone\rcr"}, "cr\r\r\nlone\rcr"},
        {"text: a line end split over two calls", 0, {"x\r", "\ny"}, "x\r\r\ny"},
        {"binary: nothing translated", CFile::typeBinary, {"one\n", "two\r\n", "3"}, "one\ntwo\r\n3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempFile temp("write.txt");
        {
            CStdioFile file(temp.Path(), CFile::modeCreate | CFile::modeWrite | c.nType);
            for (const char* psz : c.written)
                file.WriteString(psz);
            file.Close();
        }
        EXPECT_EQ(c.stored, temp.Bytes());
    }
}

// The lines read back from bytes as another program stored them: in text
// mode "\r\n" and "\n" each end one line, a "\r" elsewhere is text; in
// binary mode a line ends at "\n" and keeps the "\r" before it. A last line
// without a line end is a line; an empty file has none.
TEST(StdioFile, ReadStringGivesEachLine)
{
    // A line end whose "\r" is the last byte of the first read ahead (4096
    // bytes) and whose "\n" comes with the next.
    const std::string edge = std::string(4095, 'x') + "\r\nafter";
    const struct {
        const char* label;
        UINT nType;
        std::string stored;
        std::vector<std::string> lines;
    } cases[] = {
        {"CRLF", 0, "one\r\ntwo\r\n", {"one", "two"}},
        {"LF", 0, "one\ntwo\n", {"one", "two"}},
        {"mixed", 0, "a\r\nb\nc\r\n", {"a", "b", "c"}},
        {"a last line without its end", 0, "first\r\nlast", {"first", "last"}},
        {"only a line without an end", 0, "alone", {"alone"}},
        {"empty lines", 0, "\r\n\n\r\n", {"", "", ""}},
        {"an empty file", 0, "", {}},
        {"a lone \"\\r\" is text", 0, "a\rb\r\n", {"a\rb"}},
        {"\"\\r\\r\\n\": the first \"\\r\" is text", 0, "a\r\r\nb", {"a\r", "b"}},
        {"a \"\\r\" that ends the file", 0, "a\r\nb\r", {"a", "b\r"}},
        {"a line end across the read-ahead's edge", 0, edge, {std::string(4095, 'x'), "after"}},
        {"a line longer than the read-ahead", 0, std::string(10000, 'y') + "\nz", {std::string(10000, 'y'), "z"}},
        {"binary: \"\\r\" kept before \"\\n\"", CFile::typeBinary, "one\r\ntwo\n", {"one\r", "two"}},
        {"binary: a last line without its end", CFile::typeBinary, "a\nb", {"a", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TempFile temp("read.txt");
        temp.Write(c.stored);
        EXPECT_EQ(c.lines, ReadLines(temp.Path(), c.nType));
    }
}

// Lines written in text mode come back as they were written.
TEST(StdioFile, LinesRoundTrip)
{
    const std::vector<std::string> lines = {"first", "", "with a \r inside", "tab\tand spaces  ", "ends in \r",
                                            std::string(5000, 'w'), "last"};
    TempFile temp("roundtrip.txt");
    {
        CStdioFile file(temp.Path(), CFile::modeCreate | CFile::modeWrite);
        for (const std::string& line : lines)
            file.WriteString((line + "\n").c_str());
    }
    EXPECT_EQ(lines, ReadLines(temp.Path(), 0));
}

// ReadString into a buffer reads as fgets does: at most nMax - 1
// characters, the line end stored as "\n" when it fits, a line longer than
// the buffer going on at the next call; null at the end.
TEST(StdioFile, ReadStringIntoABuffer)
{
    const struct {
        const char* label;
        UINT nMax;
        std::vector<const char*> reads;
    } cases[] = {
        {"room for every line", 16, {"abc\n", "\n", "de"}},
        {"a line in pieces", 3, {"ab", "c\n", "\n", "de"}},
        {"the line end alone", 4, {"abc", "\n", "\n", "de"}},
        {"one character at a time", 2, {"a", "b", "c", "\n", "\n", "d", "e"}},
    };
    TempFile temp("buffer.txt");
    temp.Write("abc\r\n\nde");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CStdioFile file(temp.Path(), CFile::modeRead | CFile::shareDenyWrite);
        std::vector<std::string> reads;
        char buf[16];
        for (;;) {
            memset(buf, '#', sizeof buf);
            char* p = file.ReadString(buf, c.nMax);
            if (p == nullptr)
                break;
            EXPECT_EQ(buf, p);
            EXPECT_LT(strlen(buf), c.nMax) << "terminated inside the buffer";
            reads.emplace_back(buf);
        }
        EXPECT_EQ(std::vector<std::string>(c.reads.begin(), c.reads.end()), reads);
    }
}

// Positions count the bytes as stored, read ahead or not: a seek back reads
// a line again, a write after a read goes where the reader stopped, and
// Read in text mode gives "\r\n" as "\n".
TEST(StdioFile, PositionsCountTheStoredBytes)
{
    TempFile temp("position.txt");
    temp.Write("one\r\ntwo\r\nthree\r\n");
    {
        CStdioFile file(temp.Path(), CFile::modeReadWrite);
        CString line;
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_STREQ("one", line);
        EXPECT_EQ(5u, file.GetPosition()) << "behind the first line end";
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(10u, file.GetPosition());
        file.Seek(5, CFile::begin);
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_STREQ("two", line) << "read again after the seek";
        file.WriteString("3\n");
        EXPECT_EQ(13u, file.GetPosition());
        EXPECT_EQ(17u, file.GetLength());
    }
    EXPECT_EQ("one\r\ntwo\r\n3\r\nee\r\n", temp.Bytes());

    {
        CStdioFile file(temp.Path(), CFile::modeRead);
        char buf[32] = {};
        EXPECT_EQ(13u, file.Read(buf, sizeof buf - 1));
        EXPECT_STREQ("one\ntwo\n3\nee\n", buf);
        EXPECT_EQ(17u, file.GetPosition());
    }
    CStdioFile binary(temp.Path(), CFile::modeRead | CFile::typeBinary);
    char raw[32] = {};
    EXPECT_EQ(17u, binary.Read(raw, sizeof raw - 1));
    EXPECT_STREQ("one\r\ntwo\r\n3\r\nee\r\n", raw);
}

// A file that cannot be opened throws from the constructor, with its cause.
TEST(StdioFile, AMissingFileThrowsItsCause)
{
    TempFile temp("missing.txt");
    int cause = -1;
    try {
        CStdioFile file(temp.Path(), CFile::modeRead);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CFileException::fileNotFound, cause);
    CStdioFile file;
    CFileException error;
    EXPECT_FALSE(file.Open(temp.Path(), CFile::modeRead, &error));
    EXPECT_EQ(CFileException::fileNotFound, error.m_cause);
}
