// The main of the test programs of the samples' flows (tests/ledger,
// tests/cardfile): the sample's own application object is the process's
// (it comes with the sample's code), so these programs have a main of
// their own instead of the test host's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <windows.h>

#include "tests/support/thread_starts.h"

namespace {

// A fault is named, then left to the prefix's debugger for its backtrace,
// as in the other test hosts.
LONG WINAPI ReportFault(EXCEPTION_POINTERS* pInfo)
{
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "fault 0x%08lX at %p in %s.%s\n", pInfo->ExceptionRecord->ExceptionCode,
                 pInfo->ExceptionRecord->ExceptionAddress, test != nullptr ? test->test_suite_name() : "?",
                 test != nullptr ? test->name() : "?");
    std::fflush(stderr);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

int main(int argc, char** argv)
{
    // As in the test host: the C run-time follows the Windows time zone.
    _putenv("TZ=");
    _tzset();
    SetUnhandledExceptionFilter(ReportFault);
    testing::InitGoogleTest(&argc, argv);
    const int nResult = RUN_ALL_TESTS();
    // As in the test host: no thread may still be starting as it ends.
    qvtest::WaitForStartingThreads();
    return nResult;
}
