// CString: the characters live in one block that starts with a header.
// Every string of the process takes and gives back its blocks here, so a
// string may cross module boundaries freely.
#include "afxstr.h"

#include <windows.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "framework/src/types/format_logic.h"

// Implements a string whose single pointer leads to its characters, with the length and capacity
// in a header just before them. Strings without a block point at one shared empty block, which
// must be neither freed nor written. Copies are deep: constructors and assignments go through
// AssignCopy, concatenation through Append, and edits in the middle through Splice, which builds a
// new text and assigns it. In-place edits that shorten the text finish with ReleaseBuffer, which
// sets length and terminator together. Formatting collects its output in a std::string, piece by
// piece, and copies it in at the end.
struct CString::Data {
    int nDataLength;   // characters in use, without the terminator
    int nAllocLength;  // characters that fit, without the terminator
    // The characters begin right behind the header, so one malloc and one free cover both.
    char* chars() { return reinterpret_cast<char*>(this + 1); }
};

namespace {

// The shared empty string: no block is taken until a string holds text.
// It has the layout of a block: the header, then the characters.
struct EmptyBlock {
    int nDataLength;
    int nAllocLength;
    char chars[1];
};
// With a capacity of 0 it can hold no text, so the first real character leads to a block. Since
// many strings point here, a write would show up in each of them; code that changes characters
// first tests for this address or for a length of 0.
EmptyBlock g_empty = {0, 0, {0}};

char* EmptyChars() { return g_empty.chars; }

}  // namespace

// Steps back over the header. This works for the shared block as well, because its two counts lie
// in the same places.
CString::Data* CString::GetData() const
{
    return reinterpret_cast<Data*>(m_pchData) - 1;
}

CString::CString() : m_pchData(EmptyChars()) {}

// The pointer must be set before AssignCopy runs, which compares it with the shared block and may
// read the header behind it.
CString::CString(const CString& stringSrc) : m_pchData(EmptyChars())
{
    AssignCopy(stringSrc.m_pchData, stringSrc.GetLength());
}

CString::CString(const char* psz) : m_pchData(EmptyChars())
{
    if (psz != nullptr)
        AssignCopy(psz, static_cast<int>(strlen(psz)));
}

// The characters need no terminator, but nLength of them must be readable. A null pointer or a
// length of 0 or less gives an empty string.
CString::CString(const char* pch, int nLength) : m_pchData(EmptyChars())
{
    if (pch != nullptr && nLength > 0)
        AssignCopy(pch, nLength);
}

CString::~CString()
{
    Release();
}

void CString::Release()
{
    if (m_pchData != EmptyChars())
        free(GetData());
    // Pointing back at the shared block keeps the string usable and makes a second Release do
    // nothing.
    m_pchData = EmptyChars();
}

// Makes room for nLength characters and a terminator, dropping the old text.
void CString::AllocBuffer(int nLength)
{
    if (nLength <= 0) {
        Release();
        return;
    }
    // A block that is large enough is kept, so assigning a shorter text costs no allocation.
    if (m_pchData != EmptyChars() && GetData()->nAllocLength >= nLength) {
        GetData()->nDataLength = 0;
        m_pchData[0] = '\0';
        return;
    }
    // INT_MAX is refused so that the length plus its terminator still fits an int.
    if (static_cast<size_t>(nLength) > (SIZE_MAX - sizeof(Data) - 1) || nLength == INT_MAX)
        AfxThrowMemoryException();
    // The new block is taken before the old one is released, so a failed allocation leaves the old
    // text as it was.
    void* block = malloc(sizeof(Data) + static_cast<size_t>(nLength) + 1);
    if (block == nullptr)
        AfxThrowMemoryException();
    Release();
    Data* data = static_cast<Data*>(block);
    data->nDataLength = 0;
    data->nAllocLength = nLength;
    data->chars()[nLength] = '\0';
    m_pchData = data->chars();
    m_pchData[0] = '\0';
}

