// Files in memory: a file that grows as it is written, in whole steps; a
// buffer of the caller's that is the file as it is and cannot grow, or that
// the file outgrows without touching it again; positions past the end and
// before the start; the block handed over by Detach; a derived class's own
// memory, every block of it freed; and an archive into memory and back,
// objects and all, a cut-short block refused as a cut-short file is.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

std::string ReadAll(CFile& file)
{
    file.SeekToBegin();
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    const UINT n = file.Read(&bytes[0], static_cast<UINT>(bytes.size()));
    bytes.resize(n);
    return bytes;
}

// The cause of the CFileException that fn throws, -1 for none, -2 for an
// exception of another kind.
template <typename F>
int FileCause(F fn)
{
    try {
        fn();
    } catch (CFileException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CException* e) {
        e->Delete();
        return -2;
    }
    return -1;
}

// A memory file whose blocks come from its own functions, which count them.
class CountedMemFile : public CMemFile {
public:
    explicit CountedMemFile(UINT nGrowBytes) : CMemFile(nGrowBytes) {}
    ~CountedMemFile() override { Close(); }

    std::set<BYTE*> live;
    int nAllocs = 0;
    int nReallocs = 0;
    bool bFail = false;

protected:
    BYTE* Alloc(SIZE_T nBytes) override
    {
        if (bFail)
            return nullptr;
        ++nAllocs;
        BYTE* p = CMemFile::Alloc(nBytes);
        live.insert(p);
        return p;
    }
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override
    {
        if (bFail)
            return nullptr;
        ++nReallocs;
        EXPECT_EQ(1u, live.erase(lpMem)) << "a block of its own";
        BYTE* p = CMemFile::Realloc(lpMem, nBytes);
        live.insert(p);
        return p;
    }
    void Free(BYTE* lpMem) override
    {
        EXPECT_EQ(1u, live.erase(lpMem)) << "a block of its own";
        CMemFile::Free(lpMem);
    }
};

// A serializable class of the test's own, with a link to share.
class MemCard : public CObject {
    DECLARE_SERIAL(MemCard)
public:
    MemCard() = default;
    MemCard(const char* pszName, int nNumber) : m_name(pszName), m_nNumber(nNumber) {}

    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_name << m_nNumber << m_pNext;
        else
            ar >> m_name >> m_nNumber >> m_pNext;
    }

    CString m_name;
    int m_nNumber = 0;
    MemCard* m_pNext = nullptr;
};
IMPLEMENT_SERIAL(MemCard, CObject, 1)

}  // namespace

// A file written in pieces grows in whole steps of its grow size, reads
// back what was written, and a read at the end gives nothing.
TEST(MemFile, GrowsAsItIsWritten)
{
    CountedMemFile file(16);
    std::string written;
    for (int i = 0; i < 10; ++i) {
        const std::string piece(static_cast<size_t>(i + 1), static_cast<char>('a' + i));
        file.Write(piece.data(), static_cast<UINT>(piece.size()));
        written += piece;
        EXPECT_EQ(written.size(), file.GetLength());
        EXPECT_EQ(written.size(), file.GetPosition());
    }
    EXPECT_EQ(1, file.nAllocs) << "the first block";
    EXPECT_EQ(3, file.nReallocs) << "16, 32, 48 and 64 bytes for 55";
    EXPECT_EQ(written, ReadAll(file));
    char c = 0;
    EXPECT_EQ(0u, file.Read(&c, 1)) << "at the end";
    file.Close();
    EXPECT_EQ(0u, file.GetLength());
    EXPECT_TRUE(file.live.empty()) << "Close frees the block";
}

// A position past the end is allowed, and a write there fills the gap with
// zeros; one before the start is refused (badSeek) and leaves the position.
// SetLength cuts and zero-fills.
TEST(MemFile, PositionsAndLength)
{
    CMemFile file(8);
    file.Write("abc", 3);
    EXPECT_EQ(10u, file.Seek(7, CFile::current));
    file.Write("Z", 1);
    EXPECT_EQ(std::string("abc\0\0\0\0\0\0\0Z", 11), ReadAll(file));
    EXPECT_EQ(CFileException::badSeek, FileCause([&] { file.Seek(-12, CFile::end); }));
    EXPECT_EQ(11u, file.GetPosition());
    EXPECT_EQ(8u, file.Seek(-3, CFile::end));
    file.SetLength(5);
    EXPECT_EQ(5u, file.GetPosition()) << "brought back to the new end";
    file.SetLength(7);
    EXPECT_EQ(std::string("abc\0\0\0\0", 7), ReadAll(file));
}

