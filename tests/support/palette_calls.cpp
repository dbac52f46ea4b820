#include "tests/support/palette_calls.h"

#include <algorithm>
#include <cstring>

namespace qvtest {

namespace {

PaletteCalls* g_pCalls = nullptr;
PaletteFakes g_fakes;

// The system's functions, as the library's imports held them.
HDC(WINAPI* g_realGetDC)(HWND);
int(WINAPI* g_realReleaseDC)(HWND, HDC);
int(WINAPI* g_realGetDeviceCaps)(HDC, int);
HGLOBAL(WINAPI* g_realGlobalAlloc)(UINT, SIZE_T);
LPVOID(WINAPI* g_realGlobalLock)(HGLOBAL);
BOOL(WINAPI* g_realGlobalUnlock)(HGLOBAL);
HGLOBAL(WINAPI* g_realGlobalFree)(HGLOBAL);
UINT(WINAPI* g_realGetSystemPaletteEntries)(HDC, UINT, UINT, LPPALETTEENTRY);
HPALETTE(WINAPI* g_realCreatePalette)(const LOGPALETTE*);

HDC WINAPI WatchGetDC(HWND hWnd)
{
    HDC hdc = g_fakes.bNoDC ? nullptr : g_realGetDC(hWnd);
    g_pCalls->names.push_back("GetDC");
    g_pCalls->gotDCs.push_back(hdc);
    return hdc;
}

int WINAPI WatchReleaseDC(HWND hWnd, HDC hdc)
{
    g_pCalls->names.push_back("ReleaseDC");
    g_pCalls->released.push_back({hWnd, hdc});
    return g_realReleaseDC(hWnd, hdc);
}

const char* CapName(int index)
{
    switch (index) {
    case RASTERCAPS:
        return "RASTERCAPS";
    case SIZEPALETTE:
        return "SIZEPALETTE";
    case NUMCOLORS:
        return "NUMCOLORS";
    default:
        return "other";
    }
}

int WINAPI WatchGetDeviceCaps(HDC hdc, int index)
{
    g_pCalls->names.push_back(std::string("GetDeviceCaps ") + CapName(index));
    g_pCalls->askedDCs.push_back(hdc);
    if (g_fakes.bFakeCaps) {
        switch (index) {
        case RASTERCAPS:
            return g_fakes.caps.rasterCaps;
        case SIZEPALETTE:
            return g_fakes.caps.sizePalette;
        case NUMCOLORS:
            return g_fakes.caps.numColors;
        default:
            break;
        }
    }
    return g_realGetDeviceCaps(hdc, index);
}

HGLOBAL WINAPI WatchGlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    HGLOBAL h = g_fakes.bNoMemory ? nullptr : g_realGlobalAlloc(uFlags, dwBytes);
    g_pCalls->names.push_back("GlobalAlloc");
    g_pCalls->allocs.push_back({uFlags, dwBytes, h});
    return h;
}

LPVOID WINAPI WatchGlobalLock(HGLOBAL h)
{
    void* p = g_realGlobalLock(h);
    g_pCalls->names.push_back("GlobalLock");
    g_pCalls->locked.push_back(h);
    g_pCalls->lockedAt.push_back(p);
    return p;
}

BOOL WINAPI WatchGlobalUnlock(HGLOBAL h)
{
    g_pCalls->names.push_back("GlobalUnlock");
    g_pCalls->unlocked.push_back(h);
    return g_realGlobalUnlock(h);
}

HGLOBAL WINAPI WatchGlobalFree(HGLOBAL h)
{
    g_pCalls->names.push_back("GlobalFree");
    g_pCalls->freed.push_back(h);
    return g_realGlobalFree(h);
}

UINT WINAPI WatchGetSystemPaletteEntries(HDC hdc, UINT iStart, UINT nEntries, LPPALETTEENTRY pEntries)
{
    g_pCalls->names.push_back("GetSystemPaletteEntries");
    g_pCalls->askedDCs.push_back(hdc);
    g_pCalls->entriesAsked.push_back({iStart, nEntries, pEntries});
    if (g_fakes.nDeliver < 0)
        return g_realGetSystemPaletteEntries(hdc, iStart, nEntries, pEntries);
    const UINT n = std::min(nEntries, static_cast<UINT>(g_fakes.nDeliver));
    for (UINT i = 0; i < n; ++i)
        pEntries[i] = PatternEntry(i);
    return n;
}

HPALETTE WINAPI WatchCreatePalette(const LOGPALETTE* pDescription)
{
    HPALETTE h = g_fakes.bNoPalette ? nullptr : g_realCreatePalette(pDescription);
    g_pCalls->names.push_back("CreatePalette");
    g_pCalls->created.push_back({pDescription, pDescription->palVersion, pDescription->palNumEntries, h});
    return h;
}

template <typename F>
void Watch(std::vector<std::unique_ptr<ImportPatch>>& patches, const char* dll, const char* name, F watch,
           F& real)
{
    patches.push_back(
        std::make_unique<ImportPatch>(LibraryModule(), dll, name, reinterpret_cast<const void*>(watch)));
    real = patches.back()->Original<F>();
}

template <typename T>
bool OnlyOnce(const std::vector<T>& seen, T value)
{
    return seen.size() == 1 && seen[0] == value;
}

}  // namespace