void CString::AssignCopy(const char* pch, int nLength)
{
    // This test comes first because a null source arrives here with a length of 0 and must not be
    // read.
    if (nLength <= 0) {
        Empty();
        return;
    }
    // The source may lie inside this string's own block.
    if (m_pchData != EmptyChars() && pch >= m_pchData &&
        pch <= m_pchData + GetData()->nAllocLength) {
        // A source inside the block is moved down without reallocating: assigning "abcdef" from
        // its third character moves 4 characters and leaves "cdef". AllocBuffer would write a
        // terminator over the first character, or free the block, before the copy.
        memmove(m_pchData, pch, static_cast<size_t>(nLength));
    } else {
        AllocBuffer(nLength);
        memcpy(m_pchData, pch, static_cast<size_t>(nLength));
    }
    GetData()->nDataLength = nLength;
    m_pchData[nLength] = '\0';
}

void CString::Append(const char* pch, int nLength)
{
    if (pch == nullptr || nLength <= 0)
        return;
    const int nOld = GetLength();
    // Compared by subtraction, because adding the two lengths first could overflow.
    if (nLength > INT_MAX - 1 - nOld)
        AfxThrowMemoryException();
    const int nNew = nOld + nLength;
    if (m_pchData == EmptyChars() || GetData()->nAllocLength < nNew) {
        // Grow by half again, so that repeated appends stay linear.
        int nAlloc = nNew;
        // The bound keeps nOld + nOld / 2 within an int; above it the block gets just the size
        // needed. Below it, a text of 100 that outgrows its block by 10 gets room for 150, and one
        // that grows by 80 gets room for 180.
        if (nOld <= (INT_MAX - 2) / 3 * 2)
            nAlloc = nNew > nOld + nOld / 2 ? nNew : nOld + nOld / 2;
        void* block = malloc(sizeof(Data) + static_cast<size_t>(nAlloc) + 1);
        if (block == nullptr)
            AfxThrowMemoryException();
        Data* data = static_cast<Data*>(block);
        data->nAllocLength = nAlloc;
        data->chars()[nAlloc] = '\0';
        memcpy(data->chars(), m_pchData, static_cast<size_t>(nOld));
        // The source may be this string's own text, in the block now left.
        memcpy(data->chars() + nOld, pch, static_cast<size_t>(nLength));
        // The old block may go only now, after both the old text and the added part have been
        // copied out of it.
        Release();
        m_pchData = data->chars();
    } else {
        memmove(m_pchData + nOld, pch, static_cast<size_t>(nLength));
    }
    // Length and terminator are set after the copy, so appending a string to itself still reads
    // its text unchanged.
    GetData()->nDataLength = nNew;
    m_pchData[nNew] = '\0';
}

CString& CString::operator=(const CString& stringSrc)
{
    if (this != &stringSrc)
        AssignCopy(stringSrc.m_pchData, stringSrc.GetLength());
    return *this;
}

// A null pointer empties the string. The source may be part of this string's own text, which
// AssignCopy handles.
CString& CString::operator=(const char* psz)
{
    AssignCopy(psz, psz != nullptr ? static_cast<int>(strlen(psz)) : 0);
    return *this;
}

CString& CString::operator=(char ch)
{
    AssignCopy(&ch, ch != '\0' ? 1 : 0);
    return *this;
}

CString& CString::operator+=(const CString& string)
{
    Append(string.m_pchData, string.GetLength());
    return *this;
}

CString& CString::operator+=(const char* psz)
{
    if (psz != nullptr)
        Append(psz, static_cast<int>(strlen(psz)));
    return *this;
}

// A '\0' adds nothing, so it cannot end the text early.
CString& CString::operator+=(char ch)
{
    if (ch != '\0')
        Append(&ch, 1);
    return *this;
}

int CString::GetLength() const
{
    return GetData()->nDataLength;
}

// Tests the length and not the shared address, since a string that was trimmed to nothing still
// owns its block.
bool CString::IsEmpty() const
{
    return GetLength() == 0;
}

// Gives the block back as well, so text added later allocates anew.
void CString::Empty()
{
    Release();
}

