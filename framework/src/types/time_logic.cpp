/*
 * Converts between seconds since 1970, calendar parts, FILETIME and MS-DOS dates by integer
 * arithmetic, keeping no state between calls. UtcParts and FromUtcParts split off the time of day
 * and leave the date to a pair of opposite conversions, DaysFromCivil and CivilFromDays. Those two
 * check nothing themselves, so their callers test the range or ValidParts first. The text half is
 * separate: CheckFormat measures an strftime format before CTime::FormatTime runs it, and
 * FormatSpan writes a span's text itself.
 */
#include "framework/src/types/time_logic.h"

namespace afx_time {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// FILETIME's count at 1970-01-01 00:00:00 UTC, and per second.
constexpr std::uint64_t kFileTimeOf1970 = 116444736000000000ull;
constexpr std::uint64_t kFileTimePerSecond = 10000000ull;

// Floor division, for days before an era's start.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Division truncates toward zero, so one is taken off when there is a remainder and the signs
    // differ: -1 by 400 gives -1, not 0.
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// The most characters of a code's text: names of days, months, the time
// zone and the locale's date and time forms have no fixed length.
constexpr std::size_t kMaxNameChars = 256;

}  // namespace

bool IsLeapYear(int nYear)
{
    // 2000 is a leap year, but 1900 and 3000 are not.
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

int DaysInMonth(int nYear, int nMonth)
{
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The test keeps the index inside the table, and the 0 it returns leaves no valid day in such
    // a month.
    if (nMonth < 1 || nMonth > 12)
        return 0;
    return kDays[nMonth - 1] + (nMonth == 2 && IsLeapYear(nYear) ? 1 : 0);
}

bool ValidParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    return nYear >= 1900 && nYear <= 3001 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
           nDay <= DaysInMonth(nYear, nMonth) && nHour >= 0 && nHour <= 23 && nMinute >= 0 && nMinute <= 59 &&
           nSecond >= 0 && nSecond <= 59;
}

// The calendar repeats every 400 years (146097 days); a year counted from
// March puts the leap day last.
std::int64_t DaysFromCivil(int nYear, int nMonth, int nDay)
{
    // January and February count as months 10 and 11 of the year before.
    const std::int64_t y = static_cast<std::int64_t>(nYear) - (nMonth <= 2 ? 1 : 0);
    const std::int64_t nEra = FloorDiv(y, 400);
    const std::int64_t nYearOfEra = y - nEra * 400;
    const std::int64_t nMonthFromMarch = nMonth > 2 ? nMonth - 3 : nMonth + 9;
    // From March the month lengths follow a pattern that (153 * m + 2) / 5 sums up: 0, 31, 61, 92
    // days before March, April, May, June.
    const std::int64_t nDayOfYear = (153 * nMonthFromMarch + 2) / 5 + nDay - 1;
    const std::int64_t nDayOfEra = nYearOfEra * 365 + nYearOfEra / 4 - nYearOfEra / 100 + nDayOfYear;
    // 719468 is the days from 0000-03-01 to 1970-01-01. For 2024-03-01 the era is 5 and the day of
    // era 8766, so the result is 730485 + 8766 - 719468 = 19783.
    return nEra * 146097 + nDayOfEra - 719468;
}

void CivilFromDays(std::int64_t nDays, int& rnYear, int& rnMonth, int& rnDay)
{
    const std::int64_t z = nDays + 719468;
    const std::int64_t nEra = FloorDiv(z, 146097);
    const std::int64_t nDayOfEra = z - nEra * 146097;
    // Leap days are taken out before dividing by 365. The last term matters only on the era's
    // final day: 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400, a year
    // too many.
    const std::int64_t nYearOfEra = (nDayOfEra - nDayOfEra / 1460 + nDayOfEra / 36524 - nDayOfEra / 146096) / 365;
    const std::int64_t nDayOfYear = nDayOfEra - (365 * nYearOfEra + nYearOfEra / 4 - nYearOfEra / 100);
    // Undoes the month formula of DaysFromCivil: day 30 gives 152 / 153 = 0 (March 31), day 31
    // gives 157 / 153 = 1 (April 1).
    const std::int64_t nMonthFromMarch = (5 * nDayOfYear + 2) / 153;
    rnDay = static_cast<int>(nDayOfYear - (153 * nMonthFromMarch + 2) / 5 + 1);
    rnMonth = static_cast<int>(nMonthFromMarch < 10 ? nMonthFromMarch + 3 : nMonthFromMarch - 9);
    rnYear = static_cast<int>(nYearOfEra + nEra * 400 + (rnMonth <= 2 ? 1 : 0));
}

bool UtcParts(std::int64_t t, Parts& rParts)
{
    // Past this test t is not negative, so plain / and % split it correctly; on failure rParts is
    // left untouched.
    if (!InRange(t))
        return false;
    const std::int64_t nDays = t / kSecondsPerDay;
    const std::int64_t nSeconds = t % kSecondsPerDay;
    CivilFromDays(nDays, rParts.nYear, rParts.nMonth, rParts.nDay);
    rParts.nHour = static_cast<int>(nSeconds / 3600);
    rParts.nMinute = static_cast<int>(nSeconds / 60 % 60);
    rParts.nSecond = static_cast<int>(nSeconds % 60);
    rParts.nDayOfWeek = static_cast<int>((nDays + 4) % 7);  // 1970-01-01 was a Thursday
    rParts.nDayOfYear = static_cast<int>(nDays - DaysFromCivil(rParts.nYear, 1, 1));
    return true;
}

