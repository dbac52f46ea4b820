// The collection templates, for elements of any type.
//
//   CArray<TYPE, ARG_TYPE>                 a growable array
//   CList<TYPE, ARG_TYPE>                  a doubly linked list
//   CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>   a hash map
//   CTypedPtrArray<BASE_CLASS, TYPE>       CObArray or CPtrArray of TYPE
//   CTypedPtrList<BASE_CLASS, TYPE>        CObList or CPtrList of TYPE
//   CTypedPtrMap<BASE_CLASS, KEY, VALUE>   one of afxcoll.h's maps of KEY
//                                          to VALUE
//
// ARG_TYPE is how an element is passed in (const TYPE& unless given). The
// members are afxcoll.h's (afx_coll::Array, List and Map), and each
// template is a CObject whose Serialize writes the count and then the
// elements through SerializeElements.
//
// The helpers a host specializes for its own element type, as in the
// familiar framework:
//   ConstructElements, DestructElements  new elements of an array or a
//                      list (zeroed, then default-constructed) and their end
//   CopyElements       an array's Copy, Append and InsertAt of an array
//   CompareElements    a list's Find, a map's keys (==)
//   HashKey<ARG_KEY>   a map's keys (integers, pointers, text, CString)
//   SerializeElements  the elements through an archive: pointers to
//                      CObject by ar << and >> (the class must be
//                      DECLARE_SERIAL), classes with their own << and >>
//                      (CString, CTime) by them, numbers and other types
//                      that are copied as bytes as their bytes; a type of
//                      none of these (a class that owns memory) throws
//                      CArchiveException (genericException) unless the
//                      host gives its own
// e.g.
//   template <> void AFXAPI SerializeElements<CCard>(CArchive& ar, CCard* p, INT_PTR n);
//   template <> UINT AFXAPI HashKey<const CCard&>(const CCard& key);
// A map makes its keys and values with their constructors: the helpers it
// calls are HashKey, CompareElements and SerializeElements.
//
// An array moves its elements to a larger block as it grows: by their
// bytes when they are copied as bytes (and CString), else by their move or
// copy constructor; a type of the first kind may say so of itself by
// specializing afx_coll::Relocatable. The element passed to Add, SetAtGrow
// or InsertAt may be one of the array's own.
#pragma once

#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "afxarch.h"
#include "afxcoll.h"

template <class TYPE>
AFX_INLINE void AFXAPI ConstructElements(TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    std::memset(static_cast<void*>(pElements), 0, static_cast<std::size_t>(nCount) * sizeof(TYPE));
    for (; nCount > 0; --nCount, ++pElements)
        ::new (static_cast<void*>(pElements)) TYPE;
}

template <class TYPE>
AFX_INLINE void AFXAPI DestructElements(TYPE* pElements, INT_PTR nCount)
{
    for (; nCount > 0; --nCount, ++pElements)
        pElements->~TYPE();
}

template <class TYPE>
AFX_INLINE void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount)
{
    for (; nCount > 0; --nCount)
        *pDest++ = *pSrc++;
}

template <class TYPE, class ARG_TYPE>
AFX_INLINE BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2;
}

// Integers, enumerations and pointers by their bits, text by its
// characters; a key of another type needs its own specialization.
template <class ARG_KEY>
AFX_INLINE UINT AFXAPI HashKey(ARG_KEY key)
{
    return afx_coll::HashOf(static_cast<std::decay_t<ARG_KEY>>(key));
}
template <>
AFX_INLINE UINT AFXAPI HashKey<CString>(CString key)
{
    return afx_coll::HashText(key);
}
template <>
AFX_INLINE UINT AFXAPI HashKey<const CString&>(const CString& key)
{
    return afx_coll::HashText(key);
}
template <>
AFX_INLINE UINT AFXAPI HashKey<CString&>(CString& key)
{
    return afx_coll::HashText(key);
}

namespace afx_coll {

// Elements of the bytes they are copied as: read in full, or endOfFile.
inline void ReadBytes(CArchive& ar, void* pBuf, std::size_t nBytes)
{
    auto* p = static_cast<unsigned char*>(pBuf);
    while (nBytes != 0) {
        const UINT nPiece = static_cast<UINT>(nBytes < 0x40000000 ? nBytes : 0x40000000);
        if (ar.Read(p, nPiece) != nPiece)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.GetFile()->GetFilePath());
        p += nPiece;
        nBytes -= nPiece;
    }
}
inline void WriteBytes(CArchive& ar, const void* pBuf, std::size_t nBytes)
{
    const auto* p = static_cast<const unsigned char*>(pBuf);
    while (nBytes != 0) {
        const UINT nPiece = static_cast<UINT>(nBytes < 0x40000000 ? nBytes : 0x40000000);
        ar.Write(p, nPiece);
        p += nPiece;
        nBytes -= nPiece;
    }
}

}  // namespace afx_coll

