// The test host's end: it waits for every thread that is still starting
// (tests/support/thread_starts.h), since Wine kills a process that ends
// while one is.
#include <gtest/gtest.h>

#include "tests/support/thread_starts.h"
#include "win/handles.h"

namespace {

DWORD WINAPI ReturnAtOnce(LPVOID)
{
    return 0;
}

}  // namespace

// A thread made suspended has not started; once it runs, the wait for it
// ends, and a thread that has ended is no longer waited for.
TEST(HostExit, WaitsForAThreadThatIsStarting)
{
    ASSERT_TRUE(qvtest::WaitForStartingThreads());
    qv::UniqueKernelObject thread(CreateThread(nullptr, 0, ReturnAtOnce, nullptr, CREATE_SUSPENDED, nullptr));
    ASSERT_TRUE(thread);
    EXPECT_TRUE(qvtest::AnyThreadStarting());
    EXPECT_FALSE(qvtest::WaitForStartingThreads(50));
    ResumeThread(thread.get());
    EXPECT_TRUE(qvtest::WaitForStartingThreads());
    EXPECT_FALSE(qvtest::AnyThreadStarting());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.get(), 10000));
    EXPECT_FALSE(qvtest::AnyThreadStarting());
}
