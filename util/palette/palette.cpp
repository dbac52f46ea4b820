// The screen's system palette as a logical palette, and the size of a
// DIB's colour table.
#include <quorvanev6.h>

#include <new>
#include <vector>

#include "util/palette/palette_logic.h"
#include "win/handles.h"
#include "util/palette/palette.h"

namespace {

// The result of the last CreatePalette, null included: what a call that
// cannot make a palette gives back.
HPALETTE g_hRemembered = nullptr;

// Every palette made. Hosts keep and select them without ever deleting
// them, so each stays valid until the library is unloaded. The list's own
// destructor runs from the run-time's exit list, after the entry
// function's process detach has emptied it, deleting the palettes.
std::vector<qv::UniquePalette> g_palettes;

// 0 on a display that works without a palette.
UINT ScreenColourCount(HDC hdc)
{
    if ((GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) == 0)
        return 0;
    const int nSizePalette = GetDeviceCaps(hdc, SIZEPALETTE);
    return qv::SystemPaletteCount(true, nSizePalette, nSizePalette == 0 ? GetDeviceCaps(hdc, NUMCOLORS) : 0);
}

// Room in the list for one more handle, taken before the palette is made,
// so that a palette once made is always kept. Out of memory is reported
// as the block's allocation is: by the result, not by an exception.
bool RoomForOnePalette()
{
    if (g_palettes.size() < g_palettes.capacity())
        return true;
    try {
        g_palettes.reserve(g_palettes.capacity() * 2 + 8);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

}  // namespace

void qv::DeletePalettes()
{
    g_palettes.clear();
    g_hRemembered = nullptr;
}

extern "C" HPALETTE QVCALL QVGetSystemPalette()
{
    qv::ScreenDC screen;
    if (screen.get() == nullptr)
        return g_hRemembered;
    const UINT nColours = ScreenColourCount(screen.get());
    if (nColours == 0)
        return g_hRemembered;
    if (!RoomForOnePalette())
        return nullptr;

    // LOGPALETTE already holds one entry: the block has room for one more
    // than the palette needs.
    qv::UniqueGlobal block(
        GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LOGPALETTE) + nColours * sizeof(PALETTEENTRY)));
    if (!block)
        return nullptr;
    {
        qv::GlobalLockGuard lock(block.get());
        auto* pDescription = static_cast<LOGPALETTE*>(lock.get());
        // A block that cannot be locked is as good as none: null, and the
        // remembered palette stays as it was.
        if (pDescription == nullptr)
            return nullptr;
        pDescription->palVersion = 0x300;
        pDescription->palNumEntries = static_cast<WORD>(nColours);
        // Entries that the system does not deliver stay zero.
        GetSystemPaletteEntries(screen.get(), 0, nColours, pDescription->palPalEntry);
        g_hRemembered = CreatePalette(pDescription);
    }
    if (g_hRemembered != nullptr)
        g_palettes.emplace_back(g_hRemembered);  // within the capacity: cannot throw
    return g_hRemembered;
}

extern "C" DWORD QVCALL QVPaletteSize(LPCVOID pHeader)
{
    return qv::ColourTableSize(pHeader);
}
