#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qvtest {

Watchdog::Watchdog(DWORD dwMilliseconds)
    : m_done(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_started(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_dwMilliseconds(dwMilliseconds),
      m_szTest()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::snprintf(m_szTest, sizeof m_szTest, "%s.%s", info != nullptr ? info->test_suite_name() : "?",
                  info != nullptr ? info->name() : "?");
    m_thread.reset(CreateThread(nullptr, 0, Wait, this, 0, nullptr));
    // The thread is running before the test goes on: what its start takes
    // (its stack, its thread data) is taken by now, not while the test
    // measures the process.
    if (m_thread)
        WaitForSingleObject(m_started.get(), INFINITE);
}

Watchdog::~Watchdog()
{
    SetEvent(m_done.get());
    if (m_thread)
        WaitForSingleObject(m_thread.get(), INFINITE);
}

namespace {

// A test hangs where another thread, or another process it waits on, went:
// before the process ends, the command that QV_HANG_COMMAND names is run
// with this process's id in place of its %lu (a debugger that writes every
// thread's stack to the test's output), and waited for. Without it the
// process ends at once.
void RecordWhereItHangs()
{
    const char* pszCommand = std::getenv("QV_HANG_COMMAND");
    if (pszCommand == nullptr || *pszCommand == '\0')
        return;
    std::string command;
    for (const char* p = pszCommand; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'l' && p[2] == 'u') {
            command += std::to_string(GetCurrentProcessId());
            p += 2;
        } else {
            command += *p;
        }
    }
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        std::fprintf(stderr, "watchdog: could not run %s (error %lu)\n", command.c_str(),
                     static_cast<unsigned long>(GetLastError()));
        return;
    }
    qv::UniqueKernelObject process(pi.hProcess);
    qv::UniqueKernelObject thread(pi.hThread);
    WaitForSingleObject(process.get(), 30000);
    std::fflush(stderr);
}

}  // namespace

DWORD WINAPI Watchdog::Wait(LPVOID pParam)
{
    auto* self = static_cast<Watchdog*>(pParam);
    SetEvent(self->m_started.get());
    if (WaitForSingleObject(self->m_done.get(), self->m_dwMilliseconds) == WAIT_TIMEOUT) {
        std::fprintf(stderr, "watchdog: %s still waiting after %lu ms; ending the test as failed\n",
                     self->m_szTest, static_cast<unsigned long>(self->m_dwMilliseconds));
        std::fflush(stderr);
        RecordWhereItHangs();
        TerminateProcess(GetCurrentProcess(), 3);
    }
    return 0;
}

}  // namespace qvtest
