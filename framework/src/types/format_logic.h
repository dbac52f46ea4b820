// The pieces of a printf format, as CString::Format reads it: text, and
// conversions with their flags, width, precision and size, so that each
// argument is taken at the size its conversion names (%hhd's char,
// %lld's and %I64d's 64 bits, %zu's size_t...) and handed to the C
// run-time in a form that every msvcrt.dll knows. No Windows calls: it
// builds natively and is fuzzed.
#pragma once

#include <cstddef>
#include <string>

namespace afx_internal {

// What a conversion takes from the arguments.
enum class FormatArg {
    none,        // nothing (text, %%)
    signedInt,   // d i, at nBits
    unsignedInt, // u o x X, at nBits
    character,   // c C: an int, or a wide character (nBits 16)
    string,      // s S: a pointer
    pointer,     // p
    count,       // n: a pointer to an integer of nBits, given the length so far
    floating,    // e E f F g G a A: a double, or a long double (nBits 80)
};

struct FormatPiece {
    enum Kind {
        text,        // nLength characters of the format, as they are
        percent,     // %%: one '%'
        conversion,  // one argument (and * arguments) formatted
        unknown,     // a conversion the run-time does not know: its character alone
        incomplete,  // a '%' that the format ends inside: nothing
    };
    Kind kind = text;
    std::size_t nLength = 0;  // characters of the format the piece takes
    // A conversion's parts.
    std::string flags;         // of "-+ #0", as given
    int nWidth = -1;           // -1: none; saturated at the largest int
    bool bWidthArg = false;    // '*': the width is the next argument
    int nPrecision = -1;       // -1: none
    bool bPrecisionArg = false;
    char chSize = 0;           // for c s C S: 'h', 'l' or 'w' as given, else 0
    char chConversion = 0;
    FormatArg arg = FormatArg::none;
    int nBits = 32;            // the size of an integer (8, 16, 32, 64) or a character
};

// The piece that starts at p (not at the format's end).
FormatPiece ParseFormatPiece(const char* p);

// The conversion as the C run-time is given it for one argument: the flags,
// the width and precision as numbers (those of '*' taken from the
// arguments: a negative width left-justifies, a negative precision is
// none), the size the argument is handed at (none for 32 bits and less,
// pszInt64 for 64), and the conversion ('F' as 'f', which older run-times
// print as nothing). For conversion pieces only.
std::string RuntimeConversion(const FormatPiece& piece, int nWidthArg, int nPrecisionArg, const char* pszInt64);

}  // namespace afx_internal
