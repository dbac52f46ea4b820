// What the framework's own sources share and nothing outside sees.
#pragma once

#include <windows.h>

#include <exception>

class CWnd;

namespace afx_internal {

// The lock of the resource chain; made when the framework DLL is loaded.
CRITICAL_SECTION& ChainSection();

// The framework's window class, whose procedure is AfxWndProc.
const char* FrameworkClass();

// Names the object to attach to the next window made on this thread (null
// to name none).
void HookWindowCreate(CWnd* pWnd);

// An exception that a window procedure caught on this thread and that the
// framework's message loop throws again; the first one is kept.
void HoldException(std::exception_ptr pException);
std::exception_ptr TakeHeldException();

}  // namespace afx_internal
