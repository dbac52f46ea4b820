// Any text in a dialog's number field, and any limits: the framework's
// reading agrees with the C run-time's strtoll, strtoull and strtod on the
// same text with its blanks taken off, takes nothing strtoll would refuse
// or put out of range, and never reads past the text.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/src/dialogs/ddx_logic.h"

namespace {

std::string Trimmed(const std::string& s)
{
    const std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// What the C run-time makes of the whole text as a number of base 10:
// false when it leaves any of it, skips white space of its own, or
// overflows.
bool ReferenceSigned(const std::string& t, long long* pn)
{
    if (t.empty() || !(t[0] == '+' || t[0] == '-' || (t[0] >= '0' && t[0] <= '9')))
        return false;
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(t.c_str(), &end, 10);
    if (errno == ERANGE || end != t.c_str() + t.size())
        return false;
    *pn = n;
    return true;
}

bool ReferenceUnsigned(const std::string& t, unsigned long long* pn)
{
    if (t.empty() || !(t[0] == '+' || (t[0] >= '0' && t[0] <= '9')))
        return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(t.c_str(), &end, 10);
    if (errno == ERANGE || end != t.c_str() + t.size())
        return false;
    *pn = n;
    return true;
}

bool OnlyDecimalCharacters(const std::string& t)
{
    return t.find_first_not_of("0123456789.+-eE") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 16)
        return 0;
    long long nA, nB;
    std::memcpy(&nA, data, sizeof nA);
    std::memcpy(&nB, data + 8, sizeof nB);
    const long long nMin = nA < nB ? nA : nB;
    const long long nMax = nA < nB ? nB : nA;
    // The text on the heap, exactly as long as it is, so that the address
    // sanitizer catches a read beyond its terminator.
    const std::string text(reinterpret_cast<const char*>(data + 16), size - 16);
    if (text.find('\0') != std::string::npos)
        return 0;
    const std::string trimmed = Trimmed(text);

    long long nRef = 0, nGot = 0;
    const bool bRef = ReferenceSigned(trimmed, &nRef) && nRef >= nMin && nRef <= nMax;
    const bool bGot = afx_logic::ParseSigned(text.c_str(), nMin, nMax, &nGot);
    if (bRef != bGot || (bGot && nGot != nRef))
        std::abort();
    // A whole number of any size is what the widest range takes, less its
    // size: the text alone, a sign and digits.
    bool bNegative = false;
    const bool bWholeNumber = afx_logic::IsWholeNumber(text.c_str(), &bNegative);
    const size_t nDigitsAt = !trimmed.empty() && (trimmed[0] == '+' || trimmed[0] == '-') ? 1 : 0;
    const bool bWholeRef = trimmed.size() > nDigitsAt &&
                           trimmed.find_first_not_of("0123456789", nDigitsAt) == std::string::npos;
    if (bWholeNumber != bWholeRef || (bWholeNumber && bNegative != (trimmed[0] == '-')) ||
        (bGot && !bWholeNumber))
        std::abort();

    const unsigned long long nUMax = static_cast<unsigned long long>(nA);
    unsigned long long nURef = 0, nUGot = 0;
    const bool bURef = ReferenceUnsigned(trimmed, &nURef) && nURef <= nUMax;
    const bool bUGot = afx_logic::ParseUnsigned(text.c_str(), nUMax, &nUGot);
    if (bURef != bUGot || (bUGot && nUGot != nURef))
        std::abort();

    double d = 0;
    const bool bDouble = afx_logic::ParseDouble(text.c_str(), &d);
    char* end = nullptr;
    const double dRef = trimmed.empty() ? 0 : std::strtod(trimmed.c_str(), &end);
    const bool bWhole = !trimmed.empty() && end == trimmed.c_str() + trimmed.size();
    if (bDouble && (!std::isfinite(d) || !bWhole || d != dRef))
        std::abort();
    // Plain decimal text that strtod reads whole, to a finite value, is a
    // number; only its own extensions (hexadecimal, infinity, NaN) are not.
    if (!bDouble && bWhole && std::isfinite(dRef) && OnlyDecimalCharacters(trimmed))
        std::abort();
    return 0;
}
