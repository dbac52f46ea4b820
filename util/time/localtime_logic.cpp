#include "util/time/localtime_logic.h"

namespace qv {

DateTimeFields DateTimeFieldsFromTm(const std::tm& tm)
{
    DateTimeFields f;
    f.wYear = static_cast<std::uint16_t>(tm.tm_year + 1900);
    f.wMonth = static_cast<std::uint16_t>(tm.tm_mon + 1);
    f.wDayOfWeek = static_cast<std::uint16_t>(tm.tm_wday);
    f.wDay = static_cast<std::uint16_t>(tm.tm_mday);
    f.wHour = static_cast<std::uint16_t>(tm.tm_hour);
    f.wMinute = static_cast<std::uint16_t>(tm.tm_min);
    f.wSecond = 0;
    f.wMilliseconds = 0;
    return f;
}

}  // namespace qv
