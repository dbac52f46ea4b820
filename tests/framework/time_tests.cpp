// CTime and CTimeSpan in the run's time zone, Europe/Brussels (one hour
// east of UTC, two in summer): times made from local parts on both sides
// of each change of the clock and in the hours it skips and repeats, from
// SYSTEMTIME, FILETIME and MS-DOS dates; their parts and their text by the
// C run-time's strftime, locally and in UTC; arithmetic across the changes;
// the archive's eight bytes; and the refusal of what lies outside the
// run-time's range, which a build without _DEBUG holds as the invalid time.
#include <afxtempl.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/framework/framework_ids.h"
#include "tests/support/file_bytes.h"
#include "tests/support/run_zone.h"
#include "tests/support/test_host.h"
#include "win/handles.h"

namespace {

// Seconds since 1970 of the times the tables use.
constexpr __time64_t kWinterNoon = 1705316400;  // 2024-01-15 12:00:00 CET, 11:00 UTC, a Monday
constexpr __time64_t kSummer = 1719835200;      // 2024-07-01 14:00:00 CEST, 12:00 UTC, a Monday
constexpr __time64_t kLast = 32535215999;       // 3000-12-31 23:59:59 UTC, 3001-01-01 00:59:59 CET

std::string Text(const CString& s)
{
    return std::string(static_cast<const char*>(s));
}

std::string LocalText(const CTime& t)
{
    return Text(t.Format("%Y-%m-%d %H:%M:%S"));
}

FILETIME FileTime(ULONGLONG n)
{
    FILETIME ft;
    ft.dwLowDateTime = static_cast<DWORD>(n);
    ft.dwHighDateTime = static_cast<DWORD>(n >> 32);
    return ft;
}

class TimeTest : public testing::Test {
protected:
    void SetUp() override { qvtest::AssertRunZone(); }
};

}  // namespace

// Local parts name one moment: the clock's in each season, the first of
// the hour repeated in October, none in the hour skipped in March (with
// nDST -1); nDST 0 or 1 reads them as standard or daylight time. A day that
// does not exist, and anything before 1970 or after 3000 UTC, is the
// invalid time.
TEST_F(TimeTest, FromLocalParts)
{
    struct Case {
        const char* label;
        int nYear, nMonth, nDay, nHour, nMin, nSec, nDST;
        __time64_t expected;
        const char* local;  // as the clock shows it, "" for the invalid time
    };
    const Case cases[] = {
        {"winter, one hour east", 2024, 1, 15, 12, 0, 0, -1, kWinterNoon, "2024-01-15 12:00:00"},
        {"summer, two hours east", 2024, 7, 1, 14, 0, 0, -1, kSummer, "2024-07-01 14:00:00"},
        {"a leap day", 2024, 2, 29, 12, 0, 0, -1, 1709204400, "2024-02-29 12:00:00"},
        {"the last second of winter time", 2024, 3, 31, 1, 59, 59, -1, 1711846799, "2024-03-31 01:59:59"},
        {"the first second of summer time", 2024, 3, 31, 3, 0, 0, -1, 1711846800, "2024-03-31 03:00:00"},
        {"the hour skipped in March", 2024, 3, 31, 2, 30, 0, -1, -1, ""},
        {"the hour skipped, as standard time", 2024, 3, 31, 2, 30, 0, 0, 1711848600, "2024-03-31 03:30:00"},
        {"the hour skipped, as daylight time", 2024, 3, 31, 2, 30, 0, 1, 1711845000, "2024-03-31 01:30:00"},
        {"the last second of summer time", 2024, 10, 27, 1, 59, 59, -1, 1729987199, "2024-10-27 01:59:59"},
        {"the hour repeated in October: the first", 2024, 10, 27, 2, 30, 0, -1, 1729989000, "2024-10-27 02:30:00"},
        {"the hour repeated, as daylight time", 2024, 10, 27, 2, 30, 0, 1, 1729989000, "2024-10-27 02:30:00"},
        {"the hour repeated, as standard time: the second", 2024, 10, 27, 2, 30, 0, 0, 1729992600,
         "2024-10-27 02:30:00"},
        {"the first second of winter time", 2024, 10, 27, 3, 0, 0, -1, 1729994400, "2024-10-27 03:00:00"},
        {"summer parts as standard time", 2024, 7, 1, 14, 0, 0, 0, kSummer + 3600, "2024-07-01 15:00:00"},
        {"winter parts as daylight time", 2024, 1, 15, 12, 0, 0, 1, kWinterNoon - 3600, "2024-01-15 11:00:00"},
        {"the first second of the range", 1970, 1, 1, 1, 0, 0, -1, 0, "1970-01-01 01:00:00"},
        {"the last local second of 3000", 3000, 12, 31, 23, 59, 59, -1, 32535212399, "3000-12-31 23:59:59"},
        {"a second before the range", 1970, 1, 1, 0, 59, 59, -1, -1, ""},
        {"1969", 1969, 12, 31, 12, 0, 0, -1, -1, ""},
        {"February 29 of a common year", 2023, 2, 29, 12, 0, 0, -1, -1, ""},
        {"February 30", 2024, 2, 30, 12, 0, 0, -1, -1, ""},
        {"April 31", 2024, 4, 31, 12, 0, 0, -1, -1, ""},
        {"month 13", 2024, 13, 1, 12, 0, 0, -1, -1, ""},
        {"month 0", 2024, 0, 1, 12, 0, 0, -1, -1, ""},
        {"day 0", 2024, 1, 0, 12, 0, 0, -1, -1, ""},
        {"hour 24", 2024, 1, 1, 24, 0, 0, -1, -1, ""},
        {"minute 60", 2024, 1, 1, 12, 60, 0, -1, -1, ""},
        {"second 60", 2024, 1, 1, 12, 0, 60, -1, -1, ""},
        {"a negative second", 2024, 1, 1, 12, 0, -1, -1, -1, ""},
        {"year 3002", 3002, 1, 1, 12, 0, 0, -1, -1, ""},
    };
    for (const Case& c : cases) {
        const CTime t(c.nYear, c.nMonth, c.nDay, c.nHour, c.nMin, c.nSec, c.nDST);
        EXPECT_EQ(c.expected, t.GetTime()) << c.label;
        EXPECT_EQ(c.local, LocalText(t)) << c.label;
    }
}