std::int64_t FromUtcParts(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    if (!ValidParts(nYear, nMonth, nDay, nHour, nMinute, nSecond))
        return kInvalid;
    const std::int64_t t =
        DaysFromCivil(nYear, nMonth, nDay) * kSecondsPerDay + nHour * 3600 + nMinute * 60 + nSecond;
    // ValidParts allows years beyond the range on both sides: 3001-01-01 00:00:00 gives
    // 32535216000, one second past kMaxTime.
    return InRange(t) ? t : kInvalid;
}

std::int64_t FromFileTime(std::uint64_t nFileTime)
{
    // Tested before the subtraction, which is unsigned and would wrap round to a huge count.
    if (nFileTime < kFileTimeOf1970)
        return kInvalid;
    const std::uint64_t t = (nFileTime - kFileTimeOf1970) / kFileTimePerSecond;
    return t <= static_cast<std::uint64_t>(kMaxTime) ? static_cast<std::int64_t>(t) : kInvalid;
}

bool DosParts(std::uint16_t wDosDate, std::uint16_t wDosTime, Parts& rParts)
{
    rParts = Parts{};
    // The date packs 7 bits of year, 4 of month and 5 of day: 0x5861 is 44, 3 and 1, so
    // 2024-03-01.
    rParts.nYear = 1980 + (wDosDate >> 9);
    rParts.nMonth = (wDosDate >> 5) & 0x0F;
    rParts.nDay = wDosDate & 0x1F;
    rParts.nHour = wDosTime >> 11;
    rParts.nMinute = (wDosTime >> 5) & 0x3F;
    rParts.nSecond = (wDosTime & 0x1F) * 2;
    // The bit fields can hold values that no date has, such as month 0 or 15, or a seconds field
    // of 30, which doubles to 60. rParts is filled even when the answer is false.
    return ValidParts(rParts.nYear, rParts.nMonth, rParts.nDay, rParts.nHour, rParts.nMinute, rParts.nSecond);
}

std::int64_t AddSpan(std::int64_t t, std::int64_t nSpan)
{
    if (!InRange(t))
        return kInvalid;
    // Within the range, and a span past it either way fails: no overflow.
    if (nSpan > kMaxTime - t || nSpan < -t)
        return kInvalid;
    return t + nSpan;
}

bool CheckFormat(const char* pszFormat, std::size_t& rnMaxChars)
{
    rnMaxChars = 0;
    if (pszFormat == nullptr)
        return false;
    for (const char* p = pszFormat; *p != '\0'; ++p) {
        if (*p != '%') {
            ++rnMaxChars;
            continue;
        }
        // If the format ends after the %, p now stands on the terminator and the default case
        // returns before the loop could step past it.
        ++p;
        // The flag takes no room in the text, and one is accepted: a second # falls to the default
        // case.
        if (*p == '#')
            ++p;
        switch (*p) {
        case '%':
        case 'd':
        case 'H':
        case 'I':
        case 'm':
        case 'M':
        case 'S':
        case 'U':
        case 'W':
        case 'w':
        case 'y':
            rnMaxChars += 2;
            break;
        case 'j':
            rnMaxChars += 3;
            break;
        case 'Y':
            rnMaxChars += 4;
            break;
        case 'a':
        case 'A':
        case 'b':
        case 'B':
        case 'c':
        case 'p':
        case 'x':
        case 'X':
        case 'z':
        case 'Z':
            rnMaxChars += kMaxNameChars;
            break;
        default:
            return false;  // an unknown code, or the format's end
        }
    }
    // "%Y-%m-%d" comes to 4 + 1 + 2 + 1 + 2 = 10; an empty format is accepted with a count of 0.
    return true;
}

namespace {

// A part as printf's "%02lld" writes it: at least two characters, a
// negative one with its sign.
void AppendTwoDigits(std::string& text, std::int64_t n)
{
    const std::string digits = std::to_string(n);
    // The sign counts as a character: 5 becomes "05", but -5 stays "-5".
    if (digits.size() < 2)
        text += '0';
    text += digits;
}

}  // namespace

std::string FormatSpan(std::int64_t nSpan, const char* pszFormat)
{
    std::string text;
    if (pszFormat == nullptr)
        return text;
    // C++ division truncates, so every part of a negative span is negative.
    const std::int64_t nDays = nSpan / kSecondsPerDay;
    // Each part is the total in its unit less what the larger unit holds: 93784 seconds are 26
    // whole hours, less 24 for the one day, leaving 2, then 3 minutes and 4 seconds.
    const std::int64_t nHours = nSpan / 3600 - nDays * 24;
    const std::int64_t nMinutes = nSpan / 60 - nSpan / 3600 * 60;
    const std::int64_t nSeconds = nSpan - nSpan / 60 * 60;
    for (const char* p = pszFormat; *p != '\0'; ++p) {
        if (*p != '%') {
            text += *p;
            continue;
        }
        switch (p[1]) {
        case 'D':
            text += std::to_string(nDays);
            break;
        case 'H':
            AppendTwoDigits(text, nHours);
            break;
        case 'M':
            AppendTwoDigits(text, nMinutes);
            break;
        case 'S':
            AppendTwoDigits(text, nSeconds);
            break;
        case '%':
            text += '%';
            break;
        case '\0':
            // A lone % at the end is written as it is; returning here keeps the two increments of
            // p from passing the terminator.
            text += '%';
            return text;
        default:
            text += '%';
            text += p[1];
            break;
        }
        ++p;
    }
    return text;
}

}  // namespace afx_time
