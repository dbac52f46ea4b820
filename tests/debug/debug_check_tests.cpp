// A host built with _DEBUG (this program is): every index and position a
// collection is given out of range, and every time outside the C
// run-time's range, fails the debug check, which is a failed assertion
// (answered here by the host's hook, as a unit test answers one) and then
// throws CInvalidArgException, before anything changes; what is in range
// passes. A hook that throws refuses the call by its own exception.
// (framework_tests, built without _DEBUG, holds what the same calls do
// there.)
#include <afxtempl.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#ifndef _DEBUG
#error "these tests are of a debug build"
#endif

namespace {

struct Case {
    const char* label;
    std::function<void()> call;
    bool bRefused;
};

int g_nAsserted = 0;  // failed assertions the hook answered
bool g_bHookThrows = false;

struct HookThrew {};

int Hook(const char*, int)
{
    ++g_nAsserted;
    if (g_bHookThrows)
        throw HookThrew{};
    return IDIGNORE;
}

// While it lives, failed assertions go to Hook (no box).
class HookSet {
public:
    HookSet() : m_pfnBefore(AfxSetAssertHook(&Hook)) {}
    ~HookSet() { AfxSetAssertHook(m_pfnBefore); }
    HookSet(const HookSet&) = delete;
    HookSet& operator=(const HookSet&) = delete;

private:
    AFX_ASSERT_HOOK m_pfnBefore;
};

// Whether call failed the check: refused by the exception after one
// failed assertion.
bool Refused(const Case& c)
{
    HookSet hook;
    g_nAsserted = 0;
    bool bRefused = false;
    try {
        c.call();
    } catch (CInvalidArgException* e) {
        e->Delete();
        bRefused = true;
    }
    EXPECT_EQ(bRefused ? 1 : 0, g_nAsserted) << c.label << ": the assertions failed";
    return bRefused;
}

void ExpectChecks(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(c.bRefused, Refused(c)) << c.label;
}

class Shape : public CObject {};

}  // namespace

// Indexes and positions: each out of range refused, and the collection as
// it was.
TEST(DebugCheck, CollectionIndexes)
{
    CArray<int, int> numbers;
    numbers.Add(1);
    numbers.Add(2);
    CStringArray strings;
    strings.Add("a");
    CObArray objects;
    Shape shape;
    objects.Add(&shape);
    CTypedPtrArray<CPtrArray, int*> pointers;
    CByteArray bytes;
    CList<int, int> list;
    list.AddTail(5);
    CList<int, int> emptyList;
    CStringList strings2;
    CMap<int, int, int, int> map;
    map[1] = 10;
    CMapStringToString texts;
    const std::vector<Case> cases = {
        {"GetAt in range", [&] { numbers.GetAt(1); }, false},
        {"GetAt(-1)", [&] { numbers.GetAt(-1); }, true},
        {"GetAt past the end", [&] { numbers.GetAt(2); }, true},
        {"operator[] past the end", [&] { numbers[2] = 7; }, true},
        {"const operator[] past the end", [&] { static_cast<const CArray<int, int>&>(numbers)[5]; }, true},
        {"ElementAt past the end", [&] { numbers.ElementAt(2); }, true},
        {"SetAt past the end", [&] { numbers.SetAt(2, 7); }, true},
        {"SetAtGrow past the end grows", [&] { CArray<int, int>().SetAtGrow(3, 1); }, false},
        {"SetAtGrow(-1)", [&] { numbers.SetAtGrow(-1, 7); }, true},
        {"InsertAt(-1)", [&] { numbers.InsertAt(-1, 7); }, true},
        {"InsertAt of a negative count", [&] { numbers.InsertAt(0, 7, -1); }, true},
        {"InsertAt of a null array", [&] { numbers.InsertAt(0, static_cast<CArray<int, int>*>(nullptr)); }, true},
        {"RemoveAt past the end", [&] { numbers.RemoveAt(1, 2); }, true},
        {"RemoveAt(-1)", [&] { numbers.RemoveAt(-1); }, true},
        {"SetSize(-1)", [&] { numbers.SetSize(-1); }, true},
        {"CStringArray past the end", [&] { strings[1]; }, true},
        {"CStringArray in range", [&] { strings[0]; }, false},
        {"CObArray past the end", [&] { objects.GetAt(1); }, true},
        {"CTypedPtrArray of nothing", [&] { pointers.GetAt(0); }, true},
        {"CByteArray of nothing", [&] { bytes[0]; }, true},
        {"GetHead of an empty list", [&] { emptyList.GetHead(); }, true},
        {"GetTail of an empty list", [&] { emptyList.GetTail(); }, true},
        {"RemoveHead of an empty list", [&] { emptyList.RemoveHead(); }, true},
        {"RemoveTail of an empty list", [&] { strings2.RemoveTail(); }, true},
        {"GetHead of a list", [&] { list.GetHead(); }, false},
        {"GetNext of null", [&] {
             POSITION pos = nullptr;
             list.GetNext(pos);
         }, true},
        {"GetPrev of null", [&] {
             POSITION pos = nullptr;
             list.GetPrev(pos);
         }, true},
        {"GetAt of null", [&] { list.GetAt(nullptr); }, true},
        {"SetAt of null", [&] { list.SetAt(nullptr, 1); }, true},
        {"RemoveAt of null", [&] { list.RemoveAt(nullptr); }, true},
        {"AddTail of a null list", [&] { list.AddTail(static_cast<CList<int, int>*>(nullptr)); }, true},
        {"MoveToHead of null", [&] { list.MoveToHead(nullptr); }, true},
        {"SwapElements with null", [&] { list.SwapElements(list.GetHeadPosition(), nullptr); }, true},
        {"GetNextAssoc of null", [&] {
             POSITION pos = nullptr;
             int k = 0, v = 0;
             map.GetNextAssoc(pos, k, v);
         }, true},
        {"GetNextAssoc of an empty map", [&] {
             POSITION pos = BEFORE_START_POSITION;
             CString k, v;
             texts.GetNextAssoc(pos, k, v);
         }, true},
        {"GetNextAssoc from the start", [&] {
             POSITION pos = map.GetStartPosition();
             int k = 0, v = 0;
             map.GetNextAssoc(pos, k, v);
         }, false},
        {"InitHashTable(0)", [&] { map.InitHashTable(0); }, true},
        {"PGetNextAssoc of null", [&] { map.PGetNextAssoc(nullptr); }, true},
    };
    ExpectChecks(cases);
    EXPECT_EQ((std::vector<int>{1, 2}), std::vector<int>(numbers.GetData(), numbers.GetData() + numbers.GetSize()))
        << "a refused call changed the array";
    EXPECT_EQ(1, list.GetCount());
    EXPECT_EQ(5, list.GetHead());
    EXPECT_EQ(1, map.GetCount());
    EXPECT_EQ(17u, map.GetHashTableSize());
}

