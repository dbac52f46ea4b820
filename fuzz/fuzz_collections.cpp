// Any bytes as a run of operations on the collections' engine (an array of
// numbers, an array of elements that must be moved by their constructors,
// a list and a map), each checked against a model of the standard library
// after every step: the same elements in the same order, every element
// made ended once (counted), none moved by its bytes, a refused argument
// (the check, which throws here) changing nothing, and an allocation that
// fails (one in so many, by the input) changing nothing either.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

namespace {
struct CheckFailed {};
}  // namespace

#define AFX_COLL_CHECK(f) ((f) ? static_cast<void>(0) : throw CheckFailed())
#include "framework/include/afxcollcore.h"

namespace {

struct OutOfMemory {};

// Elements alive, and allocations until the next one fails (0: none fails).
int g_nLive = 0;
unsigned g_nFailEvery = 0;
unsigned g_nAllocations = 0;

struct Element {
    Element() { ++g_nLive; }
    explicit Element(int n) : m_n(n) { ++g_nLive; }
    Element(const Element& other) : m_n(other.m_n)
    {
        other.Check();
        ++g_nLive;
    }
    Element& operator=(const Element& other)
    {
        Check();
        other.Check();
        m_n = other.m_n;
        return *this;
    }
    ~Element()
    {
        Check();
        m_pSelf = nullptr;
        --g_nLive;
    }
    void Check() const
    {
        if (m_pSelf != this)
            std::abort();  // moved by its bytes, or used once ended
    }
    bool operator==(const Element& other) const { return m_n == other.m_n; }

