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

}  // namespace qv
