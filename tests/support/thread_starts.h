// The threads of a test host that are still starting, so that the host
// does not end while one is: Wine 8 kills such a process. The thread,
// told by the wineserver to end while it finishes its first call to the
// server, faults in Wine's own signal handler, and the whole process dies
// of SIGSEGV. GoogleTest starts such a thread as a test begins (the
// watcher of the thread's test-local data), so a short test under load
// can end while it starts.
#pragma once

#include <windows.h>

namespace qvtest {

// Whether a thread of this process, other than the caller, has not yet
// started: made, but the loader has not yet called the program's thread
// callbacks on it (which it does once the thread is set up, before the
// thread's own code runs).
bool AnyThreadStarting();

// Waits until no thread of this process is starting, or dwTimeout ms.
// Returns whether none is.
bool WaitForStartingThreads(DWORD dwTimeout = 10000);

}  // namespace qvtest