// An index outside the text, the length itself included, gives '\0'.
char CString::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetLength() ? m_pchData[nIndex] : '\0';
}

// A null pointer compares as the empty text. The sign of the result is that of strcmp, by
// character codes.
int CString::Compare(const char* psz) const
{
    return strcmp(m_pchData, psz != nullptr ? psz : "");
}

// lstrcmpiA compares by the user's locale, so its order may differ from that of Compare.
int CString::CompareNoCase(const char* psz) const
{
    return lstrcmpiA(m_pchData, psz != nullptr ? psz : "");
}

void CString::SetAt(int nIndex, char ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        return;
    if (ch == '\0') {
        // The text ends there, as it would for any reader of the characters.
        ReleaseBuffer(nIndex);
        return;
    }
    m_pchData[nIndex] = ch;
}

namespace {

// Holds a part [nFirst, nFirst + nCount) to a text of nLength characters.
void HoldToText(int nLength, int& nFirst, int& nCount)
{
    if (nFirst < 0)
        nFirst = 0;
    if (nFirst > nLength)
        nFirst = nLength;
    if (nCount < 0)
        nCount = 0;
    // Subtracting avoids the overflow that nFirst + nCount could have. In a text of 5, a part at 3
    // with a count of 10 is held to 2 characters. A negative start moves to 0 without shortening
    // the count.
    if (nCount > nLength - nFirst)
        nCount = nLength - nFirst;
}

bool IsWhiteSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

}  // namespace