PaletteCalls::PaletteCalls(const PaletteFakes& fakes)
{
    g_pCalls = this;
    g_fakes = fakes;
    Watch(m_patches, "user32.dll", "GetDC", &WatchGetDC, g_realGetDC);
    Watch(m_patches, "user32.dll", "ReleaseDC", &WatchReleaseDC, g_realReleaseDC);
    Watch(m_patches, "gdi32.dll", "GetDeviceCaps", &WatchGetDeviceCaps, g_realGetDeviceCaps);
    Watch(m_patches, "gdi32.dll", "GetSystemPaletteEntries", &WatchGetSystemPaletteEntries,
          g_realGetSystemPaletteEntries);
    Watch(m_patches, "gdi32.dll", "CreatePalette", &WatchCreatePalette, g_realCreatePalette);
    Watch(m_patches, "kernel32.dll", "GlobalAlloc", &WatchGlobalAlloc, g_realGlobalAlloc);
    Watch(m_patches, "kernel32.dll", "GlobalLock", &WatchGlobalLock, g_realGlobalLock);
    Watch(m_patches, "kernel32.dll", "GlobalUnlock", &WatchGlobalUnlock, g_realGlobalUnlock);
    Watch(m_patches, "kernel32.dll", "GlobalFree", &WatchGlobalFree, g_realGlobalFree);
}

PaletteCalls::~PaletteCalls()
{
    m_patches.clear();
    g_pCalls = nullptr;
}

testing::AssertionResult PaletteCalls::Consistent() const
{
    std::vector<HDC> taken;
    for (HDC hdc : gotDCs)
        if (hdc != nullptr)
            taken.push_back(hdc);
    if (released.size() != taken.size())
        return testing::AssertionFailure() << taken.size() << " device contexts taken, " << released.size()
                                           << " released";
    for (size_t i = 0; i < released.size(); ++i) {
        if (released[i].hWnd != nullptr || released[i].hdc != taken[i])
            return testing::AssertionFailure() << "release " << i << " was ReleaseDC(" << released[i].hWnd << ", "
                                               << released[i].hdc << "), not of the screen's " << taken[i];
    }
    for (HDC hdc : askedDCs)
        if (taken.size() != 1 || hdc != taken[0])
            return testing::AssertionFailure() << "the display was asked through " << hdc
                                               << ", not the screen's device context";
    if (allocs.size() > 1)
        return testing::AssertionFailure() << allocs.size() << " blocks allocated";
    const HGLOBAL hBlock = allocs.empty() ? nullptr : allocs[0].hResult;
    if (hBlock == nullptr) {
        if (!locked.empty() || !unlocked.empty() || !freed.empty())
            return testing::AssertionFailure() << "a block was locked, unlocked or freed, but none was allocated";
    } else if (!OnlyOnce(locked, hBlock) || !OnlyOnce(unlocked, hBlock) || !OnlyOnce(freed, hBlock)) {
        return testing::AssertionFailure() << "the block " << hBlock << " was locked " << locked.size()
                                           << ", unlocked " << unlocked.size() << " and freed " << freed.size()
                                           << " times, or another block was";
    }
    for (const EntriesAsked& e : entriesAsked)
        if (lockedAt.size() != 1 || e.pEntries != static_cast<LOGPALETTE*>(lockedAt[0])->palPalEntry)
            return testing::AssertionFailure() << "the entries were not asked into the locked block";
    for (const Created& c : created)
        if (lockedAt.size() != 1 || c.pDescription != lockedAt[0])
            return testing::AssertionFailure() << "the description handed to CreatePalette is not the locked block";
    return testing::AssertionSuccess();
}

PALETTEENTRY PatternEntry(UINT i)
{
    return {static_cast<BYTE>(i * 7 + 1), static_cast<BYTE>(255 - i), static_cast<BYTE>(i ^ 0x5A), 0};
}

int PaletteEntryCount(HPALETTE hPalette)
{
    WORD nEntries = 0xA5A5;
    if (GetObjectA(hPalette, sizeof nEntries, &nEntries) != sizeof nEntries)
        return -1;
    return nEntries;
}

std::vector<PALETTEENTRY> PaletteEntries(HPALETTE hPalette, UINT nEntries)
{
    std::vector<PALETTEENTRY> entries(nEntries + 1);
    std::memset(entries.data(), 0xA5, entries.size() * sizeof entries[0]);
    const UINT n = GetPaletteEntries(hPalette, 0, nEntries + 1, entries.data());
    entries.resize(n);
    return entries;
}

bool SameEntry(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue && a.peFlags == b.peFlags;
}

}  // namespace qvtest
