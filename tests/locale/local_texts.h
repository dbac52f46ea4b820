// The user's date and time texts that Wine gives for two instants in the
// run's zone (Europe/Brussels), under each user locale that the run sets
// up, and the three print functions as a host calls them.
#pragma once

#include <afxwin.h>
#include <quorvanev6.h>

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "tests/support/bad_time_boxes.h"
#include "tests/support/test_host.h"

namespace qvtest {

struct InstantTexts {
    const char* label;
    __time32_t instant;
    const char* longDate;
    const char* shortDate;
    const char* time;  // hours and minutes
};

struct LocaleTexts {
    LCID lcid;
    InstantTexts winter;  // 2038-01-19 03:14:07 local time, seconds in it
    InstantTexts summer;  // 2024-07-01 14:00 local time, daylight saving
    const char* zeroTime;  // the time text of an all-zero record
};

inline constexpr __time32_t kWinterTime = 2147480047;  // 02:14:07 UTC
inline constexpr __time32_t kSummerTime = 1719835200;  // 12:00 UTC

inline constexpr LocaleTexts kLocaleTexts[] = {
    {0x0409,
     {"en_US, 2038-01-19 03:14:07", kWinterTime, "Tuesday, January 19, 2038", "1/19/2038", "3:14 AM"},
     {"en_US, 2024-07-01 14:00", kSummerTime, "Monday, July 1, 2024", "7/1/2024", "2:00 PM"},
     "12:00 AM"},
    {0x0813,
     {"nl_BE, 2038-01-19 03:14:07", kWinterTime, "dinsdag 19 januari 2038", "19/1/2038", "03:14"},
     {"nl_BE, 2024-07-01 14:00", kSummerTime, "maandag 1 juli 2024", "1/7/2024", "14:00"},
     "00:00"},
};

// The texts for the locale that this run was set up with, or null.
inline const LocaleTexts* TextsForThisRun()
{
    for (const LocaleTexts& t : kLocaleTexts)
        if (t.lcid == ExpectedLcid())
            return &t;
    return nullptr;
}

// One print function as a host calls it, and which texts it gives.
struct PrintCase {
    const char* label;
    int (*print)(__time32_t, CString&);
    bool bDate;
    bool bLong;
    bool bTime;
};

inline const PrintCase kPrints[] = {
    {"QVPrintLocalDate, long", [](__time32_t t, CString& s) { return QVPrintLocalDate(t, s, true); }, true, true,
     false},
    {"QVPrintLocalDate, short", [](__time32_t t, CString& s) { return QVPrintLocalDate(t, s, false); }, true,
     false, false},
    {"QVPrintLocalTime", [](__time32_t t, CString& s) { return QVPrintLocalTime(t, s); }, false, false, true},
    {"QVPrintLocalDateTime, long", [](__time32_t t, CString& s) { return QVPrintLocalDateTime(t, s, true); },
     true, true, true},
    {"QVPrintLocalDateTime, short", [](__time32_t t, CString& s) { return QVPrintLocalDateTime(t, s, false); },
     true, false, true},
};

// What the caller's string held before: nothing, a short text, and one
// longer than the 40 characters that the formatters are given.
inline const char* const kEarlierTexts[] = {
    "",
    "earlier",
    "an earlier text of sixty characters, longer than any date...",
};

// The date text of an instant that a print function asks for.
inline const char* DateFor(const PrintCase& p, const InstantTexts& texts)
{
    return p.bLong ? texts.longDate : texts.shortDate;
}

struct PrintResult {
    std::string text;
    int count;
};

// What a print function leaves in the string and returns, given the date
// and the time texts, null for one that cannot be made. The first text is
// formatted into the string itself, which keeps its earlier text when that
// text cannot be made; the date and time function then appends a space and
// the time, nothing for a time that cannot be made. Each text made counts
// its length and a terminator; one not made counts 0.
inline PrintResult ExpectedPrint(const PrintCase& p, const std::string& earlier, const char* pszDate,
                                 const char* pszTime)
{
    const auto count = [](const char* psz) { return static_cast<int>(std::string(psz).size()) + 1; };
    const char* pszFirst = p.bDate ? pszDate : pszTime;
    PrintResult r{pszFirst != nullptr ? pszFirst : earlier, pszFirst != nullptr ? count(pszFirst) : 0};
    if (p.bDate && p.bTime) {
        r.text += " ";
        if (pszTime != nullptr) {
            r.text += pszTime;
            r.count += count(pszTime);
        }
    }
    return r;
}

// Calls the print function on a string that holds `earlier` and expects
// the result, with no warning shown.
inline void ExpectPrinted(const PrintCase& p, __time32_t instant, const char* pszEarlier,
                          const PrintResult& expected)
{
    BadTimeBoxes boxes;
    CString text(pszEarlier);
    const int nCount = p.print(instant, text);
    EXPECT_EQ(0, boxes.Count());
    EXPECT_EQ(expected.text, static_cast<const char*>(text));
    EXPECT_EQ(static_cast<int>(expected.text.size()), text.GetLength());
    EXPECT_EQ(expected.count, nCount);
}

}  // namespace qvtest