    int m_n = 0;
    const Element* m_pSelf = this;
};

struct Ops {
    static void* Allocate(std::size_t nBytes)
    {
        if (g_nFailEvery != 0 && ++g_nAllocations % g_nFailEvery == 0)
            throw OutOfMemory();
        return ::operator new(nBytes);
    }
    static void Free(void* p) noexcept { ::operator delete(p); }
    [[noreturn]] static void TooLarge() { throw OutOfMemory(); }
    template <class T>
    static void Construct(T* p, afx_coll::Index n)
    {
        for (; n > 0; --n, ++p)
            ::new (static_cast<void*>(p)) T();
    }
    template <class T>
    static void Destruct(T* p, afx_coll::Index n)
    {
        for (; n > 0; --n, ++p)
            p->~T();
    }
    template <class T>
    static void Copy(T* pDest, const T* pSrc, afx_coll::Index n)
    {
        for (; n > 0; --n)
            *pDest++ = *pSrc++;
    }
    template <class T, class A>
    static bool Equal(const T& element, const A& arg)
    {
        return element == arg;
    }
    template <class A>
    static unsigned Hash(A key)
    {
        // Few chains, so that chains are long: a weak hash on purpose.
        return static_cast<unsigned>(key) % 5;
    }
};

using Numbers = afx_coll::Array<int, int, Ops>;
using Elements = afx_coll::Array<Element, const Element&, Ops>;
using List = afx_coll::List<Element, const Element&, Ops>;
using Map = afx_coll::Map<int, int, Element, const Element&, Ops>;

class Bytes {
public:
    Bytes(const std::uint8_t* p, std::size_t n) : m_p(p), m_n(n) {}
    bool Empty() const { return m_n == 0; }
    int Next()
    {
        if (m_n == 0)
            return 0;
        --m_n;
        return *m_p++;
    }
    // A small number, now and then one out of range either way.
    int Index(int nSize)
    {
        const int b = Next();
        return (b & 0xC0) == 0xC0 ? b % 3 - 1 + (b & 1 ? nSize + 1 : -1) : b % (nSize + 2);
    }

private:
    const std::uint8_t* m_p;
    std::size_t m_n;
};

// Runs op on the collection; a refused argument and a failed allocation
// must leave it as the model says it was, so the model changes only when
// op returns.
template <class Op, class Commit>
void Step(Op op, Commit commit)
{
    try {
        op();
    } catch (const CheckFailed&) {
        return;
    } catch (const OutOfMemory&) {
        return;
    }
    commit();
}

template <class TArray, class Make>
void ExpectArray(const TArray& array, const std::vector<int>& model, Make read)
{
    if (array.GetSize() != static_cast<afx_coll::Index>(model.size()))
        std::abort();
    for (std::size_t i = 0; i < model.size(); ++i)
        if (read(array.GetData()[i]) != model[i])
            std::abort();
}

struct ArrayOp {
    int op, nIndex, nCount, nValue;
};

// One array operation on an array and its model; make gives an element of
// a value, read the value of an element.
template <class TArray, class Make, class Read>
void ArrayStep(const ArrayOp& o, TArray& array, std::vector<int>& model, Make make, Read read)
{
    const int nSize = static_cast<int>(model.size());
    const int nIndex = o.nIndex;
    const int nCount = o.nCount;
    const int nValue = o.nValue;
    const bool bInRange = nIndex >= 0 && nIndex < nSize;
    std::vector<int> next = model;
    // nCount copies of v at i, the model grown first when i is past its end.
    const auto insert = [&](int i, int n, int v) {
        if (n == 0)
            return;
        if (i > static_cast<int>(next.size()))
            next.resize(static_cast<std::size_t>(i), 0);
        next.insert(next.begin() + i, static_cast<std::size_t>(n), v);
    };
    switch (o.op) {
    case 0:
        Step([&] { array.Add(make(nValue)); }, [&] { next.push_back(nValue); });
        break;
    case 1:
        Step([&] { array.SetSize(nIndex, nCount - 1); }, [&] { next.resize(static_cast<std::size_t>(nIndex), 0); });
        break;
    case 2:
        Step([&] { array.InsertAt(nIndex, make(nValue), nCount); }, [&] { insert(nIndex, nCount, nValue); });
        break;
    case 3:
        Step([&] { array.RemoveAt(nIndex, nCount); },
             [&] { next.erase(next.begin() + nIndex, next.begin() + nIndex + nCount); });
        break;
    case 4:
        Step([&] { array.SetAtGrow(nIndex, make(nValue)); }, [&] {
            if (nIndex >= nSize)
                next.resize(static_cast<std::size_t>(nIndex) + 1, 0);
            next[static_cast<std::size_t>(nIndex)] = nValue;
        });
        break;
    case 5:  // the element passed is one of the array's own
        if (bInRange)
            Step([&] { array.InsertAt(nCount, array[nIndex], 1 + nCount); },
                 [&] { insert(nCount, 1 + nCount, model[static_cast<std::size_t>(nIndex)]); });
        break;
    case 6:
        if (bInRange)
            Step([&] { array.Add(array[nIndex]); }, [&] { next.push_back(model[static_cast<std::size_t>(nIndex)]); });
        break;
    case 7:  // (the array doubles: kept small)
        if (nSize <= 256)
            Step([&] { array.Append(array); }, [&] { next.insert(next.end(), model.begin(), model.end()); });
        break;
    case 8:
        if (nSize > 256)
            break;
        Step([&] { array.InsertAt(nIndex, &array); }, [&] {
            if (!model.empty()) {
                if (nIndex > nSize)
                    next.resize(static_cast<std::size_t>(nIndex), 0);
                next.insert(next.begin() + nIndex, model.begin(), model.end());
            }
        });
        break;
    case 9:
        Step([&] { array.FreeExtra(); }, [] {});
        break;
    case 10: {
        // A copy of the array, cut at nIndex, copied back.
        TArray copy;
        Step([&] {
            copy.Copy(array);
            copy.SetSize(nIndex);
            array.Copy(copy);
        }, [&] { next.resize(static_cast<std::size_t>(nIndex), 0); });
        break;
    }
    default:
        Step([&] { array.SetAt(nIndex, make(nValue)); }, [&] { next[static_cast<std::size_t>(nIndex)] = nValue; });
        break;
    }
    model = next;
    ExpectArray(array, model, read);
}

// The list model: the values and, for each, its position.
struct ListModel {
    std::vector<int> values;
    std::vector<POSITION> positions;
};

void ExpectList(const List& list, const ListModel& model)
{
    if (list.GetCount() != static_cast<afx_coll::Index>(model.values.size()))
        std::abort();
    std::size_t i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr; ++i) {
        if (i >= model.values.size() || pos != model.positions[i])
            std::abort();
        if (list.GetNext(pos).m_n != model.values[i])
            std::abort();
    }
    i = model.values.size();
    for (POSITION pos = list.GetTailPosition(); pos != nullptr;) {
        if (i == 0 || pos != model.positions[--i])
            std::abort();
        list.GetPrev(pos);
    }
    if (i != 0)
        std::abort();
}