// A host's test whose hook throws: the check's assertion ends the call with
// the hook's exception, and the collection is as it was.
TEST(DebugCheck, AHookThatThrowsRefusesTheCall)
{
    CArray<int, int> numbers;
    numbers.Add(1);
    CList<int, int> list;
    list.AddTail(5);
    const std::vector<Case> cases = {
        {"InsertAt(-1)", [&] { numbers.InsertAt(-1, 7); }, true},
        {"RemoveAt past the end", [&] { numbers.RemoveAt(1); }, true},
        {"SetSize(-1)", [&] { numbers.SetSize(-1); }, true},
        {"RemoveAt of null", [&] { list.RemoveAt(nullptr); }, true},
        {"a negative time", [] { CTime t(-5); }, true},
        {"InsertAt in range", [&] { numbers.InsertAt(1, 2); }, false},
    };
    HookSet hook;
    g_bHookThrows = true;
    for (const Case& c : cases) {
        bool bThrew = false;
        try {
            c.call();
        } catch (const HookThrew&) {
            bThrew = true;
        }
        EXPECT_EQ(c.bRefused, bThrew) << c.label;
    }
    g_bHookThrows = false;
    EXPECT_EQ((std::vector<int>{1, 2}), std::vector<int>(numbers.GetData(), numbers.GetData() + numbers.GetSize()))
        << "a refused call changed the array";
    EXPECT_EQ(1, list.GetCount());
}

// Times: each outside the range, or of a day or an hour that does not
// exist, refused as it is made; an invalid time (read from an archive) as
// it is used; a format code the run-time does not know as it is given.
TEST(DebugCheck, Times)
{
    constexpr __time64_t kLast = 32535215999;
    CTime invalid;
    {
        // The one way to an invalid time in this build: bytes that hold one.
        char folder[MAX_PATH];
        char path[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        GetTempFileNameA(folder, "qvd", 0, path);
        {
            CFile file(path, CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            ar << static_cast<LONGLONG>(-1);
            ar.Close();
        }
        {
            CFile file(path, CFile::modeRead);
            CArchive ar(&file, CArchive::load);
            ar >> invalid;
        }
        DeleteFileA(path);
    }
    ASSERT_EQ(-1, invalid.GetTime());
    FILETIME before1970 = {0, 0};
    const CTime summer(2024, 7, 1, 14, 0, 0);
    const std::vector<Case> cases = {
        {"a time of the range", [] { CTime t(0); }, false},
        {"the last second", [&] { CTime t(kLast); }, false},
        {"a negative time", [] { CTime t(-5); }, true},
        {"past 3000", [&] { CTime t(kLast + 1); }, true},
        {"assigned out of the range", [] {
             CTime t;
             t = -2;
         }, true},
        {"February 29 of a common year", [] { CTime(2023, 2, 29, 0, 0, 0); }, true},
        {"the hour skipped in March", [] { CTime(2024, 3, 31, 2, 30, 0); }, true},
        {"the hour skipped as standard time", [] { CTime(2024, 3, 31, 2, 30, 0, 0); }, false},
        {"a FILETIME before 1970", [&] { CTime t(before1970); }, true},
        {"an MS-DOS date of month 0", [] { CTime(WORD{0x5801}, WORD{0}); }, true},
        {"moved past the last second", [&] { CTime(kLast) + CTimeSpan(1); }, true},
        {"moved before the first", [] {
             CTime t(0);
             t -= CTimeSpan(1);
         }, true},
        {"GetYear of the invalid time", [&] { invalid.GetYear(); }, true},
        {"GetDayOfWeek of the invalid time", [&] { invalid.GetDayOfWeek(); }, true},
        {"Format of the invalid time", [&] { invalid.Format("%Y"); }, true},
        {"FormatGmt of the invalid time", [&] { invalid.FormatGmt("%Y"); }, true},
        {"the difference of the invalid time", [&] { summer - invalid; }, true},
        {"an unknown code", [&] { summer.Format("%Y %Q"); }, true},
        {"a lone % at the end", [&] { summer.FormatGmt("100%"); }, true},
        {"known codes", [&] { summer.Format("%#c %%"); }, false},
        {"GetAsSystemTime refuses by its result", [&] {
             SYSTEMTIME st;
             if (invalid.GetAsSystemTime(st))
                 ADD_FAILURE() << "the invalid time as a SYSTEMTIME";
         }, false},
    };
    ExpectChecks(cases);
    EXPECT_EQ("2024-07-01 14:00", std::string(summer.Format("%Y-%m-%d %H:%M")));
}
