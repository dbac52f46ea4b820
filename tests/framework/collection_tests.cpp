// The collections of afxtempl.h and afxcoll.h as a host uses them: arrays
// growing by their rule, lists walked both ways by POSITION, maps through
// thousands of keys and a new table size, every element given back (counted
// as made and ended), the helpers a host specializes reached where they
// are documented, and the familiar archive layout written, read back and
// refused when damaged, from files and from a pipe.
#include <afxtempl.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/file_bytes.h"
#include "win/handles.h"

// --- Elements that count themselves -------------------------------------------

// An element that counts how many of it live, and notices being moved by
// its bytes (it points at itself).
struct Tracked {
    static int s_nLive;
    static int s_nBroken;

    Tracked() { ++s_nLive; }
    Tracked(int n) : m_n(n) { ++s_nLive; }  // NOLINT: made from the tables' numbers
    Tracked(const Tracked& other) : m_n(other.m_n)
    {
        other.Check();
        ++s_nLive;
    }
    Tracked& operator=(const Tracked& other)
    {
        Check();
        other.Check();
        m_n = other.m_n;
        return *this;
    }
    ~Tracked()
    {
        Check();
        m_pSelf = nullptr;
        --s_nLive;
    }
    void Check() const
    {
        if (m_pSelf != this)
            ++s_nBroken;
    }
    bool operator==(const Tracked& other) const { return m_n == other.m_n; }

    int m_n = 0;
    const Tracked* m_pSelf = this;
};
int Tracked::s_nLive = 0;
int Tracked::s_nBroken = 0;

// A serializable object that counts how many of it live.
class CollShape : public CObject {
    DECLARE_SERIAL(CollShape)
public:
    static int s_nLive;
    static int s_nMade;
    CollShape() { ++s_nLive, ++s_nMade; }
    explicit CollShape(int n) : m_n(n) { ++s_nLive, ++s_nMade; }
    ~CollShape() override { --s_nLive; }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_n;
        else
            ar >> m_n;
    }
    int m_n = 0;
};
int CollShape::s_nLive = 0;
int CollShape::s_nMade = 0;
IMPLEMENT_SERIAL(CollShape, CObject, 1)

// --- A host's own helpers -------------------------------------------------------

// A card whose helpers are all its own, as explicit specializations: each
// call counted. Cards compare and hash by their number alone, and go into
// an archive as that number in a WORD.
struct Card {
    int m_n;
    bool m_bMadeByHelper;
};
struct CardCalls {
    int nConstruct, nDestruct, nCopy, nCompare, nHash, nSerialize;
};
CardCalls g_cardCalls;

template <>
void AFXAPI ConstructElements<Card>(Card* pElements, INT_PTR nCount)
{
    ++g_cardCalls.nConstruct;
    for (INT_PTR i = 0; i < nCount; ++i)
        ::new (static_cast<void*>(pElements + i)) Card{-1, true};
}
template <>
void AFXAPI DestructElements<Card>(Card* /*pElements*/, INT_PTR /*nCount*/)
{
    ++g_cardCalls.nDestruct;
}
template <>
void AFXAPI CopyElements<Card>(Card* pDest, const Card* pSrc, INT_PTR nCount)
{
    ++g_cardCalls.nCopy;
    for (INT_PTR i = 0; i < nCount; ++i)
        pDest[i].m_n = pSrc[i].m_n;
}
template <>
BOOL AFXAPI CompareElements<Card, Card>(const Card* p1, const Card* p2)
{
    ++g_cardCalls.nCompare;
    return p1->m_n == p2->m_n;
}
template <>
UINT AFXAPI HashKey<const Card&>(const Card& key)
{
    ++g_cardCalls.nHash;
    return static_cast<UINT>(key.m_n);
}
template <>
void AFXAPI SerializeElements<Card>(CArchive& ar, Card* pElements, INT_PTR nCount)
{
    ++g_cardCalls.nSerialize;
    for (INT_PTR i = 0; i < nCount; ++i) {
        if (ar.IsStoring()) {
            ar << static_cast<WORD>(pElements[i].m_n);
        } else {
            WORD w = 0;
            ar >> w;
            pElements[i].m_n = w;
        }
    }
}

// A name whose comparison is an overload of the host's own (found by the
// name of its type), without case.
struct Name {
    CString m_text;
};
BOOL AFXAPI CompareElements(const Name* p1, const Name* p2)
{
    return p1->m_text.CompareNoCase(p2->m_text) == 0;
}

namespace {

// --- Reading back -----------------------------------------------------------------

template <class TArray, class Read>
std::vector<int> ArrayValues(const TArray& array, Read read)
{
    std::vector<int> values;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        values.push_back(read(array[i]));
    return values;
}

// A list's values from the head and, reversed, from the tail: the two
// agree when every link is right.
template <class TList, class Read>
std::vector<int> ListValues(const TList& list, Read read)
{
    std::vector<int> forward;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        forward.push_back(read(list.GetNext(pos)));
    std::vector<int> backward;
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;)
        backward.insert(backward.begin(), read(list.GetPrev(pos)));
    EXPECT_EQ(forward, backward) << "walked from the tail, the list differs";
    EXPECT_EQ(static_cast<INT_PTR>(forward.size()), list.GetCount());
    return forward;
}

