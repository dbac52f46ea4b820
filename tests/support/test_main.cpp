// The test host: a real application of the framework, so that the library
// finds the running application through the module state, as in any host.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "test_host.h"

namespace {

CWinApp theApp(qvtest::kTestAppName);
LCID g_expectedLcid = 0;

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
    testing::InitGoogleTest(&argc, argv);
    // --expect-lcid=N: the user locale that this run was set up with.
    static const char kExpect[] = "--expect-lcid=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], kExpect, sizeof kExpect - 1) == 0)
            g_expectedLcid = static_cast<LCID>(std::strtoul(argv[i] + sizeof kExpect - 1, nullptr, 0));
    return RUN_ALL_TESTS();
}
