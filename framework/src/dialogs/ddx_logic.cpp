// Numbers typed into a dialog's fields.
#include "framework/src/dialogs/ddx_logic.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The text less the blanks around it: [*ppBegin, *ppEnd).
void TrimBlanks(const char* pszText, const char** ppBegin, const char** ppEnd)
{
    const char* p = pszText;
    while (IsBlank(*p))
        ++p;
    const char* e = p;
    while (*e != '\0')
        ++e;
    while (e > p && IsBlank(e[-1]))
        --e;
    *ppBegin = p;
    *ppEnd = e;
}

// The digits [p, e), all of them digits and at least one, as a magnitude no
// larger than nLimit; false otherwise.
bool ReadMagnitude(const char* p, const char* e, unsigned long long nLimit, unsigned long long* pnValue)
{
    if (p == e)
        return false;
    unsigned long long n = 0;
    for (; p != e; ++p) {
        if (!IsDigit(*p))
            return false;
        const unsigned digit = static_cast<unsigned>(*p - '0');
        if (n > nLimit / 10 || (n == nLimit / 10 && digit > nLimit % 10))
            return false;
        n = n * 10 + digit;
    }
    *pnValue = n;
    return true;
}

}  // namespace

bool afx_logic::ParseSigned(const char* pszText, long long nMin, long long nMax, long long* pnValue)
{
    const char* p;
    const char* e;
    TrimBlanks(pszText, &p, &e);
    bool bNegative = false;
    if (p != e && (*p == '+' || *p == '-')) {
        bNegative = *p == '-';
        ++p;
    }
    // The magnitude of the most negative long long is one more than the
    // largest positive one, and has no long long of its own.
    const unsigned long long nLimit =
        bNegative ? (nMin < 0 ? 0ULL - static_cast<unsigned long long>(nMin) : 0ULL)
                  : (nMax > 0 ? static_cast<unsigned long long>(nMax) : 0ULL);
    unsigned long long n;
    if (!ReadMagnitude(p, e, nLimit, &n))
        return false;
    long long value;
    if (bNegative)
        value = n == 0 ? 0 : -static_cast<long long>(n - 1) - 1;
    else
        value = static_cast<long long>(n);
    if (value < nMin || value > nMax)
        return false;
    *pnValue = value;
    return true;
}

bool afx_logic::ParseUnsigned(const char* pszText, unsigned long long nMax, unsigned long long* pnValue)
{
    const char* p;
    const char* e;
    TrimBlanks(pszText, &p, &e);
    if (p != e && *p == '+')
        ++p;
    return ReadMagnitude(p, e, nMax, pnValue);
}

bool afx_logic::IsWholeNumber(const char* pszText, bool* pbNegative)
{
    const char* p;
    const char* e;
    TrimBlanks(pszText, &p, &e);
    *pbNegative = p != e && *p == '-';
    if (p != e && (*p == '+' || *p == '-'))
        ++p;
    if (p == e)
        return false;
    for (; p != e; ++p)
        if (!IsDigit(*p))
            return false;
    return true;
}

bool afx_logic::ParseDouble(const char* pszText, double* pdValue)
{
    const char* p;
    const char* e;
    TrimBlanks(pszText, &p, &e);
    const char* const pStart = p;
    if (p != e && (*p == '+' || *p == '-'))
        ++p;
    int nDigits = 0;
    while (p != e && IsDigit(*p)) {
        ++p;
        ++nDigits;
    }
    if (p != e && *p == '.') {
        ++p;
        while (p != e && IsDigit(*p)) {
            ++p;
            ++nDigits;
        }
    }
    if (nDigits == 0)
        return false;
    if (p != e && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != e && (*p == '+' || *p == '-'))
            ++p;
        if (p == e || !IsDigit(*p))
            return false;
        while (p != e && IsDigit(*p))
            ++p;
    }
    if (p != e)
        return false;
    // The text is now known to be a plain decimal number, which strtod reads
    // the same in every C run-time (no hexadecimal, infinity or NaN left),
    // once its point is the one of the C locale the host may have chosen.
    std::string number(pStart, e);
    const char* pszPoint = std::localeconv()->decimal_point;
    if (pszPoint != nullptr && pszPoint[0] != '\0' && pszPoint[1] == '\0')
        for (char& ch : number)
            if (ch == '.')
                ch = pszPoint[0];
    const double d = std::strtod(number.c_str(), nullptr);
    if (!std::isfinite(d))
        return false;
    *pdValue = d;
    return true;
}
