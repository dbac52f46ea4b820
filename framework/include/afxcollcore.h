// The collections' engine: the storage and the rules under the arrays,
// lists and maps of afxtempl.h and afxcoll.h, which are what hosts include.
// Pure C++ (no Windows type or call), so that it is fuzzed natively.
//
//   afx_coll::Array  a block of elements that grows by a rule (SetSize)
//   afx_coll::List   a doubly linked list of nodes, walked by POSITION
//   afx_coll::Map    a hash table of chained associations, walked by
//                    POSITION; its table keeps the size it was given
//
// What differs between the templates and the fixed collections comes in a
// policy, Ops, of static members:
//   Allocate(nBytes), Free(p)       raw memory; Allocate never gives null
//   TooLarge()                      a size no memory holds: throws
//   Construct(p, n), Destruct(p, n) elements made and ended in place
//   Copy(pDest, pSrc, n)            elements assigned
//   Equal(element, arg)             a list's Find, a map's keys
//   Hash<ARG_KEY>(key)              a map's keys
// and the includer defines AFX_COLL_CHECK(f), the check of a caller's
// argument (an index in range, a position not null). Where the check is
// compiled away, a call whose argument it refuses changes nothing, except
// the element accesses (GetAt, ElementAt, SetAt, operator[], GetNext...),
// which are not checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#ifndef AFX_COLL_CHECK
#error "include afxcoll.h or afxtempl.h, which define AFX_COLL_CHECK"
#endif

// A place in a list or a map: null past the end.
struct __POSITION;
typedef __POSITION* POSITION;

namespace afx_coll {

using Index = std::ptrdiff_t;

// Whether an element may be moved to another block by copying its bytes
// (and then not ended where it was). A type whose objects point into
// themselves is not; the framework's CString is.
template <class T>
struct Relocatable : std::is_trivially_copyable<T> {};

// --- Growth -----------------------------------------------------------------

// An array of nSize elements grows by an eighth of its size, at least 4 and
// at most 1024 elements, unless it was given its own grow-by.
constexpr Index DefaultGrowBy(Index nSize)
{
    return nSize / 8 < 4 ? 4 : nSize / 8 > 1024 ? 1024 : nSize / 8;
}

// The most elements of nElementSize bytes that one block can hold.
constexpr Index MaxElements(std::size_t nElementSize)
{
    return static_cast<Index>(static_cast<std::size_t>(PTRDIFF_MAX) / nElementSize);
}

// How many elements the block for nNewSize elements holds: the first block
// nNewSize, or nGrowBy when that is more; a later one the old capacity and
// the grow-by (the default rule when nGrowBy is 0), or nNewSize when that
// is more. 0 when no block can hold nNewSize.
constexpr Index NewCapacity(Index nSize, Index nMaxSize, Index nGrowBy, Index nNewSize, std::size_t nElementSize)
{
    const Index nLimit = MaxElements(nElementSize);
    if (nNewSize > nLimit)
        return 0;
    Index nMax = 0;
    if (nMaxSize == 0) {
        nMax = nGrowBy < nLimit ? nGrowBy : nLimit;
    } else {
        const Index nGrow = nGrowBy > 0 ? nGrowBy : DefaultGrowBy(nSize);
        nMax = nMaxSize <= nLimit - nGrow ? nMaxSize + nGrow : nLimit;
    }
    return nMax > nNewSize ? nMax : nNewSize;
}

// --- Hashing ----------------------------------------------------------------

// A text's hash (FNV-1a over its bytes); null hashes as the empty text.
inline unsigned HashText(const char* psz)
{
    std::uint32_t nHash = 2166136261u;
    if (psz != nullptr)
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(psz); *p != 0; ++p)
            nHash = (nHash ^ *p) * 16777619u;
    return nHash;
}

// An integer's or an address's hash: its bits folded to 32 and mixed, so
// that keys that differ only in high or low bits (addresses of aligned
// objects) still spread over a table of any size.
inline unsigned HashBits(std::uint64_t n)
{
    std::uint32_t nHash = static_cast<std::uint32_t>(n ^ (n >> 32));
    nHash ^= nHash >> 16;
    nHash *= 0x45D9F3Bu;
    nHash ^= nHash >> 16;
    return nHash;
}