namespace afx_coll {

// Whether an archive takes the type by its own << and >> (CString, CTime).
template <class T, class = void>
struct HasArchiveOperators : std::false_type {};
template <class T>
struct HasArchiveOperators<T, std::void_t<decltype(std::declval<CArchive&>() << std::declval<const T&>()),
                                          decltype(std::declval<CArchive&>() >> std::declval<T&>())>>
    : std::true_type {};

// Pointers to objects go by ar << and >> (the class DECLARE_SERIAL);
// classes with their own << and >> by them; numbers, enumerations, other
// pointers and other classes copied as bytes by their bytes.
template <class T>
constexpr bool kByObject = std::is_pointer_v<T> && std::is_base_of_v<CObject, std::remove_cv_t<std::remove_pointer_t<T>>>;
template <class T>
constexpr bool kByOperators = kByObject<T> || (std::is_class_v<T> && HasArchiveOperators<T>::value);

}  // namespace afx_coll

template <class TYPE>
void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    if constexpr (afx_coll::kByOperators<TYPE>) {
        for (INT_PTR i = 0; i < nCount; ++i)
            if (ar.IsStoring())
                ar << pElements[i];
            else
                ar >> pElements[i];
    } else if constexpr (std::is_trivially_copyable_v<TYPE>) {
        if (ar.IsStoring())
            afx_coll::WriteBytes(ar, pElements, static_cast<std::size_t>(nCount) * sizeof(TYPE));
        else
            afx_coll::ReadBytes(ar, pElements, static_cast<std::size_t>(nCount) * sizeof(TYPE));
    } else {
        // A type with neither (a class that owns memory, say) cannot go
        // through an archive unless the host gives its own helper.
        static_cast<void>(pElements);
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFile()->GetFilePath());
    }
}

namespace afx_coll {

// The templates' elements, through the helpers above (and a host's own
// specializations and overloads of them).
struct TemplateOps : FrameworkMemory {
    template <class T>
    static void Construct(T* p, Index n)
    {
        ConstructElements(p, n);
    }
    template <class T>
    static void Destruct(T* p, Index n)
    {
        DestructElements(p, n);
    }
    template <class T>
    static void Copy(T* pDest, const T* pSrc, Index n)
    {
        CopyElements(pDest, pSrc, n);
    }
    template <class T, class A>
    static bool Equal(const T& element, const A& arg)
    {
        return CompareElements(&element, &arg) != FALSE;
    }
    template <class ARG_KEY>
    static unsigned Hash(ARG_KEY key)
    {
        return HashKey<ARG_KEY>(key);
    }
};

// A collection read from an archive is allocated in pieces, each twice the
// last, so that what it takes stays in proportion to the bytes that have
// arrived: a count no source could hold runs out of bytes, not memory.
constexpr std::size_t kFirstPieceBytes = 64 * 1024;

template <class TYPE>
constexpr Index FirstPiece()
{
    return sizeof(TYPE) >= kFirstPieceBytes ? 1 : static_cast<Index>(kFirstPieceBytes / sizeof(TYPE));
}

}  // namespace afx_coll

// --- CArray -----------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject, public afx_coll::Array<TYPE, ARG_TYPE, afx_coll::TemplateOps> {
    using Base = afx_coll::Array<TYPE, ARG_TYPE, afx_coll::TemplateOps>;

