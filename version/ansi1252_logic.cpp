#include "version/ansi1252_logic.h"

#include <cstddef>

namespace qv {

namespace {

struct UnitByte {
    std::uint16_t unit;
    std::uint8_t byte;
};

#include "version/ansi1252_table.inc"

}  // namespace

std::uint8_t AnsiFromUnit(std::uint16_t unit)
{
    if (unit < 0x80)
        return static_cast<std::uint8_t>(unit);
    std::size_t low = 0;
    std::size_t high = sizeof kUnitsToAnsi / sizeof kUnitsToAnsi[0];
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (kUnitsToAnsi[middle].unit < unit)
            low = middle + 1;
        else
            high = middle;
    }
    const std::size_t count = sizeof kUnitsToAnsi / sizeof kUnitsToAnsi[0];
    if (low < count && kUnitsToAnsi[low].unit == unit)
        return kUnitsToAnsi[low].byte;
    return '?';
}

std::uint16_t UnitFromAnsi(std::uint8_t byte)
{
    return byte < 0x80 ? byte : kAnsiToUnits[byte - 0x80];
}

void AppendUtf8(std::string& out, std::uint32_t character)
{
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | character >> 6);
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | character >> 12);
        out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | character >> 18);
        out += static_cast<char>(0x80 | (character >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const unsigned lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        std::uint32_t character;
        std::uint32_t least;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, character = lead & 0x1F, least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, character = lead & 0x0F, least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, character = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (n - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            character = character << 6 | (next & 0x3F);
        }
        if (character < least || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string Utf8FromText(std::string_view text)
{
    if (IsValidUtf8(text))
        return std::string(text);
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text)
        AppendUtf8(out, UnitFromAnsi(static_cast<std::uint8_t>(c)));
    return out;
}

}  // namespace qv
