// The fixed collections: arrays, lists and maps of the framework's own
// element types, each a CObject.
//
//   CObArray, CPtrArray          arrays of CObject* and of void*
//   CByteArray, CWordArray, CDWordArray, CUIntArray
//                                arrays of BYTE, WORD, DWORD and UINT
//   CStringArray                 an array of CString
//   CObList, CPtrList, CStringList
//                                lists of CObject*, void* and CString
//   CMapStringToOb, CMapStringToPtr, CMapStringToString
//   CMapPtrToPtr, CMapWordToPtr, CMapWordToOb
//                                maps from a CString, a void* or a WORD
//
// Every collection owns its elements and their memory, and gives both back
// on RemoveAll and when it goes. Those of CObject* and void* hold pointers
// only: the objects pointed to stay alive, the caller's to delete.
//
// The serializable ones (DECLARE_SERIAL: CObArray, CByteArray, CWordArray,
// CDWordArray, CStringArray, CObList, CStringList, CMapStringToOb,
// CMapStringToString, CMapWordToOb) write the familiar layout: the count as
// CArchive::WriteCount writes it, then the elements (an object as ar << pOb,
// a string as ar << s, numbers as their little-endian bytes, a map's key
// before its value). A count that the archive cannot hold throws
// CArchiveException (endOfFile) before anything is allocated for it; a
// collection read from a source of unknown length (a pipe) grows only as
// its elements arrive. Those of pointers and of UINT (whose size differs
// between platforms) are not serializable, as in the familiar framework.
//
// Arrays are indexed from 0; lists and maps are walked by POSITION. A host
// built with _DEBUG has each index and position checked (AFX_DEBUG_CHECK,
// afxcore.h): out of range, a failed assertion and CInvalidArgException.
// Without it, an element access out of range is undefined, as in the
// familiar framework's release build, and a call that would move elements
// (RemoveAt, InsertAt) with an index out of range does nothing.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "afxcore.h"
#include "afxstr.h"

// The calling convention of the collections' helpers (afxtempl.h), which a
// host's own specializations must repeat.
#ifndef AFXAPI
#define AFXAPI __stdcall
#endif
#ifndef AFX_INLINE
#define AFX_INLINE inline
#endif

#define AFX_COLL_CHECK(f) AFX_DEBUG_CHECK(f)
#include "afxcollcore.h"

// What GetStartPosition gives a map that holds anything; GetNextAssoc
// starts from it.
#define BEFORE_START_POSITION (afx_coll::BeforeStartPosition())

// A CString is its one pointer: an array moves it by its bytes.
template <>
struct afx_coll::Relocatable<CString> : std::true_type {};

namespace afx_coll {

// Every collection's memory: the shared C++ run-time's, CMemoryException
// when it runs out.
struct FrameworkMemory {
    static void* Allocate(std::size_t nBytes)
    {
        try {
            return ::operator new(nBytes);
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
    }
    static void Free(void* p) noexcept { ::operator delete(p); }
    [[noreturn]] static void TooLarge() { AfxThrowMemoryException(); }
};

// The fixed collections' elements: made value-initialized (0 and null),
// compared with ==.
struct FixedOps : FrameworkMemory {
    template <class T>
    static void Construct(T* p, Index n)
    {
        for (; n > 0; --n, ++p)
            ::new (static_cast<void*>(p)) T();
    }
    template <class T>
    static void Destruct(T* p, Index n)
    {
        for (; n > 0; --n, ++p)
            p->~T();
    }
    template <class T>
    static void Copy(T* pDest, const T* pSrc, Index n)
    {
        for (; n > 0; --n)
            *pDest++ = *pSrc++;
    }
    template <class T, class A>
    static bool Equal(const T& element, const A& arg)
    {
        return element == arg;
    }
    template <class ARG_KEY>
    static unsigned Hash(ARG_KEY key)
    {
        return HashOf(key);
    }
};

template <class T, class ARG_T>
using FixedArray = Array<T, ARG_T, FixedOps>;
template <class T, class ARG_T>
using FixedList = List<T, ARG_T, FixedOps>;
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
using FixedMap = Map<KEY, ARG_KEY, VALUE, ARG_VALUE, FixedOps>;

}  // namespace afx_coll

// --- Arrays -----------------------------------------------------------------

// The members are afx_coll::Array's: GetSize, GetCount, IsEmpty,
// GetUpperBound, SetSize(nNewSize, nGrowBy = -1), FreeExtra, RemoveAll,
// GetAt, SetAt, ElementAt, GetData, SetAtGrow, Add, Append, Copy,
// InsertAt(nIndex, element, nCount = 1), InsertAt(nStartIndex, pArray),
// RemoveAt(nIndex, nCount = 1), operator[].

class AFX_API CObArray : public CObject, public afx_coll::FixedArray<CObject*, CObject*> {
    DECLARE_SERIAL(CObArray)
public:
    typedef CObject* BASE_TYPE;
    typedef CObject* BASE_ARG_TYPE;
    // (An array given by its own type, which is a CObject* too.)
    using Array::InsertAt;
    void InsertAt(INT_PTR nStartIndex, CObArray* pNewArray)
    {
        Array::InsertAt(nStartIndex, static_cast<const Array*>(pNewArray));
    }
    void Serialize(CArchive& ar) override;
};

class AFX_API CPtrArray : public CObject, public afx_coll::FixedArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
public:
    typedef void* BASE_TYPE;
    typedef void* BASE_ARG_TYPE;
};

