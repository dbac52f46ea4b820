#include "tests/soak/process_figures.h"

#include <psapi.h>
#include <winternl.h>

#include <cstring>

namespace qvsoak {

namespace {

// The system's handle table as NtQuerySystemInformation gives it for the
// class SystemExtendedHandleInformation: a count, then one entry per handle
// of every process, with the id of the process that holds it.
constexpr ULONG kExtendedHandleInformation = 64;
constexpr NTSTATUS kInfoLengthMismatch = static_cast<NTSTATUS>(0xC0000004L);

struct HandleEntry {
    PVOID pObject;
    ULONG_PTR processId;
    ULONG_PTR handleValue;
    ULONG grantedAccess;
    USHORT creatorBackTraceIndex;
    USHORT objectTypeIndex;
    ULONG handleAttributes;
    ULONG reserved;
};

struct HandleTable {
    ULONG_PTR nHandles;
    ULONG_PTR reserved;
    HandleEntry entries[1];
};

constexpr SIZE_T kMiB = 1024 * 1024;
constexpr SIZE_T kSlack = 64 * 1024;

}  // namespace

ProcessProbe::ProcessProbe() : m_bFromTable(false)
{
    DWORD n = 0;
    m_bFromTable = !GetProcessHandleCount(GetCurrentProcess(), &n) || n == 0;
    if (m_bFromTable) {
        // Room for the table several times over: other processes of the
        // system open handles too. Written whole once, so that its pages
        // are the process's before the first sample.
        m_table.resize(256 * 1024);
        for (;;) {
            ULONG cbNeeded = 0;
            const NTSTATUS status =
                NtQuerySystemInformation(static_cast<SYSTEM_INFORMATION_CLASS>(kExtendedHandleInformation),
                                         m_table.data(), static_cast<ULONG>(m_table.size()), &cbNeeded);
            if (status != kInfoLengthMismatch)
                break;
            m_table.resize(m_table.size() * 2);
        }
        m_table.resize(m_table.size() * 4);
        std::memset(m_table.data(), 0, m_table.size());
    }
    Calibrate();
}

const char* ProcessProbe::HandleSource() const
{
    return m_bFromTable ? "this process's entries of the system's handle table (GetProcessHandleCount answers 0)"
                        : "GetProcessHandleCount";
}

DWORD ProcessProbe::CountTableEntries()
{
    for (;;) {
        ULONG cbNeeded = 0;
        const NTSTATUS status =
            NtQuerySystemInformation(static_cast<SYSTEM_INFORMATION_CLASS>(kExtendedHandleInformation),
                                     m_table.data(), static_cast<ULONG>(m_table.size()), &cbNeeded);
        if (status == kInfoLengthMismatch) {
            m_table.resize(m_table.size() * 2);
            continue;
        }
        if (status != 0)
            return 0;
        break;
    }
    const auto* table = reinterpret_cast<const HandleTable*>(m_table.data());
    const ULONG_PTR self = GetCurrentProcessId();
    DWORD n = 0;
    for (ULONG_PTR i = 0; i < table->nHandles; ++i)
        n += table->entries[i].processId == self;
    return n;
}

DWORD ProcessProbe::CountHandles()
{
    if (m_bFromTable)
        return CountTableEntries();
    DWORD n = 0;
    GetProcessHandleCount(GetCurrentProcess(), &n);
    return n;
}

ProcessFigures ProcessProbe::Sample()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return {counters.PagefileUsage, counters.WorkingSetSize, CountHandles()};
}

void ProcessProbe::Calibrate()
{
    const ProcessFigures before = Sample();
    HANDLE hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    const DWORD nWithEvent = CountHandles();
    CloseHandle(hEvent);
    if (hEvent == nullptr || nWithEvent != before.handles + 1) {
        m_calibrationFault = "one event opened did not count as one handle more (" +
                             std::to_string(before.handles) + ", then " + std::to_string(nWithEvent) + ")";
        return;
    }
    // A mebibyte written: the private figure must take it in, give or take
    // the block's own bookkeeping.
    void* p = VirtualAlloc(nullptr, kMiB, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (p != nullptr)
        std::memset(p, 0x5A, kMiB);
    const ProcessFigures withBlock = Sample();
    if (p != nullptr)
        VirtualFree(p, 0, MEM_RELEASE);
    if (p == nullptr || withBlock.privateBytes + kSlack < before.privateBytes + kMiB ||
        withBlock.workingSet + kSlack < before.workingSet + kMiB) {
        m_calibrationFault = "a mebibyte written did not show in the private memory or the working set (" +
                             std::to_string(before.privateBytes) + " then " +
                             std::to_string(withBlock.privateBytes) + ", " + std::to_string(before.workingSet) +
                             " then " + std::to_string(withBlock.workingSet) + ")";
    }
}

}  // namespace qvsoak
