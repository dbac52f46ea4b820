#include "tests/support/acquisitions.h"

#include <map>
#include <utility>

namespace qvtest {

namespace {

AcquisitionLog* g_pLog = nullptr;

// What each import held before it was counted.
decltype(&GlobalAlloc) g_nextGlobalAlloc;
decltype(&GlobalFree) g_nextGlobalFree;
decltype(&GlobalLock) g_nextGlobalLock;
decltype(&GlobalUnlock) g_nextGlobalUnlock;
decltype(&GetDC) g_nextGetDC;
decltype(&ReleaseDC) g_nextReleaseDC;
decltype(&LoadLibraryA) g_nextLoadLibraryA;
decltype(&FreeLibrary) g_nextFreeLibrary;
decltype(&CreateFileA) g_nextCreateFileA;
decltype(&CloseHandle) g_nextCloseHandle;
decltype(&CreatePalette) g_nextCreatePalette;
decltype(&DeleteObject) g_nextDeleteObject;

HGLOBAL WINAPI CountGlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    const HGLOBAL h = g_nextGlobalAlloc(uFlags, dwBytes);
    g_pLog->blocksAsked.push_back({uFlags, dwBytes, h});
    return h;
}

HGLOBAL WINAPI CountGlobalFree(HGLOBAL h)
{
    g_pLog->blocksFreed.push_back(h);
    return g_nextGlobalFree(h);
}

LPVOID WINAPI CountGlobalLock(HGLOBAL h)
{
    void* p = g_nextGlobalLock(h);
    g_pLog->locks.push_back({h, p});
    return p;
}

BOOL WINAPI CountGlobalUnlock(HGLOBAL h)
{
    g_pLog->unlocks.push_back(h);
    return g_nextGlobalUnlock(h);
}

HDC WINAPI CountGetDC(HWND hWnd)
{
    const HDC hdc = g_nextGetDC(hWnd);
    g_pLog->dcsTaken.push_back({hWnd, hdc});
    return hdc;
}

int WINAPI CountReleaseDC(HWND hWnd, HDC hdc)
{
    g_pLog->dcsReleased.push_back({hWnd, hdc});
    return g_nextReleaseDC(hWnd, hdc);
}

HMODULE WINAPI CountLoadLibraryA(LPCSTR pszName)
{
    const HMODULE h = g_nextLoadLibraryA(pszName);
    g_pLog->modulesLoaded.push_back(h);
    return h;
}

BOOL WINAPI CountFreeLibrary(HMODULE h)
{
    g_pLog->modulesFreed.push_back(h);
    return g_nextFreeLibrary(h);
}

HANDLE WINAPI CountCreateFileA(LPCSTR pszName, DWORD dwAccess, DWORD dwShare, LPSECURITY_ATTRIBUTES pSecurity,
                               DWORD dwDisposition, DWORD dwFlags, HANDLE hTemplate)
{
    const HANDLE h = g_nextCreateFileA(pszName, dwAccess, dwShare, pSecurity, dwDisposition, dwFlags, hTemplate);
    g_pLog->filesOpened.push_back(h);
    return h;
}

BOOL WINAPI CountCloseHandle(HANDLE h)
{
    g_pLog->handlesClosed.push_back(h);
    return g_nextCloseHandle(h);
}

HPALETTE WINAPI CountCreatePalette(const LOGPALETTE* pDescription)
{
    const HPALETTE h = g_nextCreatePalette(pDescription);
    g_pLog->palettesAsked.push_back({pDescription->palNumEntries, h});
    return h;
}

BOOL WINAPI CountDeleteObject(HGDIOBJ h)
{
    g_pLog->objectsDeleted.push_back(h);
    if (GetObjectType(h) == OBJ_PAL)
        g_pLog->palettesDeleted.push_back(h);
    return g_nextDeleteObject(h);
}

template <typename F>
void Count(std::vector<std::unique_ptr<ImportPatch>>& patches, const char* dll, const char* name, F counter,
           F& next)
{
    patches.push_back(
        std::make_unique<ImportPatch>(LibraryModule(), dll, name, reinterpret_cast<const void*>(counter)));
    next = patches.back()->Original<F>();
}

// Each handle taken is given back exactly once, and only taken ones are.
template <typename T>
testing::AssertionResult OnceEach(const char* what, const std::vector<T>& taken, const std::vector<T>& given)
{
    std::map<T, int> held;
    for (const T& h : taken)
        ++held[h];
    for (const T& h : given) {
        if (held[h] == 0)
            return testing::AssertionFailure() << what << " " << h << " given back, but not taken (or twice)";
        --held[h];
    }
    for (const auto& [h, n] : held)
        if (n != 0)
            return testing::AssertionFailure() << what << " " << h << " taken and not given back";
    return testing::AssertionSuccess();
}

}  // namespace

bool operator<(const AcquisitionLog::DC& a, const AcquisitionLog::DC& b)
{
    return std::make_pair(a.hWnd, a.hdc) < std::make_pair(b.hWnd, b.hdc);
}