class AFX_API CByteArray : public CObject, public afx_coll::FixedArray<BYTE, BYTE> {
    DECLARE_SERIAL(CByteArray)
public:
    typedef BYTE BASE_TYPE;
    typedef BYTE BASE_ARG_TYPE;
    void Serialize(CArchive& ar) override;
};

class AFX_API CWordArray : public CObject, public afx_coll::FixedArray<WORD, WORD> {
    DECLARE_SERIAL(CWordArray)
public:
    typedef WORD BASE_TYPE;
    typedef WORD BASE_ARG_TYPE;
    void Serialize(CArchive& ar) override;
};

class AFX_API CDWordArray : public CObject, public afx_coll::FixedArray<DWORD, DWORD> {
    DECLARE_SERIAL(CDWordArray)
public:
    typedef DWORD BASE_TYPE;
    typedef DWORD BASE_ARG_TYPE;
    void Serialize(CArchive& ar) override;
};

class AFX_API CUIntArray : public CObject, public afx_coll::FixedArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
public:
    typedef UINT BASE_TYPE;
    typedef UINT BASE_ARG_TYPE;
};

// Its elements are set from a CString or a const char* alike.
class AFX_API CStringArray : public CObject, public afx_coll::FixedArray<CString, const CString&> {
    DECLARE_SERIAL(CStringArray)
public:
    typedef CString BASE_TYPE;
    typedef const char* BASE_ARG_TYPE;
    void Serialize(CArchive& ar) override;
};

// --- Lists ------------------------------------------------------------------

// The members are afx_coll::List's: GetCount, GetSize, IsEmpty, GetHead,
// GetTail, RemoveHead, RemoveTail, AddHead, AddTail (an element or another
// list), RemoveAll, GetHeadPosition, GetTailPosition, GetNext, GetPrev,
// GetAt, SetAt, RemoveAt, InsertBefore, InsertAfter, Find, FindIndex,
// MoveToHead, MoveToTail, SwapElements. nBlockSize is how many nodes are
// taken from memory at a time.

class AFX_API CObList : public CObject, public afx_coll::FixedList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    typedef CObject* BASE_TYPE;
    typedef CObject* BASE_ARG_TYPE;
    explicit CObList(INT_PTR nBlockSize = 10) : List(nBlockSize) {}
    // (A list given by its own type, which is a CObject* too.)
    using List::AddHead;
    using List::AddTail;
    void AddHead(CObList* pNewList) { List::AddHead(static_cast<const List*>(pNewList)); }
    void AddTail(CObList* pNewList) { List::AddTail(static_cast<const List*>(pNewList)); }
    void Serialize(CArchive& ar) override;
};