// The parts of a time, locally and in UTC, and the same as a SYSTEMTIME
// and as struct tm.
TEST_F(TimeTest, Parts)
{
    struct Case {
        const char* label;
        __time64_t time;
        int nYear, nMonth, nDay, nHour, nMin, nSec, nDayOfWeek;  // local; 1 for Sunday
        int nIsDst;
        const char* utc;
        int nUtcDayOfYear;  // 0 for January 1
    };
    const Case cases[] = {
        {"the first second", 0, 1970, 1, 1, 1, 0, 0, 5, 0, "1970-01-01 00:00:00", 0},
        {"winter", kWinterNoon, 2024, 1, 15, 12, 0, 0, 2, 0, "2024-01-15 11:00:00", 14},
        {"summer", kSummer, 2024, 7, 1, 14, 0, 0, 2, 1, "2024-07-01 12:00:00", 182},
        {"a leap day", 951800400, 2000, 2, 29, 6, 0, 0, 3, 0, "2000-02-29 05:00:00", 59},
        {"the last second, a year later here", kLast, 3001, 1, 1, 0, 59, 59, 5, 0, "3000-12-31 23:59:59", 364},
    };
    for (const Case& c : cases) {
        const CTime t(c.time);
        EXPECT_EQ(c.nYear, t.GetYear()) << c.label;
        EXPECT_EQ(c.nMonth, t.GetMonth()) << c.label;
        EXPECT_EQ(c.nDay, t.GetDay()) << c.label;
        EXPECT_EQ(c.nHour, t.GetHour()) << c.label;
        EXPECT_EQ(c.nMin, t.GetMinute()) << c.label;
        EXPECT_EQ(c.nSec, t.GetSecond()) << c.label;
        EXPECT_EQ(c.nDayOfWeek, t.GetDayOfWeek()) << c.label;
        EXPECT_EQ(c.utc, Text(t.FormatGmt("%Y-%m-%d %H:%M:%S"))) << c.label;

        struct tm local;
        qvtest::FillJunk(local);
        ASSERT_EQ(&local, t.GetLocalTm(&local)) << c.label;
        EXPECT_EQ(c.nIsDst, local.tm_isdst) << c.label;
        EXPECT_EQ(c.nDayOfWeek - 1, local.tm_wday) << c.label;
        struct tm utc;
        qvtest::FillJunk(utc);
        ASSERT_EQ(&utc, t.GetGmtTm(&utc)) << c.label;
        EXPECT_EQ(c.nUtcDayOfYear, utc.tm_yday) << c.label;
        EXPECT_EQ(0, utc.tm_isdst) << c.label;
        char utcText[32];
        std::snprintf(utcText, sizeof utcText, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                      utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
        EXPECT_STREQ(c.utc, utcText) << c.label;

        SYSTEMTIME st;
        qvtest::FillJunk(st);
        ASSERT_TRUE(t.GetAsSystemTime(st)) << c.label;
        EXPECT_EQ(c.nYear, st.wYear) << c.label;
        EXPECT_EQ(c.nMonth, st.wMonth) << c.label;
        EXPECT_EQ(c.nDayOfWeek - 1, st.wDayOfWeek) << c.label;
        EXPECT_EQ(c.nDay, st.wDay) << c.label;
        EXPECT_EQ(c.nHour, st.wHour) << c.label;
        EXPECT_EQ(c.nMin, st.wMinute) << c.label;
        EXPECT_EQ(c.nSec, st.wSecond) << c.label;
        EXPECT_EQ(0, st.wMilliseconds) << c.label;
    }
}

// A SYSTEMTIME is local parts (its milliseconds dropped), a FILETIME is UTC
// taken to the second in either season, an MS-DOS date is local parts in
// steps of two seconds; GetCurrentTime is the system's clock.
TEST_F(TimeTest, FromTheSystemsRecords)
{
    SYSTEMTIME st = {2024, 7, 1, 1, 14, 0, 0, 999};
    EXPECT_EQ(kSummer, CTime(st).GetTime()) << "a SYSTEMTIME in summer";
    st = {2024, 1, 1, 15, 12, 0, 0, 0};
    EXPECT_EQ(kWinterNoon, CTime(st).GetTime()) << "a SYSTEMTIME in winter";
    st = {2024, 3, 0, 31, 2, 30, 0, 0};
    EXPECT_EQ(-1, CTime(st).GetTime()) << "a SYSTEMTIME in the hour skipped";
    EXPECT_EQ(1711848600, CTime(st, 0).GetTime()) << "the same as standard time";

    struct FileCase {
        const char* label;
        ULONGLONG nFileTime;
        __time64_t expected;
    };
    const FileCase files[] = {
        {"summer", 0x01DACBAE32ED2000ull, kSummer},
        {"winter", 0x01DA47A1FBC2B800ull, kWinterNoon},
        {"a fraction of a second is dropped", 0x01DACBAE32ED2000ull + 9999999, kSummer},
        {"1970-01-01 00:00:00 UTC", 0x019DB1DED53E8000ull, 0},
        {"a second before 1970", 0x019DB1DED53E8000ull - 10000000, -1},
        {"the last second of 3000", 0x062193EFA85AA980ull, kLast},
        {"3001 in UTC", 0x062193EFA8F34000ull, -1},
        {"the largest", 0xFFFFFFFFFFFFFFFFull, -1},
    };
    for (const FileCase& c : files) {
        const FILETIME ft = FileTime(c.nFileTime);
        EXPECT_EQ(c.expected, CTime(ft).GetTime()) << c.label;
        EXPECT_EQ(c.expected != -1, CTime::IsValidFILETIME(ft) != FALSE) << c.label;
    }

    EXPECT_EQ(kSummer + 10, CTime(0x58E1, 0x7005).GetTime()) << "2024-07-01 14:00:10";
    EXPECT_EQ(1705318200, CTime(0x582F, 0x63C0).GetTime()) << "2024-01-15 12:30:00";
    EXPECT_EQ(-1, CTime(0x5801, 0x63C0).GetTime()) << "month 0";
    EXPECT_EQ(-1, CTime(0x582F, 0x63DF).GetTime()) << "second 62";

    FILETIME ftBefore, ftAfter;
    GetSystemTimeAsFileTime(&ftBefore);
    const CTime current = CTime::GetCurrentTime();
    GetSystemTimeAsFileTime(&ftAfter);
    EXPECT_LE(CTime(ftBefore).GetTime(), current.GetTime());
    EXPECT_GE(CTime(ftAfter).GetTime(), current.GetTime());
}

// Format and FormatGmt: the C run-time's codes in its "C" locale, locally
// and in UTC; a code it does not know gives the empty text; the text may
// be long.
TEST_F(TimeTest, Format)
{
    struct Case {
        const char* label;
        __time64_t time;
        const char* format;
        const char* local;
        const char* utc;
    };
    const Case cases[] = {
        {"the date and time", kSummer, "%Y-%m-%d %H:%M:%S", "2024-07-01 14:00:00", "2024-07-01 12:00:00"},
        {"in winter", kWinterNoon, "%H:%M", "12:00", "11:00"},
        {"names", kSummer, "%a %A %b %B", "Mon Monday Jul July", "Mon Monday Jul July"},
        {"the locale's forms", kSummer, "%c|%x|%X", "07/01/24 14:00:00|07/01/24|14:00:00",
         "07/01/24 12:00:00|07/01/24|12:00:00"},
        {"the long forms", kSummer, "%#c|%#x", "Monday, July 01, 2024 14:00:00|Monday, July 01, 2024",
         "Monday, July 01, 2024 12:00:00|Monday, July 01, 2024"},
        {"twelve hours", kSummer, "%I %p", "02 PM", "12 PM"},
        {"numbers of the year", kSummer, "%j %U %W %w %y", "183 26 27 1 24", "183 26 27 1 24"},
        {"without leading zeros", kSummer, "%#d %#m %#H %#j", "1 7 14 183", "1 7 12 183"},
        {"a UTC day before the local one", kSummer + 11 * 3600, "%d %H", "02 01", "01 23"},
        {"the last second", kLast, "%Y-%m-%d %H:%M:%S", "3001-01-01 00:59:59", "3000-12-31 23:59:59"},
        {"a percent sign", kSummer, "100%%", "100%", "100%"},
        {"text alone", kSummer, "no codes", "no codes", "no codes"},
        {"nothing", kSummer, "", "", ""},
        {"an unknown code", kSummer, "%Y %Q", "", ""},
        {"a code of newer run-times", kSummer, "%F", "", ""},
        {"a lone % at the end", kSummer, "%Y%", "", ""},
        {"the flag alone", kSummer, "%#", "", ""},
    };
    for (const Case& c : cases) {
        const CTime t(c.time);
        EXPECT_EQ(c.local, Text(t.Format(c.format))) << c.label;
        EXPECT_EQ(c.utc, Text(t.FormatGmt(c.format))) << c.label;
    }
    // The zone's name follows the season.
    const CString summerZone = CTime(kSummer).Format("%Z");
    const CString winterZone = CTime(kWinterNoon).Format("%Z");
    EXPECT_FALSE(summerZone.IsEmpty());
    EXPECT_FALSE(winterZone.IsEmpty());
    EXPECT_NE(Text(summerZone), Text(winterZone));
    // A long text: 200 names of the day.
    std::string format, expected;
    for (int i = 0; i < 200; ++i)
        format += "%A,", expected += "Monday,";
    EXPECT_EQ(expected, Text(CTime(kSummer).Format(format.c_str())));
    // Formats loaded by id.
    EXPECT_EQ("01.07.2024 14:00", Text(CTime(kSummer).Format(IDS_TIME_FORMAT)));
    EXPECT_EQ("01.07.2024 12:00", Text(CTime(kSummer).FormatGmt(IDS_TIME_FORMAT)));
    EXPECT_EQ("1:02:03:04", Text(CTimeSpan(1, 2, 3, 4).Format(IDS_SPAN_FORMAT)));
}

// Arithmetic: a day later is the same clock time a day later, across each
// change of the clock (23 or 25 hours then); a time moved out of the range
// is the invalid time, and stays so.
TEST_F(TimeTest, Arithmetic)
{
    struct Case {
        const char* label;
        std::function<CTime()> compute;
        __time64_t expected;
    };
    const CTime summer(kSummer);
    const Case cases[] = {
        {"plus a span", [&] { return summer + CTimeSpan(0, 1, 30, 0); }, kSummer + 5400},
        {"minus a span", [&] { return summer - CTimeSpan(1, 0, 0, 0); }, kSummer - 86400},
        {"+=", [&] { CTime t = summer; t += CTimeSpan(60); return t; }, kSummer + 60},
        {"-=", [&] { CTime t = summer; t -= CTimeSpan(60); return t; }, kSummer - 60},
        {"a day across the spring change is 23 hours",
         [] { return CTime(2024, 3, 30, 12, 0, 0) + CTimeSpan(0, 23, 0, 0); },
         CTime(2024, 3, 31, 12, 0, 0).GetTime()},
        {"a day across the autumn change is 25 hours",
         [] { return CTime(2024, 10, 26, 12, 0, 0) + CTimeSpan(1, 1, 0, 0); },
         CTime(2024, 10, 27, 12, 0, 0).GetTime()},
        {"past the last second", [] { return CTime(kLast) + CTimeSpan(1); }, -1},
        {"before the first second", [] { return CTime(0) - CTimeSpan(1); }, -1},
        {"back to the first second", [] { return CTime(1) - CTimeSpan(1); }, 0},
        {"the most negative span", [&] { return summer - CTimeSpan(INT64_MIN); }, -1},
        {"the largest span", [&] { return summer + CTimeSpan(INT64_MAX); }, -1},
        {"the invalid time stays so", [] { return CTime(-5) + CTimeSpan(10); }, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.compute().GetTime()) << c.label;
    EXPECT_EQ("2024-03-31 13:00:00", LocalText(CTime(2024, 3, 30, 12, 0, 0) + CTimeSpan(1, 0, 0, 0)));
    EXPECT_EQ("2024-10-27 11:00:00", LocalText(CTime(2024, 10, 26, 12, 0, 0) + CTimeSpan(1, 0, 0, 0)));

    const CTimeSpan spring = CTime(2024, 3, 31, 12, 0, 0) - CTime(2024, 3, 30, 12, 0, 0);
    EXPECT_EQ(23, spring.GetTotalHours());
    const CTimeSpan autumn = CTime(2024, 10, 27, 12, 0, 0) - CTime(2024, 10, 26, 12, 0, 0);
    EXPECT_EQ(25, autumn.GetTotalHours());

    EXPECT_TRUE(CTime(1) < CTime(2));
    EXPECT_TRUE(CTime(2) > CTime(1));
    EXPECT_TRUE(CTime(2) >= CTime(2));
    EXPECT_TRUE(CTime(2) <= CTime(2));
    EXPECT_TRUE(CTime(2) == CTime(2));
    EXPECT_TRUE(CTime(2) != CTime(3));
    EXPECT_TRUE(CTimeSpan(-1) < CTimeSpan(0));
    EXPECT_TRUE(CTimeSpan(5) == CTimeSpan(2) + CTimeSpan(3));
}

// A span's parts and its own format: those of a negative span are
// negative, each with its sign.
TEST_F(TimeTest, Spans)
{
    struct Case {
        const char* label;
        CTimeSpan span;
        LONGLONG nDays;
        LONG nHours, nMinutes, nSeconds;
        LONGLONG nTotalHours, nTotalMinutes;
        const char* text;  // of "%D %H:%M:%S"
    };
    const Case cases[] = {
        {"a day, 2 hours, 3 minutes and 4 seconds", CTimeSpan(1, 2, 3, 4), 1, 2, 3, 4, 26, 1563, "1 02:03:04"},
        {"nothing", CTimeSpan(), 0, 0, 0, 0, 0, 0, "0 00:00:00"},
        {"an hour and a half back", CTimeSpan(-5400), 0, -1, -30, 0, -1, -90, "0 -1:-30:00"},
        {"a day and a second back", CTimeSpan(-86401), -1, 0, 0, -1, -24, -1440, "-1 00:00:-1"},
        {"parts that carry", CTimeSpan(0, 25, 61, 61), 1, 2, 2, 1, 26, 1562, "1 02:02:01"},
        {"a billion seconds", CTimeSpan(1000000000), 11574, 1, 46, 40, 277777, 16666666, "11574 01:46:40"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.nDays, c.span.GetDays()) << c.label;
        EXPECT_EQ(c.nHours, c.span.GetHours()) << c.label;
        EXPECT_EQ(c.nMinutes, c.span.GetMinutes()) << c.label;
        EXPECT_EQ(c.nSeconds, c.span.GetSeconds()) << c.label;
        EXPECT_EQ(c.nTotalHours, c.span.GetTotalHours()) << c.label;
        EXPECT_EQ(c.nTotalMinutes, c.span.GetTotalMinutes()) << c.label;
        EXPECT_EQ(c.text, Text(c.span.Format("%D %H:%M:%S"))) << c.label;
    }
    struct FormatCase {
        const char* format;
        const char* text;
    };
    const FormatCase formats[] = {
        {"%D days", "1 days"}, {"100%%", "100%"}, {"%Q stays", "%Q stays"}, {"a lone %", "a lone %"}, {"", ""},
    };
    for (const FormatCase& c : formats)
        EXPECT_EQ(c.text, Text(CTimeSpan(1, 2, 3, 4).Format(c.format))) << c.format;
}

// Outside the range, built without _DEBUG: the invalid time, -1, whose
// parts are 0, whose text is empty, and which the records refuse.
TEST_F(TimeTest, TheInvalidTime)
{
    struct Case {
        const char* label;
        std::function<CTime()> make;
    };
    const Case cases[] = {
        {"a negative time", [] { return CTime(-5); }},
        {"the time -1", [] { return CTime(static_cast<__time64_t>(-1)); }},
        {"a second past 3000", [] { return CTime(kLast + 1); }},
        {"the largest time", [] { return CTime(static_cast<__time64_t>(INT64_MAX)); }},
        {"assigned", [] { CTime t; t = -7; return t; }},
        {"a day that does not exist", [] { return CTime(2023, 2, 29, 0, 0, 0); }},
    };
    for (const Case& c : cases) {
        const CTime t = c.make();
        EXPECT_EQ(-1, t.GetTime()) << c.label;
        EXPECT_EQ(0, t.GetYear()) << c.label;
        EXPECT_EQ(0, t.GetMonth()) << c.label;
        EXPECT_EQ(0, t.GetDay()) << c.label;
        EXPECT_EQ(0, t.GetHour()) << c.label;
        EXPECT_EQ(0, t.GetMinute()) << c.label;
        EXPECT_EQ(0, t.GetSecond()) << c.label;
        EXPECT_EQ(0, t.GetDayOfWeek()) << c.label;
        EXPECT_EQ("", Text(t.Format("%Y-%m-%d"))) << c.label;
        EXPECT_EQ("", Text(t.FormatGmt("%Y-%m-%d"))) << c.label;
        struct tm parts;
        EXPECT_EQ(nullptr, t.GetLocalTm(&parts)) << c.label;
        EXPECT_EQ(nullptr, t.GetGmtTm(&parts)) << c.label;
        SYSTEMTIME st;
        EXPECT_FALSE(t.GetAsSystemTime(st)) << c.label;
    }
}

namespace {

// Writes through an archive into a new temporary file and gives its bytes;
// then reads them back through load.
std::string RoundTrip(const std::function<void(CArchive&)>& store, const std::function<void(CArchive&)>& load)
{
    char folder[MAX_PATH];
    char path[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    GetTempFileNameA(folder, "qvt", 0, path);
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    std::string bytes;
    {
        CFile file(path, CFile::modeRead);
        bytes.resize(static_cast<size_t>(file.GetLength()));
        if (!bytes.empty())
            file.Read(&bytes[0], static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        load(ar);
    }
    DeleteFileA(path);
    return bytes;
}

}  // namespace

// Times and spans through an archive: eight bytes, little-endian; a stored
// value outside the range reads back as the invalid time.
TEST_F(TimeTest, ThroughAnArchive)
{
    CTime back;
    CTimeSpan spanBack;
    EXPECT_EQ("40 9A 82 66 00 00 00 00 C0 C7 FF FF FF FF FF FF",
              qvtest::Hex(RoundTrip([](CArchive& ar) { ar << CTime(kSummer) << CTimeSpan(-14400); },
                            [&](CArchive& ar) { ar >> back >> spanBack; })));
    EXPECT_EQ(kSummer, back.GetTime());
    EXPECT_EQ(-14400, spanBack.GetTotalSeconds());

    struct Case {
        const char* label;
        LONGLONG nStored;
        __time64_t expected;
    };
    const Case cases[] = {
        {"the first second", 0, 0},
        {"the last second", kLast, kLast},
        {"the invalid time", -1, -1},
        {"a negative time", -2, -1},
        {"past 3000", kLast + 1, -1},
    };
    for (const Case& c : cases) {
        CTime t(kWinterNoon);
        RoundTrip([&](CArchive& ar) { ar << c.nStored; }, [&](CArchive& ar) { ar >> t; });
        EXPECT_EQ(c.expected, t.GetTime()) << c.label;
    }

    // An array of times stores each as its own eight bytes.
    CArray<CTime, CTime> times;
    times.Add(CTime(0));
    times.Add(CTime(kSummer));
    CArray<CTime, CTime> timesBack;
    EXPECT_EQ("02 00 00 00 00 00 00 00 00 00 40 9A 82 66 00 00 00 00",
              qvtest::Hex(RoundTrip([&](CArchive& ar) { times.Serialize(ar); },
                            [&](CArchive& ar) { timesBack.Serialize(ar); })));
    ASSERT_EQ(2, timesBack.GetSize());
    EXPECT_TRUE(timesBack[1] == CTime(kSummer));
}
