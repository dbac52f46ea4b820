// The calls that the library makes to build a system palette, seen through
// its imports while a PaletteCalls lives: each call is logged in order with
// its arguments and result, and can be made to answer as the test says.
// What is not faked goes to the system. One watch at a time, for one call
// of QVGetSystemPalette.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/import_patch.h"

namespace qvtest {

// What GetDeviceCaps answers for the three capabilities that decide the
// screen's colour count.
struct DisplayCaps {
    int rasterCaps;
    int sizePalette;
    int numColors;
};

// How the watched calls answer; the defaults pass everything through.
struct PaletteFakes {
    bool bFakeCaps = false;
    DisplayCaps caps = {};
    bool bNoDC = false;       // GetDC gives null
    bool bNoMemory = false;   // GlobalAlloc gives null
    bool bNoPalette = false;  // CreatePalette gives null
    // GetSystemPaletteEntries writes PatternEntry(0 .. n - 1) for the first
    // n entries asked for and reports them; -1 asks the system.
    int nDeliver = -1;
};

class PaletteCalls {
public:
    explicit PaletteCalls(const PaletteFakes& fakes = {});
    ~PaletteCalls();

    PaletteCalls(const PaletteCalls&) = delete;
    PaletteCalls& operator=(const PaletteCalls&) = delete;

    // The calls by name in the order made; GetDeviceCaps with the
    // capability asked ("GetDeviceCaps SIZEPALETTE").
    std::vector<std::string> names;

    std::vector<HDC> gotDCs;  // what GetDC gave, null included
    struct Release {
        HWND hWnd;
        HDC hdc;
    };
    std::vector<Release> released;
    std::vector<HDC> askedDCs;  // the device contexts of GetDeviceCaps and GetSystemPaletteEntries
    struct Alloc {
        UINT uFlags;
        SIZE_T dwBytes;
        HGLOBAL hResult;
    };
    std::vector<Alloc> allocs;
    std::vector<HGLOBAL> locked, unlocked, freed;
    std::vector<void*> lockedAt;
    struct EntriesAsked {
        UINT iStart;
        UINT nEntries;
        void* pEntries;
    };
    std::vector<EntriesAsked> entriesAsked;
    struct Created {
        const void* pDescription;
        WORD palVersion;
        WORD palNumEntries;
        HPALETTE hResult;
    };
    std::vector<Created> created;

    // Every device context that GetDC gave was given back once, as
    // ReleaseDC(null, dc), and nothing else was released; the display was
    // asked through that device context, and the block that GlobalAlloc
    // gave was the one locked, unlocked and freed, once each, and the
    // description handed to CreatePalette lay in it.
    testing::AssertionResult Consistent() const;

private:
    std::vector<std::unique_ptr<ImportPatch>> m_patches;
};

// The entries that a faked GetSystemPaletteEntries delivers.
PALETTEENTRY PatternEntry(UINT i);

// The entry count of a palette (GetObject), or -1 when it reads nothing.
int PaletteEntryCount(HPALETTE hPalette);

// The palette's entries; asks for one more than nEntries, so that a
// palette with more entries than expected shows.
std::vector<PALETTEENTRY> PaletteEntries(HPALETTE hPalette, UINT nEntries);

bool SameEntry(const PALETTEENTRY& a, const PALETTEENTRY& b);

}  // namespace qvtest
