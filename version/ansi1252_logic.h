// Code page 1252, the ANSI code page of an English (United States) system,
// as the system converts texts to it and from it. Pure: compiles without
// Windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The byte that a UTF-16 unit becomes, as WideCharToMultiByte writes it
// without flags: the code page's own characters, its best-fit ones
// (U+0100 becomes 'A'), and '?' for every other unit. Each unit of a
// surrogate pair becomes a '?' of its own.
std::uint8_t AnsiFromUnit(std::uint16_t unit);

// The character of a byte, as MultiByteToWideChar reads it: the five
// bytes that the code page leaves undefined read as the C1 controls of
// the same number.
std::uint16_t UnitFromAnsi(std::uint8_t byte);

// A text as UTF-8: its own bytes when they are valid UTF-8 (shortest
// forms, no surrogates, nothing above U+10FFFF), else each byte read as
// code page 1252.
std::string Utf8FromText(std::string_view text);

// Whether the bytes are valid UTF-8.
bool IsValidUtf8(std::string_view text);

// A character as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t character);

}  // namespace qv
