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

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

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

    char operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, char ch);  // an index outside the text is ignored

    // Comparison: Compare as strcmp does, CompareNoCase as lstrcmpi does
    // (by the user's locale); both take null as the empty text.
    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;

    // Parts, as new strings. A count or index outside the text is held to
    // it: Mid(2, 100) of "abcd" is "cd", Left(-1) is empty.
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;

    // Searching: the index of the first match at or after nStart, or -1.
    int Find(char ch, int nStart = 0) const;
    int Find(const char* pszSub, int nStart = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* pszCharSet) const;

    // The next token after iStart, skipping leading delimiters; iStart
    // moves past it, and is -1 (with an empty result) once none is left:
    //     int i = 0;
    //     for (CString t = s.Tokenize(",", i); i != -1; t = s.Tokenize(",", i)) ...
    CString Tokenize(const char* pszTokens, int& iStart) const;

    // Changing in place. Upper and lower case follow the user's code page.
    // Trim without an argument takes white space (space, tab, CR, LF, VT,
    // FF); with one, that character or any of that set.
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(const char* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(const char* pszTargets);
    // Each returns how many were replaced or removed; an empty pszOld
    // replaces nothing.
    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);
    // Each returns the new length. An index before the start counts as 0,
    // one past the end as the end.
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);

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
    void Splice(int nIndex, int nRemove, const char* pch, int nInsert);

    char* m_pchData;
};

// Comparisons by Compare, so that two strings compare by their text, never
// by where it lies.
AFX_API bool operator==(const CString& s1, const char* s2);
AFX_API bool operator==(const CString& s1, const CString& s2);
inline bool operator==(const char* s1, const CString& s2) { return s2 == s1; }
inline bool operator!=(const CString& s1, const char* s2) { return !(s1 == s2); }
inline bool operator!=(const CString& s1, const CString& s2) { return !(s1 == s2); }
inline bool operator!=(const char* s1, const CString& s2) { return !(s2 == s1); }
inline bool operator<(const CString& s1, const CString& s2) { return s1.Compare(s2) < 0; }
inline bool operator<(const CString& s1, const char* s2) { return s1.Compare(s2) < 0; }
inline bool operator<(const char* s1, const CString& s2) { return s2.Compare(s1) > 0; }
inline bool operator>(const CString& s1, const CString& s2) { return s1.Compare(s2) > 0; }
inline bool operator>(const CString& s1, const char* s2) { return s1.Compare(s2) > 0; }
inline bool operator>(const char* s1, const CString& s2) { return s2.Compare(s1) < 0; }
inline bool operator<=(const CString& s1, const CString& s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(const CString& s1, const char* s2) { return s1.Compare(s2) <= 0; }
inline bool operator<=(const char* s1, const CString& s2) { return s2.Compare(s1) >= 0; }
inline bool operator>=(const CString& s1, const CString& s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(const CString& s1, const char* s2) { return s1.Compare(s2) >= 0; }
inline bool operator>=(const char* s1, const CString& s2) { return s2.Compare(s1) <= 0; }

AFX_API CString operator+(const CString& s1, const char* s2);
AFX_API CString operator+(const CString& s1, const CString& s2);
AFX_API CString operator+(const char* s1, const CString& s2);
AFX_API CString operator+(const CString& s1, char ch);
AFX_API CString operator+(char ch, const CString& s2);

#pragma pop_macro("new")
