#include "version/versioninfo_logic.h"

namespace qv {

std::uint8_t VersionNumberLowByte(const char* text)
{
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Unsigned arithmetic wraps modulo 2^32, which keeps the low 8 bits
    // right however long the digits run.
    std::uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        value = value * 10u + static_cast<std::uint32_t>(*p - '0');
    if (negative)
        value = 0u - value;
    return static_cast<std::uint8_t>(value & 0xFFu);
}

std::uint32_t VersionWordFromText(const char* text)
{
    if (text == nullptr)
        return 0;
    // The start of each of the four numbers: the text, then just behind
    // each of its first three dots.
    const char* starts[4] = {text, nullptr, nullptr, nullptr};
    int found = 1;
    for (const char* p = text; *p != '\0' && found < 4; ++p)
        if (*p == '.')
            starts[found++] = p + 1;
    std::uint32_t numbers[4] = {0, 0, 0, 0};
    for (int i = 0; i < found; ++i)
        numbers[i] = VersionNumberLowByte(starts[i]);
    return numbers[2] << 24 | numbers[3] << 16 | numbers[0] << 8 | numbers[1];
}

}  // namespace qv
