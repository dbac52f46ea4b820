// The thread's maps from a handle to its object, for device contexts, GDI
// objects, menus and image lists, as windows have theirs (wnd.cpp): the
// objects that own their handles (permanent), and the temporary objects
// made for handles that no object holds, which the thread's idle time deletes
// (DeleteTempMap) without deleting their handles.
#pragma once

#include "afxcore.h"

#include <memory>
#include <new>
#include <unordered_map>

namespace afx_internal {

// Traits::Lend(T*, H) gives a temporary its borrowed handle;
// Traits::Forget(T*) takes it away again before the object is deleted, so
// that its destructor finds nothing to delete.
template <typename H, typename T, typename Traits>
class HandleMap {
public:
    HandleMap() = default;
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;
    ~HandleMap() { DeleteTemporaries(); }

    T* Permanent(H h) const
    {
        auto it = m_permanent.find(h);
        return it != m_permanent.end() ? it->second : nullptr;
    }

    T* Temporary(H h) const
    {
        auto it = m_temporary.find(h);
        return it != m_temporary.end() ? it->second : nullptr;
    }

    // The permanent object of h, else its temporary, made by make() (a new
    // T, without a handle) the first time. Throws CMemoryException.
    template <typename Make>
    T* Lookup(H h, Make make)
    {
        if (h == nullptr)
            return nullptr;
        if (T* p = Permanent(h))
            return p;
        if (T* p = Temporary(h))
            return p;
        // The object gets its handle only once the map holds it, so that
        // one deleted on the way out deletes nothing it only borrows.
        try {
            std::unique_ptr<T> pTemp(make());
            m_temporary.emplace(h, pTemp.get());
            Traits::Lend(pTemp.get(), h);
            return pTemp.release();
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
    }

    // A temporary that no longer fits its handle (the handle was deleted
    // and the system gave its number to an object of another kind) goes
    // at once.
    void DropTemporary(H h)
    {
        auto it = m_temporary.find(h);
        if (it == m_temporary.end())
            return;
        T* p = it->second;
        m_temporary.erase(it);
        Traits::Forget(p);
        delete p;
    }

    // False when another object holds h. Throws CMemoryException.
    bool SetPermanent(H h, T* p)
    {
        if (Permanent(h) != nullptr)
            return false;
        try {
            m_permanent.emplace(h, p);
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
        return true;
    }

    void RemovePermanent(H h, const T* p)
    {
        auto it = m_permanent.find(h);
        if (it != m_permanent.end() && it->second == p)
            m_permanent.erase(it);
    }

    // An object's Attach: it takes h into hMember as its own, false when
    // it holds a handle already or another object of the thread holds h.
    // Throws CMemoryException.
    bool Attach(H& hMember, H h, T* p)
    {
        if (h == nullptr || hMember != nullptr || !SetPermanent(h, p))
            return false;
        hMember = h;
        return true;
    }

    // An object's Detach: hMember let go, untouched.
    H Detach(H& hMember, const T* p)
    {
        const H h = hMember;
        if (h != nullptr)
            RemovePermanent(h, p);
        hMember = nullptr;
        return h;
    }

    void DeleteTemporaries()
    {
        // Taken out first: a destructor that looks a handle up finds no
        // object half deleted.
        std::unordered_map<H, T*> temporary;
        temporary.swap(m_temporary);
        for (auto& entry : temporary) {
            Traits::Forget(entry.second);
            delete entry.second;
        }
    }

private:
    std::unordered_map<H, T*> m_permanent;
    std::unordered_map<H, T*> m_temporary;
};

// A handle just made becomes the object's (its Attach), or is given back
// to the system (destroy) when the object cannot take it, an exception's
// way out included.
template <typename Object, typename H, typename Destroy>
BOOL AdoptMade(Object& object, H hMade, Destroy destroy)
{
    if (hMade == nullptr)
        return FALSE;
    try {
        if (object.Attach(hMade))
            return TRUE;
    } catch (...) {
        destroy(hMade);
        throw;
    }
    destroy(hMade);
    return FALSE;
}

}  // namespace afx_internal