std::ostream& operator<<(std::ostream& os, const AcquisitionLog::DC& d)
{
    return os << d.hdc << " of window " << d.hWnd;
}

std::vector<HPALETTE> AcquisitionLog::PalettesMade() const
{
    std::vector<HPALETTE> made;
    for (const PaletteAsked& p : palettesAsked)
        if (p.hResult != nullptr)
            made.push_back(p.hResult);
    return made;
}

size_t AcquisitionLog::Taken() const
{
    size_t n = 0;
    for (const BlockAsked& b : blocksAsked)
        n += b.hResult != nullptr;
    for (const Lock& l : locks)
        n += l.pResult != nullptr;
    for (const DC& d : dcsTaken)
        n += d.hdc != nullptr;
    for (HMODULE h : modulesLoaded)
        n += h != nullptr;
    for (HANDLE h : filesOpened)
        n += h != INVALID_HANDLE_VALUE;
    return n;
}

size_t AcquisitionLog::GivenBack() const
{
    return blocksFreed.size() + unlocks.size() + dcsReleased.size() + modulesFreed.size() + handlesClosed.size();
}

void AcquisitionLog::Clear()
{
    blocksAsked.clear();
    blocksFreed.clear();
    locks.clear();
    unlocks.clear();
    dcsTaken.clear();
    dcsReleased.clear();
    modulesLoaded.clear();
    modulesFreed.clear();
    filesOpened.clear();
    handlesClosed.clear();
    palettesAsked.clear();
    objectsDeleted.clear();
    palettesDeleted.clear();
}

testing::AssertionResult AcquisitionLog::Balanced() const
{
    std::vector<HGLOBAL> blocks;
    for (const BlockAsked& b : blocksAsked)
        if (b.hResult != nullptr)
            blocks.push_back(b.hResult);
    std::vector<HGLOBAL> locked;
    for (const Lock& l : locks)
        if (l.pResult != nullptr)
            locked.push_back(l.hBlock);
    // A release is matched with the window that the context was taken for.
    std::vector<DC> dcs;
    for (const DC& d : dcsTaken)
        if (d.hdc != nullptr)
            dcs.push_back(d);
    std::vector<HMODULE> modules;
    for (HMODULE h : modulesLoaded)
        if (h != nullptr)
            modules.push_back(h);
    std::vector<HANDLE> files;
    for (HANDLE h : filesOpened)
        if (h != INVALID_HANDLE_VALUE)
            files.push_back(h);

    if (testing::AssertionResult r = OnceEach("global block", blocks, blocksFreed); !r)
        return r;
    // Locks nest: each successful lock is undone by one unlock.
    if (testing::AssertionResult r = OnceEach("lock of block", locked, unlocks); !r)
        return r;
    if (testing::AssertionResult r = OnceEach("device context", dcs, dcsReleased); !r)
        return r;
    if (testing::AssertionResult r = OnceEach("module", modules, modulesFreed); !r)
        return r;
    if (testing::AssertionResult r = OnceEach("file handle", files, handlesClosed); !r)
        return r;
    return testing::AssertionSuccess();
}

Acquisitions::Acquisitions()
{
    g_pLog = &m_log;
    Count(m_patches, "kernel32.dll", "GlobalAlloc", &CountGlobalAlloc, g_nextGlobalAlloc);
    Count(m_patches, "kernel32.dll", "GlobalFree", &CountGlobalFree, g_nextGlobalFree);
    Count(m_patches, "kernel32.dll", "GlobalLock", &CountGlobalLock, g_nextGlobalLock);
    Count(m_patches, "kernel32.dll", "GlobalUnlock", &CountGlobalUnlock, g_nextGlobalUnlock);
    Count(m_patches, "user32.dll", "GetDC", &CountGetDC, g_nextGetDC);
    Count(m_patches, "user32.dll", "ReleaseDC", &CountReleaseDC, g_nextReleaseDC);
    Count(m_patches, "kernel32.dll", "LoadLibraryA", &CountLoadLibraryA, g_nextLoadLibraryA);
    Count(m_patches, "kernel32.dll", "FreeLibrary", &CountFreeLibrary, g_nextFreeLibrary);
    Count(m_patches, "kernel32.dll", "CreateFileA", &CountCreateFileA, g_nextCreateFileA);
    Count(m_patches, "kernel32.dll", "CloseHandle", &CountCloseHandle, g_nextCloseHandle);
    Count(m_patches, "gdi32.dll", "CreatePalette", &CountCreatePalette, g_nextCreatePalette);
    Count(m_patches, "gdi32.dll", "DeleteObject", &CountDeleteObject, g_nextDeleteObject);
}

Acquisitions::~Acquisitions()
{
    // Put back in the reverse order, so that each entry gets what it held.
    while (!m_patches.empty())
        m_patches.pop_back();
    g_pLog = nullptr;
}

}  // namespace qvtest