template <class T>
unsigned HashOf(T key)
{
    if constexpr (std::is_pointer_v<T>) {
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>)
            return HashText(key);
        else
            return HashBits(reinterpret_cast<std::uintptr_t>(key));
    } else {
        static_assert(std::is_integral_v<T> || std::is_enum_v<T>, "a key the map can hash");
        return HashBits(static_cast<std::uint64_t>(key));
    }
}

// --- Arrays -----------------------------------------------------------------

template <class TYPE, class ARG_TYPE, class Ops>
class Array {
public:
    Array() noexcept = default;
    ~Array() { RemoveAll(); }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    Index GetSize() const { return m_nSize; }
    Index GetCount() const { return m_nSize; }
    bool IsEmpty() const { return m_nSize == 0; }
    Index GetUpperBound() const { return m_nSize - 1; }

    // New elements are made by Ops::Construct, elements cut off are ended;
    // size 0 gives the block back. nGrowBy (when not negative) is kept for
    // every later growth: 0 for the default rule.
    void SetSize(Index nNewSize, Index nGrowBy = -1)
    {
        AFX_COLL_CHECK(nNewSize >= 0);
        if (nNewSize < 0)
            return;
        if (nGrowBy >= 0)
            m_nGrowBy = nGrowBy;
        if (nNewSize == 0) {
            RemoveAll();
            return;
        }
        if (nNewSize <= m_nMaxSize) {
            if (nNewSize > m_nSize)
                Ops::Construct(m_pData + m_nSize, nNewSize - m_nSize);
            else if (nNewSize < m_nSize)
                Ops::Destruct(m_pData + nNewSize, m_nSize - nNewSize);
            m_nSize = nNewSize;
            return;
        }
        const Index nNewMax = NewCapacity(m_nSize, m_nMaxSize, m_nGrowBy, nNewSize, sizeof(TYPE));
        if (nNewMax == 0)
            Ops::TooLarge();
        TYPE* pNew = static_cast<TYPE*>(Ops::Allocate(static_cast<std::size_t>(nNewMax) * sizeof(TYPE)));
        try {
            Ops::Construct(pNew + m_nSize, nNewSize - m_nSize);
        } catch (...) {
            Ops::Free(pNew);
            throw;
        }
        try {
            Relocate(pNew, m_pData, m_nSize);
        } catch (...) {
            Ops::Destruct(pNew + m_nSize, nNewSize - m_nSize);
            Ops::Free(pNew);
            throw;
        }
        Ops::Free(m_pData);
        m_pData = pNew;
        m_nMaxSize = nNewMax;
        m_nSize = nNewSize;
    }

    // The block shrunk to the elements it holds.
    void FreeExtra()
    {
        if (m_nSize == m_nMaxSize)
            return;
        if (m_nSize == 0) {
            RemoveAll();
            return;
        }
        TYPE* pNew = static_cast<TYPE*>(Ops::Allocate(static_cast<std::size_t>(m_nSize) * sizeof(TYPE)));
        try {
            Relocate(pNew, m_pData, m_nSize);
        } catch (...) {
            Ops::Free(pNew);
            throw;
        }
        Ops::Free(m_pData);
        m_pData = pNew;
        m_nMaxSize = m_nSize;
    }

    void RemoveAll()
    {
        if (m_pData != nullptr) {
            Ops::Destruct(m_pData, m_nSize);
            Ops::Free(m_pData);
        }
        m_pData = nullptr;
        m_nSize = 0;
        m_nMaxSize = 0;
    }

