// Any broken-down time: the record keeps the minute and drops the seconds.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "util/time/localtime_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int v[9] = {};
    std::memcpy(v, data, size < sizeof v ? size : sizeof v);
    std::tm tm = {};
    tm.tm_sec = v[0] % 61;
    tm.tm_min = v[1] % 60;
    tm.tm_hour = v[2] % 24;
    tm.tm_mday = 1 + v[3] % 31;
    tm.tm_mon = v[4] % 12;
    tm.tm_year = 70 + v[5] % 69;
    tm.tm_wday = v[6] % 7;
    if (tm.tm_sec < 0 || tm.tm_min < 0 || tm.tm_hour < 0 || tm.tm_mday < 1 || tm.tm_mon < 0 || tm.tm_year < 70 ||
        tm.tm_wday < 0)
        return 0;
    const qv::DateTimeFields f = qv::DateTimeFieldsFromTm(tm);
    if (f.wSecond != 0 || f.wMilliseconds != 0 || f.wMinute != tm.tm_min || f.wMonth != tm.tm_mon + 1 ||
        f.wYear != tm.tm_year + 1900)
        std::abort();
    return 0;
}
