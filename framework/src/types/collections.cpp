// The fixed collections' run-time classes and their archive layout. Their
// members are the engine's (afxcollcore.h), compiled where they are used;
// what lives here is what an archive needs by class.
#include "afxcoll.h"

#include <type_traits>

#include "afxarch.h"
#include "afxtempl.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)

namespace {

// The archive's size of each kind of element, the least a damaged count is
// checked against: an object's tag, a string's length byte, a number.
constexpr UINT kObjectBytes = 2;
constexpr UINT kStringBytes = 1;

// Reads an array's elements after its count, each by read(ar, element).
// Pieces grow twice over each time, so that an array read from a source of
// unknown length is never much larger than what has arrived.
template <class TArray, class Read>
void LoadArray(CArchive& ar, TArray& array, UINT nMinBytesEach, Read read)
{
    const DWORD nCount = ar.ReadCount(nMinBytesEach);
    array.RemoveAll();
    using Element = std::remove_reference_t<decltype(array[0])>;
    constexpr afx_coll::Index kLimit = afx_coll::MaxElements(sizeof(Element));
    afx_coll::Index nPiece = afx_coll::FirstPiece<Element>();
    afx_coll::Index nDone = 0;
    for (DWORD nLeft = nCount; nLeft != 0;) {
        const afx_coll::Index n = nLeft < static_cast<DWORD>(nPiece) ? static_cast<afx_coll::Index>(nLeft) : nPiece;
        if (nDone > kLimit - n)
            AfxThrowMemoryException();
        array.SetSize(nDone + n);
        read(ar, array.GetData() + nDone, n);
        nDone += n;
        nLeft -= static_cast<DWORD>(n);
        if (nPiece <= kLimit / 2)
            nPiece *= 2;
    }
}

// Numbers are stored little-endian, which is how this machine holds them.
template <class TArray>
void SerializeNumbers(CArchive& ar, TArray& array)
{
    using Element = std::remove_reference_t<decltype(array[0])>;
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(array.GetSize()));
        afx_coll::WriteBytes(ar, array.GetData(), static_cast<std::size_t>(array.GetSize()) * sizeof(Element));
        return;
    }
    LoadArray(ar, array, sizeof(Element), [](CArchive& rAr, Element* p, afx_coll::Index n) {
        afx_coll::ReadBytes(rAr, p, static_cast<std::size_t>(n) * sizeof(Element));
    });
}

}  // namespace

// --- Arrays -----------------------------------------------------------------

void CObArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar << m_pData[i];
        return;
    }
    // A failed read leaves the objects read so far in the array, for the
    // caller to delete.
    LoadArray(ar, *this, kObjectBytes, [](CArchive& rAr, CObject** p, afx_coll::Index n) {
        for (afx_coll::Index i = 0; i < n; ++i)
            rAr >> p[i];
    });
}

void CByteArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeNumbers(ar, *this);
}

void CWordArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeNumbers(ar, *this);
}

void CDWordArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeNumbers(ar, *this);
}

void CStringArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetSize()));
        for (INT_PTR i = 0; i < GetSize(); ++i)
            ar << m_pData[i];
        return;
    }
    LoadArray(ar, *this, kStringBytes, [](CArchive& rAr, CString* p, afx_coll::Index n) {
        for (afx_coll::Index i = 0; i < n; ++i)
            rAr >> p[i];
    });
}

// --- Lists ------------------------------------------------------------------

void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos != nullptr;)
            ar << GetNext(pos);
        return;
    }
    for (DWORD nCount = ar.ReadCount(kObjectBytes); nCount != 0; --nCount) {
        CObject* pOb = nullptr;
        ar >> pOb;
        AddTail(pOb);
    }
}

void CStringList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(GetCount()));
        for (POSITION pos = GetHeadPosition(); pos != nullptr;)
            ar << GetNext(pos);
        return;
    }
    for (DWORD nCount = ar.ReadCount(kStringBytes); nCount != 0; --nCount) {
        CString text;
        ar >> text;
        AddTail(text);
    }
}

// --- Maps -------------------------------------------------------------------

namespace {

template <class TMap>
BOOL LookupStringKey(const TMap& map, const char* key, const char*& rKey)
{
    const auto* pPair = map.PLookup(key);
    if (pPair == nullptr)
        return FALSE;
    rKey = pPair->key;
    return TRUE;
}

}  // namespace

BOOL CMapStringToOb::LookupKey(const char* key, const char*& rKey) const
{
    return LookupStringKey(*this, key, rKey);
}

BOOL CMapStringToPtr::LookupKey(const char* key, const char*& rKey) const
{
    return LookupStringKey(*this, key, rKey);
}

BOOL CMapStringToString::LookupKey(const char* key, const char*& rKey) const
{
    return LookupStringKey(*this, key, rKey);
}

namespace {

// A map's layout in an archive: the count, then each key and its value.
// Read back, a count that the rest of the file cannot hold (each pair at
// least nBytesEach) ends the file before any pair is made.
template <class TMap, class TKey, class TValue>
void SerializeMap(TMap& map, CArchive& ar, UINT nBytesEach)
{
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(map.GetCount()));
        for (const typename TMap::CPair* p = map.PGetFirstAssoc(); p != nullptr; p = map.PGetNextAssoc(p))
            ar << p->key << p->value;
        return;
    }
    for (DWORD nCount = ar.ReadCount(nBytesEach); nCount != 0; --nCount) {
        TKey key{};
        TValue value{};
        ar >> key >> value;
        map.SetAt(key, value);
    }
}

}  // namespace

void CMapStringToOb::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeMap<CMapStringToOb, CString, CObject*>(*this, ar, kStringBytes + kObjectBytes);
}

void CMapStringToString::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeMap<CMapStringToString, CString, CString>(*this, ar, 2 * kStringBytes);
}

void CMapWordToOb::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeMap<CMapWordToOb, WORD, CObject*>(*this, ar, sizeof(WORD) + kObjectBytes);
}
