#include "util/palette/palette_logic.h"

#include <cstring>

namespace qv {

namespace {

// Headers come from files and clipboards at any address.
std::uint16_t Read16(const unsigned char* p, std::size_t offset)
{
    std::uint16_t value;
    std::memcpy(&value, p + offset, sizeof value);
    return value;
}

std::uint32_t Read32(const unsigned char* p, std::size_t offset)
{
    std::uint32_t value;
    std::memcpy(&value, p + offset, sizeof value);
    return value;
}

std::uint16_t ColoursOfBitCount(std::uint16_t nBitCount)
{
    switch (nBitCount) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;  // 2, 16, 24, 32 and any other count have no table here
    }
}

}  // namespace

std::uint32_t ColourTableSize(const void* pHeader)
{
    const auto* p = static_cast<const unsigned char*>(pHeader);
    const bool bInfoHeader = Read32(p, 0) == 40;
    std::uint16_t nColours;
    // biClrUsed counts as its low 16 bits: 65536 gives no table, and the
    // bit count is then not looked at.
    if (bInfoHeader && Read32(p, 32) != 0)
        nColours = static_cast<std::uint16_t>(Read32(p, 32));
    else
        nColours = ColoursOfBitCount(Read16(p, bInfoHeader ? 14 : 10));
    return std::uint32_t{nColours} * (bInfoHeader ? 4u : 3u);
}

std::uint32_t SystemPaletteCount(bool bPaletteDevice, int nSizePalette, int nNumColors)
{
    if (!bPaletteDevice)
        return 0;
    const int n = nSizePalette != 0 ? nSizePalette : nNumColors;
    if (n <= 0)
        return 0;
    return n > 0xFFFF ? 0xFFFFu : static_cast<std::uint32_t>(n);
}

}  // namespace qv
