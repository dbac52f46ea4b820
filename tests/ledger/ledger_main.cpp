// The test program of Ledger's flows: Ledger's own application object is
// the process's (it comes with Ledger's code), so this program has a main
// of its own instead of the test host's.
#include <gtest/gtest.h>

#include <cstdlib>

#include <windows.h>

namespace {

// A fault ends the process at once, named, as in the other test hosts.
LONG WINAPI ReportFault(EXCEPTION_POINTERS*)
{
    TerminateProcess(GetCurrentProcess(), 4);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv)
{
    // As in the test host: the C run-time follows the Windows time zone.
    _putenv("TZ=");
    _tzset();
    SetUnhandledExceptionFilter(ReportFault);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
