// Framework strings in a process of several modules: made in one, grown
// and freed in another, and loaded through the resource chain; their
// parts, searches and changes, and their formatting.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/fixtures/extension.h"

// Strings cross module boundaries: made in one module, grown and freed in
// another.
TEST(FrameworkString, CrossesModules)
{
    CString made = FxMakeString("hello");
    EXPECT_STREQ("hello (made in the extension)", made);
    made += ", kept by the host";
    EXPECT_STREQ("hello (made in the extension), kept by the host", made);

    CString* mine = new CString("the host's");
    FxGrowAndFree(mine, " string, freed over there");  // deletes it

    CString s;
    char* p = s.GetBuffer(40);
    lstrcpyA(p, "written into the buffer");
    s.ReleaseBuffer(-1);
    EXPECT_EQ(23, s.GetLength());
    s.Format("%s %d %02d", "fmt", 7, 5);
    EXPECT_STREQ("fmt 7 05", s);
}

// A string resource that no module of the chain holds loads as empty.
TEST(FrameworkString, MissingIdLoadsEmpty)
{
    CString s("before");
    EXPECT_FALSE(s.LoadString(31999));
    EXPECT_TRUE(s.IsEmpty());
    AfxFormatString1(s, 31999, "insert");
    EXPECT_TRUE(s.IsEmpty());
}

namespace {

// One call on a string, its result and the text it leaves.
struct StringCase {
    const char* label;
    const char* start;
    std::function<int(CString&)> call;
    int nResult;
    const char* text;
};

void RunStringCases(const std::vector<StringCase>& cases)
{
    for (const StringCase& c : cases) {
        CString s(c.start);
        EXPECT_EQ(c.nResult, c.call(s)) << c.label;
        EXPECT_STREQ(c.text, s) << c.label;
        EXPECT_EQ(static_cast<int>(strlen(c.text)), s.GetLength()) << c.label << ": the length is not the text's";
    }
}

// A part of a string, as a new string: its text, and -1 as a result.
StringCase Part(const char* label, const char* start, std::function<CString(const CString&)> part,
                const char* text)
{
    return {label, start, [part](CString& s) {
                s = part(s);
                return -1;
            },
            -1, text};
}

}  // namespace

// Parts of a string: a count or index outside the text is held to it.
TEST(FrameworkString, Parts)
{
    RunStringCases({
        Part("Mid from 2", "abcdef", [](const CString& s) { return s.Mid(2); }, "cdef"),
        Part("Mid 1, 3", "abcdef", [](const CString& s) { return s.Mid(1, 3); }, "bcd"),
        Part("Mid past the end", "abcdef", [](const CString& s) { return s.Mid(4, 100); }, "ef"),
        Part("Mid from past the end", "abcdef", [](const CString& s) { return s.Mid(9); }, ""),
        Part("Mid from before the start", "abcdef", [](const CString& s) { return s.Mid(-2, 3); }, "abc"),
        Part("Mid of a negative count", "abcdef", [](const CString& s) { return s.Mid(1, -1); }, ""),
        Part("Left 2", "abcdef", [](const CString& s) { return s.Left(2); }, "ab"),
        Part("Left more than all", "abcdef", [](const CString& s) { return s.Left(10); }, "abcdef"),
        Part("Left -1", "abcdef", [](const CString& s) { return s.Left(-1); }, ""),
        Part("Right 2", "abcdef", [](const CString& s) { return s.Right(2); }, "ef"),
        Part("Right more than all", "abcdef", [](const CString& s) { return s.Right(10); }, "abcdef"),
        Part("Right 0", "abcdef", [](const CString& s) { return s.Right(0); }, ""),
        Part("SpanIncluding", "2007.22b", [](const CString& s) { return s.SpanIncluding("0123456789."); },
             "2007.22"),
        Part("SpanExcluding", "name=value", [](const CString& s) { return s.SpanExcluding("=:"); }, "name"),
    });
}

