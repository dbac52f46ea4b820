// Byte counts as short text. Pure: compiles without Windows.
#pragma once

#include <cstdint>

namespace qv {

// Writes "<number> <letter><suffix>" into pszOutput: above 64 MiB the count
// in whole MiB with 'M', above 64 KiB in whole KiB with 'K', and at most
// 64 KiB in bytes, with a blank for the letter. The number is truncated,
// never rounded; it has at most five digits, so the text takes at most
// the suffix's length plus 8 bytes. A null suffix is no suffix. Returns
// the characters written, without the terminator.
int FormatBytes(std::uint32_t dwBytes, const char* pszSuffix, char* pszOutput);

}  // namespace qv
