// The colour table that follows a device-independent bitmap's header.
// Pure: compiles without Windows.
#pragma once

#include <cstdint>

namespace qv {

// The bytes that the colour table after the DIB header at pHeader takes,
// 0 to 262140. Only a header whose size field is 40 is a
// BITMAPINFOHEADER, with 4-byte entries and biClrUsed; a header of any
// other size, the 108- and 124-byte ones included, is read as a
// BITMAPCOREHEADER, with 3-byte entries. Reads the first 36 bytes of a
// 40-byte header and the first 12 of any other; pHeader need not be
// aligned.
std::uint32_t ColourTableSize(const void* pHeader);

// The entries of a logical palette of the screen's system palette, from
// the display's answers: 0 (no palette) without RC_PALETTE; else
// SIZEPALETTE, or NUMCOLORS where that is 0. A driver's answers are input:
// a count that is not positive (NUMCOLORS is -1 on displays of more than
// 256 colours) means no palette, and a logical palette holds at most 65535
// entries, so a larger count is cut to that and the description's size
// (8 + 4 per entry) cannot wrap.
std::uint32_t SystemPaletteCount(bool bPaletteDevice, int nSizePalette, int nNumColors);

}  // namespace qv
