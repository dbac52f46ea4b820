#include "version/versioninfo_logic.h"

#include <cstring>

namespace qv {

std::string_view ValueText(const char* pValue, std::size_t cchValue)
{
    // Values are a few tens of characters: looked at here, four at a time,
    // they cost less than the call into the run-time that would look for
    // the NUL. A 32-bit word holds a byte of 0 exactly when subtracting 1
    // from each byte sets a top bit that the byte itself does not have.
    if (pValue == nullptr)
        return {};
    std::size_t n = 0;
    for (; cchValue - n >= 4; n += 4) {
        std::uint32_t bytes;
        std::memcpy(&bytes, pValue + n, sizeof bytes);
        if (((bytes - 0x01010101u) & ~bytes & 0x80808080u) != 0)
            break;
    }
    while (n < cchValue && pValue[n] != '\0')
        ++n;
    return {pValue, n};
}

std::string_view BoundedValue(const void* pBlock, std::size_t cbBlock, const void* pValue, std::size_t cbValue)
{
    // Compared as addresses: the answer may point anywhere.
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(pBlock);
    const std::uintptr_t value = reinterpret_cast<std::uintptr_t>(pValue);
    if (pBlock == nullptr || pValue == nullptr || value < begin || value - begin >= cbBlock)
        return {};
    const std::size_t cbRoom = cbBlock - static_cast<std::size_t>(value - begin);
    return {static_cast<const char*>(pValue), cbValue < cbRoom ? cbValue : cbRoom};
}

namespace {

// Reads the number at *pAt as atoi does and leaves *pAt where the reading
// stopped: at the first character that is not part of it.
inline std::uint8_t ReadNumberLowByte(std::string_view text, std::size_t* pAt)
{
    std::size_t i = *pAt;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Unsigned arithmetic wraps modulo 2^32, which keeps the low 8 bits
    // right however long the digits run.
    std::uint32_t value = 0;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
    if (negative)
        value = 0u - value;
    *pAt = i;
    return static_cast<std::uint8_t>(value & 0xFFu);
}

}  // namespace

std::uint8_t VersionNumberLowByte(std::string_view text)
{
    std::size_t at = 0;
    return ReadNumberLowByte(text, &at);
}

std::uint32_t VersionWordFromText(std::string_view text)
{
    // Each of the four numbers starts at the text's start or just behind
    // one of its first three dots, and is read up to the text's end. What
    // a number is read from (blanks, a sign, digits) holds no dot, so the
    // text is read once: the next dot lies behind where the number
    // stopped. The dots are looked for here, not by the run-time, for the
    // reason ValueText gives.
    std::uint32_t numbers[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    for (int i = 0; i < 4; ++i) {
        numbers[i] = ReadNumberLowByte(text, &at);
        while (at < text.size() && text[at] != '.')
            ++at;
        if (at == text.size())
            break;
        ++at;
    }
    return numbers[2] << 24 | numbers[3] << 16 | numbers[0] << 8 | numbers[1];
}

void CopyValueText(char* pField, std::size_t cbField, std::string_view text)
{
    if (cbField == 0)
        return;
    const std::size_t n = text.size() < cbField - 1 ? text.size() : cbField - 1;
    // Copied here, four bytes at a time, for the reason ValueText gives.
    std::size_t i = 0;
    for (; n - i >= 4; i += 4)
        std::memcpy(pField + i, text.data() + i, 4);
    for (; i < n; ++i)
        pField[i] = text[i];
    pField[n] = '\0';
}

}  // namespace qv
