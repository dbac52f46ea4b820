// The printer's blocks that the Print and Page Setup dialogs hold: the
// device names (DEVNAMES) and the device mode (DEVMODE), global memory
// that the system allocates, reallocates and frees as the dialogs run, and
// that each dialog object frees when it goes.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include "afxstr.h"

namespace afx_dialogs {

// The string at one offset of a device names block; empty without one.
CString DevNamesString(HGLOBAL hDevNames, WORD DEVNAMES::*pOffset);

// The device mode in hDevMode, locked once and remembered in rhLocked (a
// block locked earlier that is no longer the dialog's is forgotten: the
// host took it); null without a mode.
LPDEVMODEA LockDevMode(HGLOBAL hDevMode, HGLOBAL& rhLocked);
// The lock that LockDevMode took, undone while hDevMode is still that
// block (a block that the host took out of the dialog is the host's).
void UnlockDevMode(HGLOBAL hDevMode, HGLOBAL& rhLocked);

// Frees a block the dialog holds (null afterwards), its lock undone first.
void FreeBlock(HGLOBAL& rhBlock, HGLOBAL& rhLocked);

// A new device context for the printer of the blocks; null without names.
HDC CreateDeviceContext(HGLOBAL hDevNames, HGLOBAL hDevMode);

}  // namespace afx_dialogs
