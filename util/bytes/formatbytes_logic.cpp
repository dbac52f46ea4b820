#include "util/bytes/formatbytes_logic.h"

#include <cstring>
#include <string>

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
    // here, and none is needed for a number of five digits at most. A null
    // suffix is no suffix.
    std::string text = Decimal(dwBytes / divisor);
    text += ' ';
    text += letter;
    if (pszSuffix != nullptr)
        text += pszSuffix;
    std::memcpy(pszOutput, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

}  // namespace qv
