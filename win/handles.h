// Owners of Windows handles, so that every handle the code takes is given
// back on every path out of the scope that took it.
//
//   UniqueHandle<T, Traits>  an owned handle, closed by Traits::Close
//   UniqueGlobal             a global memory block (GlobalFree)
//   UniqueVirtual            pages reserved and committed (VirtualFree)
//   UniqueModule             a loaded module (FreeLibrary)
//   UniqueFile               an open file (CloseHandle)
//   UniqueKernelObject       a thread or an event (CloseHandle)
//   UniqueMapping            a file mapping (CloseHandle)
//   MappedView               a view of a file mapping (UnmapViewOfFile)
//   UniqueFind               a file search (FindClose)
//   UniqueRegKey             an open registry key (RegCloseKey)
//   UniquePalette            a logical palette (DeleteObject)
//   UniqueBitmap             a bitmap (DeleteObject)
//   UniqueGdiObject          any other GDI object, such as a bitmap that a
//                            control handed back (DeleteObject)
//   UniqueIcon               an icon that was loaded or made (DestroyIcon)
//   UniqueMemoryDC           a memory device context (DeleteDC)
//   UniquePrinterDC          a printer's device context (DeleteDC)
//   UniquePrinter            an open printer (ClosePrinter)
//   UniqueWindow             a window that no object of the framework owns
//                            (DestroyWindow, on the thread that made it)
//   GlobalLockGuard          a global block held locked (GlobalUnlock,
//                            only if the lock succeeded)
//   ScreenDC                 the screen's device context (ReleaseDC)
//   SelectedObject           an object selected into a device context; the
//                            one it replaced is put back
//
// Each calls the system through the module's own imports, at the time of
// the release, so that nothing is cached.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <utility>

namespace qv {

// Owned handles move (so that containers can hold them) but never copy.
template <typename T, typename Traits>
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(T h) : m_h(h) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : m_h(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    T get() const { return m_h; }
    explicit operator bool() const { return m_h != Traits::Invalid(); }

    // Where a call that makes the handle writes it; whatever was held is
    // given back first.
    T* put()
    {
        reset();
        return &m_h;
    }

    void reset(T h = Traits::Invalid())
    {
        if (m_h != Traits::Invalid())
            Traits::Close(m_h);
        m_h = h;
    }

    // Gives up the handle without closing it.
    T release() { return std::exchange(m_h, Traits::Invalid()); }

private:
    T m_h = Traits::Invalid();
};

struct GlobalTraits {
    static HGLOBAL Invalid() { return nullptr; }
    static void Close(HGLOBAL h) { GlobalFree(h); }
};
using UniqueGlobal = UniqueHandle<HGLOBAL, GlobalTraits>;

struct VirtualTraits {
    static void* Invalid() { return nullptr; }
    static void Close(void* p) { VirtualFree(p, 0, MEM_RELEASE); }
};
using UniqueVirtual = UniqueHandle<void*, VirtualTraits>;

struct ModuleTraits {
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE h) { FreeLibrary(h); }
};
using UniqueModule = UniqueHandle<HMODULE, ModuleTraits>;

// CreateFile fails with INVALID_HANDLE_VALUE, not null.
struct FileTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
using UniqueFile = UniqueHandle<HANDLE, FileTraits>;

// CreateThread and CreateEvent fail with null.
struct KernelObjectTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
using UniqueKernelObject = UniqueHandle<HANDLE, KernelObjectTraits>;

// CreateFileMapping fails with null as well.
using UniqueMapping = UniqueHandle<HANDLE, KernelObjectTraits>;

struct ViewTraits {
    static const void* Invalid() { return nullptr; }
    static void Close(const void* p) { UnmapViewOfFile(p); }
};
using MappedView = UniqueHandle<const void*, ViewTraits>;

struct FindTraits {
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { FindClose(h); }
};
using UniqueFind = UniqueHandle<HANDLE, FindTraits>;

struct RegKeyTraits {
    static HKEY Invalid() { return nullptr; }
    static void Close(HKEY h) { RegCloseKey(h); }
};
using UniqueRegKey = UniqueHandle<HKEY, RegKeyTraits>;

template <typename T>
struct GdiObjectTraits {
    static T Invalid() { return nullptr; }
    static void Close(T h) { DeleteObject(h); }
};
using UniquePalette = UniqueHandle<HPALETTE, GdiObjectTraits<HPALETTE>>;
using UniqueBitmap = UniqueHandle<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniqueGdiObject = UniqueHandle<HGDIOBJ, GdiObjectTraits<HGDIOBJ>>;

struct IconTraits {
    static HICON Invalid() { return nullptr; }
    static void Close(HICON h) { DestroyIcon(h); }
};
using UniqueIcon = UniqueHandle<HICON, IconTraits>;

// A device context that CreateCompatibleDC made; one that GetDC gave is
// released instead (ScreenDC).
struct MemoryDCTraits {
    static HDC Invalid() { return nullptr; }
    static void Close(HDC h) { DeleteDC(h); }
};
using UniqueMemoryDC = UniqueHandle<HDC, MemoryDCTraits>;

// A device context that CreateDC made for a printer.
using UniquePrinterDC = UniqueHandle<HDC, MemoryDCTraits>;

// A printer that OpenPrinter or AddPrinter opened (winspool).
struct PrinterTraits {
    static HANDLE Invalid() { return nullptr; }
    static void Close(HANDLE h) { ClosePrinter(h); }
};
using UniquePrinter = UniqueHandle<HANDLE, PrinterTraits>;

struct WindowTraits {
    static HWND Invalid() { return nullptr; }
    static void Close(HWND h) { DestroyWindow(h); }
};
using UniqueWindow = UniqueHandle<HWND, WindowTraits>;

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

// A device context must not be deleted, nor an object it holds deleted,
// while one of our objects is selected into it: the guard puts back what
// the selection replaced before either owner lets go. The guard is made
// after the owners of the device context and of the object, so that it
// goes first.
class SelectedObject {
public:
    SelectedObject(HDC hdc, HGDIOBJ hObject)
        : m_hdc(hdc), m_hOld(hdc != nullptr && hObject != nullptr ? SelectObject(hdc, hObject) : nullptr)
    {
    }
    ~SelectedObject()
    {
        if (m_hOld != nullptr && m_hOld != HGDI_ERROR)
            SelectObject(m_hdc, m_hOld);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

    // Whether the object was selected.
    explicit operator bool() const { return m_hOld != nullptr && m_hOld != HGDI_ERROR; }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld;
};

}  // namespace qv