void ListStep(Bytes& in, List& list, ListModel& model)
{
    const int nSize = static_cast<int>(model.values.size());
    const int op = in.Next() % 10;
    const int nIndex = in.Index(nSize);
    const int nOther = in.Index(nSize);
    const int nValue = in.Next();
    const bool bInRange = nIndex >= 0 && nIndex < nSize;
    const bool bOtherInRange = nOther >= 0 && nOther < nSize;
    const auto at = [&](int i) { return model.positions[static_cast<std::size_t>(i)]; };
    ListModel next = model;
    const auto insert = [&](std::size_t i, int v, POSITION pos) {
        next.values.insert(next.values.begin() + static_cast<std::ptrdiff_t>(i), v);
        next.positions.insert(next.positions.begin() + static_cast<std::ptrdiff_t>(i), pos);
    };
    const auto erase = [&](std::size_t i) {
        next.values.erase(next.values.begin() + static_cast<std::ptrdiff_t>(i));
        next.positions.erase(next.positions.begin() + static_cast<std::ptrdiff_t>(i));
    };
    POSITION made = nullptr;
    switch (op) {
    case 0:
        Step([&] { made = list.AddHead(Element(nValue)); }, [&] { insert(0, nValue, made); });
        break;
    case 1:
        Step([&] { made = list.AddTail(Element(nValue)); }, [&] { insert(next.values.size(), nValue, made); });
        break;
    case 2:
        if (!bInRange)
            break;
        Step([&] { made = list.InsertBefore(at(nIndex), Element(nValue)); },
             [&] { insert(static_cast<std::size_t>(nIndex), nValue, made); });
        break;
    case 3:
        if (!bInRange)
            break;
        Step([&] { made = list.InsertAfter(at(nIndex), Element(nValue)); },
             [&] { insert(static_cast<std::size_t>(nIndex) + 1, nValue, made); });
        break;
    case 4:
        if (!bInRange)
            break;
        Step([&] { list.RemoveAt(at(nIndex)); }, [&] { erase(static_cast<std::size_t>(nIndex)); });
        break;
    case 5:
        Step([&] {
            const Element e = list.RemoveHead();
            if (e.m_n != model.values.front())
                std::abort();
        }, [&] { erase(0); });
        break;
    case 6:
        if (!bInRange || !bOtherInRange)
            break;
        Step([&] { list.SwapElements(at(nIndex), at(nOther)); }, [&] {
            std::swap(next.values[static_cast<std::size_t>(nIndex)], next.values[static_cast<std::size_t>(nOther)]);
            std::swap(next.positions[static_cast<std::size_t>(nIndex)],
                      next.positions[static_cast<std::size_t>(nOther)]);
        });
        break;
    case 7:
        if (!bInRange)
            break;
        Step([&] { nIndex % 2 ? list.MoveToHead(at(nIndex)) : list.MoveToTail(at(nIndex)); }, [&] {
            const int v = next.values[static_cast<std::size_t>(nIndex)];
            const POSITION pos = at(nIndex);
            erase(static_cast<std::size_t>(nIndex));
            insert(nIndex % 2 ? 0 : next.values.size(), v, pos);
        });
        break;
    case 8: {
        const POSITION found = list.Find(Element(nValue), bInRange ? at(nIndex) : nullptr);
        const auto from = model.values.begin() + (bInRange ? nIndex + 1 : 0);
        const auto it = std::find(from, model.values.end(), nValue);
        if (found != (it == model.values.end() ? nullptr : at(static_cast<int>(it - model.values.begin()))))
            std::abort();
        if (list.FindIndex(nIndex) != (bInRange ? at(nIndex) : nullptr))
            std::abort();
        break;
    }
    default: {
        if (nSize > 40)
            break;
        // The list itself, at its head (from its tail back) or its tail
        // (from its head on), one element at a time: a failed allocation
        // leaves those added so far.
        const bool bHead = nValue % 2 != 0;
        try {
            bHead ? list.AddHead(&list) : list.AddTail(&list);
        } catch (const OutOfMemory&) {
        }
        const std::size_t nAdded = static_cast<std::size_t>(list.GetCount()) - model.values.size();
        if (nAdded > model.values.size())
            std::abort();
        if (bHead)
            next.values.insert(next.values.begin(), model.values.end() - static_cast<std::ptrdiff_t>(nAdded),
                               model.values.end());
        else
            next.values.insert(next.values.end(), model.values.begin(),
                               model.values.begin() + static_cast<std::ptrdiff_t>(nAdded));
        next.positions.clear();
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr; list.GetNext(pos))
            next.positions.push_back(pos);
        break;
    }
    }
    model = next;
    ExpectList(list, model);
}

