// What the library takes from the system while an Acquisitions lives, and
// what it gives back, seen through its own imports: global blocks and their
// locks, device contexts, loaded modules, open files and palettes. Wine
// counts no GDI or USER objects (GetGuiResources answers 0), so the
// library's calls are counted instead. Each counting wrapper calls what the
// import held when the Acquisitions was made, so a test that replaces an
// import first (to make it fail) sees its failures counted as the library
// sees them: a call that fails has taken nothing. One at a time.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <ostream>
#include <vector>

#include "tests/support/import_patch.h"

namespace qvtest {

// Every call of the counted kinds, in order, with its result.
struct AcquisitionLog {
    struct BlockAsked {
        UINT uFlags;
        SIZE_T dwBytes;
        HGLOBAL hResult;
    };
    std::vector<BlockAsked> blocksAsked;  // GlobalAlloc
    std::vector<HGLOBAL> blocksFreed;     // GlobalFree
    struct Lock {
        HGLOBAL hBlock;
        void* pResult;
    };
    std::vector<Lock> locks;               // GlobalLock
    std::vector<HGLOBAL> unlocks;          // GlobalUnlock
    struct DC {
        HWND hWnd;
        HDC hdc;
    };
    std::vector<DC> dcsTaken;              // GetDC, null results included
    std::vector<DC> dcsReleased;           // ReleaseDC
    std::vector<HMODULE> modulesLoaded;    // LoadLibraryA, null results included
    std::vector<HMODULE> modulesFreed;     // FreeLibrary
    std::vector<HANDLE> filesOpened;       // CreateFileA, INVALID_HANDLE_VALUE included
    std::vector<HANDLE> handlesClosed;     // CloseHandle
    struct PaletteAsked {
        WORD palNumEntries;
        HPALETTE hResult;
    };
    std::vector<PaletteAsked> palettesAsked;  // CreatePalette
    std::vector<HGDIOBJ> objectsDeleted;      // DeleteObject
    std::vector<HGDIOBJ> palettesDeleted;     // DeleteObject of a palette

    // The palettes that CreatePalette made.
    std::vector<HPALETTE> PalettesMade() const;

    // How many blocks, locks, device contexts, modules and files were
    // taken (calls that failed took nothing), and how many were given back.
    size_t Taken() const;
    size_t GivenBack() const;

    // Forgets every call logged so far and keeps the room the log has grown
    // to: a long run checks its balance every so many calls and clears the
    // log, so that the counting itself takes no more memory as calls go on.
    void Clear();

    // Each block that GlobalAlloc gave was freed once and unlocked as often
    // as it was locked; each device context given back once, to the window
    // it was taken for; each module loaded released once; each file opened
    // closed once; and nothing else was freed, unlocked, released or
    // closed. Palettes are not counted here: the library keeps those it
    // hands out.
    testing::AssertionResult Balanced() const;
};

// Device contexts are matched by window and context.
bool operator<(const AcquisitionLog::DC& a, const AcquisitionLog::DC& b);
std::ostream& operator<<(std::ostream& os, const AcquisitionLog::DC& d);

class Acquisitions {
public:
    Acquisitions();
    ~Acquisitions();

    Acquisitions(const Acquisitions&) = delete;
    Acquisitions& operator=(const Acquisitions&) = delete;

    const AcquisitionLog& Log() const { return m_log; }
    // Forgets the calls logged so far (AcquisitionLog::Clear).
    void ClearLog() { m_log.Clear(); }

private:
    AcquisitionLog m_log;
    std::vector<std::unique_ptr<ImportPatch>> m_patches;
};

}  // namespace qvtest
