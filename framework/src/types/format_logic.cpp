// The pieces of a printf format (format_logic.h).
#include "framework/src/types/format_logic.h"

#include <climits>
#include <cstring>

namespace afx_internal {

namespace {

// Splits a printf format into pieces and turns a piece back into a conversion string for the C
// run-time. ParseFormatPiece reads one piece from a pointer and reports how many characters it
// took, so a caller walks a format by stepping over nLength each time. The helpers take that
// pointer by reference and leave it on the first character they did not use, so they must run in
// the order of the grammar: flags, width, precision, size, conversion. RuntimeConversion then
// needs just the filled FormatPiece and the values of any '*' arguments; no other state is shared.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Digits from p on, saturated at INT_MAX; p moves past them.
int ReadNumber(const char*& p)
{
    // Without a digit at p the result is 0 and p stays where it is.
    int n = 0;
    for (; IsDigit(*p); ++p) {
        const int digit = *p - '0';
        // The test comes before the multiplication because signed overflow is undefined. With a
        // 32-bit int, 214748364 followed by 7 gives exactly 2147483647, while a following 8
        // saturates.
        n = n > (INT_MAX - digit) / 10 ? INT_MAX : n * 10 + digit;
    }
    return n;
}

// The size modifiers: the C99 ones and the system's own (I, I32, I64, w).
// An integer of a 32-bit program is 32 bits but for hh (8), h (16) and the
// 64-bit ll, j, L and I64.
enum class Size { none, hh, h, l, ll, j, z, t, L, I, I32, I64, w };

// Each further character is looked at only after the one before it matched, so a format that ends
// inside a modifier is not read past its terminator.
Size ReadSize(const char*& p)
{
    switch (*p) {
    case 'h':
        if (p[1] == 'h') {
            p += 2;
            return Size::hh;
        }
        ++p;
        return Size::h;
    case 'l':
        if (p[1] == 'l') {
            p += 2;
            return Size::ll;
        }
        ++p;
        return Size::l;
    case 'j':
        ++p;
        return Size::j;
    case 'z':
        ++p;
        return Size::z;
    case 't':
        ++p;
        return Size::t;
    case 'L':
        ++p;
        return Size::L;
    case 'w':
        ++p;
        return Size::w;
    case 'I':
        if (p[1] == '6' && p[2] == '4') {
            p += 3;
            return Size::I64;
        }
        if (p[1] == '3' && p[2] == '2') {
            p += 3;
            return Size::I32;
        }
        ++p;
        return Size::I;
    default:
        return Size::none;
    }
}

int IntegerBits(Size size)
{
    switch (size) {
    case Size::hh:
        return 8;
    case Size::h:
        return 16;
    case Size::ll:
    case Size::j:
    case Size::L:
    case Size::I64:
        return 64;
    default:
        return 32;
    }
}

// Sizes that mean nothing for characters and strings become 0, which RuntimeConversion leaves out:
// %lls is handed on as %s.
char TextSize(Size size)
{
    switch (size) {
    case Size::h:
        return 'h';
    case Size::l:
        return 'l';
    case Size::w:
        return 'w';
    default:
        return 0;
    }
}

}  // namespace

FormatPiece ParseFormatPiece(const char* p)
{
    FormatPiece piece;
    const char* const start = p;
    if (*p != '%') {
        while (*p != '\0' && *p != '%')
            ++p;
        piece.kind = FormatPiece::text;
        piece.nLength = static_cast<std::size_t>(p - start);
        return piece;
    }
    ++p;
    // Only two adjacent signs count here. In "%5%" the second sign is read as a conversion
    // character, ends up as unknown and is printed alone.
    if (*p == '%') {
        piece.kind = FormatPiece::percent;
        piece.nLength = 2;
        return piece;
    }
    // The terminator needs its own test, since strchr also finds the '\0' that ends the set.
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr)
        piece.flags += *p++;
    if (*p == '*') {
        piece.bWidthArg = true;
        ++p;
    } else if (IsDigit(*p)) {
        piece.nWidth = ReadNumber(p);
    }
    if (*p == '.') {
        ++p;
        if (*p == '*') {
            piece.bPrecisionArg = true;
            ++p;
        } else {
            piece.nPrecision = ReadNumber(p);  // "." alone is 0
        }
    }
    const Size size = ReadSize(p);
    piece.chConversion = *p;
    // The length leaves out the terminator, so a caller that steps over the piece lands on it and
    // stops.
    if (*p == '\0') {
        piece.kind = FormatPiece::incomplete;
        piece.nLength = static_cast<std::size_t>(p - start);
        return piece;
    }
    ++p;
    piece.nLength = static_cast<std::size_t>(p - start);
    piece.kind = FormatPiece::conversion;
    switch (piece.chConversion) {
    case 'd':
    case 'i':
        piece.arg = FormatArg::signedInt;
        piece.nBits = IntegerBits(size);
        break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        piece.arg = FormatArg::unsignedInt;
        piece.nBits = IntegerBits(size);
        break;
    case 'n':
        piece.arg = FormatArg::count;
        piece.nBits = IntegerBits(size);
        break;
    case 'c':
    case 'C':
        piece.arg = FormatArg::character;
        piece.chSize = TextSize(size);
        // %lc, %wc and %C (without h) take a wide character.
        piece.nBits = piece.chSize == 'l' || piece.chSize == 'w' || (piece.chConversion == 'C' && piece.chSize != 'h')
                          ? 16
                          : 32;
        break;
    case 's':
    case 'S':
        piece.arg = FormatArg::string;
        piece.chSize = TextSize(size);
        break;
    case 'p':
        piece.arg = FormatArg::pointer;
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        piece.arg = FormatArg::floating;
        piece.nBits = size == Size::L ? 80 : 64;
        break;
    default:
        // The run-time prints a conversion it does not know as its
        // character alone, and takes no argument for it.
        piece.kind = FormatPiece::unknown;
        break;
    }
    return piece;
}

// For "%*.3lld" with a width argument of -8 and "I64" the result is "%-8.3I64d".
std::string RuntimeConversion(const FormatPiece& piece, int nWidthArg, int nPrecisionArg, const char* pszInt64)
{
    std::string conversion = "%";
    conversion += piece.flags;
    int nWidth = piece.nWidth;
    if (piece.bWidthArg) {
        nWidth = nWidthArg;
        if (nWidth < 0) {
            conversion += '-';
            // INT_MIN has no positive counterpart in an int, so it becomes the largest width
            // instead of overflowing.
            nWidth = nWidth == INT_MIN ? INT_MAX : -nWidth;
        }
    }
    if (nWidth >= 0)
        conversion += std::to_string(nWidth);
    const int nPrecision = piece.bPrecisionArg ? nPrecisionArg : piece.nPrecision;
    // A precision of 0 is written as ".0", but a negative one drops the point too, because a bare
    // "." would mean 0.
    if (nPrecision >= 0) {
        conversion += '.';
        conversion += std::to_string(nPrecision);
    }
    char chConversion = piece.chConversion;
    switch (piece.arg) {
    case FormatArg::signedInt:
    case FormatArg::unsignedInt:
        // Narrower integers get no modifier, so the caller must pass them already cut to size as
        // an int.
        if (piece.nBits == 64)
            conversion += pszInt64;
        break;
    case FormatArg::character:
    case FormatArg::string:
        if (piece.chSize != 0)
            conversion += piece.chSize;
        break;
    case FormatArg::floating:
        if (chConversion == 'F')
            chConversion = 'f';
        break;
    default:
        break;
    }
    conversion += chConversion;
    return conversion;
}

}  // namespace afx_internal