    const TYPE& GetAt(Index nIndex) const
    {
        AFX_COLL_CHECK(nIndex >= 0 && nIndex < m_nSize);
        return m_pData[nIndex];
    }
    TYPE& GetAt(Index nIndex)
    {
        AFX_COLL_CHECK(nIndex >= 0 && nIndex < m_nSize);
        return m_pData[nIndex];
    }
    void SetAt(Index nIndex, ARG_TYPE newElement)
    {
        AFX_COLL_CHECK(nIndex >= 0 && nIndex < m_nSize);
        m_pData[nIndex] = newElement;
    }
    const TYPE& ElementAt(Index nIndex) const { return GetAt(nIndex); }
    TYPE& ElementAt(Index nIndex) { return GetAt(nIndex); }
    const TYPE& operator[](Index nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](Index nIndex) { return GetAt(nIndex); }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }

    // Sets the element, growing the array to hold it.
    void SetAtGrow(Index nIndex, ARG_TYPE newElement)
    {
        AFX_COLL_CHECK(nIndex >= 0);
        if (nIndex < 0)
            return;
        if (nIndex >= m_nSize) {
            if (nIndex >= m_nMaxSize && Holds(newElement)) {
                TYPE copy(newElement);
                SetAtGrow(nIndex, copy);
                return;
            }
            if (nIndex == PTRDIFF_MAX)
                Ops::TooLarge();
            SetSize(nIndex + 1);
        }
        m_pData[nIndex] = newElement;
    }

    Index Add(ARG_TYPE newElement)
    {
        const Index nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }

    // Appends src's elements (src may be this array); gives the index of the
    // first.
    Index Append(const Array& src)
    {
        const Index nOldSize = m_nSize;
        const Index nCount = src.m_nSize;
        if (nCount > PTRDIFF_MAX - nOldSize)
            Ops::TooLarge();
        SetSize(nOldSize + nCount);
        Ops::Copy(m_pData + nOldSize, src.m_pData, nCount);
        return nOldSize;
    }

    void Copy(const Array& src)
    {
        if (&src == this)
            return;
        SetSize(src.m_nSize);
        Ops::Copy(m_pData, src.m_pData, src.m_nSize);
    }

    // nCount copies of newElement from nIndex on, the elements there moved
    // up; past the end the array grows to hold them.
    void InsertAt(Index nIndex, ARG_TYPE newElement, Index nCount = 1)
    {
        AFX_COLL_CHECK(nIndex >= 0 && nCount >= 0);
        if (nIndex < 0 || nCount <= 0)
            return;
        if (Holds(newElement)) {
            TYPE copy(newElement);
            InsertAt(nIndex, copy, nCount);
            return;
        }
        const Index nOldSize = m_nSize;
        if (nCount > PTRDIFF_MAX - (nIndex > nOldSize ? nIndex : nOldSize))
            Ops::TooLarge();
        if (nIndex >= nOldSize) {
            SetSize(nIndex + nCount);
        } else {
            SetSize(nOldSize + nCount);
            if constexpr (Relocatable<TYPE>::value) {
                Ops::Destruct(m_pData + nOldSize, nCount);
                std::memmove(static_cast<void*>(m_pData + nIndex + nCount), static_cast<const void*>(m_pData + nIndex),
                             static_cast<std::size_t>(nOldSize - nIndex) * sizeof(TYPE));
                Ops::Construct(m_pData + nIndex, nCount);
            } else {
                for (Index i = nOldSize; i-- > nIndex;)
                    m_pData[i + nCount] = std::move(m_pData[i]);
            }
        }
        for (Index i = nIndex; i < nIndex + nCount; ++i)
            m_pData[i] = newElement;
    }

    // Every element of pNewArray (which may be this array) from nStartIndex
    // on.
    void InsertAt(Index nStartIndex, const Array* pNewArray)
    {
        AFX_COLL_CHECK(pNewArray != nullptr && nStartIndex >= 0);
        if (pNewArray == nullptr || nStartIndex < 0 || pNewArray->m_nSize == 0)
            return;
        if (pNewArray == this) {
            Array copy;
            copy.Copy(*this);
            InsertAt(nStartIndex, &copy);
            return;
        }
        InsertAt(nStartIndex, pNewArray->m_pData[0], pNewArray->m_nSize);
        Ops::Copy(m_pData + nStartIndex, pNewArray->m_pData, pNewArray->m_nSize);
    }

    // Removes nCount elements from nIndex on; those after move down.
    void RemoveAt(Index nIndex, Index nCount = 1)
    {
        AFX_COLL_CHECK(nIndex >= 0 && nCount >= 0 && nIndex <= m_nSize - nCount);
        if (nIndex < 0 || nCount <= 0 || nIndex > m_nSize - nCount)
            return;
        const Index nMove = m_nSize - (nIndex + nCount);
        if constexpr (Relocatable<TYPE>::value) {
            Ops::Destruct(m_pData + nIndex, nCount);
            std::memmove(static_cast<void*>(m_pData + nIndex), static_cast<const void*>(m_pData + nIndex + nCount),
                         static_cast<std::size_t>(nMove) * sizeof(TYPE));
        } else {
            for (Index i = 0; i < nMove; ++i)
                m_pData[nIndex + i] = std::move(m_pData[nIndex + nCount + i]);
            Ops::Destruct(m_pData + m_nSize - nCount, nCount);
        }
        m_nSize -= nCount;
    }

