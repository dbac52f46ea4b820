#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace qvtest {

Watchdog::Watchdog(DWORD dwMilliseconds)
    : m_hDone(CreateEventA(nullptr, TRUE, FALSE, nullptr)), m_hStarted(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      m_hThread(nullptr), m_dwMilliseconds(dwMilliseconds), m_szTest()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::snprintf(m_szTest, sizeof m_szTest, "%s.%s", info != nullptr ? info->test_suite_name() : "?",
                  info != nullptr ? info->name() : "?");
    m_hThread = CreateThread(nullptr, 0, Wait, this, 0, nullptr);
    // The thread is running before the test goes on: what its start takes
    // (its stack, its thread data) is taken by now, not while the test
    // measures the process.
    if (m_hThread != nullptr)
        WaitForSingleObject(m_hStarted, INFINITE);
}

Watchdog::~Watchdog()
{
    SetEvent(m_hDone);
    if (m_hThread != nullptr) {
        WaitForSingleObject(m_hThread, INFINITE);
        CloseHandle(m_hThread);
    }
    CloseHandle(m_hStarted);
    CloseHandle(m_hDone);
}

DWORD WINAPI Watchdog::Wait(LPVOID pParam)
{
    auto* self = static_cast<Watchdog*>(pParam);
    SetEvent(self->m_hStarted);
    if (WaitForSingleObject(self->m_hDone, self->m_dwMilliseconds) == WAIT_TIMEOUT) {
        std::fprintf(stderr, "watchdog: %s still waiting after %lu ms; ending the test as failed\n",
                     self->m_szTest, static_cast<unsigned long>(self->m_dwMilliseconds));
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    return 0;
}

}  // namespace qvtest
