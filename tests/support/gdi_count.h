// How many GDI objects (pens, brushes, fonts, bitmaps, regions, palettes,
// device contexts) the process holds, for the checks that the framework's
// objects give theirs back.
//
// GetGuiResources answers that on Windows; Wine answers 0. There the GDI
// handle table is read instead: a handle's low word is its slot in the
// table, and a handle of the bare slot (high word 0) names whatever object
// holds the slot now, so GetObjectType of each slot tells whether it is in
// use. A test calibrates the count first (one pen made must count one
// more), so that a count that cannot move fails instead of passing.
#pragma once

#include <windows.h>

namespace qvtest {

inline DWORD GdiObjectCount()
{
    const DWORD dwSystem = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (dwSystem != 0)
        return dwSystem;
    DWORD dwCount = 0;
    for (ULONG_PTR nSlot = 1; nSlot < 0x10000; ++nSlot) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(nSlot)) != 0)
            ++dwCount;
    }
    return dwCount;
}

// Whether the count follows one object made and deleted.
inline bool GdiObjectCountMoves()
{
    const DWORD dwBefore = GdiObjectCount();
    HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    const DWORD dwWith = GdiObjectCount();
    ::DeleteObject(hPen);
    return hPen != nullptr && dwWith == dwBefore + 1 && GdiObjectCount() == dwBefore;
}

}  // namespace qvtest
