// The test host: a real application of the framework, so that the library
// finds the running application through the module state, as in any host.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "tests/support/test_host.h"
#include "tests/support/thread_starts.h"

namespace {

CWinApp theApp(qvtest::kTestAppName);
LCID g_expectedLcid = 0;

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

LCID qvtest::ExpectedLcid()
{
    return g_expectedLcid;
}

int main(int argc, char** argv)
{
    // A Windows process has no TZ, but Wine copies the Unix one into the
    // environment, and msvcrt would read it in its own format. Without it
    // the C run-time's local time follows the Windows time zone.
    _putenv("TZ=");
    _tzset();
    SetUnhandledExceptionFilter(ReportFault);
    testing::InitGoogleTest(&argc, argv);
    // --expect-lcid=N: the user locale that this run was set up with.
    static const char kExpect[] = "--expect-lcid=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kExpect, sizeof kExpect - 1) == 0)
            g_expectedLcid = static_cast<LCID>(std::strtoul(argv[i] + sizeof kExpect - 1, nullptr, 0));
    const int nResult = RUN_ALL_TESTS();
    // Wine kills a process that ends while one of its threads is still
    // starting, such as the one GoogleTest starts as a test begins.
    qvtest::WaitForStartingThreads();
    return nResult;
}
