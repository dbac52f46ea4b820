// Unsigned numbers as decimal text, zero-padded to a least width: what the
// library's texts need of printf, without its formatting code in the DLL.
// Pure: compiles without Windows.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

inline std::string Decimal(std::uint32_t value, unsigned minDigits = 1)
{
    char digits[10];
    unsigned n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10u);
        value /= 10u;
    } while (value != 0);
    std::string text(n < minDigits ? minDigits - n : 0, '0');
    while (n > 0)
        text += digits[--n];
    return text;
}

}  // namespace qv