CString CString::Mid(int nFirst) const
{
    // The whole length is more than enough as a count; HoldToText cuts it to what follows nFirst.
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    HoldToText(GetLength(), nFirst, nCount);
    return CString(m_pchData + nFirst, nCount);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

// With a start of 0, HoldToText limits the count to the text's length, so the subtraction below
// cannot go before the first character.
CString CString::Right(int nCount) const
{
    int nFirst = 0;
    HoldToText(GetLength(), nFirst, nCount);
    return CString(m_pchData + GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    return Left(static_cast<int>(strspn(m_pchData, pszCharSet != nullptr ? pszCharSet : "")));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    return Left(static_cast<int>(strcspn(m_pchData, pszCharSet != nullptr ? pszCharSet : "")));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // The terminator is not part of the text, so a search for '\0' finds nothing.
    if (nStart >= GetLength() || ch == '\0')
        return -1;
    const void* p = memchr(m_pchData + nStart, ch, static_cast<size_t>(GetLength() - nStart));
    return p != nullptr ? static_cast<int>(static_cast<const char*>(p) - m_pchData) : -1;
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (nStart < 0)
        nStart = 0;
    // A start equal to the length is allowed, as it points at the terminator: an empty pszSub is
    // found there, at the length.
    if (pszSub == nullptr || nStart > GetLength())
        return -1;
    const char* p = strstr(m_pchData + nStart, pszSub);
    return p != nullptr ? static_cast<int>(p - m_pchData) : -1;
}

int CString::ReverseFind(char ch) const
{
    if (ch == '\0')
        return -1;
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pchData[i] == ch)
            return i;
    return -1;
}

int CString::FindOneOf(const char* pszCharSet) const
{
    if (pszCharSet == nullptr || *pszCharSet == '\0')
        return -1;
    // strcspn stops at the terminator when no character matches, which gives the length and so -1.
    const size_t n = strcspn(m_pchData, pszCharSet);
    return n < static_cast<size_t>(GetLength()) ? static_cast<int>(n) : -1;
}

// The caller starts with iStart at 0 and repeats the call until iStart is -1; an empty result
// alone is returned together with that. For "a,,b" with ",", the calls give "a" (iStart 2), "b"
// (iStart 5), then an empty string and -1.
CString CString::Tokenize(const char* pszTokens, int& iStart) const
{
    const int nLength = GetLength();
    if (iStart >= 0 && iStart < nLength) {
        if (pszTokens == nullptr || *pszTokens == '\0') {
            // No delimiters: the rest is one token.
            const int nFirst = iStart;
            iStart = nLength;
            return Mid(nFirst);
        }
        // Leading delimiters are skipped, so a run of them yields no empty tokens.
        const int nSkipped = static_cast<int>(strspn(m_pchData + iStart, pszTokens));
        const int nFirst = iStart + nSkipped;
        if (nFirst < nLength) {
            const int nCount = static_cast<int>(strcspn(m_pchData + nFirst, pszTokens));
            // The extra 1 steps over the delimiter. After the last token it may point past the
            // length, which the range test at the next call catches.
            iStart = nFirst + nCount + 1;
            return Mid(nFirst, nCount);
        }
    }
    iStart = -1;
    return CString();
}

CString& CString::MakeUpper()
{
    // An empty string may be the shared block, so it is not handed to a function that writes in
    // place.
    if (!IsEmpty())
        CharUpperBuffA(m_pchData, static_cast<DWORD>(GetLength()));
    return *this;
}

CString& CString::MakeLower()
{
    if (!IsEmpty())
        CharLowerBuffA(m_pchData, static_cast<DWORD>(GetLength()));
    return *this;
}

CString& CString::MakeReverse()
{
    for (int i = 0, j = GetLength() - 1; i < j; ++i, --j) {
        const char ch = m_pchData[i];
        m_pchData[i] = m_pchData[j];
        m_pchData[j] = ch;
    }
    return *this;
}

CString& CString::Trim()
{
    // The right end goes first because it is cut in place, which leaves fewer characters for
    // TrimLeft to copy when it rebuilds the text.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(const char* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    int n = 0;
    while (n < GetLength() && IsWhiteSpace(m_pchData[n]))
        ++n;
    // Delete does nothing for a count of 0, so a text with nothing to trim is not rebuilt.
    Delete(0, n);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    int n = 0;
    while (n < GetLength() && m_pchData[n] == chTarget)
        ++n;
    Delete(0, n);
    return *this;
}

CString& CString::TrimLeft(const char* pszTargets)
{
    if (pszTargets != nullptr)
        Delete(0, static_cast<int>(strspn(m_pchData, pszTargets)));
    return *this;
}

CString& CString::TrimRight()
{
    int n = GetLength();
    while (n > 0 && IsWhiteSpace(m_pchData[n - 1]))
        --n;
    // Only length and terminator change; the block keeps its capacity.
    ReleaseBuffer(n);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    int n = GetLength();
    while (n > 0 && m_pchData[n - 1] == chTarget && chTarget != '\0')
        --n;
    ReleaseBuffer(n);
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    if (pszTargets == nullptr || *pszTargets == '\0')
        return *this;
    int n = GetLength();
    while (n > 0 && strchr(pszTargets, m_pchData[n - 1]) != nullptr)
        --n;
    ReleaseBuffer(n);
    return *this;
}

int CString::Replace(char chOld, char chNew)
{
    if (chOld == chNew || chOld == '\0')
        return 0;
    int nCount = 0;
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pchData[i] == chOld) {
            m_pchData[i] = chNew;
            ++nCount;
        }
    }
    // The returned count still covers the replacements beyond the cut: "a,b,c" with ',' replaced
    // by '\0' becomes "a" and returns 2.
    if (chNew == '\0' && nCount > 0)
        ReleaseBuffer(static_cast<int>(strlen(m_pchData)));  // the text now ends at the first
    return nCount;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    // An empty pszOld would match everywhere without moving the search on, so the loop would not
    // end.
    if (pszOld == nullptr || *pszOld == '\0')
        return 0;
    if (pszNew == nullptr)
        pszNew = "";
    const int nOld = static_cast<int>(strlen(pszOld));
    int nCount = 0;
    CString result;
    int nFrom = 0;
    // The search resumes behind each match in the unchanged source, so matches do not overlap and
    // inserted text is not searched. Replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
    for (int nAt = Find(pszOld); nAt >= 0; nAt = Find(pszOld, nAt + nOld)) {
        result.Append(m_pchData + nFrom, nAt - nFrom);
        result += pszNew;
        nFrom = nAt + nOld;
        ++nCount;
    }
    if (nCount > 0) {
        // Adds what follows the last match. The string itself is assigned only after this, so
        // pszNew may point into it.
        result.Append(m_pchData + nFrom, GetLength() - nFrom);
        *this = result;
    }
    return nCount;
}

