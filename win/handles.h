// Owners of Windows handles, so that every handle the library takes during
// a call is given back on every path out of it.
//
//   UniqueHandle<T, Traits>  an owned handle, closed by Traits::Close
//   UniqueGlobal             a global memory block (GlobalFree)
//   UniqueModule             a loaded module (FreeLibrary)
//   UniqueFile               an open file (CloseHandle)
//   UniqueGdiObject          a GDI object: a bitmap, a brush (DeleteObject)
//   GlobalLockGuard          a global block held locked (GlobalUnlock,
//                            only if the lock succeeded)
//   ScreenDC                 the screen's device context (ReleaseDC)
//
// Each calls the system through the module's own imports, at the time of
// the release, so that nothing is cached.
#pragma once

#include <windows.h>

namespace qv {

template <typename T, typename Traits>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(T h) : m_h(h) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    T get() const { return m_h; }
    explicit operator bool() const { return m_h != Traits::Invalid(); }

    void reset(T h = Traits::Invalid())
    {
        if (m_h != Traits::Invalid())
            Traits::Close(m_h);
        m_h = h;
    }

private:
    T m_h = Traits::Invalid();
};

struct GlobalTraits {
    static HGLOBAL Invalid() { return nullptr; }
    static void Close(HGLOBAL h) { GlobalFree(h); }
};
using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalTraits>;

struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE h) { FreeLibrary(h); }
};
using UniqueModule = UniqueHandle<HMODULE, ModuleTraits>;

struct FileTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
using UniqueFile = UniqueHandle<HANDLE, FileTraits>;

struct GdiObjectTraits {
    static HGDIOBJ Invalid() { return nullptr; }
    static void Close(HGDIOBJ h) { DeleteObject(h); }
};
using UniqueGdiObject = UniqueHandle<HGDIOBJ, GdiObjectTraits>;

class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL h) : m_h(h), m_p(h != nullptr ? GlobalLock(h) : nullptr) {}
    ~GlobalLockGuard()
    {
        if (m_p != nullptr)
            GlobalUnlock(m_h);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;

    void* get() const { return m_p; }

private:
    HGLOBAL m_h;
    void* m_p;
};

class ScreenDC {
public:
    ScreenDC() : m_hdc(GetDC(nullptr)) {}
    ~ScreenDC()
    {
        if (m_hdc != nullptr)
            ReleaseDC(nullptr, m_hdc);
    }
    ScreenDC(const ScreenDC&) = delete;
    ScreenDC& operator=(const ScreenDC&) = delete;

    HDC get() const { return m_hdc; }

private:
    HDC m_hdc;
};

}  // namespace qv
