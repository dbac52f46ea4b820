// Ends a test that waits on a window for too long. While a Watchdog lives,
// a thread of its own waits; when the time runs out before the Watchdog is
// destroyed, it reports the hung test, runs the command QV_HANG_COMMAND
// names (which records where every thread is), and ends the process with a
// failure, so that a window that never closes cannot hang the run. The thread is
// running by the time the Watchdog is made.
#pragma once

#include <windows.h>

#include "win/handles.h"

namespace qvtest {

class Watchdog {
public:
    explicit Watchdog(DWORD dwMilliseconds = 10000);
    ~Watchdog();

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    static DWORD WINAPI Wait(LPVOID pParam);

    qv::UniqueKernelObject m_done;
    qv::UniqueKernelObject m_started;
    qv::UniqueKernelObject m_thread;  // closed before the events it waits on
    DWORD m_dwMilliseconds;
    char m_szTest[256];
};

}  // namespace qvtest
