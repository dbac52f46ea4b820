// The diagnostics in a host's release build (no _DEBUG): the checks vanish,
// their expressions not evaluated, VERIFY's expression is still evaluated,
// traces write nothing, and DEBUG_NEW is new. This source is built as such
// a host's is, beside the debug one of the other tests.
#undef _DEBUG

#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/diag_support.h"

#define new DEBUG_NEW

// Classes of the program (no object of the child is ever made).
class ReleaseProbe : public CObject {
    DECLARE_DYNAMIC(ReleaseProbe)
};
IMPLEMENT_DYNAMIC(ReleaseProbe, CObject)

class ReleaseProbeChild : public ReleaseProbe {
    DECLARE_DYNAMIC(ReleaseProbeChild)
};
IMPLEMENT_DYNAMIC(ReleaseProbeChild, ReleaseProbe)

// Nothing of a check is evaluated, nothing fails and nothing is traced;
// VERIFY evaluates its expression once and checks nothing.
TEST(DiagnosticRelease, TheChecksVanishAndVerifyStillEvaluates)
{
    qvdiag::AssertRecorder failed;
    qvdiag::DebugOutput output;
    int nEvaluated = 0;
    // Named only in the checks, which vanish: unused in this build, as a
    // host's would be.
    ReleaseProbe probe;
    [[maybe_unused]] CObject* pProbe = &probe;
    [[maybe_unused]] auto count = [&nEvaluated](CObject* pOb) {
        ++nEvaluated;
        return pOb;
    };
    ASSERT(++nEvaluated == 0);
    ASSERT_VALID(count(nullptr));
    ASSERT_KINDOF(ReleaseProbeChild, count(pProbe));
    TRACE("%d\n", ++nEvaluated);
    TRACE0("plain\n");
    TRACE1("%d\n", ++nEvaluated);
    ASSERT_POINTER(count(nullptr), int);
    ASSERT_NULL_OR_POINTER(count(pProbe), int);
    DEBUG_ONLY(++nEvaluated);
    EXPECT_EQ(0, nEvaluated) << "a check's expression was evaluated";
    VERIFY(++nEvaluated == 0);
    EXPECT_EQ(1, nEvaluated) << "VERIFY's expression is evaluated once";
    EXPECT_TRUE(failed.failures.empty());
    EXPECT_EQ("", output.text);
}

// STATIC_DOWNCAST is a plain cast; DYNAMIC_DOWNCAST still checks.
TEST(DiagnosticRelease, OnlyTheDynamicCastChecks)
{
    qvdiag::AssertRecorder failed;
    ReleaseProbe probe;
    CObject* pProbe = &probe;
    EXPECT_EQ(&probe, STATIC_DOWNCAST(ReleaseProbeChild, pProbe));
    EXPECT_TRUE(failed.failures.empty());
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(ReleaseProbeChild, pProbe));
}

// DEBUG_NEW is new: the object is made as before, and not tracked.
TEST(DiagnosticRelease, DebugNewIsNew)
{
    CMemoryState before;
    before.Checkpoint();
    ReleaseProbe* p = new ReleaseProbe;
    CMemoryState after;
    after.Checkpoint();
    CMemoryState diff;
    EXPECT_FALSE(diff.Difference(before, after));
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(ReleaseProbe)));
    delete p;
}
