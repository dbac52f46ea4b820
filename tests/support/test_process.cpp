#include "tests/support/test_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <windows.h>

namespace {

// A fault in a test is named, then left to the debugger of the prefix's
// AeDebug key (Wine's, in automatic mode: ./run sets it), which writes its
// backtrace into the test's output and ends the process.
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

void qvtest::BeginTestProcess()
{
    // A Windows process has no TZ, but Wine copies the Unix one into the
    // environment, and msvcrt would read it in its own format. Without it
    // the C run-time's local time follows the Windows time zone.
    _putenv("TZ=");
    _tzset();
    SetUnhandledExceptionFilter(ReportFault);
}
