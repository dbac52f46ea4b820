// Any text as a "ProductVersion": the word always packs four numbers that
// each read as the text behind its dot does.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "version/versioninfo_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* p = text.c_str();  // cut at the first NUL, as a C text is
    const std::uint32_t word = qv::VersionWordFromText(p);
    if (std::strchr(p, '.') == nullptr && (word & 0xFFFF00FFu) != 0)
        std::abort();  // without a dot only the first number is read
    if ((word >> 8 & 0xFFu) != qv::VersionNumberLowByte(p))
        std::abort();
    return 0;
}
