#include "util/bytes/formatbytes_logic.h"

#include <cstring>

#include "util/decimal.h"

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
    // here, and none is needed for a number of five digits at most. The
    // text is written in place: a C host calls this, and nothing here may
    // allocate or throw. A null suffix is no suffix.
    char* p = pszOutput + WriteDecimal(pszOutput, dwBytes / divisor);
    *p++ = ' ';
    *p++ = letter;
    const std::size_t nSuffix = pszSuffix != nullptr ? std::strlen(pszSuffix) : 0;
    std::memcpy(p, pszSuffix != nullptr ? pszSuffix : "", nSuffix + 1);
    return static_cast<int>(p - pszOutput) + static_cast<int>(nSuffix);
}

}  // namespace qv
