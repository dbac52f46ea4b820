// The main of the test programs of the samples' flows (tests/ledger,
// tests/cardfile): the sample's own application object is the process's
// (it comes with the sample's code), so these programs have a main of
// their own instead of the test host's.
#include <gtest/gtest.h>

#include "tests/support/test_process.h"
#include "tests/support/thread_starts.h"

int main(int argc, char** argv)
{
    qvtest::BeginTestProcess();
    testing::InitGoogleTest(&argc, argv);
    const int nResult = RUN_ALL_TESTS();
    // As in the test host: no thread may still be starting as it ends.
    qvtest::WaitForStartingThreads();
    return nResult;
}