int ReadInt(int n) { return n; }
int ReadTracked(const Tracked& t) { return t.m_n; }
int ReadString(const CString& s) { return std::atoi(s); }
int ReadDword(DWORD n) { return static_cast<int>(n); }
CString MakeString(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// The capacity of an array, which its own members do not show.
template <class T>
class ProbedArray : public CArray<T, T> {
public:
    INT_PTR Capacity() const { return this->m_nMaxSize; }
};

// --- Archives ---------------------------------------------------------------------

// A file of the test's own in the temporary folder, deleted when it goes.
class TempFile {
public:
    TempFile()
    {
        char folder[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        char path[MAX_PATH];
        GetTempFileNameA(folder, "qvc", 0, path);
        m_path = path;
    }
    ~TempFile() { DeleteFileA(m_path.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const char* Path() const { return m_path.c_str(); }

    std::string Read() const { return qvtest::FileBytes(m_path); }
    void Write(const std::string& bytes) const { qvtest::WriteBytes(m_path, bytes); }

private:
    std::string m_path;
};

// The bytes that store writes through an archive.
std::string Stored(const std::function<void(CArchive&)>& store)
{
    TempFile file;
    {
        CFile f(file.Path(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&f, CArchive::store);
        store(ar);
        ar.Close();
    }
    return file.Read();
}

// Reads bytes through an archive from a file or a pipe (a source whose end
// is not known): the cause of the CArchiveException it throws, -1 for
// none, -2 for CMemoryException, -3 for another exception.
int LoadCause(CFile& file, const std::function<void(CArchive&)>& load)
{
    try {
        CArchive ar(&file, CArchive::load);
        load(ar);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    } catch (CMemoryException* e) {
        e->Delete();
        return -2;
    } catch (CException* e) {
        e->Delete();
        return -3;
    }
    return -1;
}

int LoadFromFile(const std::string& bytes, const std::function<void(CArchive&)>& load)
{
    TempFile temp;
    temp.Write(bytes);
    CFile file(temp.Path(), CFile::modeRead);
    return LoadCause(file, load);
}

int LoadFromPipe(const std::string& bytes, const std::function<void(CArchive&)>& load)
{
    HANDLE hRead = nullptr;
    HANDLE hWrite = nullptr;
    if (!CreatePipe(&hRead, &hWrite, nullptr, 0))
        return -4;
    qv::UniqueKernelObject writeEnd(hWrite);
    std::thread writer([&] {
        DWORD n = 0;
        WriteFile(hWrite, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
        writeEnd.reset();
    });
    CFile pipe(hRead);
    const int cause = LoadCause(pipe, load);
    writer.join();
    return cause;
}

// --- Arrays -----------------------------------------------------------------------

// One operation on an array filled with start: what the array holds after,
// and what the operation gives (-1 when it gives nothing).
template <class TArray>
struct ArrayCase {
    const char* label;
    std::vector<int> start;
    std::function<int(TArray&)> op;
    std::vector<int> expected;
    int nResult;
};

// The same operations over arrays of each kind of element: numbers by
// value, elements by reference moved by their constructors (Tracked), and
// strings moved by their bytes.
template <class TArray, class Element, class Make, class Read>
void ExpectArrayOperations(const char* pszKind, Make make, Read read)
{
    const auto fill = [&](TArray& a, const std::vector<int>& values) {
        for (int v : values)
            a.Add(make(v));
    };
    TArray other;
    fill(other, {7, 8});
    const ArrayCase<TArray> cases[] = {
        {"Add to an empty array", {}, [&](TArray& a) { return static_cast<int>(a.Add(make(5))); }, {5}, 0},
        {"Add gives the new index", {1, 2}, [&](TArray& a) { return static_cast<int>(a.Add(make(3))); }, {1, 2, 3}, 2},
        {"SetAt", {1, 2}, [&](TArray& a) { a.SetAt(1, make(9)); return -1; }, {1, 9}, -1},
        {"SetAtGrow past the end makes new elements between", {1},
         [&](TArray& a) { a.SetAtGrow(3, make(7)); return -1; }, {1, 0, 0, 7}, -1},
        {"InsertAt in the middle, twice", {1, 2, 3}, [&](TArray& a) { a.InsertAt(1, make(9), 2); return -1; },
         {1, 9, 9, 2, 3}, -1},
        {"InsertAt at 0", {1, 2}, [&](TArray& a) { a.InsertAt(0, make(9)); return -1; }, {9, 1, 2}, -1},
        {"InsertAt at the end", {1, 2}, [&](TArray& a) { a.InsertAt(2, make(9)); return -1; }, {1, 2, 9}, -1},
        {"InsertAt past the end grows", {1}, [&](TArray& a) { a.InsertAt(3, make(9)); return -1; }, {1, 0, 0, 9},
         -1},
        {"InsertAt of another array", {1, 2, 3}, [&](TArray& a) { a.InsertAt(1, &other); return -1; },
         {1, 7, 8, 2, 3}, -1},
        {"InsertAt of the array itself", {1, 2}, [&](TArray& a) { a.InsertAt(1, &a); return -1; }, {1, 1, 2, 2}, -1},
        {"RemoveAt in the middle, two", {1, 2, 3, 4}, [](TArray& a) { a.RemoveAt(1, 2); return -1; }, {1, 4}, -1},
        {"RemoveAt of the last", {1, 2, 3}, [](TArray& a) { a.RemoveAt(2); return -1; }, {1, 2}, -1},
        {"RemoveAt of all", {1, 2, 3}, [](TArray& a) { a.RemoveAt(0, 3); return -1; }, {}, -1},
        {"SetSize smaller ends the rest", {1, 2, 3}, [](TArray& a) { a.SetSize(1); return -1; }, {1}, -1},
        {"SetSize larger makes new elements", {1}, [](TArray& a) { a.SetSize(3); return -1; }, {1, 0, 0}, -1},
        {"Copy", {1, 2}, [&](TArray& a) { a.Copy(other); return -1; }, {7, 8}, -1},
        {"Copy of itself", {1, 2}, [](TArray& a) { a.Copy(a); return -1; }, {1, 2}, -1},
        {"Append gives the first new index", {1}, [&](TArray& a) { return static_cast<int>(a.Append(other)); },
         {1, 7, 8}, 1},
        {"Append of itself", {1, 2}, [](TArray& a) { return static_cast<int>(a.Append(a)); }, {1, 2, 1, 2}, 2},
        {"Add of its own element as it grows", {1, 2, 3, 4, 5},
         [](TArray& a) { return static_cast<int>(a.Add(a[0])); }, {1, 2, 3, 4, 5, 1}, 5},
        {"InsertAt of its own element, which moves", {1, 2, 3},
         [](TArray& a) { a.InsertAt(0, a[2], 2); return -1; }, {3, 3, 1, 2, 3}, -1},
        {"SetAtGrow of its own element as it grows", {1, 2, 3, 4, 5},
         [](TArray& a) { a.SetAtGrow(6, a[1]); return -1; }, {1, 2, 3, 4, 5, 0, 2}, -1},
        {"FreeExtra keeps the elements", {1, 2, 3}, [](TArray& a) { a.FreeExtra(); return -1; }, {1, 2, 3}, -1},
        {"RemoveAll", {1, 2, 3}, [](TArray& a) { a.RemoveAll(); return -1; }, {}, -1},
        // Without _DEBUG the checks are compiled away: these change nothing.
        {"RemoveAt past the end does nothing", {1, 2}, [](TArray& a) { a.RemoveAt(1, 2); return -1; }, {1, 2}, -1},
        {"RemoveAt of a negative index does nothing", {1, 2}, [](TArray& a) { a.RemoveAt(-1); return -1; }, {1, 2},
         -1},
        {"InsertAt of a negative index does nothing", {1, 2},
         [&](TArray& a) { a.InsertAt(-1, make(9)); return -1; }, {1, 2}, -1},
        {"SetSize of a negative size does nothing", {1, 2}, [](TArray& a) { a.SetSize(-1); return -1; }, {1, 2}, -1},
    };
    for (const ArrayCase<TArray>& c : cases) {
        {
            TArray a;
            fill(a, c.start);
            EXPECT_EQ(c.nResult, c.op(a)) << pszKind << ": " << c.label;
            EXPECT_EQ(c.expected, ArrayValues(a, read)) << pszKind << ": " << c.label;
            EXPECT_EQ(static_cast<INT_PTR>(c.expected.size()) - 1, a.GetUpperBound()) << pszKind << ": " << c.label;
            if constexpr (std::is_same_v<Element, Tracked>) {
                EXPECT_EQ(a.GetSize() + other.GetSize(), Tracked::s_nLive) << pszKind << ": " << c.label;
            }
        }
        if constexpr (std::is_same_v<Element, Tracked>) {
            EXPECT_EQ(other.GetSize(), Tracked::s_nLive) << pszKind << ": " << c.label << ": elements left alive";
            EXPECT_EQ(0, Tracked::s_nBroken) << pszKind << ": " << c.label << ": an element was moved by its bytes";
        }
    }
}

}  // namespace

// Every operation of an array, on numbers, on elements that must be moved
// by their constructors and on strings: each element in its place, every
// element made and ended once.
TEST(CollectionArray, Operations)
{
    Tracked::s_nLive = 0;
    Tracked::s_nBroken = 0;
    ExpectArrayOperations<CArray<int, int>, int>("CArray<int>", ReadInt, ReadInt);
    ExpectArrayOperations<CArray<Tracked>, Tracked>(
        "CArray<Tracked>", [](int n) { return Tracked(n); }, ReadTracked);
    ExpectArrayOperations<CStringArray, CString>("CStringArray", MakeString, ReadString);
    ExpectArrayOperations<CArray<CString, LPCTSTR>, CString>("CArray<CString, LPCTSTR>", MakeString, ReadString);
    ExpectArrayOperations<CDWordArray, DWORD>(
        "CDWordArray", [](int n) { return static_cast<DWORD>(n); }, ReadDword);
    EXPECT_EQ(0, Tracked::s_nLive);
}

// SetSize's growth: the first block as asked (or the grow-by when more),
// later ones by the grow-by, by default an eighth of the size between 4
// and 1024 elements; a size past that taken whole.
TEST(CollectionArray, GrowthRule)
{
    struct Step {
        INT_PTR nSize;
        INT_PTR nGrowBy;
    };
    struct Case {
        const char* label;
        std::vector<Step> steps;
        INT_PTR nCapacity;
    };
    const Case cases[] = {
        {"the first block holds the size asked", {{5, -1}}, 5},
        {"the first block holds the grow-by when it is more", {{5, 10}}, 10},
        {"by default at least 4 more", {{5, -1}, {6, -1}}, 9},
        {"by default an eighth more", {{100, -1}, {101, -1}}, 112},
        {"by default at most 1024 more", {{10000, -1}, {10001, -1}}, 11024},
        {"by the grow-by given", {{5, 3}, {6, -1}}, 8},
        {"the grow-by stays for later growth", {{4, 16}, {5, -1}, {21, -1}}, 32},
        {"a grow-by of 0 is the default again", {{8, 100}, {0, 0}, {8, -1}, {9, -1}}, 12},
        {"a size past the growth is taken whole", {{10, -1}, {500, -1}}, 500},
        {"shrinking keeps the block", {{10, -1}, {2, -1}}, 10},
        {"size 0 gives the block back", {{10, -1}, {0, -1}}, 0},
    };
    for (const Case& c : cases) {
        ProbedArray<int> a;
        for (const Step& s : c.steps)
            a.SetSize(s.nSize, s.nGrowBy);
        EXPECT_EQ(c.nCapacity, a.Capacity()) << c.label;
        EXPECT_EQ(c.steps.back().nSize, a.GetSize()) << c.label;
    }
    // One element at a time from nothing: 1, then 4 more each time.
    ProbedArray<int> added;
    std::vector<INT_PTR> capacities;
    for (int i = 0; i < 10; ++i) {
        added.Add(i);
        capacities.push_back(added.Capacity());
    }
    EXPECT_EQ((std::vector<INT_PTR>{1, 5, 5, 5, 5, 9, 9, 9, 9, 13}), capacities);
    added.FreeExtra();
    EXPECT_EQ(10, added.Capacity());
    added.SetSize(0);
    EXPECT_EQ(nullptr, added.GetData());
}

// A size that no memory holds throws CMemoryException and leaves the
// array as it was.
TEST(CollectionArray, ASizeNoMemoryHoldsIsRefused)
{
    const INT_PTR sizes[] = {INT_MAX, INT_MAX / 8, INT_MAX - 1};
    for (INT_PTR nSize : sizes) {
        CArray<double, double> a;
        a.Add(1.5);
        bool bThrown = false;
        try {
            a.SetSize(nSize);
        } catch (CMemoryException* e) {
            e->Delete();
            bThrown = true;
        }
        EXPECT_TRUE(bThrown) << nSize;
        ASSERT_EQ(1, a.GetSize()) << nSize;
        EXPECT_EQ(1.5, a[0]) << nSize;
    }
}

// GetData is the block itself; ElementAt and operator[] give elements to
// write to.
TEST(CollectionArray, ElementsInPlace)
{
    CByteArray bytes;
    bytes.SetSize(3);
    bytes.ElementAt(0) = 'a';
    bytes[1] = 'b';
    bytes.GetData()[2] = 'c';
    EXPECT_EQ('a', bytes.GetAt(0));
    EXPECT_EQ('b', bytes[1]);
    EXPECT_EQ('c', bytes.GetData()[2]);
    const CByteArray& view = bytes;
    EXPECT_EQ('b', view[1]);
    EXPECT_EQ(3, view.GetCount());
    EXPECT_FALSE(view.IsEmpty());
    CUIntArray numbers;
    numbers.Add(0xFFFFFFFFu);
    EXPECT_EQ(0xFFFFFFFFu, numbers[0]);
    CWordArray words;
    words.InsertAt(0, 0xBEEF, 2);
    EXPECT_EQ(0xBEEF, words[1]);
}

// --- Lists ------------------------------------------------------------------------

namespace {

template <class TList>
struct ListCase {
    const char* label;
    std::vector<int> start;
    std::function<int(TList&)> op;
    std::vector<int> expected;
    int nResult;
};

template <class TList, class Element, class Make, class Read>
void ExpectListOperations(const char* pszKind, Make make, Read read)
{
    const auto fill = [&](TList& list, const std::vector<int>& values) {
        for (int v : values)
            list.AddTail(make(v));
    };
    const auto at = [](TList& list, int nIndex) { return list.FindIndex(nIndex); };
    TList other;
    fill(other, {7, 8});
    const ListCase<TList> cases[] = {
        {"AddHead", {1, 2}, [&](TList& l) { l.AddHead(make(0)); return -1; }, {0, 1, 2}, -1},
        {"AddTail", {1, 2}, [&](TList& l) { l.AddTail(make(3)); return -1; }, {1, 2, 3}, -1},
        {"AddHead of another list", {1}, [&](TList& l) { l.AddHead(&other); return -1; }, {7, 8, 1}, -1},
        {"AddTail of another list", {1}, [&](TList& l) { l.AddTail(&other); return -1; }, {1, 7, 8}, -1},
        {"AddHead of the list itself", {1, 2}, [](TList& l) { l.AddHead(&l); return -1; }, {1, 2, 1, 2}, -1},
        {"AddTail of the list itself", {1, 2}, [](TList& l) { l.AddTail(&l); return -1; }, {1, 2, 1, 2}, -1},
        {"InsertBefore the head", {1, 2}, [&](TList& l) { l.InsertBefore(l.GetHeadPosition(), make(0)); return -1; },
         {0, 1, 2}, -1},
        {"InsertBefore the second", {1, 2}, [&](TList& l) { l.InsertBefore(at(l, 1), make(9)); return -1; },
         {1, 9, 2}, -1},
        {"InsertBefore null is AddHead", {1}, [&](TList& l) { l.InsertBefore(nullptr, make(0)); return -1; },
         {0, 1}, -1},
        {"InsertAfter the tail", {1, 2}, [&](TList& l) { l.InsertAfter(l.GetTailPosition(), make(3)); return -1; },
         {1, 2, 3}, -1},
        {"InsertAfter the first", {1, 2}, [&](TList& l) { l.InsertAfter(at(l, 0), make(9)); return -1; },
         {1, 9, 2}, -1},
        {"InsertAfter null is AddTail", {1}, [&](TList& l) { l.InsertAfter(nullptr, make(2)); return -1; }, {1, 2},
         -1},
        {"RemoveHead gives the head", {1, 2, 3}, [&](TList& l) { return read(l.RemoveHead()); }, {2, 3}, 1},
        {"RemoveTail gives the tail", {1, 2, 3}, [&](TList& l) { return read(l.RemoveTail()); }, {1, 2}, 3},
        {"RemoveHead of the only one", {4}, [&](TList& l) { return read(l.RemoveHead()); }, {}, 4},
        {"RemoveAt in the middle", {1, 2, 3}, [&](TList& l) { l.RemoveAt(at(l, 1)); return -1; }, {1, 3}, -1},
        {"RemoveAt of the head", {1, 2, 3}, [](TList& l) { l.RemoveAt(l.GetHeadPosition()); return -1; }, {2, 3},
         -1},
        {"RemoveAt of the tail", {1, 2, 3}, [](TList& l) { l.RemoveAt(l.GetTailPosition()); return -1; }, {1, 2},
         -1},
        {"SetAt", {1, 2}, [&](TList& l) { l.SetAt(at(l, 1), make(5)); return -1; }, {1, 5}, -1},
        {"GetHead and GetTail", {4, 5, 6}, [&](TList& l) { return read(l.GetHead()) * 10 + read(l.GetTail()); },
         {4, 5, 6}, 46},
        {"Find from the head", {1, 2, 1}, [&](TList& l) { return l.Find(make(1)) == at(l, 0) ? 0 : 99; },
         {1, 2, 1}, 0},
        {"Find after a position", {1, 2, 1}, [&](TList& l) { return l.Find(make(1), at(l, 0)) == at(l, 2) ? 2 : 99; },
         {1, 2, 1}, 2},
        {"Find of none is null", {1, 2}, [&](TList& l) { return l.Find(make(3)) == nullptr ? 0 : 99; }, {1, 2}, 0},
        {"FindIndex past the end is null", {1, 2}, [](TList& l) { return l.FindIndex(2) == nullptr ? 0 : 99; },
         {1, 2}, 0},
        {"FindIndex of a negative index is null", {1, 2},
         [](TList& l) { return l.FindIndex(-1) == nullptr ? 0 : 99; }, {1, 2}, 0},
        {"MoveToHead", {1, 2, 3}, [&](TList& l) { l.MoveToHead(at(l, 2)); return -1; }, {3, 1, 2}, -1},
        {"MoveToTail", {1, 2, 3}, [&](TList& l) { l.MoveToTail(at(l, 0)); return -1; }, {2, 3, 1}, -1},
        {"SwapElements apart", {1, 2, 3, 4}, [&](TList& l) { l.SwapElements(at(l, 0), at(l, 3)); return -1; },
         {4, 2, 3, 1}, -1},
        {"SwapElements side by side", {1, 2, 3}, [&](TList& l) { l.SwapElements(at(l, 0), at(l, 1)); return -1; },
         {2, 1, 3}, -1},
        {"SwapElements side by side, the later first", {1, 2, 3},
         [&](TList& l) { l.SwapElements(at(l, 2), at(l, 1)); return -1; }, {1, 3, 2}, -1},
        {"SwapElements of the later with the head", {1, 2, 3},
         [&](TList& l) { l.SwapElements(at(l, 2), at(l, 0)); return -1; }, {3, 2, 1}, -1},
        {"RemoveAll", {1, 2, 3}, [](TList& l) { l.RemoveAll(); return -1; }, {}, -1},
        // Without _DEBUG: an empty list's RemoveHead gives a new element.
        {"RemoveHead of an empty list removes nothing", {}, [&](TList& l) { return read(l.RemoveHead()); }, {}, 0},
        {"RemoveAt of null does nothing", {1}, [](TList& l) { l.RemoveAt(nullptr); return -1; }, {1}, -1},
    };
    for (const ListCase<TList>& c : cases) {
        {
            TList list;
            fill(list, c.start);
            EXPECT_EQ(c.nResult, c.op(list)) << pszKind << ": " << c.label;
            EXPECT_EQ(c.expected, ListValues(list, read)) << pszKind << ": " << c.label;
            EXPECT_EQ(c.expected.empty(), list.IsEmpty()) << pszKind << ": " << c.label;
            if constexpr (std::is_same_v<Element, Tracked>) {
                EXPECT_EQ(list.GetCount() + other.GetCount(), Tracked::s_nLive) << pszKind << ": " << c.label;
            }
        }
        if constexpr (std::is_same_v<Element, Tracked>) {
            EXPECT_EQ(other.GetCount(), Tracked::s_nLive) << pszKind << ": " << c.label << ": elements left alive";
        }
    }
}

}  // namespace

// Every operation of a list, walked from both ends by POSITION afterwards.
TEST(CollectionList, Operations)
{
    Tracked::s_nLive = 0;
    Tracked::s_nBroken = 0;
    ExpectListOperations<CList<int, int>, int>("CList<int>", ReadInt, ReadInt);
    ExpectListOperations<CList<Tracked>, Tracked>(
        "CList<Tracked>", [](int n) { return Tracked(n); }, ReadTracked);
    ExpectListOperations<CStringList, CString>("CStringList", MakeString, ReadString);
    EXPECT_EQ(0, Tracked::s_nLive);
    EXPECT_EQ(0, Tracked::s_nBroken);
}

// Nodes come in blocks: a list grown and emptied many times, and one of
// many more elements than a block, keeps every element once.
TEST(CollectionList, ManyNodesThroughFewBlocks)
{
    Tracked::s_nLive = 0;
    {
        CList<Tracked> list(3);
        for (int round = 0; round < 5; ++round) {
            for (int i = 0; i < 1000; ++i)
                list.AddTail(Tracked(i));
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
                POSITION here = pos;
                if (list.GetNext(pos).m_n % 2 == 0)
                    list.RemoveAt(here);
            }
            EXPECT_EQ(500, list.GetCount()) << round;
            EXPECT_EQ(500, Tracked::s_nLive) << round;
            EXPECT_EQ(999, list.GetTail().m_n) << round;
            list.RemoveAll();
            EXPECT_EQ(0, Tracked::s_nLive) << round;
        }
        list.AddTail(Tracked(1));
    }
    EXPECT_EQ(0, Tracked::s_nLive) << "the list's destruction left elements alive";
}

// --- Maps -------------------------------------------------------------------------

namespace {

// A map's state read through its own members: every key found with its
// value, every association walked once, an absent key not found.
template <class TMap, class Key, class Value, class MakeKey, class MakeValue, class ReadKey>
void ExpectHolds(const TMap& map, const std::set<int>& keys, MakeKey makeKey, MakeValue makeValue, ReadKey readKey,
                 const std::string& label)
{
    EXPECT_EQ(static_cast<INT_PTR>(keys.size()), map.GetCount()) << label;
    EXPECT_EQ(keys.empty(), map.IsEmpty()) << label;
    int nWrong = 0;
    for (int k : keys) {
        Value value{};
        if (!map.Lookup(makeKey(k), value) || !(value == makeValue(k)))
            ++nWrong;
    }
    EXPECT_EQ(0, nWrong) << label << ": keys not found, or with another value";
    Value absent{};
    EXPECT_FALSE(map.Lookup(makeKey(3999), absent)) << label;
    std::multiset<int> walked;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        Key key{};
        Value value{};
        map.GetNextAssoc(pos, key, value);
        walked.insert(readKey(key));
    }
    EXPECT_EQ(std::multiset<int>(keys.begin(), keys.end()), walked) << label << ": GetNextAssoc did not give every key once";
}

// Thousands of keys into a map of the default table, of a table set
// before, of a table set when full, and of one chain: the table keeps its
// size and the map its keys, through removal on the way of a walk.
template <class TMap, class Key, class Value, class MakeKey, class MakeValue, class ReadKey>
void ExpectMapGrowth(const char* pszKind, MakeKey makeKey, MakeValue makeValue, ReadKey readKey)
{
    struct Case {
        const char* label;
        UINT nBefore;  // InitHashTable before the keys, 0 for none
        UINT nAfter;   // and after them
        int nKeys;
        UINT nTableSize;
    };
    const Case cases[] = {
        {"the default table of 17", 0, 0, 3000, 17},
        {"InitHashTable(1009) before the keys", 1009, 0, 3000, 1009},
        {"InitHashTable(7) on a full map", 0, 7, 3000, 7},
        {"InitHashTable(1) of one chain", 1, 0, 300, 1},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(pszKind) + ": " + c.label;
        TMap map;
        EXPECT_EQ(17u, map.GetHashTableSize()) << label;
        if (c.nBefore != 0)
            map.InitHashTable(c.nBefore, FALSE);
        std::set<int> keys;
        for (int k = 0; k < c.nKeys; ++k) {
            map.SetAt(makeKey(k), makeValue(k));
            keys.insert(k);
        }
        map.SetAt(makeKey(0), makeValue(0));  // again: still one key
        if (c.nAfter != 0)
            map.InitHashTable(c.nAfter);
        EXPECT_EQ(c.nTableSize, map.GetHashTableSize()) << label;
        ExpectHolds<TMap, Key, Value>(map, keys, makeKey, makeValue, readKey, label);
        // Every third key removed as the walk gives it.
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            Key key{};
            Value value{};
            map.GetNextAssoc(pos, key, value);
            const int k = readKey(key);
            if (k % 3 == 0) {
                EXPECT_TRUE(map.RemoveKey(makeKey(k))) << label;
                keys.erase(k);
            }
        }
        EXPECT_FALSE(map.RemoveKey(makeKey(0))) << label << ": a key removed twice";
        ExpectHolds<TMap, Key, Value>(map, keys, makeKey, makeValue, readKey, label + ", a third removed");
        EXPECT_EQ(c.nTableSize, map.GetHashTableSize()) << label;
        // operator[] of an absent key adds a new value.
        map[makeKey(3998)] = makeValue(7);
        Value value{};
        EXPECT_TRUE(map.Lookup(makeKey(3998), value)) << label;
        EXPECT_TRUE(value == makeValue(7)) << label;
        map.RemoveAll();
        EXPECT_EQ(nullptr, map.GetStartPosition()) << label;
        EXPECT_EQ(0, map.GetCount()) << label;
        EXPECT_EQ(c.nTableSize, map.GetHashTableSize()) << label << ": RemoveAll changed the table's size";
    }
}

}  // namespace

// The maps under growth, for keys of text, of a WORD, of an int and of an
// address.
TEST(CollectionMap, KeepTheirKeysAsTheyGrow)
{
    Tracked::s_nLive = 0;
    ExpectMapGrowth<CMapStringToString, CString, CString>("CMapStringToString", MakeString, MakeString, ReadString);
    ExpectMapGrowth<CMapWordToPtr, WORD, void*>(
        "CMapWordToPtr", [](int k) { return static_cast<WORD>(k); },
        [](int k) { return reinterpret_cast<void*>(static_cast<INT_PTR>(k * 4)); }, [](WORD k) { return int{k}; });
    static char s_block[4000];
    ExpectMapGrowth<CMapPtrToPtr, void*, void*>(
        "CMapPtrToPtr", [](int k) { return static_cast<void*>(s_block + k); },
        [](int k) { return reinterpret_cast<void*>(static_cast<INT_PTR>(k)); },
        [](void* k) { return static_cast<int>(static_cast<char*>(k) - s_block); });
    ExpectMapGrowth<CMap<int, int, int, int>, int, int>(
        "CMap<int, int, int, int>", ReadInt, [](int k) { return k * 3; }, ReadInt);
    ExpectMapGrowth<CMap<CString, LPCTSTR, Tracked, const Tracked&>, CString, Tracked>(
        "CMap<CString, LPCTSTR, Tracked>", MakeString, [](int k) { return Tracked(k); }, ReadString);
    EXPECT_EQ(0, Tracked::s_nLive) << "values left alive";
}

// What the string maps' keys are: case counts, LookupKey gives the map's
// own copy, PLookup the association.
TEST(CollectionMap, KeysOfText)
{
    CMapStringToPtr map;
    int a = 0, b = 0;
    map["Key"] = &a;
    map.SetAt("key", &b);
    EXPECT_EQ(2, map.GetCount());
    void* p = nullptr;
    ASSERT_TRUE(map.Lookup("Key", p));
    EXPECT_EQ(&a, p);
    const char* pszStored = nullptr;
    ASSERT_TRUE(map.LookupKey("key", pszStored));
    EXPECT_STREQ("key", pszStored);
    EXPECT_FALSE(map.LookupKey("KEY", pszStored));
    EXPECT_EQ(map.HashKey("key"), map.HashKey(CString("key")));
    CMap<CString, LPCTSTR, int, int> counts;
    counts["x"] += 2;
    counts["x"] += 3;
    const auto* pPair = counts.PLookup("x");
    ASSERT_NE(nullptr, pPair);
    EXPECT_STREQ("x", pPair->key);
    EXPECT_EQ(5, pPair->value);
    EXPECT_EQ(nullptr, counts.PLookup("y"));
}

// --- Ownership --------------------------------------------------------------------

// The collections of CObject* hold pointers: RemoveAll and their end leave
// the objects alive, as the familiar framework does, for their owner to
// delete.
TEST(CollectionOwnership, PointersAreNotDeleted)
{
    CollShape::s_nLive = 0;
    std::vector<CollShape*> shapes;
    for (int i = 0; i < 3; ++i)
        shapes.push_back(new CollShape(i));
    struct Case {
        const char* label;
        std::function<void()> fillAndEnd;
    };
    const Case cases[] = {
        {"CObArray, RemoveAll",
         [&] {
             CObArray a;
             for (CollShape* p : shapes)
                 a.Add(p);
             a.RemoveAll();
         }},
        {"CObArray, destroyed",
         [&] {
             CObArray a;
             for (CollShape* p : shapes)
                 a.Add(p);
         }},
        {"CObList, destroyed",
         [&] {
             CObList l;
             for (CollShape* p : shapes)
                 l.AddTail(p);
         }},
        {"CMapStringToOb, destroyed",
         [&] {
             CMapStringToOb m;
             for (CollShape* p : shapes)
                 m.SetAt(MakeString(p->m_n), p);
         }},
        {"CMapWordToOb, RemoveKey and destroyed",
         [&] {
             CMapWordToOb m;
             for (CollShape* p : shapes)
                 m[static_cast<WORD>(p->m_n)] = p;
             m.RemoveKey(0);
         }},
        {"CTypedPtrArray, destroyed",
         [&] {
             CTypedPtrArray<CObArray, CollShape*> a;
             for (CollShape* p : shapes)
                 a.Add(p);
         }},
    };
    for (const Case& c : cases) {
        c.fillAndEnd();
        EXPECT_EQ(3, CollShape::s_nLive) << c.label;
    }
    for (CollShape* p : shapes)
        delete p;
    EXPECT_EQ(0, CollShape::s_nLive);
}

// What a collection owns it gives back: every element made is ended, by
// RemoveAll and by the collection's end.
TEST(CollectionOwnership, ElementsAreEnded)
{
    Tracked::s_nLive = 0;
    Tracked::s_nBroken = 0;
    {
        CArray<Tracked> a;
        CList<Tracked> l;
        CMap<int, int, Tracked, const Tracked&> m;
        for (int i = 0; i < 2000; ++i) {
            a.Add(Tracked(i));
            l.AddHead(Tracked(i));
            m.SetAt(i, Tracked(i));
        }
        a.InsertAt(5, Tracked(1), 100);
        a.RemoveAt(0, 50);
        EXPECT_EQ(a.GetSize() + l.GetCount() + m.GetCount(), Tracked::s_nLive);
        a.RemoveAll();
        l.RemoveAll();
        m.RemoveAll();
        EXPECT_EQ(0, Tracked::s_nLive) << "RemoveAll left elements alive";
        for (int i = 0; i < 100; ++i) {
            a.Add(Tracked(i));
            l.AddTail(Tracked(i));
            m[i] = Tracked(i);
        }
    }
    EXPECT_EQ(0, Tracked::s_nLive) << "the collections' end left elements alive";
    EXPECT_EQ(0, Tracked::s_nBroken) << "an element was moved by its bytes";
    {
        CStringList strings;
        CMapStringToString texts;
        CStringArray array;
        for (int i = 0; i < 1000; ++i) {
            strings.AddTail(MakeString(i));
            texts[MakeString(i)] = MakeString(i);
            array.Add(MakeString(i));
        }
        EXPECT_STREQ("999", array[999]);
        EXPECT_STREQ("999", strings.GetTail());
    }
}

// --- Typed pointers ---------------------------------------------------------------

struct Item {
    int n;
};

// The typed collections give and take their own pointer type.
TEST(CollectionTyped, PointersOfTheirOwnType)
{
    CollShape::s_nLive = 0;
    CollShape one(1), two(2);
    CTypedPtrArray<CObArray, CollShape*> shapes;
    shapes.Add(&one);
    shapes.SetAtGrow(2, &two);
    shapes[1] = &two;
    CollShape* pFirst = shapes.GetAt(0);
    EXPECT_EQ(1, pFirst->m_n);
    EXPECT_EQ(2, shapes.ElementAt(1)->m_n);
    EXPECT_EQ(&two, shapes.GetData()[2]);
    CTypedPtrArray<CObArray, CollShape*> copy;
    copy.Copy(shapes);
    copy.InsertAt(0, &shapes);
    EXPECT_EQ(6, copy.GetSize());
    EXPECT_EQ(&one, copy[3]);

    Item a{1}, b{2}, c{3};
    CTypedPtrList<CPtrList, Item*> items;
    items.AddTail(&b);
    items.AddHead(&a);
    items.InsertAfter(items.GetTailPosition(), &c);
    std::vector<int> walked;
    for (POSITION pos = items.GetHeadPosition(); pos != nullptr;)
        walked.push_back(items.GetNext(pos)->n);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), walked);
    EXPECT_EQ(&c, items.GetTail());
    EXPECT_EQ(&a, items.RemoveHead());
    CTypedPtrList<CObList, CollShape*> shapeList;
    shapeList.AddTail(&two);
    CTypedPtrList<CObList, CollShape*> more;
    more.AddTail(&one);
    shapeList.AddHead(&more);
    EXPECT_EQ(&one, shapeList.GetHead());
    EXPECT_EQ(&two, shapeList.GetAt(shapeList.GetTailPosition()));

    CTypedPtrMap<CMapStringToOb, CString, CollShape*> byName;
    byName.SetAt("one", &one);
    byName["two"] = &two;
    CollShape* pFound = nullptr;
    ASSERT_TRUE(byName.Lookup("two", pFound));
    EXPECT_EQ(&two, pFound);
    EXPECT_TRUE(byName.RemoveKey("one"));
    POSITION pos = byName.GetStartPosition();
    CString name;
    byName.GetNextAssoc(pos, name, pFound);
    EXPECT_STREQ("two", name);
    EXPECT_EQ(&two, pFound);
    EXPECT_EQ(nullptr, pos);

    CTypedPtrMap<CMapPtrToPtr, Item*, Item*> links;
    links[&a] = &b;
    links.SetAt(&b, &c);
    Item* pNext = nullptr;
    ASSERT_TRUE(links.Lookup(&b, pNext));
    EXPECT_EQ(&c, pNext);
    CTypedPtrMap<CMapWordToOb, WORD, CollShape*> byNumber;
    byNumber.SetAt(7, &one);
    EXPECT_TRUE(byNumber.Lookup(7, pFound));
    EXPECT_EQ(&one, pFound);
    EXPECT_EQ(2, CollShape::s_nLive);
}