int CString::Remove(char ch)
{
    if (ch == '\0')
        return 0;
    int nKept = 0;
    const int nLength = GetLength();
    for (int i = 0; i < nLength; ++i)
        if (m_pchData[i] != ch)
            m_pchData[nKept++] = m_pchData[i];
    if (nKept < nLength)
        ReleaseBuffer(nKept);
    return nLength - nKept;
}

// Replaces nRemove characters at nIndex (both held to the text) with
// nInsert characters of pch, which may lie inside this string.
void CString::Splice(int nIndex, int nRemove, const char* pch, int nInsert)
{
    const int nLength = GetLength();
    HoldToText(nLength, nIndex, nRemove);
    // The same limit as in Append, checked before the sum is formed for AllocBuffer.
    if (nInsert > INT_MAX - 1 - (nLength - nRemove))
        AfxThrowMemoryException();
    CString result;
    // Room for the final length is reserved at once, so the three appends need no further block.
    // On "Hello", index 1, 3 removed and "ipp" inserted gives "H" + "ipp" + "o".
    result.AllocBuffer(nLength - nRemove + nInsert);
    result.Append(m_pchData, nIndex);
    result.Append(pch, nInsert);
    result.Append(m_pchData + nIndex + nRemove, nLength - nIndex - nRemove);
    *this = result;
}

// Splice holds the index to the text: a negative one inserts at the front, one past the end
// appends. The new length is returned.
int CString::Insert(int nIndex, char ch)
{
    if (ch != '\0')
        Splice(nIndex, 0, &ch, 1);
    return GetLength();
}

