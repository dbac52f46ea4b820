#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <cstdio>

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

DWORD WINAPI Watchdog::Wait(LPVOID pParam)
{
    auto* self = static_cast<Watchdog*>(pParam);
    SetEvent(self->m_started.get());
    if (WaitForSingleObject(self->m_done.get(), self->m_dwMilliseconds) == WAIT_TIMEOUT) {
        std::fprintf(stderr, "watchdog: %s still waiting after %lu ms; ending the test as failed\n",
                     self->m_szTest, static_cast<unsigned long>(self->m_dwMilliseconds));
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    return 0;
}

}  // namespace qvtest
