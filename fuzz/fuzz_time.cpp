// Any bytes as times, dates, spans and formats for CTime's rules without a
// time zone: the UTC parts of every time of the range are the host C
// library's (gmtime_r) and make the same time again; a date is valid
// exactly when it exists and then survives the calendar both ways; a
// FILETIME and an MS-DOS date come back to their parts; a time moved by a
// span stays in the range or is the invalid time, never wraps; an strftime
// format accepted never needs more room than it was told (checked against
// the host's strftime, whose texts of the same codes are no longer); and a
// span's format is printf's "%02lld" of each part.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "framework/src/types/time_logic.h"

namespace {

std::uint64_t Take(const std::uint8_t*& p, std::size_t& n, std::size_t nBytes)
{
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < nBytes && n != 0; ++i, --n)
        v = v << 8 | *p++;
    return v;
}

void CheckUtc(std::int64_t t)
{
    afx_time::Parts parts;
    const bool bInRange = afx_time::UtcParts(t, parts);
    if (bInRange != afx_time::InRange(t))
        std::abort();
    if (!bInRange)
        return;
    const time_t tt = static_cast<time_t>(t);
    struct tm ref;
    if (gmtime_r(&tt, &ref) == nullptr)
        std::abort();
    if (parts.nYear != ref.tm_year + 1900 || parts.nMonth != ref.tm_mon + 1 || parts.nDay != ref.tm_mday ||
        parts.nHour != ref.tm_hour || parts.nMinute != ref.tm_min || parts.nSecond != ref.tm_sec ||
        parts.nDayOfWeek != ref.tm_wday || parts.nDayOfYear != ref.tm_yday)
        std::abort();
    if (afx_time::FromUtcParts(parts.nYear, parts.nMonth, parts.nDay, parts.nHour, parts.nMinute, parts.nSecond) != t)
        std::abort();
    // The FILETIME of the time, with any fraction of a second.
    const std::uint64_t nFileTime = 116444736000000000ull + static_cast<std::uint64_t>(t) * 10000000ull;
    if (afx_time::FromFileTime(nFileTime + static_cast<std::uint64_t>(t % 10000000)) != t)
        std::abort();
}

void CheckDate(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    const bool bValid = afx_time::ValidParts(nYear, nMonth, nDay, nHour, nMinute, nSecond);
    const bool bExists = nYear >= 1900 && nYear <= 3001 && nMonth >= 1 && nMonth <= 12 && nDay >= 1 &&
                         nDay <= afx_time::DaysInMonth(nYear, nMonth) && nHour >= 0 && nHour < 24 && nMinute >= 0 &&
                         nMinute < 60 && nSecond >= 0 && nSecond < 60;
    if (bValid != bExists)
        std::abort();
    if (!bValid)
        return;
    int y = 0, m = 0, d = 0;
    afx_time::CivilFromDays(afx_time::DaysFromCivil(nYear, nMonth, nDay), y, m, d);
    if (y != nYear || m != nMonth || d != nDay)
        std::abort();
    // The next day is one more.
    const std::int64_t nDays = afx_time::DaysFromCivil(nYear, nMonth, nDay);
    const bool bLastOfMonth = nDay == afx_time::DaysInMonth(nYear, nMonth);
    const int nNextMonth = bLastOfMonth ? (nMonth == 12 ? 1 : nMonth + 1) : nMonth;
    const int nNextYear = bLastOfMonth && nMonth == 12 ? nYear + 1 : nYear;
    if (afx_time::DaysFromCivil(nNextYear, nNextMonth, bLastOfMonth ? 1 : nDay + 1) != nDays + 1)
        std::abort();
}

void CheckDos(std::uint16_t wDate, std::uint16_t wTime)
{
    afx_time::Parts parts;
    const bool bValid = afx_time::DosParts(wDate, wTime, parts);
    if (bValid != afx_time::ValidParts(parts.nYear, parts.nMonth, parts.nDay, parts.nHour, parts.nMinute, parts.nSecond))
        std::abort();
    if (bValid &&
        (((parts.nYear - 1980) << 9 | parts.nMonth << 5 | parts.nDay) != wDate ||
         (parts.nHour << 11 | parts.nMinute << 5 | parts.nSecond / 2) != wTime))
        std::abort();
}

