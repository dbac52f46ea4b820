// Any number and any least width: the decimal writer that the library's
// texts are made with (the About box's figures, build stamps, byte sizes,
// the version tool's reports) writes exactly the digits printf gives, and
// not one byte more into the caller's room.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "util/decimal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    std::uint32_t value;
    std::memcpy(&value, data, sizeof value);
    // Widths beyond the ten digits of any 32-bit number too.
    const unsigned minDigits = data[4] % 41u;

    char reference[64];
    const int nReference = std::snprintf(reference, sizeof reference, "%0*u", static_cast<int>(minDigits),
                                         static_cast<unsigned>(value));
    if (nReference <= 0 || static_cast<std::size_t>(nReference) >= sizeof reference)
        std::abort();

    // Exactly the room the text needs, on the heap, so that the address
    // sanitizer catches a byte written beyond it.
    const std::unique_ptr<char[]> room(new char[static_cast<std::size_t>(nReference)]);
    const std::size_t written = qv::WriteDecimal(room.get(), value, minDigits);
    if (written != static_cast<std::size_t>(nReference) || std::memcmp(room.get(), reference, written) != 0)
        std::abort();

    if (qv::Decimal(value, minDigits) != std::string(reference, written))
        std::abort();
    return 0;
}