protected:
    TYPE* m_pData = nullptr;
    Index m_nSize = 0;
    Index m_nMaxSize = 0;
    Index m_nGrowBy = 0;

private:
    // Whether the argument is one of the elements (a.Add(a[0])), which a
    // growth or a shift would move from under it.
    template <class A>
    bool Holds(const A& arg) const
    {
        if constexpr (std::is_reference_v<ARG_TYPE> && std::is_same_v<std::decay_t<ARG_TYPE>, TYPE>) {
            const auto p = reinterpret_cast<std::uintptr_t>(std::addressof(arg));
            const auto pFirst = reinterpret_cast<std::uintptr_t>(m_pData);
            return m_pData != nullptr && p >= pFirst && p < pFirst + static_cast<std::size_t>(m_nSize) * sizeof(TYPE);
        } else {
            return false;
        }
    }

    // Moves n elements into the new block pDest; those at pSrc are ended.
    static void Relocate(TYPE* pDest, TYPE* pSrc, Index n)
    {
        if (n <= 0)
            return;
        if constexpr (Relocatable<TYPE>::value) {
            std::memcpy(static_cast<void*>(pDest), static_cast<const void*>(pSrc), static_cast<std::size_t>(n) * sizeof(TYPE));
        } else {
            Index i = 0;
            try {
                for (; i < n; ++i)
                    ::new (static_cast<void*>(pDest + i)) TYPE(std::move_if_noexcept(pSrc[i]));
            } catch (...) {
                while (i-- > 0)
                    pDest[i].~TYPE();
                throw;
            }
            for (i = 0; i < n; ++i)
                pSrc[i].~TYPE();
        }
    }
};

// --- Nodes ------------------------------------------------------------------

// The nodes of a list or a map, taken from blocks of nBlockSize nodes: a
// node given back is reused, and the blocks are given back together once
// the collection is empty.
template <class Node, class Ops>
class NodePool {
public:
    explicit NodePool(Index nBlockSize) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    ~NodePool() { FreeAll(); }
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // Raw memory for one node.
    void* Take()
    {
        if (m_pFree == nullptr)
            AddBlock();
        Slot* pSlot = m_pFree;
        m_pFree = pSlot->pNext;
        return pSlot;
    }
    void Give(void* p)
    {
        Slot* pSlot = ::new (p) Slot{m_pFree};
        m_pFree = pSlot;
    }
    void FreeAll()
    {
        while (m_pBlocks != nullptr) {
            Block* pNext = m_pBlocks->pNext;
            Ops::Free(m_pBlocks);
            m_pBlocks = pNext;
        }
        m_pFree = nullptr;
    }

private:
    struct Slot {
        Slot* pNext;
    };
    struct alignas(alignof(Node) > alignof(std::max_align_t) ? alignof(Node) : alignof(std::max_align_t)) Block {
        Block* pNext;
    };
    static constexpr std::size_t kSlot = sizeof(Node) > sizeof(Slot) ? sizeof(Node) : sizeof(Slot);

    void AddBlock()
    {
        const std::size_t nMaxNodes = (static_cast<std::size_t>(PTRDIFF_MAX) - sizeof(Block)) / kSlot;
        if (static_cast<std::size_t>(m_nBlockSize) > nMaxNodes)
            Ops::TooLarge();
        void* p = Ops::Allocate(sizeof(Block) + static_cast<std::size_t>(m_nBlockSize) * kSlot);
        m_pBlocks = ::new (p) Block{m_pBlocks};
        unsigned char* pNodes = static_cast<unsigned char*>(p) + sizeof(Block);
        for (Index i = m_nBlockSize; i-- > 0;)
            Give(pNodes + static_cast<std::size_t>(i) * kSlot);
    }

