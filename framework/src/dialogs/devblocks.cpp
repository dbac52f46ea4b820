// The printer's blocks of the Print and Page Setup dialogs: their strings,
// the device mode held locked for GetDevMode, and their release.
#include "framework/src/dialogs/devblocks.h"

#include <utility>

#include "win/handles.h"

namespace afx_dialogs {

CString DevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::*pOffset)
{
    qv::GlobalLockGuard lock(hDevNames);
    const auto* pNames = static_cast<const DEVNAMES*>(lock.get());
    if (pNames == nullptr)
        return CString();
    return CString(reinterpret_cast<const char*>(pNames) + pNames->*pOffset);
}

LPDEVMODEA LockDevMode(HGLOBAL hDevMode, HGLOBAL& rhLocked)
{
    // A block locked earlier that is no longer the dialog's was taken by
    // the host, with its lock.
    if (rhLocked != hDevMode)
        rhLocked = nullptr;
    if (hDevMode == nullptr)
        return nullptr;
    void* p = ::GlobalLock(hDevMode);
    if (p == nullptr)
        return nullptr;
    // Held once: a second ask gives the same lock back.
    if (rhLocked == hDevMode)
        ::GlobalUnlock(hDevMode);
    rhLocked = hDevMode;
    return static_cast<LPDEVMODEA>(p);
}

void UnlockDevMode(HGLOBAL hDevMode, HGLOBAL& rhLocked)
{
    if (rhLocked != nullptr && rhLocked == hDevMode)
        ::GlobalUnlock(rhLocked);
    rhLocked = nullptr;
}

void FreeBlock(HGLOBAL& rhBlock, HGLOBAL& rhLocked)
{
    UnlockDevMode(rhBlock, rhLocked);
    qv::UniqueGlobal block(std::exchange(rhBlock, nullptr));
}

HDC CreateDeviceContext(HGLOBAL hDevNames, HGLOBAL hDevMode)
{
    if (hDevNames == nullptr)
        return nullptr;
    const CString driver = DevNamesString(hDevNames, &DEVNAMES::wDriverOffset);
    const CString device = DevNamesString(hDevNames, &DEVNAMES::wDeviceOffset);
    const CString port = DevNamesString(hDevNames, &DEVNAMES::wOutputOffset);
    qv::GlobalLockGuard mode(hDevMode);
    return ::CreateDCA(driver, device, port, static_cast<const DEVMODEA*>(mode.get()));
}

}  // namespace afx_dialogs
