// CString: the characters live in one block that starts with a header.
// Every string of the process takes and gives back its blocks here, so a
// string may cross module boundaries freely.
#include "afxstr.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

struct CString::Data {
    int nDataLength;   // characters in use, without the terminator
    int nAllocLength;  // characters that fit, without the terminator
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
EmptyBlock g_empty = {0, 0, {0}};

char* EmptyChars() { return g_empty.chars; }

}  // namespace

CString::Data* CString::GetData() const
{
    return reinterpret_cast<Data*>(m_pchData) - 1;
}

CString::CString() : m_pchData(EmptyChars()) {}

CString::CString(const CString& stringSrc) : m_pchData(EmptyChars())
{
    AssignCopy(stringSrc.m_pchData, stringSrc.GetLength());
}

CString::CString(const char* psz) : m_pchData(EmptyChars())
{
    if (psz != nullptr)
        AssignCopy(psz, static_cast<int>(strlen(psz)));
}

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
    m_pchData = EmptyChars();
}

// Makes room for nLength characters and a terminator, dropping the old text.
void CString::AllocBuffer(int nLength)
{
    if (nLength <= 0) {
        Release();
        return;
    }
    if (m_pchData != EmptyChars() && GetData()->nAllocLength >= nLength) {
        GetData()->nDataLength = 0;
        m_pchData[0] = '\0';
        return;
    }
    if (static_cast<size_t>(nLength) > (SIZE_MAX - sizeof(Data) - 1) || nLength == INT_MAX)
        AfxThrowMemoryException();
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
    if (nLength <= 0) {
        Empty();
        return;
    }
    // The source may lie inside this string's own block.
    if (m_pchData != EmptyChars() && pch >= m_pchData &&
        pch <= m_pchData + GetData()->nAllocLength) {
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
    if (nLength > INT_MAX - 1 - nOld)
        AfxThrowMemoryException();
    const int nNew = nOld + nLength;
    if (m_pchData == EmptyChars() || GetData()->nAllocLength < nNew) {
        // Grow by half again, so that repeated appends stay linear.
        int nAlloc = nNew;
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
        Release();
        m_pchData = data->chars();
    } else {
        memmove(m_pchData + nOld, pch, static_cast<size_t>(nLength));
    }
    GetData()->nDataLength = nNew;
    m_pchData[nNew] = '\0';
}

CString& CString::operator=(const CString& stringSrc)
{
    if (this != &stringSrc)
        AssignCopy(stringSrc.m_pchData, stringSrc.GetLength());
    return *this;
}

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

bool CString::IsEmpty() const
{
    return GetLength() == 0;
}

void CString::Empty()
{
    Release();
}

char CString::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetLength() ? m_pchData[nIndex] : '\0';
}

int CString::Compare(const char* psz) const
{
    return strcmp(m_pchData, psz != nullptr ? psz : "");
}

void CString::Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    va_list count;
    va_copy(count, args);
    const int nLength = _vscprintf(pszFormat, count);
    va_end(count);
    if (nLength < 0) {
        Empty();
        return;
    }
    AllocBuffer(nLength);
    if (nLength > 0) {
        _vsnprintf(m_pchData, static_cast<size_t>(nLength) + 1, pszFormat, args);
        m_pchData[nLength] = '\0';
        GetData()->nDataLength = nLength;
    }
}

char* CString::GetBuffer(int nMinBufLength)
{
    if (nMinBufLength < 0)
        nMinBufLength = 0;
    if (m_pchData == EmptyChars() || GetData()->nAllocLength < nMinBufLength) {
        const int nOld = GetLength();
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
        data->chars()[nAlloc] = '\0';
        memcpy(data->chars(), m_pchData, static_cast<size_t>(nOld) + 1);
        Release();
        m_pchData = data->chars();
    }
    return m_pchData;
}

void CString::ReleaseBuffer(int nNewLength)
{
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

bool operator==(const CString& s1, const char* s2)
{
    return s1.Compare(s2) == 0;
}

bool operator==(const CString& s1, const CString& s2)
{
    return s1.GetLength() == s2.GetLength() && s1.Compare(s2) == 0;
}

CString operator+(const CString& s1, const char* s2)
{
    CString s(s1);
    s += s2;
    return s;
}