    Index m_nBlockSize;
    Block* m_pBlocks = nullptr;
    Slot* m_pFree = nullptr;
};

// --- Lists ------------------------------------------------------------------

template <class TYPE, class ARG_TYPE, class Ops>
class List {
public:
    explicit List(Index nBlockSize = 10) : m_pool(nBlockSize) {}
    ~List() { RemoveAll(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    Index GetCount() const { return m_nCount; }
    Index GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    TYPE& GetHead()
    {
        AFX_COLL_CHECK(m_pNodeHead != nullptr);
        return m_pNodeHead->Data();
    }
    const TYPE& GetHead() const
    {
        AFX_COLL_CHECK(m_pNodeHead != nullptr);
        return m_pNodeHead->Data();
    }
    TYPE& GetTail()
    {
        AFX_COLL_CHECK(m_pNodeTail != nullptr);
        return m_pNodeTail->Data();
    }
    const TYPE& GetTail() const
    {
        AFX_COLL_CHECK(m_pNodeTail != nullptr);
        return m_pNodeTail->Data();
    }

    // The element taken off; on an empty list, a new element and nothing
    // removed.
    TYPE RemoveHead()
    {
        AFX_COLL_CHECK(m_pNodeHead != nullptr);
        if (m_pNodeHead == nullptr)
            return TYPE();
        TYPE value(std::move(m_pNodeHead->Data()));
        FreeNode(m_pNodeHead);
        return value;
    }
    TYPE RemoveTail()
    {
        AFX_COLL_CHECK(m_pNodeTail != nullptr);
        if (m_pNodeTail == nullptr)
            return TYPE();
        TYPE value(std::move(m_pNodeTail->Data()));
        FreeNode(m_pNodeTail);
        return value;
    }

    POSITION AddHead(ARG_TYPE newElement) { return Position(LinkNew(newElement, nullptr, m_pNodeHead)); }
    POSITION AddTail(ARG_TYPE newElement) { return Position(LinkNew(newElement, m_pNodeTail, nullptr)); }

    // Every element of pNewList (which may be this list), in its order.
    void AddHead(const List* pNewList)
    {
        AFX_COLL_CHECK(pNewList != nullptr);
        if (pNewList == nullptr)
            return;
        Node* p = pNewList->m_pNodeTail;
        for (Index n = pNewList->m_nCount; n > 0; --n, p = p->pPrev)
            AddHead(p->Data());
    }
    void AddTail(const List* pNewList)
    {
        AFX_COLL_CHECK(pNewList != nullptr);
        if (pNewList == nullptr)
            return;
        Node* p = pNewList->m_pNodeHead;
        for (Index n = pNewList->m_nCount; n > 0; --n, p = p->pNext)
            AddTail(p->Data());
    }

    void RemoveAll()
    {
        for (Node* p = m_pNodeHead; p != nullptr; p = p->pNext)
            Ops::Destruct(&p->Data(), 1);
        m_pNodeHead = nullptr;
        m_pNodeTail = nullptr;
        m_nCount = 0;
        m_pool.FreeAll();
    }

    POSITION GetHeadPosition() const { return Position(m_pNodeHead); }
    POSITION GetTailPosition() const { return Position(m_pNodeTail); }

    // The element at rPosition, which moves on to the next (null after the
    // last) or the previous one.
    TYPE& GetNext(POSITION& rPosition)
    {
        Node* p = At(rPosition);
        rPosition = Position(p->pNext);
        return p->Data();
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        const Node* p = At(rPosition);
        rPosition = Position(p->pNext);
        return p->Data();
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        Node* p = At(rPosition);
        rPosition = Position(p->pPrev);
        return p->Data();
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        const Node* p = At(rPosition);
        rPosition = Position(p->pPrev);
        return p->Data();
    }

    TYPE& GetAt(POSITION position) { return At(position)->Data(); }
    const TYPE& GetAt(POSITION position) const { return At(position)->Data(); }
    void SetAt(POSITION pos, ARG_TYPE newElement) { At(pos)->Data() = newElement; }

    void RemoveAt(POSITION position)
    {
        AFX_COLL_CHECK(position != nullptr);
        if (position != nullptr)
            FreeNode(Node::Of(position));
    }

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddHead(newElement);
        Node* pOld = Node::Of(position);
        return Position(LinkNew(newElement, pOld->pPrev, pOld));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        if (position == nullptr)
            return AddTail(newElement);
        Node* pOld = Node::Of(position);
        return Position(LinkNew(newElement, pOld, pOld->pNext));
    }

    // The first element equal to searchValue after startAfter (from the
    // head when null), by Ops::Equal; null when there is none.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        const Node* p = startAfter == nullptr ? m_pNodeHead : Node::Of(startAfter)->pNext;
        for (; p != nullptr; p = p->pNext)
            if (Ops::Equal(p->Data(), searchValue))
                return Position(p);
        return nullptr;
    }