int CString::Insert(int nIndex, const char* psz)
{
    if (psz != nullptr && *psz != '\0')
        Splice(nIndex, 0, psz, static_cast<int>(strlen(psz)));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    int nFirst = nIndex;
    // Held here already, so that a part that lies outside the text counts as 0 and the text is not
    // rebuilt.
    HoldToText(GetLength(), nFirst, nCount);
    if (nCount > 0)
        Splice(nFirst, nCount, "", 0);
    return GetLength();
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

namespace {

// One argument formatted by the C run-time and added to the text; false
// when the run-time could not (a width past what it can write).
template <typename T>
bool AppendFormatted(std::string& text, const std::string& conversion, T value)
{
    // The first call only measures. For "%5d" with 42 it returns 5; six characters are then added,
    // so that _snprintf has room for its terminator, and the last one is dropped again.
    const int nLength = _scprintf(conversion.c_str(), value);
    if (nLength < 0)
        return false;
    const size_t nAt = text.size();
    text.resize(nAt + static_cast<size_t>(nLength) + 1);
    _snprintf(&text[nAt], static_cast<size_t>(nLength) + 1, conversion.c_str(), value);
    text.resize(nAt + static_cast<size_t>(nLength));
    return true;
}

// The conversion's argument, taken at the size the conversion names, and
// formatted; false when the run-time could not.
bool AppendConversion(std::string& text, const afx_internal::FormatPiece& piece, va_list& args)
{
    using afx_internal::FormatArg;
    // Arguments must be taken in the order the caller passed them: width, precision, then the
    // value. The list comes by reference, so the next conversion carries on where this one
    // stopped.
    const int nWidthArg = piece.bWidthArg ? va_arg(args, int) : 0;
    const int nPrecisionArg = piece.bPrecisionArg ? va_arg(args, int) : 0;
    // Every msvcrt.dll knows I64; not every one knows ll, hh, z, j or t,
    // and none gives hh its char: the argument is narrowed here.
    const std::string conversion = afx_internal::RuntimeConversion(piece, nWidthArg, nPrecisionArg, "I64");
    switch (piece.arg) {
    case FormatArg::signedInt:
        switch (piece.nBits) {
        case 8:
            // A char arrives promoted to int. Narrowing it here makes 200 print as -56 under %hhd.
            return AppendFormatted(text, conversion, static_cast<int>(static_cast<signed char>(va_arg(args, int))));
        case 16:
            return AppendFormatted(text, conversion, static_cast<int>(static_cast<short>(va_arg(args, int))));
        case 64:
            return AppendFormatted(text, conversion, va_arg(args, long long));
        default:
            return AppendFormatted(text, conversion, va_arg(args, int));
        }
    case FormatArg::unsignedInt:
        switch (piece.nBits) {
        case 8:
            // Passing through unsigned char drops the sign bits of a promoted value, so -1 prints
            // as ff under %hhx.
            return AppendFormatted(text, conversion, static_cast<unsigned>(static_cast<unsigned char>(va_arg(args, unsigned))));
        case 16:
            return AppendFormatted(text, conversion, static_cast<unsigned>(static_cast<unsigned short>(va_arg(args, unsigned))));
        case 64:
            return AppendFormatted(text, conversion, va_arg(args, unsigned long long));
        default:
            return AppendFormatted(text, conversion, va_arg(args, unsigned));
        }
    case FormatArg::character:
        // A char and a wchar_t both arrive as an int.
        return AppendFormatted(text, conversion, va_arg(args, int));
    case FormatArg::string:
        // Narrow and wide strings are both passed as a pointer; the size letter in the conversion
        // tells the run-time which one it is.
        return AppendFormatted(text, conversion, va_arg(args, const void*));
    case FormatArg::pointer:
        return AppendFormatted(text, conversion, va_arg(args, void*));
    case FormatArg::floating:
        // The run-time's long double is a double; GCC's is longer.
        if (piece.nBits == 80)
            return AppendFormatted(text, conversion, static_cast<double>(va_arg(args, long double)));
        return AppendFormatted(text, conversion, va_arg(args, double));
    case FormatArg::count: {
        // The pointer is taken even when it is null, so that later conversions still find their
        // own arguments.
        void* pCount = va_arg(args, void*);
        const long long nSoFar = static_cast<long long>(text.size());
        if (pCount == nullptr)
            return true;
        switch (piece.nBits) {
        case 8:
            *static_cast<signed char*>(pCount) = static_cast<signed char>(nSoFar);
            break;
        case 16:
            *static_cast<short*>(pCount) = static_cast<short>(nSoFar);
            break;
        case 64:
            *static_cast<long long*>(pCount) = nSoFar;
            break;
        default:
            *static_cast<int*>(pCount) = static_cast<int>(nSoFar);
            break;
        }
        return true;
    }
    case FormatArg::none:
        break;
    }
    return true;
}

// The whole text; false when a conversion could not be formatted.
bool FormatText(std::string& text, const char* pszFormat, va_list& args)
{
    // Every piece takes at least one character, so the loop always moves on. An incomplete piece
    // reaches to the terminator and ends it.
    for (const char* p = pszFormat; *p != '\0';) {
        const afx_internal::FormatPiece piece = afx_internal::ParseFormatPiece(p);
        switch (piece.kind) {
        case afx_internal::FormatPiece::text:
            text.append(p, piece.nLength);
            break;
        case afx_internal::FormatPiece::percent:
            text += '%';
            break;
        case afx_internal::FormatPiece::unknown:
            text += piece.chConversion;
            break;
        case afx_internal::FormatPiece::incomplete:
            break;
        case afx_internal::FormatPiece::conversion:
            if (!AppendConversion(text, piece, args))
                return false;
            break;
        }
        p += piece.nLength;
    }
    return true;
}

}  // namespace

void CString::FormatV(const char* pszFormat, va_list args)
{
    // The text is made apart and then taken, so that an argument may be
    // this string's own text.
    std::string text;
    bool bFormatted = false;
    va_list pieces;
    // The copy is a true local va_list. Where va_list is an array type, the parameter has decayed
    // to a pointer and could not be bound to the va_list& of FormatText.
    va_copy(pieces, args);
    try {
        bFormatted = pszFormat != nullptr && FormatText(text, pszFormat, pieces);
    } catch (const std::bad_alloc&) {
        // The copy must be ended before the throw, since the va_end below is then not reached. The
        // string still holds its old text.
        va_end(pieces);
        AfxThrowMemoryException();
    } catch (const std::length_error&) {
        va_end(pieces);
        AfxThrowMemoryException();
    }
    va_end(pieces);
    // A null format, a conversion the run-time rejected or a result too long for an int length
    // leaves the string empty, with no partial text.
    if (!bFormatted || text.size() > static_cast<size_t>(INT_MAX - 1)) {
        Empty();
        return;
    }
    AssignCopy(text.data(), static_cast<int>(text.size()));
}

// Returns room for at least nMinBufLength characters and a terminator, with the old text kept. The
// stored length does not follow what the caller writes, so ReleaseBuffer must be called
// afterwards.
char* CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        nMinBufLength = 0;
    if (m_pchData == EmptyChars() || GetData()->nAllocLength < nMinBufLength) {
        const int nOld = GetLength();
        // A request smaller than the text still gets room for the whole of it.
        const int nAlloc = nMinBufLength > nOld ? nMinBufLength : nOld;
        if (nAlloc == 0)
            return m_pchData;  // the shared empty text, one terminator long
        if (nAlloc == INT_MAX)
            AfxThrowMemoryException();
        void* block = malloc(sizeof(Data) + static_cast<size_t>(nAlloc) + 1);
        if (block == nullptr)
            AfxThrowMemoryException();
        Data* data = static_cast<Data*>(block);
        data->nAllocLength = nAlloc;
        data->nDataLength = nOld;
        // This terminator at the very end is what bounds the search in ReleaseBuffer.
        data->chars()[nAlloc] = '\0';
        memcpy(data->chars(), m_pchData, static_cast<size_t>(nOld) + 1);
        Release();
        m_pchData = data->chars();
    }
    return m_pchData;
}