// --- A host's helpers ---------------------------------------------------------------

// A host's specializations of the helpers are the ones called: an array's
// new elements, its end and its copies; a list's Find; a map's hash and
// comparison; the archive's elements. An overload of CompareElements for
// the host's own type is found too.
TEST(CollectionHelpers, AHostsOwnAreCalled)
{
    g_cardCalls = {};
    CArray<Card> cards;
    cards.SetSize(3);
    EXPECT_EQ(1, g_cardCalls.nConstruct);
    EXPECT_TRUE(cards[2].m_bMadeByHelper);
    EXPECT_EQ(-1, cards[2].m_n);
    cards[0].m_n = 10;
    CArray<Card> copy;
    copy.Copy(cards);
    EXPECT_EQ(1, g_cardCalls.nCopy);
    EXPECT_EQ(10, copy[0].m_n);
    cards.RemoveAll();
    EXPECT_EQ(1, g_cardCalls.nDestruct);

    CList<Card> list;
    list.AddTail(Card{4, false});
    list.AddTail(Card{5, false});
    EXPECT_EQ(list.GetTailPosition(), list.Find(Card{5, false}));
    EXPECT_EQ(2, g_cardCalls.nCompare);

    CMap<Card, const Card&, int, int> map;
    map[Card{7, false}] = 70;
    int nValue = 0;
    EXPECT_TRUE(map.Lookup(Card{7, false}, nValue));
    EXPECT_EQ(70, nValue);
    EXPECT_EQ(2, g_cardCalls.nHash);
    EXPECT_EQ(3, g_cardCalls.nCompare);

    const std::string bytes = Stored([&](CArchive& ar) { copy.Serialize(ar); });
    EXPECT_EQ("03 00 0A 00 FF FF FF FF", qvtest::Hex(bytes)) << "the cards as their numbers in WORDs";
    EXPECT_EQ(1, g_cardCalls.nSerialize);

    CList<Name> names;
    names.AddTail(Name{"Alpha"});
    names.AddTail(Name{"beta"});
    EXPECT_EQ(names.GetTailPosition(), names.Find(Name{"BETA"}));
}