    // The position of the element of index nIndex from the head; null when
    // there is none.
    POSITION FindIndex(Index nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        const Node* p = m_pNodeHead;
        while (nIndex-- > 0)
            p = p->pNext;
        return Position(p);
    }

    void MoveToHead(POSITION pos)
    {
        AFX_COLL_CHECK(pos != nullptr);
        if (pos == nullptr)
            return;
        Node* p = Node::Of(pos);
        Unlink(p);
        Link(p, nullptr, m_pNodeHead);
    }
    void MoveToTail(POSITION pos)
    {
        AFX_COLL_CHECK(pos != nullptr);
        if (pos == nullptr)
            return;
        Node* p = Node::Of(pos);
        Unlink(p);
        Link(p, m_pNodeTail, nullptr);
    }
    // The two elements change places; their positions stay with the values.
    void SwapElements(POSITION pos1, POSITION pos2)
    {
        AFX_COLL_CHECK(pos1 != nullptr && pos2 != nullptr);
        if (pos1 == nullptr || pos2 == nullptr || pos1 == pos2)
            return;
        Node* p1 = Node::Of(pos1);
        Node* p2 = Node::Of(pos2);
        Node* pAfter2 = p2->pNext;
        if (pAfter2 == p1) {  // p2 just before p1
            Unlink(p2);
            Link(p2, p1, p1->pNext);
            return;
        }
        Unlink(p2);
        Link(p2, p1->pPrev, p1);
        Unlink(p1);
        Link(p1, pAfter2 != nullptr ? pAfter2->pPrev : m_pNodeTail, pAfter2);
    }

private:
    struct Node {
        Node* pNext;
        Node* pPrev;
        alignas(TYPE) unsigned char data[sizeof(TYPE)];

        TYPE& Data() { return *std::launder(reinterpret_cast<TYPE*>(data)); }
        const TYPE& Data() const { return *std::launder(reinterpret_cast<const TYPE*>(data)); }
        static Node* Of(POSITION pos) { return reinterpret_cast<Node*>(pos); }
    };

    static POSITION Position(const Node* p) { return reinterpret_cast<POSITION>(const_cast<Node*>(p)); }
    static Node* At(POSITION pos)
    {
        AFX_COLL_CHECK(pos != nullptr);
        return Node::Of(pos);
    }

    // A new node holding newElement, linked between pPrev and pNext.
    Node* LinkNew(ARG_TYPE newElement, Node* pPrev, Node* pNext)
    {
        Node* p = static_cast<Node*>(m_pool.Take());
        try {
            Ops::Construct(&p->Data(), 1);
        } catch (...) {
            m_pool.Give(p);
            throw;
        }
        try {
            p->Data() = newElement;
        } catch (...) {
            Ops::Destruct(&p->Data(), 1);
            m_pool.Give(p);
            throw;
        }
        Link(p, pPrev, pNext);
        ++m_nCount;
        return p;
    }

    void Link(Node* p, Node* pPrev, Node* pNext)
    {
        p->pPrev = pPrev;
        p->pNext = pNext;
        (pPrev != nullptr ? pPrev->pNext : m_pNodeHead) = p;
        (pNext != nullptr ? pNext->pPrev : m_pNodeTail) = p;
    }
    void Unlink(Node* p)
    {
        (p->pPrev != nullptr ? p->pPrev->pNext : m_pNodeHead) = p->pNext;
        (p->pNext != nullptr ? p->pNext->pPrev : m_pNodeTail) = p->pPrev;
    }

