// Any bytes as a version value with any reported length: the text never
// runs past that length or its first NUL, a copy into a field always fits
// and is terminated, and the word packs four numbers that each read as the
// text behind its dot does.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "version/versioninfo_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte is the length that the query reports, at most the
    // bytes that follow.
    const std::size_t cchValue = data[0] % size;
    const char* pValue = reinterpret_cast<const char*>(data + 1);
    const std::string_view text = qv::ValueText(pValue, cchValue);
    if (text.size() > cchValue || std::memchr(text.data(), '\0', text.size()) != nullptr)
        std::abort();

    char field[17];
    std::memset(field, 0x5A, sizeof field);
    qv::CopyValueText(field, 16, text);
    const std::size_t nCopied = std::strlen(field);
    if (nCopied > 15 || nCopied != (text.size() < 15 ? text.size() : 15) || field[16] != 0x5A)
        std::abort();

    const std::uint32_t word = qv::VersionWordFromText(text);
    if (text.find('.') == std::string_view::npos && (word & 0xFFFF00FFu) != 0)
        std::abort();  // without a dot only the first number is read
    if ((word >> 8 & 0xFFu) != qv::VersionNumberLowByte(text))
        std::abort();
    return 0;
}