// --- Archives ---------------------------------------------------------------------

namespace {

struct ArchiveCase {
    const char* label;
    std::function<void(CArchive&)> store;
    const char* bytes;
    std::function<bool(CArchive&)> loadMatches;
};

}  // namespace

// Each serializable collection in the familiar layout: its count, then its
// elements; read back, the same elements.
TEST(CollectionArchive, TheFamiliarLayout)
{
    CollShape::s_nLive = 0;
    CollShape shape(5);
    const ArchiveCase cases[] = {
        {"CByteArray",
         [](CArchive& ar) {
             CByteArray a;
             a.Add(1), a.Add(2), a.Add(0xFF);
             a.Serialize(ar);
         },
         "03 00 01 02 FF",
         [](CArchive& ar) {
             CByteArray a;
             a.Add(9);
             a.Serialize(ar);
             return a.GetSize() == 3 && a[0] == 1 && a[2] == 0xFF;
         }},
        {"CWordArray",
         [](CArchive& ar) {
             CWordArray a;
             a.Add(1), a.Add(0x1234);
             a.Serialize(ar);
         },
         "02 00 01 00 34 12",
         [](CArchive& ar) {
             CWordArray a;
             a.Serialize(ar);
             return a.GetSize() == 2 && a[1] == 0x1234;
         }},
        {"CDWordArray",
         [](CArchive& ar) {
             CDWordArray a;
             a.Add(0xDEADBEEF);
             a.Serialize(ar);
         },
         "01 00 EF BE AD DE",
         [](CArchive& ar) {
             CDWordArray a;
             a.Serialize(ar);
             return a.GetSize() == 1 && a[0] == 0xDEADBEEF;
         }},
        {"CStringArray",
         [](CArchive& ar) {
             CStringArray a;
             a.Add("ab"), a.Add("");
             a.Serialize(ar);
         },
         "02 00 02 61 62 00",
         [](CArchive& ar) {
             CStringArray a;
             a.Serialize(ar);
             return a.GetSize() == 2 && a[0] == "ab" && a[1].IsEmpty();
         }},
        {"CStringList",
         [](CArchive& ar) {
             CStringList l;
             l.AddTail("x"), l.AddTail("yz");
             l.Serialize(ar);
         },
         "02 00 01 78 02 79 7A",
         [](CArchive& ar) {
             CStringList l;
             l.Serialize(ar);
             return l.GetCount() == 2 && l.GetHead() == "x" && l.GetTail() == "yz";
         }},
        {"CMapStringToString: the key, then its value",
         [](CArchive& ar) {
             CMapStringToString m;
             m["k"] = "v";
             m.Serialize(ar);
         },
         "01 00 01 6B 01 76",
         [](CArchive& ar) {
             CMapStringToString m;
             m.Serialize(ar);
             CString v;
             return m.GetCount() == 1 && m.Lookup("k", v) && v == "v";
         }},
        {"CObArray: an object, null, the same object by its number",
         [&](CArchive& ar) {
             CObArray a;
             a.Add(&shape), a.Add(nullptr), a.Add(&shape);
             a.Serialize(ar);
         },
         "03 00 FF FF 01 00 09 00 43 6F 6C 6C 53 68 61 70 65 05 00 00 00 00 00 02 00",
         [](CArchive& ar) {
             CObArray a;
             a.Serialize(ar);
             const bool bMatches = a.GetSize() == 3 && a[0] == a[2] && a[1] == nullptr &&
                                   static_cast<CollShape*>(a[0])->m_n == 5;
             delete a[0];
             return bMatches;
         }},
        {"CObList",
         [&](CArchive& ar) {
             CObList l;
             l.AddTail(&shape);
             l.Serialize(ar);
         },
         "01 00 FF FF 01 00 09 00 43 6F 6C 6C 53 68 61 70 65 05 00 00 00",
         [](CArchive& ar) {
             CObList l;
             l.Serialize(ar);
             std::unique_ptr<CObject> pOb(l.GetHead());
             return l.GetCount() == 1 && pOb->IsKindOf(RUNTIME_CLASS(CollShape));
         }},
        {"CMapWordToOb",
         [&](CArchive& ar) {
             CMapWordToOb m;
             m[0x102] = &shape;
             m.Serialize(ar);
         },
         "01 00 02 01 FF FF 01 00 09 00 43 6F 6C 6C 53 68 61 70 65 05 00 00 00",
         [](CArchive& ar) {
             CMapWordToOb m;
             m.Serialize(ar);
             CObject* pOb = nullptr;
             const bool bFound = m.Lookup(0x102, pOb);
             delete pOb;
             return bFound;
         }},
        {"CMapStringToOb",
         [&](CArchive& ar) {
             CMapStringToOb m;
             m["s"] = nullptr;
             m.Serialize(ar);
         },
         "01 00 01 73 00 00",
         [](CArchive& ar) {
             CMapStringToOb m;
             m.Serialize(ar);
             CObject* pOb = &m;
             return m.Lookup("s", pOb) && pOb == nullptr;
         }},
        {"CArray<int>: the numbers' bytes",
         [](CArchive& ar) {
             CArray<int, int> a;
             a.Add(1), a.Add(-1);
             a.Serialize(ar);
         },
         "02 00 01 00 00 00 FF FF FF FF",
         [](CArchive& ar) {
             CArray<int, int> a;
             a.Serialize(ar);
             return a.GetSize() == 2 && a[0] == 1 && a[1] == -1;
         }},
        {"CArray<CString>: each by <<",
         [](CArchive& ar) {
             CArray<CString> a;
             a.Add("hi");
             a.Serialize(ar);
         },
         "01 00 02 68 69",
         [](CArchive& ar) {
             CArray<CString> a;
             a.Serialize(ar);
             return a.GetSize() == 1 && a[0] == "hi";
         }},
        {"CArray<CollShape*>: each as an object",
         [&](CArchive& ar) {
             CArray<CollShape*, CollShape*> a;
             a.Add(&shape);
             a.Serialize(ar);
         },
         "01 00 FF FF 01 00 09 00 43 6F 6C 6C 53 68 61 70 65 05 00 00 00",
         [](CArchive& ar) {
             CArray<CollShape*, CollShape*> a;
             a.Serialize(ar);
             std::unique_ptr<CollShape> pShape(a[0]);
             return a.GetSize() == 1 && pShape->m_n == 5;
         }},
        {"CList<WORD>",
         [](CArchive& ar) {
             CList<WORD, WORD> l;
             l.AddTail(5);
             l.Serialize(ar);
         },
         "01 00 05 00",
         [](CArchive& ar) {
             CList<WORD, WORD> l;
             l.Serialize(ar);
             return l.GetCount() == 1 && l.GetHead() == 5;
         }},
        {"CMap<int, CString>",
         [](CArchive& ar) {
             CMap<int, int, CString, LPCTSTR> m;
             m[7] = "a";
             m.Serialize(ar);
         },
         "01 00 07 00 00 00 01 61",
         [](CArchive& ar) {
             CMap<int, int, CString, LPCTSTR> m;
             m.Serialize(ar);
             CString v;
             return m.GetCount() == 1 && m.Lookup(7, v) && v == "a";
         }},
        {"an empty CStringArray", [](CArchive& ar) { CStringArray().Serialize(ar); }, "00 00",
         [](CArchive& ar) {
             CStringArray a;
             a.Add("x");
             a.Serialize(ar);
             return a.IsEmpty();
         }},
        {"a collection by class: ar << &array",
         [](CArchive& ar) {
             CWordArray a;
             a.Add(3);
             ar << &a;
         },
         "FF FF 00 00 0A 00 43 57 6F 72 64 41 72 72 61 79 01 00 03 00",
         [](CArchive& ar) {
             CObject* pOb = nullptr;
             ar >> pOb;
             std::unique_ptr<CObject> owner(pOb);
             auto* pArray = dynamic_cast<CWordArray*>(pOb);
             return pArray != nullptr && pArray->GetSize() == 1 && (*pArray)[0] == 3;
         }},
    };
    for (const ArchiveCase& c : cases) {
        const std::string bytes = Stored(c.store);
        EXPECT_EQ(c.bytes, qvtest::Hex(bytes)) << c.label;
        bool bMatches = false;
        EXPECT_EQ(-1, LoadFromFile(bytes, [&](CArchive& ar) { bMatches = c.loadMatches(ar); })) << c.label;
        EXPECT_TRUE(bMatches) << c.label;
    }
    EXPECT_EQ(1, CollShape::s_nLive) << "objects read back are left alive";
}

