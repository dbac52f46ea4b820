// Unsigned numbers as decimal text, zero-padded to a least width: what the
// library's texts need of printf, without its formatting code in the DLL.
// Pure: compiles without Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// Writes the digits into pszOut (at most 10, or minDigits when that is
// more) without a terminator, and returns how many. Takes no memory.
inline std::size_t WriteDecimal(char* pszOut, std::uint32_t value, unsigned minDigits = 1)
{
    char digits[10];
    unsigned n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10u);
        value /= 10u;
    } while (value != 0);
    std::size_t written = 0;
    for (unsigned pad = n; pad < minDigits; ++pad)
        pszOut[written++] = '0';
    while (n > 0)
        pszOut[written++] = digits[--n];
    return written;
}

inline std::string Decimal(std::uint32_t value, unsigned minDigits = 1)
{
    std::string text(minDigits > 10 ? minDigits : 10, '\0');
    text.resize(WriteDecimal(&text[0], value, minDigits));
    return text;
}

}  // namespace qv
