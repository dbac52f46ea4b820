// Any DIB header: the colour table's size is one of the sizes a header can
// give, and no byte beyond the header's read part is touched. Any display
// answers: the system palette's count fits a logical palette.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/palette/palette_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t headerSize;
    std::memcpy(&headerSize, data, sizeof headerSize);
    // Exactly the bytes that a header of this size may be read to, so that
    // a read beyond them is caught.
    const std::size_t readable = headerSize == 40 ? 36 : 12;
    std::vector<std::uint8_t> header(readable);
    std::memcpy(header.data(), data, size < readable ? size : readable);
    const std::uint32_t bytes = qv::ColourTableSize(header.data());
    const std::uint32_t entry = headerSize == 40 ? 4 : 3;
    if (bytes % entry != 0 || bytes > 65535u * 4u)
        std::abort();

    if (size >= 9) {
        int nSizePalette;
        int nNumColors;
        std::memcpy(&nSizePalette, data + 1, sizeof nSizePalette);
        std::memcpy(&nNumColors, data + 5, sizeof nNumColors);
        const std::uint32_t n = qv::SystemPaletteCount((data[0] & 1) != 0, nSizePalette, nNumColors);
        if (n > 0xFFFFu || ((data[0] & 1) == 0 && n != 0))
            std::abort();
    }
    return 0;
}
