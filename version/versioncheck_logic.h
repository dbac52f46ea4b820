// Texts of build stamps. Pure: compiles without Windows.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// A required build stamp as the user reads it: the year (bits 8 to 15 plus
// 1792) and the build number (bits 0 to 7), as "%2d.%02d": 2007.22,
// 2007.05, at most 2047.255. Bits 16 to 31 are not shown.
std::string RequiredVersionText(std::uint32_t dwRequired);

}  // namespace qv