    // The last node given back gives every block back.
    void FreeNode(Node* p)
    {
        Unlink(p);
        Ops::Destruct(&p->Data(), 1);
        m_pool.Give(p);
        if (--m_nCount == 0)
            RemoveAll();
    }

    Node* m_pNodeHead = nullptr;
    Node* m_pNodeTail = nullptr;
    Index m_nCount = 0;
    NodePool<Node, Ops> m_pool;
};

// --- Maps -------------------------------------------------------------------

// The position before a map's first association: what GetStartPosition
// gives, for GetNextAssoc to start from.
inline POSITION BeforeStartPosition()
{
    return reinterpret_cast<POSITION>(static_cast<std::intptr_t>(-1));
}

constexpr unsigned kDefaultHashTableSize = 17;

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class Ops>
class Map {
public:
    // One association, as PLookup and PGetFirstAssoc give it.
    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

    explicit Map(Index nBlockSize = 10) : m_pool(nBlockSize) {}
    ~Map() { RemoveAll(); }
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    Index GetCount() const { return m_nCount; }
    Index GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }

    bool Lookup(ARG_KEY key, VALUE& rValue) const
    {
        const Assoc* p = Find(key, Ops::template Hash<ARG_KEY>(key));
        if (p == nullptr)
            return false;
        rValue = p->value;
        return true;
    }
    const CPair* PLookup(ARG_KEY key) const { return Find(key, Ops::template Hash<ARG_KEY>(key)); }
    CPair* PLookup(ARG_KEY key) { return Find(key, Ops::template Hash<ARG_KEY>(key)); }

    // The value of key, a new value added under it when there was none.
    VALUE& operator[](ARG_KEY key)
    {
        const unsigned nHash = Ops::template Hash<ARG_KEY>(key);
        if (Assoc* p = Find(key, nHash))
            return p->value;
        return Add(key, nHash)->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    bool RemoveKey(ARG_KEY key)
    {
        if (m_pHashTable == nullptr)
            return false;
        const unsigned nHash = Ops::template Hash<ARG_KEY>(key);
        for (Assoc** ppAssoc = &m_pHashTable[nHash % m_nHashTableSize]; *ppAssoc != nullptr;
             ppAssoc = &(*ppAssoc)->pNext) {
            Assoc* p = *ppAssoc;
            if (p->nHashValue == nHash && Ops::Equal(p->key, key)) {
                *ppAssoc = p->pNext;
                FreeAssoc(p);
                return true;
            }
        }
        return false;
    }

    // Ends every association and gives the table and the nodes back; the
    // table's size stays as it was set.
    void RemoveAll()
    {
        if (m_pHashTable != nullptr) {
            for (unsigned i = 0; i < m_nHashTableSize; ++i)
                for (Assoc* p = m_pHashTable[i]; p != nullptr;) {
                    Assoc* pNext = p->pNext;
                    p->~Assoc();
                    p = pNext;
                }
            Ops::Free(m_pHashTable);
            m_pHashTable = nullptr;
        }
        m_nCount = 0;
        m_pool.FreeAll();
    }

    // Null for an empty map; else a position for GetNextAssoc, which gives
    // every association once, in the order of the table. Removing the one
    // just given is allowed on the way.
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BeforeStartPosition(); }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        AFX_COLL_CHECK(rNextPosition != nullptr && m_pHashTable != nullptr);
        if (rNextPosition == nullptr || m_pHashTable == nullptr)
            return;
        const Assoc* p = rNextPosition == BeforeStartPosition() ? First() : reinterpret_cast<const Assoc*>(rNextPosition);
        if (p == nullptr) {
            rNextPosition = nullptr;
            return;
        }
        rNextPosition = reinterpret_cast<POSITION>(const_cast<Assoc*>(Next(p)));
        rKey = p->key;
        rValue = p->value;
    }
    const CPair* PGetFirstAssoc() const { return First(); }
    CPair* PGetFirstAssoc() { return const_cast<Assoc*>(First()); }
    const CPair* PGetNextAssoc(const CPair* pAssoc) const
    {
        AFX_COLL_CHECK(pAssoc != nullptr);
        return pAssoc != nullptr ? Next(static_cast<const Assoc*>(pAssoc)) : nullptr;
    }
    CPair* PGetNextAssoc(const CPair* pAssoc)
    {
        AFX_COLL_CHECK(pAssoc != nullptr);
        return pAssoc != nullptr ? const_cast<Assoc*>(Next(static_cast<const Assoc*>(pAssoc))) : nullptr;
    }

    unsigned GetHashTableSize() const { return m_nHashTableSize; }

    // A table of nHashSize chains (best a prime about a fifth larger than
    // the most keys expected), made now or at the first key. The map never
    // changes it itself: it holds any number of keys, each chain growing.
    // Associations already held move to their chains in the new table.
    void InitHashTable(unsigned nHashSize, bool bAllocNow = true)
    {
        AFX_COLL_CHECK(nHashSize > 0);
        if (nHashSize == 0)
            return;
        Assoc** pOld = m_pHashTable;
        const unsigned nOldSize = m_nHashTableSize;
        m_pHashTable = nullptr;
        m_nHashTableSize = nHashSize;
        if (bAllocNow || pOld != nullptr) {
            try {
                AllocTable();
            } catch (...) {
                m_pHashTable = pOld;
                m_nHashTableSize = nOldSize;
                throw;
            }
        }
        if (pOld == nullptr)
            return;
        for (unsigned i = 0; i < nOldSize; ++i)
            for (Assoc* p = pOld[i]; p != nullptr;) {
                Assoc* pNext = p->pNext;
                Assoc*& rHead = m_pHashTable[p->nHashValue % m_nHashTableSize];
                p->pNext = rHead;
                rHead = p;
                p = pNext;
            }
        Ops::Free(pOld);
    }