// A count of 0xFFFF or more is 0xFFFF and a DWORD, and an array of that
// many comes back whole.
TEST(CollectionArchive, ALargeCount)
{
    CByteArray a;
    a.SetSize(70000);
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        a[i] = static_cast<BYTE>(i * 7);
    const std::string bytes = Stored([&](CArchive& ar) { a.Serialize(ar); });
    ASSERT_EQ(6u + 70000u, bytes.size());
    EXPECT_EQ("FF FF 70 11 01 00", qvtest::Hex(bytes.substr(0, 6)));
    for (const auto& load : {LoadFromFile, LoadFromPipe}) {
        CByteArray b;
        EXPECT_EQ(-1, load(bytes, [&](CArchive& ar) { b.Serialize(ar); }));
        ASSERT_EQ(70000, b.GetSize());
        EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), 70000));
    }
}

// A count that the bytes cannot hold throws CArchiveException (endOfFile)
// and nothing else: from a file before anything is allocated for it (a
// count of a billion doubles would be CMemoryException otherwise), from a
// pipe once its bytes run out, having grown the collection no further than
// they went.
TEST(CollectionArchive, ADamagedCountEndsTheFile)
{
    CollShape::s_nLive = 0;
    struct Case {
        const char* label;
        const char* bytes;
        std::function<void(CArchive&)> load;
    };
    const Case cases[] = {
        {"CDWordArray, one element short", "02 00 01 00 00 00", [](CArchive& ar) { CDWordArray().Serialize(ar); }},
        {"CByteArray of 4 billion", "FF FF FE FF FF FF 01 02", [](CArchive& ar) { CByteArray().Serialize(ar); }},
        {"CWordArray of 65534", "FE FF 01 00", [](CArchive& ar) { CWordArray().Serialize(ar); }},
        {"CStringArray of 65534 with one string", "FE FF 01 61", [](CArchive& ar) { CStringArray().Serialize(ar); }},
        {"CObArray of 4 billion", "FF FF FF FF FF FF 00 00", [](CArchive& ar) { CObArray().Serialize(ar); }},
        {"CObList of 4 billion", "FF FF FF FF FF FF 00 00", [](CArchive& ar) { CObList().Serialize(ar); }},
        {"CStringList of 1000", "E8 03 00", [](CArchive& ar) { CStringList().Serialize(ar); }},
        {"CMapStringToString of 4 billion", "FF FF FF FF FF FF 00 00",
         [](CArchive& ar) { CMapStringToString().Serialize(ar); }},
        {"CMapStringToOb of 1000", "E8 03 00 00 00", [](CArchive& ar) { CMapStringToOb().Serialize(ar); }},
        {"CMapWordToOb of 1000", "E8 03 01 00 00 00", [](CArchive& ar) { CMapWordToOb().Serialize(ar); }},
        {"CArray<double> of 268 million", "FF FF FF FF FF 0F 00 00 00 00 00 00 F0 3F",
         [](CArchive& ar) { CArray<double, double>().Serialize(ar); }},
        {"CArray<CString> of 4 billion", "FF FF FF FF FF FF 00",
         [](CArchive& ar) { CArray<CString>().Serialize(ar); }},
        {"CList<int> of 4 billion", "FF FF FF FF FF FF 01 00 00 00",
         [](CArchive& ar) { CList<int, int>().Serialize(ar); }},
        {"CMap<int, int> of 4 billion", "FF FF FF FF FF FF 01 00 00 00 02 00 00 00",
         [](CArchive& ar) { CMap<int, int, int, int>().Serialize(ar); }},
        {"the count itself cut short", "FF FF 01", [](CArchive& ar) { CDWordArray().Serialize(ar); }},
        {"an object of the array cut short", "02 00 FF FF 01 00 09 00 43 6F 6C 6C 53 68 61 70 65 05 00",
         [](CArchive& ar) {
             CObArray a;
             try {
                 a.Serialize(ar);
             } catch (...) {
                 for (INT_PTR i = 0; i < a.GetSize(); ++i)
                     delete a[i];
                 throw;
             }
         }},
    };
    for (const Case& c : cases) {
        const std::string bytes = qvtest::Unhex(c.bytes);
        EXPECT_EQ(CArchiveException::endOfFile, LoadFromFile(bytes, c.load)) << c.label << ", from a file";
        EXPECT_EQ(CArchiveException::endOfFile, LoadFromPipe(bytes, c.load)) << c.label << ", from a pipe";
    }
    EXPECT_EQ(0, CollShape::s_nLive) << "objects of a failed read are left alive";
}

