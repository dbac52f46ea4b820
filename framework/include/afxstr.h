// The framework's string.
//
//   CString   growable 8-bit text, always terminated
//
// A CString holds one pointer to its characters; the length and capacity
// sit in a header just before them. All of its memory is taken and given
// back by the framework DLL alone, so a string made in one module can be
// assigned, grown and destroyed in any other. Allocation failure throws
// CMemoryException.
#pragma once

#include <stdarg.h>

#include "afxcore.h"

class AFX_API CString {
public:
    CString();
    CString(const CString& stringSrc);
    CString(const char* psz);
    CString(const char* pch, int nLength);
    ~CString();

    CString& operator=(const CString& stringSrc);
    CString& operator=(const char* psz);
    CString& operator=(char ch);

    CString& operator+=(const CString& string);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);

    int GetLength() const;
    bool IsEmpty() const;
    void Empty();

    operator const char*() const { return m_pchData; }
    char GetAt(int nIndex) const;

    int Compare(const char* psz) const;

    // printf-style formatting into the string; the result may be any length.
    void Format(const char* pszFormat, ...);
    void FormatV(const char* pszFormat, va_list args);

    // Loads a string resource through the resource chain; false (and an
    // empty string) when no module of the chain holds the id.
    bool LoadString(UINT nID);

    // Direct access to the characters: room for at least nMinBufLength
    // characters and a terminator. ReleaseBuffer(-1) takes the length from
    // the first terminator, searching no further than the buffer's size.
    char* GetBuffer(int nMinBufLength);
    void ReleaseBuffer(int nNewLength = -1);

private:
    struct Data;
    Data* GetData() const;
    void AllocBuffer(int nLength);
    void Release();
    void AssignCopy(const char* pch, int nLength);
    void Append(const char* pch, int nLength);

    char* m_pchData;
};

AFX_API bool operator==(const CString& s1, const char* s2);
AFX_API bool operator==(const CString& s1, const CString& s2);
inline bool operator!=(const CString& s1, const char* s2) { return !(s1 == s2); }
AFX_API CString operator+(const CString& s1, const char* s2);
