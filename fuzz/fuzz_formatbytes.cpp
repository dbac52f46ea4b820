// Any count and suffix: the text fits the suffix's length plus 8 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "util/bytes/formatbytes_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::uint32_t count;
    std::memcpy(&count, data, sizeof count);
    const std::string suffix(reinterpret_cast<const char*>(data + 4), size - 4);
    const std::size_t nSuffix = std::strlen(suffix.c_str());
    // Exactly the room the caller owes, so that any write beyond it is caught.
    std::vector<char> output(nSuffix + 8);
    const int n = qv::FormatBytes(count, suffix.c_str(), output.data());
    if (n < 0 || static_cast<std::size_t>(n) != std::strlen(output.data()))
        std::abort();
    // No suffix at all: 8 bytes hold the text.
    char bare[8];
    const int nBare = qv::FormatBytes(count, nullptr, bare);
    if (nBare < 0 || static_cast<std::size_t>(nBare) != std::strlen(bare) || nBare != n - static_cast<int>(nSuffix))
        std::abort();
    return 0;
}