// From a file, a count that its bytes cannot hold is refused before any
// element is read: no object is made. From a pipe, whose end is not known,
// the objects that arrived are read (and left to the caller).
TEST(CollectionArchive, ADamagedCountInAFileReadsNothing)
{
    const std::string bytes = qvtest::Unhex("E8 03 FF FF 01 00 09 00 43 6F 6C 6C 53 68 61 70 65 05 00 00 00");
    const auto load = [](CArchive& ar) {
        CObArray a;
        try {
            a.Serialize(ar);
        } catch (...) {
            for (INT_PTR i = 0; i < a.GetSize(); ++i)
                delete a[i];
            throw;
        }
    };
    CollShape::s_nMade = 0;
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromFile(bytes, load));
    EXPECT_EQ(0, CollShape::s_nMade) << "from a file";
    EXPECT_EQ(CArchiveException::endOfFile, LoadFromPipe(bytes, load));
    EXPECT_EQ(1, CollShape::s_nMade) << "from a pipe";
}

// An element that is neither copied as bytes nor has its own << and >>
// (and no SerializeElements of the host's) cannot go through an archive:
// CArchiveException, either way.
TEST(CollectionArchive, AnElementWithoutALayoutIsRefused)
{
    int cause = -1;
    try {
        Stored([](CArchive& ar) {
            CArray<Tracked> a;
            a.Add(Tracked(1));
            a.Serialize(ar);
        });
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::genericException, cause) << "storing";
    EXPECT_EQ(CArchiveException::genericException,
              LoadFromFile(qvtest::Unhex("01 00 00 00 00 00"), [](CArchive& ar) { CList<Tracked>().Serialize(ar); }))
        << "loading";
}
