// The framework's reading of printf formats: any format splits into pieces
// that cover it exactly, and each conversion handed to the C run-time reads
// back as a conversion of the same argument, at the size it is handed.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/src/types/format_logic.h"

using afx_internal::FormatArg;
using afx_internal::FormatPiece;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first bytes give the '*' arguments; the rest is the format.
    if (size < 2)
        return 0;
    const int nWidthArg = static_cast<std::int8_t>(data[0]) * 1000003;
    const int nPrecisionArg = static_cast<std::int8_t>(data[1]) * 7;
    const std::string format(reinterpret_cast<const char*>(data) + 2, size - 2);
    const char* const begin = format.c_str();
    const char* const end = begin + std::strlen(begin);
    for (const char* p = begin; p < end;) {
        const FormatPiece piece = afx_internal::ParseFormatPiece(p);
        if (piece.nLength == 0 || piece.nLength > static_cast<std::size_t>(end - p))
            std::abort();
        if (piece.kind == FormatPiece::incomplete && p + piece.nLength != end)
            std::abort();
        if (piece.kind == FormatPiece::conversion) {
            const std::string conversion = afx_internal::RuntimeConversion(piece, nWidthArg, nPrecisionArg, "I64");
            if (conversion.find('*') != std::string::npos || conversion.find('%', 1) != std::string::npos)
                std::abort();
            const FormatPiece again = afx_internal::ParseFormatPiece(conversion.c_str());
            if (again.kind != FormatPiece::conversion || again.nLength != conversion.size() || again.arg != piece.arg)
                std::abort();
            // An integer is handed at 64 bits or as an int; a character or
            // string keeps its width.
            const bool bInteger = piece.arg == FormatArg::signedInt || piece.arg == FormatArg::unsignedInt;
            if (bInteger && again.nBits != (piece.nBits == 64 ? 64 : 32))
                std::abort();
            if ((piece.arg == FormatArg::character || piece.arg == FormatArg::string) && again.chSize != piece.chSize)
                std::abort();
        }
        p += piece.nLength;
    }
    return 0;
}
