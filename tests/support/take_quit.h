// The WM_QUIT that the end of a main window posts, taken from the queue so
// that it reaches no later test's message loop.
#pragma once

#include <windows.h>

namespace qvtest {

// Empties this thread's queue; true when it held a WM_QUIT.
inline bool TakeQuit()
{
    MSG msg;
    bool bQuit = false;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT)
            bQuit = true;
    return bQuit;
}

}  // namespace qvtest
