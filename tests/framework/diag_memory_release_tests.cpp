// The diagnostics of memory and traces in a host's release build (no
// _DEBUG): AfxCheckMemory() is TRUE without a look, and a trace of a
// category writes nothing, its arguments not evaluated.
#undef _DEBUG

#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/diag_support.h"

namespace {

class ReleaseGuarded : public CObject {
public:
    char m_bytes[4] = {};
};

}  // namespace

// A tracked object damaged past its end: the framework's check (the
// function, named in parentheses) finds it, the release build's
// AfxCheckMemory() does not look.
TEST(DiagnosticMemoryRelease, TheChecksVanish)
{
    qvdiag::StringFile file;
    int nEvaluated = 0;
    auto count = [&nEvaluated] { return ++nEvaluated; };
    BOOL bMacro = FALSE, bFunction = TRUE;
    {
        qvdiag::DumpInto dumping(file);
        auto* p = new (__FILE__, __LINE__) ReleaseGuarded;  // tracked, as a debug build's DEBUG_NEW
        reinterpret_cast<volatile unsigned char*>(p)[sizeof(ReleaseGuarded)] = 0;
        bMacro = AfxCheckMemory();
        bFunction = (AfxCheckMemory)();
        delete p;
        TRACE(traceAppMsg, 0, "%d\n", count());
    }
    EXPECT_TRUE(bMacro);
    EXPECT_FALSE(bFunction);
    EXPECT_EQ(0, nEvaluated) << "a trace's arguments are not evaluated";
    EXPECT_NE(std::string::npos, file.text.find("memory damaged after")) << file.text;
    EXPECT_EQ(std::string::npos, file.text.find("\n1\n")) << "no trace";
}