public:
    CArray() = default;
    // (An array given by its own type, so that one of CObject* elements
    // takes it as an array rather than as an element.)
    using Base::InsertAt;
    void InsertAt(INT_PTR nStartIndex, CArray* pNewArray)
    {
        Base::InsertAt(nStartIndex, static_cast<const Base*>(pNewArray));
    }
    void Serialize(CArchive& ar) override;
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(this->m_nSize));
        SerializeElements(ar, this->m_pData, this->m_nSize);
        return;
    }
    const std::size_t nCount = ar.ReadCount(1);
    this->RemoveAll();
    std::size_t nDone = 0;
    afx_coll::Index nPiece = afx_coll::FirstPiece<TYPE>();
    while (nDone < nCount) {
        const std::size_t nLeft = nCount - nDone;
        const afx_coll::Index n = nLeft < static_cast<std::size_t>(nPiece) ? static_cast<afx_coll::Index>(nLeft) : nPiece;
        if (nDone > static_cast<std::size_t>(afx_coll::MaxElements(sizeof(TYPE)) - n))
            AfxThrowMemoryException();
        const auto nIndex = static_cast<afx_coll::Index>(nDone);
        this->SetSize(nIndex + n);
        SerializeElements(ar, this->m_pData + nIndex, n);
        nDone += static_cast<std::size_t>(n);
        if (nPiece <= afx_coll::MaxElements(sizeof(TYPE)) / 2)
            nPiece *= 2;
    }
}

// --- CList ------------------------------------------------------------------

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject, public afx_coll::List<TYPE, ARG_TYPE, afx_coll::TemplateOps> {
    using Base = afx_coll::List<TYPE, ARG_TYPE, afx_coll::TemplateOps>;

public:
    explicit CList(INT_PTR nBlockSize = 10) : Base(nBlockSize) {}
    using Base::AddHead;
    using Base::AddTail;
    void AddHead(CList* pNewList) { Base::AddHead(static_cast<const Base*>(pNewList)); }
    void AddTail(CList* pNewList) { Base::AddTail(static_cast<const Base*>(pNewList)); }
    void Serialize(CArchive& ar) override;
};

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(this->GetCount()));
        for (POSITION pos = this->GetHeadPosition(); pos != nullptr;)
            SerializeElements(ar, &this->GetNext(pos), 1);
        return;
    }
    for (DWORD nCount = ar.ReadCount(1); nCount > 0; --nCount) {
        TYPE newData[1];
        SerializeElements(ar, newData, 1);
        this->AddTail(newData[0]);
    }
}

// --- CMap -------------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject, public afx_coll::Map<KEY, ARG_KEY, VALUE, ARG_VALUE, afx_coll::TemplateOps> {
public:
    explicit CMap(INT_PTR nBlockSize = 10)
        : afx_coll::Map<KEY, ARG_KEY, VALUE, ARG_VALUE, afx_coll::TemplateOps>(nBlockSize)
    {
    }
    void Serialize(CArchive& ar) override;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(this->GetCount()));
        for (auto* p = this->PGetFirstAssoc(); p != nullptr; p = this->PGetNextAssoc(p)) {
            SerializeElements(ar, const_cast<KEY*>(&p->key), 1);
            SerializeElements(ar, &p->value, 1);
        }
        return;
    }
    for (DWORD nCount = ar.ReadCount(2); nCount > 0; --nCount) {
        KEY newKey[1];
        VALUE newValue[1];
        SerializeElements(ar, newKey, 1);
        SerializeElements(ar, newValue, 1);
        this->SetAt(newKey[0], newValue[0]);
    }
}

// --- Typed pointers ---------------------------------------------------------

// An array of TYPE (a pointer to a CObject class for CObArray, to anything
// for CPtrArray); the base's members take and give TYPE.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
    static_assert(std::is_pointer_v<TYPE>, "an array of pointers");

public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};

// A list of TYPE (over CObList or CPtrList).
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
    static_assert(std::is_pointer_v<TYPE>, "a list of pointers");

public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
    TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
    TYPE GetNext(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetNext(rPosition)); }
    TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE GetPrev(POSITION& rPosition) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(rPosition)); }
    TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
};

// A map of KEY to VALUE over one of afxcoll.h's maps: CMapStringToOb
// (KEY CString, VALUE a pointer to a CObject class), CMapStringToPtr,
// CMapPtrToPtr (KEY a pointer), CMapWordToPtr, CMapWordToOb (KEY WORD).
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const
    {
        typename BASE_CLASS::BASE_VALUE value{};
        if (!BASE_CLASS::Lookup(key, value))
            return FALSE;
        rValue = static_cast<VALUE>(value);
        return TRUE;
    }
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key)
    {
        return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key));
    }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        typename BASE_CLASS::BASE_KEY key{};
        typename BASE_CLASS::BASE_VALUE value{};
        BASE_CLASS::GetNextAssoc(rPosition, key, value);
        rKey = static_cast<KEY>(key);
        rValue = static_cast<VALUE>(value);
    }
};
