#include "tests/support/thread_starts.h"

#include <tlhelp32.h>

#include "win/handles.h"

namespace {

// The ids of the threads that have started, written by the thread
// callback below on each new thread. A slot is taken first and written
// after; an empty slot (0, no thread's id) is one still being written.
constexpr LONG kMaxThreads = 4096;
volatile LONG g_nStarted = 0;
volatile LONG g_started[kMaxThreads];

void NTAPI ThreadStarted(PVOID, DWORD dwReason, PVOID)
{
    if (dwReason != DLL_THREAD_ATTACH)
        return;
    const LONG n = InterlockedIncrement(&g_nStarted) - 1;
    if (n < kMaxThreads)
        InterlockedExchange(&g_started[n], static_cast<LONG>(GetCurrentThreadId()));
}

bool HasStarted(DWORD dwThreadId)
{
    const LONG nStarted = g_nStarted;
    // Past the table's end every thread counts as started: better a rare
    // race than a host that never ends.
    if (nStarted > kMaxThreads)
        return true;
    for (LONG i = 0; i < nStarted; ++i)
        if (static_cast<DWORD>(g_started[i]) == dwThreadId)
            return true;
    return false;
}

}  // namespace

// The program's thread callbacks lie between the C run-time's markers in
// the .CRT$XL sections; the loader calls each on every thread it starts.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK qv_thread_started = ThreadStarted;

namespace qvtest {

bool AnyThreadStarting()
{
    qv::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    if (!snapshot)
        return false;
    const DWORD dwProcess = GetCurrentProcessId();
    const DWORD dwSelf = GetCurrentThreadId();
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL ok = Thread32First(snapshot.get(), &entry); ok; ok = Thread32Next(snapshot.get(), &entry)) {
        if (entry.th32OwnerProcessID == dwProcess && entry.th32ThreadID != dwSelf && !HasStarted(entry.th32ThreadID))
            return true;
    }
    return false;
}

bool WaitForStartingThreads(DWORD dwTimeout)
{
    const DWORD dwStart = GetTickCount();
    while (AnyThreadStarting()) {
        if (GetTickCount() - dwStart >= dwTimeout)
            return false;
        Sleep(1);
    }
    return true;
}

}  // namespace qvtest
