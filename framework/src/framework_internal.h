// What the framework's own sources share and nothing outside sees.
#pragma once

#include <windows.h>

class CWnd;

namespace afx_internal {

// The lock of the resource chain; made when the framework DLL is loaded.
CRITICAL_SECTION& ChainSection();

// The framework's window class, whose procedure is AfxWndProc.
const char* FrameworkClass();

// Names the object to attach to the next window made on this thread (null
// to name none).
void HookWindowCreate(CWnd* pWnd);

}  // namespace afx_internal