// A caller's buffer given with no grow size is the file as it is: read,
// written over in place, and a write past its end refused as a full disk,
// nothing written. The file never frees it.
TEST(MemFile, ACallersBufferThatCannotGrow)
{
    char buffer[8] = {'f', 'i', 'x', 'e', 'd', '1', '2', '3'};
    {
        CMemFile file(reinterpret_cast<BYTE*>(buffer), sizeof buffer);
        EXPECT_EQ(8u, file.GetLength());
        EXPECT_EQ(std::string("fixed123"), ReadAll(file));
        file.Seek(5, CFile::begin);
        file.Write("XY", 2);
        EXPECT_EQ(CFileException::diskFull, FileCause([&] { file.Write("too long", 8); }));
        EXPECT_EQ(7u, file.GetPosition());
        EXPECT_EQ(8u, file.GetLength());
        EXPECT_EQ(CFileException::diskFull, FileCause([&] { file.SetLength(9); }));
    }
    EXPECT_EQ(std::string("fixedXY3"), std::string(buffer, sizeof buffer));
}

// A caller's buffer with a grow size starts the file empty and is written
// into until the file outgrows it; the file then moves to a block of its
// own, which Detach hands over (to be freed with free()), the buffer
// keeping what was written into it.
TEST(MemFile, ACallersBufferThatIsOutgrown)
{
    char buffer[6] = {'-', '-', '-', '-', '-', '-'};
    CountedMemFile file(4);
    file.Attach(reinterpret_cast<BYTE*>(buffer), sizeof buffer, 4);
    EXPECT_EQ(0u, file.GetLength()) << "the buffer's bytes are not the file";
    file.Write("12345", 5);
    EXPECT_EQ(0, file.nAllocs) << "still in the caller's buffer";
    file.Write("678", 3);
    EXPECT_EQ(1, file.nAllocs);
    EXPECT_EQ(0, file.nReallocs) << "a caller's buffer is never reallocated";
    EXPECT_EQ(std::string("12345-"), std::string(buffer, sizeof buffer));
    EXPECT_EQ(8u, file.GetLength());
    BYTE* p = file.Detach();
    ASSERT_NE(nullptr, p);
    EXPECT_NE(reinterpret_cast<BYTE*>(buffer), p);
    EXPECT_EQ(0, memcmp(p, "12345678", 8));
    EXPECT_EQ(0u, file.GetLength()) << "empty after Detach";
    ASSERT_EQ(1u, file.live.erase(p)) << "the block the file allocated";
    std::free(p);
    file.Write("again", 5);
    EXPECT_EQ(std::string("again"), ReadAll(file)) << "it grows again as made";
}

// A block that cannot be had throws CMemoryException and changes nothing;
// every block the file took is freed when it goes.
TEST(MemFile, MemoryThatCannotBeHad)
{
    bool bThrown = false;
    {
        CountedMemFile file(4);
        file.Write("abcd", 4);
        file.bFail = true;
        try {
            file.Write("e", 1);
        } catch (CMemoryException* e) {
            bThrown = true;
            e->Delete();
        }
        EXPECT_EQ(4u, file.GetLength());
        EXPECT_EQ(4u, file.GetPosition());
        file.bFail = false;
        EXPECT_EQ(std::string("abcd"), ReadAll(file));
        file.Write("efgh", 4);
        EXPECT_EQ(1u, file.live.size());
    }
    EXPECT_TRUE(bThrown);
}

// An archive into memory and back: values, strings and objects with their
// sharing come back as they went in; the same bytes cut short fail as a
// file cut short does.
TEST(MemFile, AnArchiveRoundTrips)
{
    CMemFile file;
    {
        MemCard* pFirst = new MemCard("first", 1);
        MemCard* pSecond = new MemCard("second", 2);
        pFirst->m_pNext = pSecond;
        pSecond->m_pNext = pFirst;
        CArchive ar(&file, CArchive::store);
        ar << 42 << CString(std::string(300, 'L').c_str()) << 2.5 << pFirst;
        ar.Close();
        delete pFirst;
        delete pSecond;
    }
    const ULONGLONG nStored = file.GetLength();
    EXPECT_GT(nStored, 300u);
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        int n = 0;
        CString text;
        double d = 0;
        MemCard* pCard = nullptr;
        ar >> n >> text >> d >> pCard;
        EXPECT_EQ(42, n);
        EXPECT_EQ(300, text.GetLength());
        EXPECT_EQ(2.5, d);
        ASSERT_NE(nullptr, pCard);
        EXPECT_STREQ("first", pCard->m_name);
        ASSERT_NE(nullptr, pCard->m_pNext);
        EXPECT_STREQ("second", pCard->m_pNext->m_name);
        EXPECT_EQ(pCard, pCard->m_pNext->m_pNext) << "the cycle comes back";
        delete pCard->m_pNext;
        delete pCard;
    }
    EXPECT_EQ(nStored, file.GetPosition()) << "read to its end";

    file.SetLength(nStored - 3);
    file.SeekToBegin();
    int cause = -1;
    try {
        CArchive ar(&file, CArchive::load);
        int n = 0;
        CString text;
        double d = 0;
        CObject* pObject = nullptr;
        ar >> n >> text >> d >> pObject;
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, cause);
}
