#include "util/bytes/formatbytes_logic.h"

#include <cstdio>

namespace qv {

int FormatBytes(std::uint32_t dwBytes, const char* pszSuffix, char* pszOutput)
{
    std::uint32_t divisor = 1;
    char letter = ' ';
    if (dwBytes > 0x4000000u) {
        divisor = 0x100000u;
        letter = 'M';
    } else if (dwBytes > 0x10000u) {
        divisor = 0x400u;
        letter = 'K';
    }
    // The caller's buffer holds the suffix and 8 bytes: no bound is known
    // here, and none is needed for a number of five digits at most.
    return std::sprintf(pszOutput, "%lu %c%s", static_cast<unsigned long>(dwBytes / divisor), letter,
                        pszSuffix);
}

}  // namespace qv
