#include "version/versioncheck_logic.h"

#include <cstdio>

namespace qv {

std::string RequiredVersionText(std::uint32_t dwRequired)
{
    char text[16];
    std::snprintf(text, sizeof text, "%2d.%02d", static_cast<int>(((dwRequired >> 8) & 0xFFu) + 0x700u),
                  static_cast<int>(dwRequired & 0xFFu));
    return text;
}

}  // namespace qv
