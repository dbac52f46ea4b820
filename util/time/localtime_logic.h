// A broken-down time as the fields of a Win32 date record. Pure: compiles
// without Windows.
#pragma once

#include <cstdint>
#include <ctime>

namespace qv {

// The eight fields of a SYSTEMTIME, in its order.
struct DateTimeFields {
    std::uint16_t wYear;
    std::uint16_t wMonth;      // 1 for January
    std::uint16_t wDayOfWeek;  // 0 for Sunday
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};

// The fields of tm, to the minute: the seconds are dropped, neither copied
// nor rounded, so every second of a minute gives the same record. The
// month is never 0, which tells a filled record from a refused one.
DateTimeFields DateTimeFieldsFromTm(const std::tm& tm);

}  // namespace qv