void ExpectMap(const Map& map, const std::map<int, int>& model)
{
    if (map.GetCount() != static_cast<afx_coll::Index>(model.size()))
        std::abort();
    for (const auto& kv : model) {
        Element e;
        if (!map.Lookup(kv.first, e) || e.m_n != kv.second)
            std::abort();
    }
    std::map<int, int> walked;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        int key = 0;
        Element e;
        map.GetNextAssoc(pos, key, e);
        if (!walked.emplace(key, e.m_n).second)
            std::abort();  // a key given twice
    }
    if (walked != model)
        std::abort();
}

void MapStep(Bytes& in, Map& map, std::map<int, int>& model)
{
    const int op = in.Next() % 6;
    const int nKey = in.Next() % 64;
    const int nValue = in.Next();
    std::map<int, int> next = model;
    switch (op) {
    case 0:
        Step([&] { map.SetAt(nKey, Element(nValue)); }, [&] { next[nKey] = nValue; });
        break;
    case 1:
        Step([&] { map[nKey].m_n += nValue; }, [&] { next[nKey] += nValue; });
        break;
    case 2: {
        const bool bRemoved = map.RemoveKey(nKey);
        if (bRemoved != (next.erase(nKey) == 1))
            std::abort();
        break;
    }
    case 3:
        Step([&] { map.InitHashTable(static_cast<unsigned>(nValue % 40), nValue % 2 == 0); }, [] {});
        break;
    case 4:
        // Every association whose value has the bit removed on the way of a
        // walk.
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            int key = 0;
            Element e;
            map.GetNextAssoc(pos, key, e);
            if (e.m_n & (1 << (nValue % 8))) {
                map.RemoveKey(key);
                next.erase(key);
            }
        }
        break;
    default:
        map.RemoveAll();
        next.clear();
        break;
    }
    model = next;
    ExpectMap(map, model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    g_nFailEvery = data[0] % 16 < 8 ? 0 : data[0] % 16;
    g_nAllocations = 0;
    const int nBlock = 1 + data[1] % 4;
    Bytes in(data + 2, size - 2);
    {
        Numbers numbers;
        Elements elements;
        std::vector<int> numberModel;
        std::vector<int> elementModel;
        List list(nBlock);
        ListModel listModel;
        Map map(nBlock);
        std::map<int, int> mapModel;
        while (!in.Empty()) {
            switch (in.Next() % 3) {
            case 0: {
                ArrayOp o;
                o.op = in.Next() % 12;
                o.nIndex = in.Index(static_cast<int>(elementModel.size()));
                o.nCount = in.Next() % 5;
                o.nValue = in.Next();
                ArrayStep(o, numbers, numberModel, [](int n) { return n; }, [](int n) { return n; });
                ArrayStep(o, elements, elementModel, [](int n) { return Element(n); },
                          [](const Element& e) { return e.m_n; });
                break;
            }
            case 1:
                ListStep(in, list, listModel);
                break;
            default:
                MapStep(in, map, mapModel);
                break;
            }
            if (g_nLive != elements.GetSize() + list.GetCount() + map.GetCount())
                std::abort();  // an element made and never ended, or ended twice
        }
    }
    if (g_nLive != 0)
        std::abort();
    return 0;
}