private:
    struct Assoc : CPair {
        explicit Assoc(ARG_KEY keyval) : CPair(keyval) {}
        Assoc* pNext = nullptr;
        unsigned nHashValue = 0;
    };

    void AllocTable()
    {
        if (m_nHashTableSize > static_cast<std::size_t>(PTRDIFF_MAX) / sizeof(Assoc*))
            Ops::TooLarge();
        const std::size_t nBytes = m_nHashTableSize * sizeof(Assoc*);
        m_pHashTable = static_cast<Assoc**>(Ops::Allocate(nBytes));
        for (unsigned i = 0; i < m_nHashTableSize; ++i)
            m_pHashTable[i] = nullptr;
    }

    Assoc* Find(ARG_KEY key, unsigned nHash) const
    {
        if (m_pHashTable == nullptr)
            return nullptr;
        for (Assoc* p = m_pHashTable[nHash % m_nHashTableSize]; p != nullptr; p = p->pNext)
            if (p->nHashValue == nHash && Ops::Equal(p->key, key))
                return p;
        return nullptr;
    }

    Assoc* Add(ARG_KEY key, unsigned nHash)
    {
        if (m_pHashTable == nullptr)
            AllocTable();
        void* pNode = m_pool.Take();
        Assoc* p;
        try {
            p = ::new (pNode) Assoc(key);
        } catch (...) {
            m_pool.Give(pNode);
            throw;
        }
        p->nHashValue = nHash;
        Assoc*& rHead = m_pHashTable[nHash % m_nHashTableSize];
        p->pNext = rHead;
        rHead = p;
        ++m_nCount;
        return p;
    }

    // The last association given back gives the table and the nodes back.
    void FreeAssoc(Assoc* p)
    {
        p->~Assoc();
        m_pool.Give(p);
        if (--m_nCount == 0)
            RemoveAll();
    }

    const Assoc* First() const
    {
        if (m_pHashTable == nullptr)
            return nullptr;
        for (unsigned i = 0; i < m_nHashTableSize; ++i)
            if (m_pHashTable[i] != nullptr)
                return m_pHashTable[i];
        return nullptr;
    }
    const Assoc* Next(const Assoc* p) const
    {
        if (p->pNext != nullptr)
            return p->pNext;
        for (unsigned i = p->nHashValue % m_nHashTableSize + 1; i < m_nHashTableSize; ++i)
            if (m_pHashTable[i] != nullptr)
                return m_pHashTable[i];
        return nullptr;
    }

    Assoc** m_pHashTable = nullptr;
    unsigned m_nHashTableSize = kDefaultHashTableSize;
    Index m_nCount = 0;
    NodePool<Assoc, Ops> m_pool;
};

}  // namespace afx_coll