// Searching: the index of the first match at or after the start, or -1.
TEST(FrameworkString, Searching)
{
    const CString s("plan.tar.gz");
    const struct {
        const char* label;
        int nFound;
        int nExpected;
    } cases[] = {
        {"a character", s.Find('.'), 4},
        {"a character from an index", s.Find('.', 5), 8},
        {"a character from the index of a match", s.Find('.', 4), 4},
        {"a missing character", s.Find('x'), -1},
        {"the terminator", s.Find('\0'), -1},
        {"a character from past the end", s.Find('p', 20), -1},
        {"a text", s.Find("tar"), 5},
        {"a text from an index", s.Find("a", 3), 6},
        {"a missing text", s.Find("zip"), -1},
        {"the empty text", s.Find(""), 0},
        {"the empty text at the end", s.Find("", 11), 11},
        {"a text from past the end", s.Find("", 12), -1},
        {"a text from before the start", s.Find("plan", -3), 0},
        {"the last of a character", s.ReverseFind('.'), 8},
        {"the last of a missing character", s.ReverseFind('x'), -1},
        {"one of a set", s.FindOneOf("rz"), 7},
        {"none of a set", s.FindOneOf("xy"), -1},
        {"an empty set", s.FindOneOf(""), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nExpected, c.nFound) << c.label;
}

// Tokenize skips the delimiters before each token and ends with -1.
TEST(FrameworkString, Tokenize)
{
    const struct {
        const char* label;
        const char* text;
        const char* tokens;
        std::vector<std::string> expected;
    } cases[] = {
        {"two delimiters", "a,b;c", ",;", {"a", "b", "c"}},
        {"delimiters in a row, first and last", ",,a,,b,", ",", {"a", "b"}},
        {"only delimiters", ",;,", ",;", {}},
        {"an empty text", "", ",", {}},
        {"no delimiters given", "a,b", "", {"a,b"}},
        {"no delimiter in the text", "abc", ",", {"abc"}},
    };
    for (const auto& c : cases) {
        const CString s(c.text);
        std::vector<std::string> found;
        int i = 0;
        for (CString token = s.Tokenize(c.tokens, i); i != -1; token = s.Tokenize(c.tokens, i)) {
            found.emplace_back(token);
            ASSERT_LE(found.size(), 10u) << c.label << ": it never ends";
        }
        EXPECT_EQ(c.expected, found) << c.label;
    }
    int nAfterTheEnd = 50;
    EXPECT_TRUE(CString("a").Tokenize(",", nAfterTheEnd).IsEmpty());
    EXPECT_EQ(-1, nAfterTheEnd);
}

// Changing a string in place: each call's result, and the text it leaves.
TEST(FrameworkString, ChangingInPlace)
{
    RunStringCases({
        {"Trim", " \t a b \r\n", [](CString& s) { return s.Trim().GetLength(); }, 3, "a b"},
        {"Trim of white space only", " \t\r\n", [](CString& s) { return s.Trim().GetLength(); }, 0, ""},
        {"TrimLeft", "  a  ", [](CString& s) { return s.TrimLeft().GetLength(); }, 3, "a  "},
        {"TrimRight", "  a  ", [](CString& s) { return s.TrimRight().GetLength(); }, 3, "  a"},
        {"Trim a character", "xxaxx", [](CString& s) { return s.Trim('x').GetLength(); }, 1, "a"},
        {"Trim a set", "-=a=-", [](CString& s) { return s.Trim("=-").GetLength(); }, 1, "a"},
        {"TrimRight a set", "1.500", [](CString& s) { return s.TrimRight("0").GetLength(); }, 3, "1.5"},
        {"Replace a character", "a.b.c", [](CString& s) { return s.Replace('.', '/'); }, 2, "a/b/c"},
        {"Replace a character by the terminator", "ab.c", [](CString& s) { return s.Replace('.', '\0'); }, 1,
         "ab"},
        {"Replace a text by a longer one", "a-b-c", [](CString& s) { return s.Replace("-", "--"); }, 2,
         "a--b--c"},
        {"Replace a text by a shorter one", "aXYbXY", [](CString& s) { return s.Replace("XY", "z"); }, 2, "azbz"},
        {"Replace a text by nothing", "a, b, c", [](CString& s) { return s.Replace(", ", nullptr); }, 2, "abc"},
        {"Replace overlapping matches", "aaaa", [](CString& s) { return s.Replace("aa", "b"); }, 2, "bb"},
        {"Replace the empty text", "abc", [](CString& s) { return s.Replace("", "x"); }, 0, "abc"},
        {"Replace a missing text", "abc", [](CString& s) { return s.Replace("z", "x"); }, 0, "abc"},
        {"Remove", "a b c ", [](CString& s) { return s.Remove(' '); }, 3, "abc"},
        {"Remove a missing character", "abc", [](CString& s) { return s.Remove('z'); }, 0, "abc"},
        {"Insert a character", "ac", [](CString& s) { return s.Insert(1, 'b'); }, 3, "abc"},
        {"Insert a text at the end", "ab", [](CString& s) { return s.Insert(2, "cd"); }, 4, "abcd"},
        {"Insert past the end", "ab", [](CString& s) { return s.Insert(9, "c"); }, 3, "abc"},
        {"Insert before the start", "bc", [](CString& s) { return s.Insert(-4, 'a'); }, 3, "abc"},
        {"Insert a text of its own", "ab", [](CString& s) { return s.Insert(1, s); }, 4, "aabb"},
        {"Delete one", "abc", [](CString& s) { return s.Delete(1); }, 2, "ac"},
        {"Delete past the end", "abcdef", [](CString& s) { return s.Delete(4, 10); }, 4, "abcd"},
        {"Delete from past the end", "abc", [](CString& s) { return s.Delete(5, 1); }, 3, "abc"},
        {"Delete a negative count", "abc", [](CString& s) { return s.Delete(1, -2); }, 3, "abc"},
        {"MakeReverse", "abc", [](CString& s) { return s.MakeReverse().GetLength(); }, 3, "cba"},
        {"MakeUpper", "caf\xE9 b", [](CString& s) { return s.MakeUpper().GetLength(); }, 6, "CAF\xC9 B"},
        {"MakeLower", "CAF\xC9 B", [](CString& s) { return s.MakeLower().GetLength(); }, 6, "caf\xE9 b"},
        {"SetAt", "abc", [](CString& s) { s.SetAt(1, 'x'); return s.GetLength(); }, 3, "axc"},
        {"SetAt past the end", "abc", [](CString& s) { s.SetAt(3, 'x'); return s.GetLength(); }, 3, "abc"},
        {"SetAt the terminator", "abc", [](CString& s) { s.SetAt(1, '\0'); return s.GetLength(); }, 1, "a"},
    });
}

// Strings compare by their text, never by where it lies: the later string
// is made first, so that its characters come first in memory.
TEST(FrameworkString, ComparesByText)
{
    const CString later("pear");
    const CString earlier("apple");
    EXPECT_TRUE(earlier < later);
    EXPECT_FALSE(later < earlier);
    EXPECT_TRUE(later > earlier);
    EXPECT_TRUE(earlier <= CString("apple"));
    EXPECT_TRUE(later >= "pear");
    EXPECT_TRUE("apple" < later);
    EXPECT_TRUE("pear" == later);
    EXPECT_TRUE(earlier != later);
    EXPECT_EQ(0, CString("Apple").CompareNoCase("aPPLE"));
    EXPECT_GT(0, CString("apple").CompareNoCase("Pear"));
    EXPECT_LT(0, CString("b").CompareNoCase(nullptr));
    EXPECT_STREQ("apple pie", "apple" + CString(" ") + CString("pie"));
    EXPECT_STREQ("a.b", CString("a") + '.' + "b");
    EXPECT_STREQ("-a", '-' + CString("a"));
    EXPECT_EQ('p', later[0]);
    EXPECT_EQ('\0', later[4]);
}

namespace {

struct FormatCase {
    const char* label;
    std::function<void(CString&)> format;
    const char* text;
};

}  // namespace

// CString::Format of every integer type at the size its conversion names,
// in the C99 and the system's spellings alike, with the flags, widths and
// precisions the run-time knows (their '*' forms too); characters,
// strings, pointers and floating point as the run-time writes them. Each
// row is followed by an int, which must come out whole: a conversion that
// took its argument at the wrong size would shift it.
TEST(FrameworkString, FormatsEveryIntegerType)
{
    const FormatCase cases[] = {
        {"%d of INT_MIN", [](CString& s) { s.Format("%d|%d", INT_MIN, 7); }, "-2147483648|7"},
        {"%i", [](CString& s) { s.Format("%i|%d", -3, 7); }, "-3|7"},
        {"%u of UINT_MAX", [](CString& s) { s.Format("%u|%d", UINT_MAX, 7); }, "4294967295|7"},
        {"%ld of a long", [](CString& s) { s.Format("%ld|%d", -5L, 7); }, "-5|7"},
        {"%lu of a DWORD", [](CString& s) { s.Format("%lu|%d", static_cast<DWORD>(4000000000u), 7); }, "4000000000|7"},
        {"%hd of a short", [](CString& s) { s.Format("%hd|%d", static_cast<short>(-2), 7); }, "-2|7"},
        {"%hd cuts an int to a short", [](CString& s) { s.Format("%hd|%d", 0x1FFFF, 7); }, "-1|7"},
        {"%hu of a WORD", [](CString& s) { s.Format("%hu|%d", static_cast<WORD>(65535), 7); }, "65535|7"},
        {"%hhd of a signed char", [](CString& s) { s.Format("%hhd|%d", static_cast<signed char>(-100), 7); }, "-100|7"},
        {"%hhd cuts an int to a char", [](CString& s) { s.Format("%hhd|%d", 300, 7); }, "44|7"},
        {"%hhu of a BYTE", [](CString& s) { s.Format("%hhu|%d", static_cast<BYTE>(255), 7); }, "255|7"},
        {"%hhx cuts to a byte", [](CString& s) { s.Format("%hhx|%d", 0x1FF, 7); }, "ff|7"},
        {"%lld of LLONG_MIN", [](CString& s) { s.Format("%lld|%d", LLONG_MIN, 7); }, "-9223372036854775808|7"},
        {"%llu of ULLONG_MAX", [](CString& s) { s.Format("%llu|%d", ULLONG_MAX, 7); }, "18446744073709551615|7"},
        {"%I64d of a LONGLONG", [](CString& s) { s.Format("%I64d|%d", static_cast<LONGLONG>(-1234567890123LL), 7); },
         "-1234567890123|7"},
        {"%I64u of a ULONGLONG", [](CString& s) { s.Format("%I64u|%d", static_cast<ULONGLONG>(1ULL << 40), 7); },
         "1099511627776|7"},
        {"%I64X", [](CString& s) { s.Format("%I64X|%d", 0xABCDEF0123ULL, 7); }, "ABCDEF0123|7"},
        {"%llx", [](CString& s) { s.Format("%llx|%d", 0x123456789ABCDEFULL, 7); }, "123456789abcdef|7"},
        {"%jd of an intmax_t", [](CString& s) { s.Format("%jd|%d", static_cast<intmax_t>(-(1LL << 33)), 7); },
         "-8589934592|7"},
        {"%zu of a size_t", [](CString& s) { s.Format("%zu|%d", static_cast<size_t>(4000000000u), 7); },
         "4000000000|7"},
        {"%Iu of a size_t", [](CString& s) { s.Format("%Iu|%d", static_cast<size_t>(12), 7); }, "12|7"},
        {"%Id of an INT_PTR", [](CString& s) { s.Format("%Id|%d", static_cast<INT_PTR>(-12), 7); }, "-12|7"},
        {"%td of a ptrdiff_t", [](CString& s) { s.Format("%td|%d", static_cast<ptrdiff_t>(-9), 7); }, "-9|7"},
        {"%I32d", [](CString& s) { s.Format("%I32d|%d", -32, 7); }, "-32|7"},
        {"%x and %X", [](CString& s) { s.Format("%x %X|%d", 0xBEEFu, 0xBEEFu, 7); }, "beef BEEF|7"},
        {"%#x and %o", [](CString& s) { s.Format("%#x %#o|%d", 255u, 8u, 7); }, "0xff 010|7"},
        {"widths, justification and zeros", [](CString& s) { s.Format("[%5d|%-5d|%05d|%+d]%d", 42, 42, 42, 42, 7); },
         "[   42|42   |00042|+42]7"},
        {"a precision", [](CString& s) { s.Format("%.3d|%d", 7, 7); }, "007|7"},
        {"'*' width and precision", [](CString& s) { s.Format("[%*d|%-*d|%.*d]%d", 4, 1, 3, 2, 3, 5, 7); },
         "[   1|2  |005]7"},
        {"a negative '*' width left-justifies", [](CString& s) { s.Format("[%*d]%d", -4, 1, 7); }, "[1   ]7"},
        {"'*' with a 64-bit value", [](CString& s) { s.Format("[%*lld]%d", 12, 1LL << 35, 7); },
         "[ 34359738368]7"},
        {"%c", [](CString& s) { s.Format("%c%c|%d", 'o', 'k', 7); }, "ok|7"},
        {"%s and its precision", [](CString& s) { s.Format("%s %.3s|%d", "text", "abcdef", 7); }, "text abc|7"},
        {"%-8s", [](CString& s) { s.Format("[%-8s]%d", "left", 7); }, "[left    ]7"},
        {"%ls of a wide string", [](CString& s) { s.Format("%ls|%d", L"wide", 7); }, "wide|7"},
        {"%p", [](CString& s) { s.Format("%p|%d", reinterpret_cast<void*>(0x1234), 7); }, "00001234|7"},
        {"%f and %.2f", [](CString& s) { s.Format("%f %.2f|%d", 1.5, 2.345, 7); }, "1.500000 2.35|7"},
        {"%F as %f", [](CString& s) { s.Format("%F|%d", 1.5, 7); }, "1.500000|7"},
        {"%e as the run-time writes it", [](CString& s) { s.Format("%e|%d", 12345.678, 7); }, "1.234568e+004|7"},
        {"%Lf of a long double", [](CString& s) { s.Format("%Lf|%d", static_cast<long double>(2.5), 7); },
         "2.500000|7"},
        {"%% and %n", [](CString& s) {
             int n = -1;
             s.Format("50%%%n|", &n);
             s += static_cast<char>('0' + n);
         },
         "50%|3"},
        {"an argument that is the string itself", [](CString& s) {
             s = "self";
             s.Format("%s and %s", static_cast<const char*>(s), static_cast<const char*>(s));
         },
         "self and self"},
        {"a conversion the run-time does not know", [](CString& s) { s.Format("a%yb|%d", 7); }, "ayb|7"},
        {"a '%' at the end", [](CString& s) { s.Format("end%"); }, "end"},
    };
    for (const FormatCase& c : cases) {
        CString s("junk");
        c.format(s);
        EXPECT_STREQ(c.text, s) << c.label;
        EXPECT_EQ(static_cast<int>(strlen(c.text)), s.GetLength()) << c.label;
    }
}
