// Reading the texts and numbers of a version block's values. Pure:
// compiles without Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv {

// A value as the version query gives it: its address and the length that
// the query reports. Older resource compilers stored values without a
// terminator counted in that length, and an empty value has length 0, so
// the text is what comes before the first NUL within the length, never
// beyond it.
std::string_view ValueText(const char* pValue, std::size_t cchValue);

// Reads a decimal number as atoi does (leading white space, an optional
// sign, digits up to the first non-digit or the end of the text; none
// gives 0) and keeps its low 8 bits: the number modulo 256, so -1 gives
// 255.
std::uint8_t VersionNumberLowByte(std::string_view text);

// Packs the four dot-separated numbers of a "ProductVersion" text into the
// version word: third << 24 | fourth << 16 | first << 8 | second, each
// modulo 256. A number whose dot is missing is 0.
std::uint32_t VersionWordFromText(std::string_view text);

// Copies a value into a record's text field of cbField bytes: at most
// cbField - 1 characters and a terminator, as lstrcpynA does. The bytes
// behind the terminator keep what they held.
void CopyValueText(char* pField, std::size_t cbField, std::string_view text);

}  // namespace qv
