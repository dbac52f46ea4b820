// Reading the texts and numbers of a version block's values, and the rules
// that fill a version record from them. Pure: compiles without Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qv {

// The string block that the records are read from, whatever translations
// the module lists, and the query path of its values, which the key
// follows. Block and key names match without regard to case.
inline constexpr char kRecordStringBlock[] = "040904E4";
inline constexpr char kRecordStringPath[] = "\\StringFileInfo\\040904E4\\";

// A value as the version query gives it: its address and the length that
// the query reports. Older resource compilers stored values without a
// terminator counted in that length, and an empty value has length 0, so
// the text is what comes before the first NUL within the length, never
// beyond it.
std::string_view ValueText(const char* pValue, std::size_t cchValue);

// The bytes of a value that lie inside the block it was read from: the
// query's answer points into the block, and a damaged block can give an
// address outside it or a length that runs past its end. Empty when the
// address is outside the block.
std::string_view BoundedValue(const void* pBlock, std::size_t cbBlock, const void* pValue, std::size_t cbValue);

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

// The long version record's layout (QVVERSIONINFOEX of the public header),
// for code that cannot include it; the library checks that the two agree.
struct VersionRecord {
    char szInternalName[17];
    char szProductName[261];
    char szLegalCopyright[65];
    char szProductVersion[17];
    std::uint16_t wVersion;
    std::uint16_t wBuild;
};

// The version word of a block: query(key) gives a key's text of the
// record's string block, empty when it is missing.
template <typename Query>
std::uint32_t VersionWordOf(const Query& query)
{
    return VersionWordFromText(query("ProductVersion"));
}

// Fills a long record (QVVERSIONINFOEX or VersionRecord) from a block, in
// place: each text is cut to its field as lstrcpynA cuts it, and the bytes
// of a field behind its terminator keep what they held.
template <typename Record, typename Query>
void FillVersionRecord(Record& record, const Query& query)
{
    CopyValueText(record.szInternalName, 16, query("InternalName"));
    record.szInternalName[16] = '\0';
    CopyValueText(record.szLegalCopyright, 64, query("LegalCopyright"));
    CopyValueText(record.szProductName, 260, query("ProductName"));
    const std::string_view productVersion = query("ProductVersion");
    CopyValueText(record.szProductVersion, 16, productVersion);
    record.szProductVersion[16] = '\0';
    // The numbers come from the whole "ProductVersion" text, not from the
    // copy cut to 15 characters.
    const std::uint32_t word = VersionWordFromText(productVersion);
    record.wVersion = static_cast<std::uint16_t>(word & 0xFFFFu);
    record.wBuild = static_cast<std::uint16_t>(word >> 16);
}

}  // namespace qv
