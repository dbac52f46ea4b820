// The diagnostics of memory, traces and the stack in a host's debug build:
// AfxCheckMemory finding a write past either end of an object DEBUG_NEW
// made, and naming the file and line that made it; traces of a category
// written by their level, and none while traces are turned off; the calls
// under way written by AfxDumpStack, its caller first.
#define _DEBUG

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#define new DEBUG_NEW

#include <afxwin.h>

#include "tests/framework/diag_support.h"

namespace {

class GuardedProbe : public CObject {
public:
    char m_bytes[10] = {};
};

// Sets afxTraceEnabled for as long as it lives.
class TracesEnabled {
public:
    explicit TracesEnabled(BOOL bEnabled) : m_bBefore(afxTraceEnabled) { afxTraceEnabled = bEnabled; }
    ~TracesEnabled() { afxTraceEnabled = m_bBefore; }

private:
    BOOL m_bBefore;
};

CTraceCategory traceProbe("Probe");

}  // namespace

// A write one byte past the end of an object, or one before its start,
// makes AfxCheckMemory false and writes to afxDump where the object was
// made, which end was damaged, its number, address and size; a whole
// memory is TRUE with nothing written. Once the damaged object is deleted,
// memory is whole again.
TEST(CheckMemory, FindsAWritePastAnObject)
{
    const struct {
        const char* label;
        ptrdiff_t nAt;  // the byte written, from the object's start; 0 for none
        const char* where;
    } cases[] = {
        {"whole", 0, nullptr},
        {"one byte past its end", static_cast<ptrdiff_t>(sizeof(GuardedProbe)), "after"},
        {"four bytes past its end", static_cast<ptrdiff_t>(sizeof(GuardedProbe)) + 3, "after"},
        {"one byte before its start", -1, "before"},
        {"four bytes before its start", -4, "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qvdiag::StringFile file;
        int nLine = 0;
        BOOL bWhole = FALSE, bWholeAgain = FALSE;
        GuardedProbe* p = nullptr;
        std::string address;
        {
            qvdiag::DumpInto dumping(file);
            nLine = __LINE__; p = new GuardedProbe;
            address = qvdiag::Hex8(p);
            if (c.nAt != 0)
                reinterpret_cast<volatile unsigned char*>(p)[c.nAt] = 0x00;
            bWhole = AfxCheckMemory();
            delete p;
            bWholeAgain = AfxCheckMemory();
        }
        EXPECT_EQ(c.where == nullptr, bWhole != FALSE);
        EXPECT_TRUE(bWholeAgain) << "the damaged object is gone";
        if (c.where == nullptr) {
            EXPECT_EQ("", file.text);
        } else {
            const std::string start = std::string(__FILE__) + "(" + std::to_string(nLine) + ") : memory damaged " +
                                      c.where + " the object {";
            EXPECT_EQ(0u, file.text.find(start)) << file.text;
            const std::string end = "} at $" + address + ", " + std::to_string(sizeof(GuardedProbe)) + " bytes long\n";
            EXPECT_NE(std::string::npos, file.text.find(end)) << file.text;
            EXPECT_EQ(file.text.find('\n') + 1, file.text.size()) << "one line: " << file.text;
        }
    }
}

// An object made while tracking is off has no guard bytes to check.
TEST(CheckMemory, AnUntrackedObjectIsNotChecked)
{
    const BOOL bBefore = AfxEnableMemoryTracking(FALSE);
    GuardedProbe* p = new GuardedProbe;
    AfxEnableMemoryTracking(bBefore);
    qvdiag::StringFile file;
    BOOL bWhole = FALSE;
    {
        qvdiag::DumpInto dumping(file);
        bWhole = AfxCheckMemory();
    }
    delete p;
    EXPECT_TRUE(bWhole);
    EXPECT_EQ("", file.text);
}

// A trace of a category is written when its level is at most the
// category's, which starts at 0; none at all while afxTraceEnabled is
// FALSE, nor a plain TRACE.
TEST(TraceCategory, WritesByItsLevel)
{
    EXPECT_STREQ("AppMsg", traceAppMsg.GetCategoryName());
    EXPECT_EQ(0u, traceAppMsg.GetLevel());
    EXPECT_STREQ("Probe", traceProbe.GetCategoryName());
    const struct {
        const char* label;
        UINT nCategoryLevel, nTraceLevel;
        BOOL bEnabled;
        bool bWritten;
    } cases[] = {
        {"level 0 of a category at 0", 0, 0, TRUE, true},
        {"level 1 of a category at 0", 0, 1, TRUE, false},
        {"level 2 of a category raised to 2", 2, 2, TRUE, true},
        {"level 3 of a category raised to 2", 2, 3, TRUE, false},
        {"traces turned off", 2, 0, FALSE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        traceProbe.SetLevel(c.nCategoryLevel);
        EXPECT_EQ(c.nCategoryLevel, traceProbe.GetLevel());
        qvdiag::StringFile file;
        {
            qvdiag::DumpInto dumping(file);
            TracesEnabled enabled(c.bEnabled);
            CString name = "cards";
            TRACE(traceProbe, c.nTraceLevel, "%s: %d\n", name, 42);
        }
        EXPECT_EQ(c.bWritten ? "cards: 42\n" : "", file.text);
    }
    traceProbe.SetLevel(0);

    qvdiag::StringFile file;
    {
        qvdiag::DumpInto dumping(file);
        TracesEnabled enabled(FALSE);
        TRACE("plain %d\n", 1);
        TRACE0("plain\n");
        TRACE(traceAppMsg, 0, "message\n");
    }
    EXPECT_EQ("", file.text) << "nothing while traces are off";
    {
        qvdiag::DumpInto dumping(file);
        TRACE(traceAppMsg, 0, "message %d\n", 2);
    }
    EXPECT_EQ("message 2\n", file.text);
}

namespace {

// The calls under way, dumped from here: this function is the first.
__attribute__((noinline)) void DumpFromHere(DWORD dwTarget)
{
    AfxDumpStack(dwTarget);
    // Something after the call, so that it is no jump into AfxDumpStack.
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

struct Frame {
    UINT_PTR nAddress;
    std::string module;
};

// The frames of a dump, between its first and last lines; false when it
// is not laid out so.
bool ReadFrames(const std::string& text, std::vector<Frame>& frames)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != "=== begin AfxDumpStack output ===")
        return false;
    while (std::getline(lines, line)) {
        if (line == "=== end AfxDumpStack() output ===")
            return !std::getline(lines, line);
        unsigned long nAddress = 0, nOffset = 0;
        char szModule[MAX_PATH] = "";
        if (std::sscanf(line.c_str(), "$%8lX %259[^+]+0x%lX", &nAddress, szModule, &nOffset) != 3)
            return false;
        frames.push_back({nAddress, szModule});
    }
    return false;
}

}  // namespace

// AfxDumpStack writes the calls under way, one line each, its caller first
// (an address inside the function that called it, in the test program),
// to afxDump by default and to the debugger's output alone with
// AFX_STACK_DUMP_TARGET_ODS.
TEST(DumpStack, WritesTheCallsUnderWayCallerFirst)
{
    const struct {
        const char* label;
        DWORD dwTarget;
        bool bToDump, bToDebugger;
    } cases[] = {
        {"the default: afxDump", AFX_STACK_DUMP_TARGET_DEFAULT, true, false},
        {"the debugger's output", AFX_STACK_DUMP_TARGET_ODS, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qvdiag::StringFile file;
        qvdiag::DebugOutput output;
        {
            qvdiag::DumpInto dumping(file);
            DumpFromHere(c.dwTarget);
        }
        const std::string& text = c.bToDump ? file.text : output.text;
        EXPECT_EQ("", c.bToDump ? output.text : file.text) << "written to one place";
        std::vector<Frame> frames;
        ASSERT_TRUE(ReadFrames(text, frames)) << text;
        ASSERT_GE(frames.size(), 1u) << text;
        const auto nStart = reinterpret_cast<UINT_PTR>(&DumpFromHere);
        EXPECT_GT(frames[0].nAddress, nStart) << text;
        EXPECT_LT(frames[0].nAddress, nStart + 0x100) << "inside the caller: " << text;
        EXPECT_STRCASEEQ("framework_tests.exe", frames[0].module.c_str());
    }
}
