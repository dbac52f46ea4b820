// The rules of CTime and CTimeSpan that need no time zone: the range of
// times the C run-time converts, the calendar (UTC), FILETIME and MS-DOS
// dates, arithmetic, which strftime codes the run-time knows and how long
// their text can be, and CTimeSpan's own format. Pure: compiles without
// Windows, so that it is fuzzed natively (against the host's own C library
// where one is there to compare with).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace afx_time {

// Times are seconds since 1970-01-01 00:00:00 UTC, from 0 to the last
// second of the year 3000 (UTC), the range of the 64-bit functions of the
// C run-time; -1 is the invalid time, which any other value outside the
// range becomes.
constexpr std::int64_t kMaxTime = 32535215999;
constexpr std::int64_t kInvalid = -1;

constexpr bool InRange(std::int64_t t)
{
    return t >= 0 && t <= kMaxTime;
}

// The parts of a time, as struct tm holds them but with the year and the
// month as written (2024, 1 for January).
struct Parts {
    int nYear;
    int nMonth;      // 1 to 12
    int nDay;        // 1 to 31
    int nHour;       // 0 to 23
    int nMinute;     // 0 to 59
    int nSecond;     // 0 to 59
    int nDayOfWeek;  // 0 for Sunday
    int nDayOfYear;  // 0 for January 1
};

bool IsLeapYear(int nYear);
int DaysInMonth(int nYear, int nMonth);

// A date that exists: the month from 1 to 12, the day within its month, a
// time of day from 00:00:00 to 23:59:59, and a year from 1900 to 3001 (as
// far as a local time of the range can lie).
bool ValidParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and
// back.
std::int64_t DaysFromCivil(int nYear, int nMonth, int nDay);
void CivilFromDays(std::int64_t nDays, int& rnYear, int& rnMonth, int& rnDay);

// The UTC parts of a time of the range; false for one outside it.
bool UtcParts(std::int64_t t, Parts& rParts);
// The UTC time of parts that ValidParts accepts; kInvalid outside the range.
std::int64_t FromUtcParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond);

// A FILETIME (100-nanosecond intervals since 1601-01-01 UTC) as a time, the
// fraction of a second dropped; kInvalid outside the range.
std::int64_t FromFileTime(std::uint64_t nFileTime);

// The parts of an MS-DOS date and time (the year from 1980, seconds in
// steps of two); whether they are a date that exists.
bool DosParts(std::uint16_t wDosDate, std::uint16_t wDosTime, Parts& rParts);

// t moved by nSpan seconds; kInvalid when t is invalid or the result is out
// of the range.
std::int64_t AddSpan(std::int64_t t, std::int64_t nSpan);

// Whether every % of an strftime format is followed by a code that the C
// run-time's strftime knows (a A b B c d H I j m M p S U w W x X y Y z Z %,
// each also after the flag #), and how many characters its text takes at
// most, the terminator not counted.
bool CheckFormat(const char* pszFormat, std::size_t& rnMaxChars);

// CTimeSpan's format of a span of nSpan seconds: %D the days, %H the hours
// of the day (00-23), %M the minutes (00-59), %S the seconds (00-59), %% a
// percent sign. The parts of a negative span are negative, each written
// with its sign ("%H" of -90 minutes is "-1"). Any other character after %
// is written as it stands, with the %.
std::string FormatSpan(std::int64_t nSpan, const char* pszFormat);

}  // namespace afx_time
