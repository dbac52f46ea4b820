#include "version/versioncheck_logic.h"

#include "util/decimal.h"

namespace qv {

std::string RequiredVersionText(std::uint32_t dwRequired)
{
    // The year is 1792 or later: four digits, never padded.
    return Decimal(((dwRequired >> 8) & 0xFFu) + 0x700u) + "." + Decimal(dwRequired & 0xFFu, 2);
}

}  // namespace qv