void CheckSpan(std::int64_t t, std::int64_t nSpan)
{
    const std::int64_t moved = afx_time::AddSpan(t, nSpan);
    if (!afx_time::InRange(t)) {
        if (moved != afx_time::kInvalid)
            std::abort();
        return;
    }
    const __int128 exact = static_cast<__int128>(t) + nSpan;
    const bool bInRange = exact >= 0 && exact <= afx_time::kMaxTime;
    if (moved != (bInRange ? static_cast<std::int64_t>(exact) : afx_time::kInvalid))
        std::abort();
}

void CheckFormat(const std::string& format, std::int64_t t)
{
    std::size_t nMaxChars = 0;
    if (!afx_time::CheckFormat(format.c_str(), nMaxChars) || nMaxChars > 100000)
        return;
    afx_time::Parts parts;
    if (!afx_time::UtcParts(t < 0 ? -(t + 1) % (afx_time::kMaxTime + 1) : t % (afx_time::kMaxTime + 1), parts))
        std::abort();
    struct tm tm = {};
    tm.tm_year = parts.nYear - 1900;
    tm.tm_mon = parts.nMonth - 1;
    tm.tm_mday = parts.nDay;
    tm.tm_hour = parts.nHour;
    tm.tm_min = parts.nMinute;
    tm.tm_sec = parts.nSecond;
    tm.tm_wday = parts.nDayOfWeek;
    tm.tm_yday = parts.nDayOfYear;
    tm.tm_zone = "UTC";
    // The host's strftime reads # as a flag of its own; taken out, the
    // codes are the same and their texts no longer than the C run-time's.
    std::string hostFormat;
    for (std::size_t i = 0; i < format.size(); ++i) {
        hostFormat += format[i];
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '#')
                ++i;
            hostFormat += format[++i];
        }
    }
    std::string buffer(nMaxChars + 1, '\0');
    const std::size_t n = strftime(&buffer[0], buffer.size(), hostFormat.c_str(), &tm);
    if (n == 0 && !format.empty())
        std::abort();  // no room for a text it said would fit
}

std::string TwoDigits(long long n)
{
    char b[32];
    std::snprintf(b, sizeof b, "%02lld", n);
    return b;
}

void CheckSpanFormat(std::int64_t nSpan, const std::string& format)
{
    const std::string text = afx_time::FormatSpan(nSpan, format.c_str());
    const long long nDays = nSpan / 86400;
    std::string expected;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            expected += format[i];
            continue;
        }
        if (i + 1 == format.size()) {
            expected += '%';
            break;
        }
        const char c = format[++i];
        if (c == 'D')
            expected += std::to_string(nDays);
        else if (c == 'H')
            expected += TwoDigits(nSpan / 3600 - nDays * 24);
        else if (c == 'M')
            expected += TwoDigits(nSpan / 60 % 60);
        else if (c == 'S')
            expected += TwoDigits(nSpan % 60);
        else if (c == '%')
            expected += '%';
        else
            expected += std::string("%") + c;
    }
    if (text != expected)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::uint8_t* p = data;
    std::size_t n = size;
    const auto t = static_cast<std::int64_t>(Take(p, n, 8));
    const auto nSpan = static_cast<std::int64_t>(Take(p, n, 8));
    CheckUtc(t);
    CheckUtc(t % (afx_time::kMaxTime + 1));
    CheckUtc(static_cast<std::int64_t>(static_cast<std::uint64_t>(t) % (afx_time::kMaxTime + 1)));
    CheckSpan(t, nSpan);
    CheckSpan(t % (afx_time::kMaxTime + 2), nSpan % (afx_time::kMaxTime + 2));
    const auto date = Take(p, n, 6);
    CheckDate(static_cast<int>(1890 + date % 1200), static_cast<int>(date >> 11 & 15) - 1,
              static_cast<int>(date >> 15 & 31), static_cast<int>(date >> 20 & 31) - 2,
              static_cast<int>(date >> 25 & 63) - 1, static_cast<int>(date >> 31 & 63) - 1);
    CheckDos(static_cast<std::uint16_t>(date), static_cast<std::uint16_t>(date >> 16));
    const std::string format(reinterpret_cast<const char*>(p), n);
    if (format.find('\0') == std::string::npos) {
        CheckFormat(format, t);
        CheckSpanFormat(nSpan, format);
    }
    return 0;
}
