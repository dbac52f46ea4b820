// Reading the numbers of a version text. Pure: compiles without Windows.
#pragma once

#include <cstdint>

namespace qv {

// Reads a decimal number as atoi does (leading white space, an optional
// sign, digits up to the first non-digit; none gives 0) and keeps its low
// 8 bits: the number modulo 256, so -1 gives 255.
std::uint8_t VersionNumberLowByte(const char* text);

// Packs the four dot-separated numbers of a "ProductVersion" text into the
// version word: third << 24 | fourth << 16 | first << 8 | second, each
// modulo 256. A number whose dot is missing is 0. A null text gives 0.
std::uint32_t VersionWordFromText(const char* text);

}  // namespace qv
