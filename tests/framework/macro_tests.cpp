// The text macros of familiar code are the 8-bit forms: TCHAR is char,
// _T("...") a char string, and each _tcs function the C run-time's 8-bit
// one. This source includes the system's <tchar.h> before the framework's
// headers (the familiar program includes it after them: both orders build).
#include <tchar.h>

#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#ifndef __AFXWIN_H__
#error "afxwin.h defines the guard that precompiled headers test"
#endif
#ifndef __AFXEXT_H__
#error "afxwin.h brings afxext.h"
#endif

// The types are the 8-bit ones.
static_assert(std::is_same<TCHAR, char>::value, "TCHAR is char");
// A mismatch in these assertions stops the build, so the tests below never run against wide types.
static_assert(std::is_same<_TCHAR, char>::value, "_TCHAR is char");
static_assert(std::is_same<LPTSTR, char*>::value, "LPTSTR is char*");
static_assert(std::is_same<LPCTSTR, const char*>::value, "LPCTSTR is const char*");
// Indexing a string literal gives an lvalue, so decltype yields const char&; the reference has to
// go before the types can match.
static_assert(std::is_same<std::remove_reference_t<decltype(_T("x")[0])>, const char>::value, "_T is a char string");
// Three characters and the terminating zero make four bytes; a wide literal would take more.
static_assert(sizeof(_TEXT("abc")) == 4, "_TEXT is a char string");

// Each function of the text macros gives what its 8-bit function gives, on
// the same arguments.
TEST(TextMacro, EachFunctionIsThe8BitOne)
{
    // Both callables return a string, so that lengths, pointers, flags and filled buffers are all
    // compared by the one loop below.
    struct Case {
        const char* label;
        std::function<std::string()> macro;
        std::function<std::string()> plain;
    };
    // A search that finds nothing returns null, from which a std::string cannot be built, so null
    // gets a text of its own.
    auto text = [](const char* psz) { return std::string(psz != nullptr ? psz : "(null)"); };
    auto number = [](long long n) { return std::to_string(n); };
    // Where only the sign or truth of a result is defined, as for _tcscmp and _istdigit, the row
    // compares that and not the raw number. Functions that fill a buffer get one of their own on
    // each call.
    const Case cases[] = {
        {"_tcslen", [&] { return number(_tcslen(_T("four"))); }, [&] { return number(strlen("four")); }},
        {"_tcscpy",
         [&] {
             TCHAR buffer[16];
             return text(_tcscpy(buffer, _T("copied")));
         },
         [&] { return std::string("copied"); }},
        {"_tcsncpy",
         [&] {
             // The zero fill ends the string whatever the copy does: strncpy writes no terminator
             // when the source fills the count.
             TCHAR buffer[16] = {};
             // The count is in characters, not bytes: 16 - 1 = 15, which leaves the last element
             // zero.
             _tcsncpy(buffer, _T("bounded"), sizeof buffer / sizeof buffer[0] - 1);
             return text(buffer);
         },
         [&] { return std::string("bounded"); }},
        {"_tcscat",
         [&] {
             // Appending needs a terminated string to start from; "one " and "two" take 7
             // characters and the zero, 8 of the 16.
             TCHAR buffer[16] = _T("one ");
             return text(_tcscat(buffer, _T("two")));
         },
         [&] { return std::string("one two"); }},
        {"_tcscmp", [&] { return number(_tcscmp(_T("abc"), _T("abd")) < 0); },
         [&] { return number(strcmp("abc", "abd") < 0); }},
        {"_tcsicmp", [&] { return number(_tcsicmp(_T("ABC"), _T("abc"))); },
         [&] { return number(_stricmp("ABC", "abc")); }},
        {"_tcsnicmp", [&] { return number(_tcsnicmp(_T("ABCx"), _T("abcy"), 3)); },
         [&] { return number(_strnicmp("ABCx", "abcy", 3)); }},
        {"_tcschr", [&] { return text(_tcschr(_T("a,b"), _T(','))); }, [&] { return text(strchr("a,b", ',')); }},
        {"_tcsrchr", [&] { return text(_tcsrchr(_T("a,b,c"), _T(','))); }, [&] { return text(strrchr("a,b,c", ',')); }},
        {"_tcsstr", [&] { return text(_tcsstr(_T("haystack"), _T("st"))); }, [&] { return text(strstr("haystack", "st")); }},
        {"_ttoi", [&] { return number(_ttoi(_T("  -42x"))); }, [&] { return number(atoi("  -42x")); }},
        {"_ttol", [&] { return number(_ttol(_T("123456789"))); }, [&] { return number(atol("123456789")); }},
        {"_tcstol", [&] { return number(_tcstol(_T("ff"), nullptr, 16)); }, [&] { return number(strtol("ff", nullptr, 16)); }},
        {"_tcstoul", [&] { return number(static_cast<long long>(_tcstoul(_T("4000000000"), nullptr, 10))); },
         [&] { return number(static_cast<long long>(strtoul("4000000000", nullptr, 10))); }},
        {"_tcstod", [&] { return number(static_cast<long long>(_tcstod(_T("2.5e3"), nullptr))); },
         [&] { return number(static_cast<long long>(strtod("2.5e3", nullptr))); }},
        {"_stprintf",
         [&] {
             TCHAR buffer[32];
             // The count returned excludes the terminator: "7-x" gives 3, so the row compares
             // "37-x".
             const int n = _stprintf(buffer, _T("%d-%s"), 7, _T("x"));
             return number(n) + text(buffer);
         },
         [&] {
             char buffer[32];
             const int n = sprintf(buffer, "%d-%s", 7, "x");
             return number(n) + text(buffer);
         }},
        {"_sntprintf",
         [&] {
             // Six characters do not fit in a count of 4, so the call may leave no terminator; the
             // buffer starts as zeros for that reason.
             TCHAR buffer[32] = {};
             const int n = _sntprintf(buffer, 4, _T("%s"), _T("abcdef"));
             // Exactly four characters are taken, so the result does not rest on a terminator. The
             // returned number goes in front, so a different report of the truncation also fails
             // the row.
             return number(n) + text(std::string(buffer, 4).c_str());
         },
         [&] {
             char buffer[32] = {};
             const int n = _snprintf(buffer, 4, "%s", "abcdef");
             return number(n) + text(std::string(buffer, 4).c_str());
         }},
        {"_itot",
         [&] {
             // 255 in base 16 is "ff", well inside the buffer.
             TCHAR buffer[16];
             return text(_itot(255, buffer, 16));
         },
         [&] {
             char buffer[16];
             return text(_itoa(255, buffer, 16));
         }},
        {"_totupper", [&] { return number(_totupper(_T('q'))); }, [&] { return number(toupper('q')); }},
        {"_istdigit", [&] { return number(_istdigit(_T('7')) != 0); }, [&] { return number(isdigit('7') != 0); }},
        {"_istspace", [&] { return number(_istspace(_T('\t')) != 0); }, [&] { return number(isspace('\t') != 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The plain function's result is the expected value, the macro's the actual one.
        EXPECT_EQ(c.plain(), c.macro());
    }
}

// The framework's own classes take the text macros' strings as they are.
TEST(TextMacro, TheFrameworkTakesThem)
{
    CString s(_T("framework"));
    // The pointer is into the string's own characters, so it is used before Format changes s and
    // not after.
    LPCTSTR psz = s;
    EXPECT_EQ(9, static_cast<int>(_tcslen(psz)));
    s.Format(_T("%s %d"), _T("text"), 8);
    EXPECT_STREQ(_T("text 8"), s);
}