// A negative length means the text is measured up to its first '\0'; others are cut to the
// capacity. The block is kept, even for a length of 0.
void CString::ReleaseBuffer(int nNewLength)
{
    // The shared block has no room to set a length in, so nothing is written to it.
    if (m_pchData == EmptyChars())
        return;
    const int nAlloc = GetData()->nAllocLength;
    if (nNewLength < 0) {
        // The buffer always has a terminator at its end, so the search
        // stops inside it even when the writer left none.
        const void* end = memchr(m_pchData, '\0', static_cast<size_t>(nAlloc) + 1);
        nNewLength = end != nullptr ? static_cast<int>(static_cast<const char*>(end) - m_pchData)
                                    : nAlloc;
    }
    if (nNewLength > nAlloc)
        nNewLength = nAlloc;
    GetData()->nDataLength = nNewLength;
    m_pchData[nNewLength] = '\0';
}

// Through Compare, a null s2 equals an empty string.
bool operator==(const CString& s1, const char* s2)
{
    return s1.Compare(s2) == 0;
}

bool operator==(const CString& s1, const CString& s2)
{
    // Comparing the stored lengths first avoids reading the characters when they already differ.
    return s1.GetLength() == s2.GetLength() && s1.Compare(s2) == 0;
}

CString operator+(const CString& s1, const char* s2)
{
    CString s(s1);
    s += s2;
    return s;
}

CString operator+(const CString& s1, const CString& s2)
{
    CString s(s1);
    s += s2;
    return s;
}

// A null s1 counts as empty, as the constructor takes it.
CString operator+(const char* s1, const CString& s2)
{
    CString s(s1);
    s += s2;
    return s;
}

CString operator+(const CString& s1, char ch)
{
    CString s(s1);
    s += ch;
    return s;
}

CString operator+(char ch, const CString& s2)
{
    CString s;
    s += ch;
    s += s2;
    return s;
}
