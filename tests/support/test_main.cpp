// The test host: a real application of the framework, so that the library
// finds the running application through the module state, as in any host.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/test_host.h"
#include "tests/support/test_process.h"
#include "tests/support/thread_starts.h"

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
    qvtest::BeginTestProcess();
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