class AFX_API CPtrList : public CObject, public afx_coll::FixedList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    typedef void* BASE_TYPE;
    typedef void* BASE_ARG_TYPE;
    explicit CPtrList(INT_PTR nBlockSize = 10) : List(nBlockSize) {}
};

class AFX_API CStringList : public CObject, public afx_coll::FixedList<CString, const CString&> {
    DECLARE_SERIAL(CStringList)
public:
    typedef CString BASE_TYPE;
    typedef const char* BASE_ARG_TYPE;
    explicit CStringList(INT_PTR nBlockSize = 10) : List(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

// --- Maps -------------------------------------------------------------------

// The members are afx_coll::Map's: GetCount, GetSize, IsEmpty, Lookup,
// operator[], SetAt, RemoveKey, RemoveAll, GetStartPosition, GetNextAssoc,
// GetHashTableSize, InitHashTable(hashSize, bAllocNow = TRUE). A map's
// table has 17 chains until InitHashTable gives it another size, which it
// keeps however many keys it holds. Keys of text compare case-sensitively.

class AFX_API CMapStringToOb : public CObject, public afx_coll::FixedMap<CString, const char*, CObject*, CObject*> {
    DECLARE_SERIAL(CMapStringToOb)
public:
    typedef CString BASE_KEY;
    typedef const char* BASE_ARG_KEY;
    typedef CObject* BASE_VALUE;
    typedef CObject* BASE_ARG_VALUE;
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : Map(nBlockSize) {}
    // The map's own copy of the key, for as long as the key stays.
    BOOL LookupKey(const char* key, const char*& rKey) const;
    UINT HashKey(const char* key) const { return afx_coll::HashText(key); }
    void Serialize(CArchive& ar) override;
};

class AFX_API CMapStringToPtr : public CObject, public afx_coll::FixedMap<CString, const char*, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    typedef CString BASE_KEY;
    typedef const char* BASE_ARG_KEY;
    typedef void* BASE_VALUE;
    typedef void* BASE_ARG_VALUE;
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : Map(nBlockSize) {}
    BOOL LookupKey(const char* key, const char*& rKey) const;
    UINT HashKey(const char* key) const { return afx_coll::HashText(key); }
};

class AFX_API CMapStringToString : public CObject,
                                   public afx_coll::FixedMap<CString, const char*, CString, const char*> {
    DECLARE_SERIAL(CMapStringToString)
public:
    typedef CString BASE_KEY;
    typedef const char* BASE_ARG_KEY;
    typedef CString BASE_VALUE;
    typedef const char* BASE_ARG_VALUE;
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : Map(nBlockSize) {}
    BOOL LookupKey(const char* key, const char*& rKey) const;
    UINT HashKey(const char* key) const { return afx_coll::HashText(key); }
    void Serialize(CArchive& ar) override;
};

class AFX_API CMapPtrToPtr : public CObject, public afx_coll::FixedMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    typedef void* BASE_KEY;
    typedef void* BASE_ARG_KEY;
    typedef void* BASE_VALUE;
    typedef void* BASE_ARG_VALUE;
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : Map(nBlockSize) {}
    UINT HashKey(void* key) const { return afx_coll::HashOf(key); }
};

class AFX_API CMapWordToPtr : public CObject, public afx_coll::FixedMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    typedef WORD BASE_KEY;
    typedef WORD BASE_ARG_KEY;
    typedef void* BASE_VALUE;
    typedef void* BASE_ARG_VALUE;
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : Map(nBlockSize) {}
    UINT HashKey(WORD key) const { return afx_coll::HashOf(key); }
};

class AFX_API CMapWordToOb : public CObject, public afx_coll::FixedMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_SERIAL(CMapWordToOb)
public:
    typedef WORD BASE_KEY;
    typedef WORD BASE_ARG_KEY;
    typedef CObject* BASE_VALUE;
    typedef CObject* BASE_ARG_VALUE;
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : Map(nBlockSize) {}
    UINT HashKey(WORD key) const { return afx_coll::HashOf(key); }
    void Serialize(CArchive& ar) override;
};
