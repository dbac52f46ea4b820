// The diagnostics as a host's debug build uses them: failed assertions, their
// box and the hook that answers in its place, the checks of objects and the
// checked casts, traces, dumps, and the objects DEBUG_NEW makes. This source
// is built as such a host's is (_DEBUG), and defines new as DEBUG_NEW before
// it includes the framework's headers, which must put the define aside as
// they are read.
#define _DEBUG

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/framework/diag_probe.h"
#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

#define new DEBUG_NEW

#include <afxwin.h>

#include "tests/framework/diag_support.h"

namespace {

// A condition the compiler cannot see through.
bool Holds(bool b)
{
    volatile bool bHolds = b;
    return bHolds;
}

std::string At(const char* pszFile, int nLine)
{
    return std::string(pszFile) + "(" + std::to_string(nLine) + ")";
}

std::string ProgramPath()
{
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, n);
}

std::filesystem::path ProbePath()
{
    return std::filesystem::path(ProgramPath()).parent_path() / "diag_probe.exe";
}

std::string BoxText(const char* pszFile, int nLine)
{
    return "Assertion failed!\n\nProgram: " + ProgramPath() + "\nFile: " + pszFile + "\nLine: " +
           std::to_string(nLine) + "\n\nAbort ends the program, Retry debugs it, Ignore goes on.";
}

class DiagProbe : public CObject {
    DECLARE_DYNAMIC(DiagProbe)
public:
    int m_nValue = 5;
};
IMPLEMENT_DYNAMIC(DiagProbe, CObject)

class DiagProbeChild : public DiagProbe {
    DECLARE_DYNAMIC(DiagProbeChild)
};
IMPLEMENT_DYNAMIC(DiagProbeChild, DiagProbe)

}  // namespace

// ---- The box ----

// A failed ASSERT asks the user in a box that names the program, the file
// and the line, with Abort, Retry and Ignore, and tells the debugger where.
TEST(Assert, ItsBoxNamesTheProgramFileAndLine)
{
    qvdiag::DebugOutput output;
    qvtest::BoxRecorder boxes(IDIGNORE);
    int nLine = 0;
    nLine = __LINE__; ASSERT(Holds(false));
    ASSERT_EQ(1u, boxes.shown.size()) << "no box";
    const qvtest::ShownBox& box = boxes.shown[0];
    EXPECT_EQ("Assertion Failed", box.caption);
    EXPECT_EQ(BoxText(__FILE__, nLine), box.text);
    EXPECT_EQ(LoadIconA(nullptr, IDI_HAND), box.hIcon);
    EXPECT_EQ((std::vector<int>{IDABORT, IDRETRY, IDIGNORE}), box.buttons);
    EXPECT_EQ(At(__FILE__, nLine) + " : assertion failed\n", output.text);
}

// Ignore goes on after the ASSERT; so does Retry while no debugger is
// attached, there being none to break into. (Abort, and Retry under a
// debugger, are tried in a process of their own: AssertProcess.)
TEST(Assert, IgnoreAndRetryWithoutADebuggerGoOn)
{
    ASSERT_FALSE(IsDebuggerPresent()) << "the tests run without a debugger";
    struct Case {
        const char* label;
        int nPress;
    };
    for (const Case& c : {Case{"Ignore", IDIGNORE}, Case{"Retry", IDRETRY}}) {
        SCOPED_TRACE(c.label);
        qvtest::BoxRecorder boxes(c.nPress);
        bool bWentOn = false;
        ASSERT(Holds(false));
        bWentOn = true;
        EXPECT_TRUE(bWentOn);
        EXPECT_FALSE(AfxAssertFailedLine(__FILE__, __LINE__)) << "the caller is told not to break";
        EXPECT_EQ(2u, boxes.shown.size());
    }
}

// A held condition asks nobody.
TEST(Assert, AHeldConditionShowsNothing)
{
    qvdiag::DebugOutput output;
    qvtest::BoxRecorder boxes(IDIGNORE);
    ASSERT(Holds(true));
    EXPECT_EQ(0, boxes.Count());
    EXPECT_EQ("", output.text);
}

// A WM_QUIT waiting in the queue would close a message box at once: it is
// held back while the box is up, and waits again afterwards.
TEST(Assert, AWaitingQuitNeitherClosesTheBoxNorIsLost)
{
    qvtest::BoxRecorder boxes(IDIGNORE);
    PostQuitMessage(7);
    ASSERT(Holds(false));
    EXPECT_EQ(1u, boxes.shown.size()) << "the box closed before it showed";
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit is lost";
    EXPECT_EQ(7u, msg.wParam);
}

// The box's loop dispatches the thread's messages; a handler that fails
// again meanwhile is told to go on, and no second box stacks on the first.
TEST(Assert, AFailureWhileItsBoxIsUpGoesOnWithoutASecondBox)
{
    qvdiag::DebugOutput output;
    BOOL bInnerBreak = TRUE;
    int nInnerLine = 0;
    qvtest::BoxRecorder boxes(IDIGNORE, [&] {
        nInnerLine = __LINE__;
        bInnerBreak = AfxAssertFailedLine(__FILE__, nInnerLine);
    });
    ASSERT(Holds(false));
    EXPECT_EQ(1u, boxes.shown.size());
    EXPECT_FALSE(bInnerBreak);
    EXPECT_NE(std::string::npos,
              output.text.find(At(__FILE__, nInnerLine) +
                               " : assertion failed\n(while the box of an earlier failure is up: going on)\n"))
        << output.text;
}

// ---- The hook ----

// A test's hook answers in place of the box, and learns where it failed.
TEST(AssertHook, AnswersInPlaceOfTheBox)
{
    for (int nAnswer : {IDIGNORE, IDRETRY}) {
        SCOPED_TRACE(nAnswer);
        qvtest::BoxRecorder boxes(IDIGNORE);
        qvdiag::AssertRecorder failed(nAnswer);
        int nLine = 0;
        bool bWentOn = false;
        nLine = __LINE__; ASSERT(Holds(false));
        bWentOn = true;
        EXPECT_TRUE(bWentOn);
        EXPECT_EQ(0, boxes.Count()) << "a box opened";
        ASSERT_EQ(1u, failed.failures.size());
        EXPECT_EQ(__FILE__, failed.failures[0].file);
        EXPECT_EQ(nLine, failed.failures[0].nLine);
    }
}

// A hook that answers 0 only watches: the box is shown after all.
TEST(AssertHook, ZeroShowsTheBoxAfterAll)
{
    qvtest::BoxRecorder boxes(IDIGNORE);
    qvdiag::AssertRecorder failed(0);
    ASSERT(Holds(false));
    EXPECT_EQ(1u, failed.failures.size());
    EXPECT_EQ(1u, boxes.shown.size());
}

namespace {

struct AssertionCaught {
    std::string file;
    int nLine;
};

int ThrowingHook(const char* lpszFileName, int nLine)
{
    throw AssertionCaught{lpszFileName, nLine};
}

// Always on a test's stack.
class AssertingWnd : public CWnd {
public:
    int m_nLine = 0;

protected:
    afx_msg int OnCreate(LPCREATESTRUCTA)
    {
        m_nLine = __LINE__; ASSERT(Holds(false));
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(AssertingWnd, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

}  // namespace

// A hook may throw, and the test catches the exception where it called the
// code under test: in plain code, and from a window's handler, out of the
// framework call that made the window.
TEST(AssertHook, AThrownExceptionReachesTheTest)
{
    AFX_ASSERT_HOOK pfnBefore = AfxSetAssertHook(ThrowingHook);
    int nLine = 0;
    try {
        nLine = __LINE__; ASSERT(Holds(false));
        ADD_FAILURE() << "went on";
    } catch (const AssertionCaught& caught) {
        EXPECT_EQ(At(__FILE__, nLine), At(caught.file.c_str(), caught.nLine));
    }
    AssertingWnd wnd;
    try {
        wnd.CreateEx(0, nullptr, "asserting", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr);
        ADD_FAILURE() << "the window was made";
    } catch (const AssertionCaught& caught) {
        EXPECT_EQ(At(__FILE__, wnd.m_nLine), At(caught.file.c_str(), caught.nLine));
    }
    EXPECT_EQ(nullptr, wnd.GetSafeHwnd()) << "a window was left";
    EXPECT_EQ(ThrowingHook, AfxSetAssertHook(pfnBefore)) << "the hook set is the one given back";
}

// ---- The other checks ----

// VERIFY evaluates its expression once, and checks it.
TEST(Assert, VerifyEvaluatesAndChecks)
{
    qvdiag::AssertRecorder failed;
    int nEvaluated = 0;
    VERIFY(++nEvaluated == 2);
    EXPECT_EQ(1, nEvaluated);
    EXPECT_EQ(1u, failed.failures.size());
}

// ASSERT_POINTER wants a readable object of the type there,
// ASSERT_NULL_OR_POINTER that or null; DEBUG_ONLY evaluates.
TEST(Assert, PointersAndDebugOnly)
{
    int nValue = 0;
    const int* pNull = nullptr;
    const int* pBad = reinterpret_cast<const int*>(static_cast<UINT_PTR>(0x10));
    struct Case {
        const char* label;
        std::function<void()> check;
        bool bFails;
    };
    const Case cases[] = {
        {"ASSERT_POINTER of an object", [&] { ASSERT_POINTER(&nValue, int); }, false},
        {"ASSERT_POINTER of null", [&] { ASSERT_POINTER(pNull, int); }, true},
        {"ASSERT_POINTER of no object", [&] { ASSERT_POINTER(pBad, int); }, true},
        {"ASSERT_NULL_OR_POINTER of null", [&] { ASSERT_NULL_OR_POINTER(pNull, int); }, false},
        {"ASSERT_NULL_OR_POINTER of no object", [&] { ASSERT_NULL_OR_POINTER(pBad, int); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qvdiag::AssertRecorder failed;
        c.check();
        EXPECT_EQ(c.bFails ? 1u : 0u, failed.failures.size());
    }
    DEBUG_ONLY(++nValue);
    EXPECT_EQ(1, nValue);
}

namespace {

// An object with a check of its own: m_nCount must not be negative.
class CheckedProbe : public CObject {
public:
    explicit CheckedProbe(int nCount) : m_nCount(nCount) {}

    void AssertValid() const override
    {
        CObject::AssertValid();
        ++s_nChecks;
        s_nLine = __LINE__; ASSERT(m_nCount >= 0);
    }

    int m_nCount;
    static inline int s_nChecks = 0;
    static inline int s_nLine = 0;
};

}  // namespace

// ASSERT_VALID fails at its own line for a null object or memory that is
// no object, and otherwise runs the object's AssertValid, whose checks
// report their own lines.
TEST(AssertValid, ChecksTheObjectAndAsksItsOwnChecks)
{
    const CheckedProbe sound(3);
    const CheckedProbe broken(-1);
    DWORD junk[4];
    std::fill(std::begin(junk), std::end(junk), 0xDDDDDDDD);  // a deleted object's fill
    struct Case {
        const char* label;
        const CObject* pOb;
        bool bOwnLine;  // the failure is the object's own check's
        int nChecks;
    };
    const Case cases[] = {
        {"a null object", nullptr, false, 0},
        {"an address that cannot be read", reinterpret_cast<const CObject*>(static_cast<UINT_PTR>(0x10)), false, 0},
        {"memory with no table of virtual functions", reinterpret_cast<const CObject*>(junk), false, 0},
        {"an object whose own check fails", &broken, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CheckedProbe::s_nChecks = 0;
        qvdiag::AssertRecorder failed;
        int nLine = 0;
        nLine = __LINE__; ASSERT_VALID(c.pOb);
        ASSERT_EQ(1u, failed.failures.size());
        EXPECT_EQ(c.bOwnLine ? CheckedProbe::s_nLine : nLine, failed.failures[0].nLine);
        EXPECT_EQ(c.nChecks, CheckedProbe::s_nChecks);
    }
    CheckedProbe::s_nChecks = 0;
    qvdiag::AssertRecorder failed;
    ASSERT_VALID(&sound);
    EXPECT_TRUE(failed.failures.empty());
    EXPECT_EQ(1, CheckedProbe::s_nChecks);
}

// ASSERT_KINDOF and STATIC_DOWNCAST fail at their line for an object of
// another class; DYNAMIC_DOWNCAST gives null for it. A null pointer passes
// the casts.
TEST(Downcast, ChecksTheClass)
{
    DiagProbe probe;
    DiagProbeChild child;
    CObject* pProbe = &probe;
    CObject* pChild = &child;
    CObject* pNull = nullptr;
    struct Case {
        const char* label;
        std::function<const void*(int& rnLine)> cast;
        const void* pResult;
        bool bFails;
    };
    const Case cases[] = {
        {"STATIC_DOWNCAST of the class", [&](int& n) { n = __LINE__; return STATIC_DOWNCAST(DiagProbeChild, pChild); },
         &child, false},
        {"STATIC_DOWNCAST of a base", [&](int& n) { n = __LINE__; return STATIC_DOWNCAST(DiagProbeChild, pProbe); },
         &probe, true},
        {"STATIC_DOWNCAST of null", [&](int& n) { n = __LINE__; return STATIC_DOWNCAST(DiagProbeChild, pNull); },
         nullptr, false},
        {"DYNAMIC_DOWNCAST of the class", [&](int& n) { n = __LINE__; return DYNAMIC_DOWNCAST(DiagProbe, pChild); },
         &child, false},
        {"DYNAMIC_DOWNCAST of a base", [&](int& n) { n = __LINE__; return DYNAMIC_DOWNCAST(DiagProbeChild, pProbe); },
         nullptr, false},
        {"DYNAMIC_DOWNCAST of null", [&](int& n) { n = __LINE__; return DYNAMIC_DOWNCAST(DiagProbe, pNull); },
         nullptr, false},
        {"ASSERT_KINDOF of the class", [&](int& n) { n = __LINE__; ASSERT_KINDOF(DiagProbe, pChild); return pChild; },
         &child, false},
        {"ASSERT_KINDOF of a base", [&](int& n) { n = __LINE__; ASSERT_KINDOF(DiagProbeChild, pProbe); return pProbe; },
         &probe, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qvdiag::AssertRecorder failed;
        int nLine = 0;
        EXPECT_EQ(c.pResult, c.cast(nLine));
        ASSERT_EQ(c.bFails ? 1u : 0u, failed.failures.size());
        if (c.bFails) {
            EXPECT_EQ(At(__FILE__, nLine), At(failed.failures[0].file.c_str(), failed.failures[0].nLine));
        }
    }
}

// The framework's own objects check what they hold: a window object's
// handle is null or a window's (never one gone), each view of a document
// names it. Their failures are at the framework's own lines, whichever
// build the host is.
TEST(AssertValid, TheFrameworksObjectsCheckThemselves)
{
    qvdiag::AssertRecorder failed;
    CWnd wnd;
    ASSERT_VALID(&wnd);
    HWND hWnd = CreateWindowExA(0, "STATIC", "checked", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    ASSERT_TRUE(wnd.Attach(hWnd));
    ASSERT_VALID(&wnd);
    EXPECT_TRUE(failed.failures.empty());
    DestroyWindow(hWnd);  // behind the object's back: its handle is stale
    ASSERT_VALID(&wnd);
    ASSERT_EQ(1u, failed.failures.size());
    EXPECT_EQ("framework/src/windows/wnd.cpp", failed.failures[0].file);
    wnd.Detach();

    CDocument doc;
    CView view;
    doc.AddView(&view);
    ASSERT_VALID(&doc);
    EXPECT_EQ(1u, failed.failures.size());
    view.m_pDocument = nullptr;  // a view that no longer names its document
    ASSERT_VALID(&doc);
    ASSERT_EQ(2u, failed.failures.size());
    EXPECT_EQ("framework/src/docview/document.cpp", failed.failures[1].file);
    view.m_pDocument = &doc;
    doc.RemoveView(&view);
}

// Addresses and strings, by what the system says of their pages.
TEST(AssertValid, AddressesAndStringsAreThoseThatCanBeRead)
{
    static const char kReadOnly[] = "read only";
    int nStack = 0;
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const UINT nPage = system.dwPageSize;
    // Two pages reserved, the first committed: past its end nothing can be read.
    qv::UniqueVirtual pages(VirtualAlloc(nullptr, 2 * nPage, MEM_RESERVE, PAGE_NOACCESS));
    ASSERT_TRUE(pages);
    char* pFirst = static_cast<char*>(VirtualAlloc(pages.get(), nPage, MEM_COMMIT, PAGE_READWRITE));
    ASSERT_NE(nullptr, pFirst);
    std::fill(pFirst, pFirst + nPage, 'x');
    struct Case {
        const char* label;
        const void* p;
        UINT_PTR nBytes;
        BOOL bReadWrite;
        BOOL bValid;
    };
    const Case cases[] = {
        {"a variable, read and written", &nStack, sizeof nStack, TRUE, TRUE},
        {"a constant, read", kReadOnly, sizeof kReadOnly, FALSE, TRUE},
        {"a constant, written", kReadOnly, sizeof kReadOnly, TRUE, FALSE},
        {"null", nullptr, 1, FALSE, FALSE},
        {"no bytes of a variable", &nStack, 0, TRUE, TRUE},
        {"a committed page, whole", pFirst, nPage, TRUE, TRUE},
        {"one byte past it", pFirst, nPage + 1, FALSE, FALSE},
        {"the reserved page", pFirst + nPage, 1, FALSE, FALSE},
        {"a range that wraps", &nStack, static_cast<UINT_PTR>(-1), FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.bValid, AfxIsValidAddress(c.p, c.nBytes, c.bReadWrite));
    }
    EXPECT_TRUE(AfxIsValidString(kReadOnly));
    EXPECT_TRUE(AfxIsValidString(pFirst, static_cast<int>(nPage)));
    EXPECT_FALSE(AfxIsValidString(pFirst)) << "its terminator would lie past the committed page";
    EXPECT_FALSE(AfxIsValidString(nullptr));
    pFirst[nPage - 1] = '\0';
    EXPECT_TRUE(AfxIsValidString(pFirst));
}

// ---- Traces ----

// TRACE writes printf-style text, whole, to the debugger's output; TRACE0
// writes its text as it is; a CString goes in as its text.
TEST(Trace, WritesFormattedTextToTheDebugger)
{
    const std::string kLong(2000, 'L');
    const CString strWords("a string");
    struct Case {
        const char* label;
        std::function<void()> trace;
        std::string text;
    };
    const Case cases[] = {
        {"plain", [] { TRACE("plain text\n"); }, "plain text\n"},
        {"formatted", [] { TRACE("%d and %s\n", 42, "words"); }, "42 and words\n"},
        {"a CString", [&] { TRACE("%s|%d\n", strWords, 3); }, "a string|3\n"},
        {"TRACE0", [] { TRACE0("100% as it is\n"); }, "100% as it is\n"},
        {"TRACE1", [] { TRACE1("one %d\n", 1); }, "one 1\n"},
        {"TRACE2", [] { TRACE2("%d, %s\n", 1, "two"); }, "1, two\n"},
        {"TRACE3", [] { TRACE3("%d %c %.1f\n", 1, 'b', 2.5); }, "1 b 2.5\n"},
        {"longer than any buffer", [&] { TRACE("%s\n", kLong.c_str()); }, kLong + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qvdiag::DebugOutput output;
        c.trace();
        EXPECT_EQ(c.text, output.text);
    }
}

// A host that gives afxDump a file has its traces there instead.
TEST(Trace, GoesWhereAfxDumpWrites)
{
    qvdiag::DebugOutput output;
    qvdiag::StringFile file;
    {
        qvdiag::DumpInto into(file);
        TRACE("x = %d\n", 5);
    }
    EXPECT_EQ("x = 5\n", file.text);
    EXPECT_EQ("", output.text);
}

// ---- Dumps ----

namespace {

class DumpedProbe : public CObject {
    DECLARE_DYNAMIC(DumpedProbe)
public:
    void Dump(CDumpContext& dc) const override
    {
        CObject::Dump(dc);
        dc << "m_nValue = " << m_nValue << "\n";
    }
    int m_nValue = 12;
};
IMPLEMENT_DYNAMIC(DumpedProbe, CObject)

}  // namespace

// A dump context writes the usual types as text, objects through their
// Dump, into its file.
TEST(Dump, WritesTheUsualTypesAsText)
{
    const DiagProbe probe;
    const DumpedProbe dumped;
    const BYTE bytes[] = {0x00, 0x01, 0xAB, 0xFF, 0x10};
    const std::string kProbeAt = "a DiagProbe at $" + qvdiag::Hex8(&probe) + "\n";
    const std::string kDumpedAt = "a DumpedProbe at $" + qvdiag::Hex8(&dumped) + "\nm_nValue = 12\n";
    struct Case {
        const char* label;
        std::function<void(CDumpContext&)> write;
        std::string text;
    };
    const Case cases[] = {
        {"text", [](CDumpContext& dc) { dc << "abc"; }, "abc"},
        {"a CString", [](CDumpContext& dc) { dc << CString("cs"); }, "cs"},
        {"int", [](CDumpContext& dc) { dc << -5; }, "-5"},
        {"UINT", [](CDumpContext& dc) { dc << 4000000000u; }, "4000000000"},
        {"LONG", [](CDumpContext& dc) { dc << static_cast<LONG>(-7); }, "-7"},
        {"DWORD", [](CDumpContext& dc) { dc << static_cast<DWORD>(4000000001u); }, "4000000001"},
        {"BYTE", [](CDumpContext& dc) { dc << static_cast<BYTE>(255); }, "255"},
        {"WORD", [](CDumpContext& dc) { dc << static_cast<WORD>(65535); }, "65535"},
        {"LONGLONG", [](CDumpContext& dc) { dc << static_cast<LONGLONG>(-1234567890123LL); }, "-1234567890123"},
        {"ULONGLONG", [](CDumpContext& dc) { dc << static_cast<ULONGLONG>(18446744073709551615ULL); },
         "18446744073709551615"},
        {"float", [](CDumpContext& dc) { dc << 1.5f; }, "1.5"},
        {"double", [](CDumpContext& dc) { dc << 0.1; }, "0.1"},
        {"bool", [](CDumpContext& dc) { dc << true << false; }, "truefalse"},
        {"a pointer", [](CDumpContext& dc) { dc << reinterpret_cast<const void*>(static_cast<UINT_PTR>(0x12AB)); },
         "$000012AB"},
        {"a window handle", [](CDumpContext& dc) { dc << reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x1234)); },
         "$00001234"},
        {"a null object", [](CDumpContext& dc) { dc << static_cast<const CObject*>(nullptr); }, "NULL"},
        {"an object", [&](CDumpContext& dc) { dc << &probe; }, kProbeAt},
        {"an object by reference", [&](CDumpContext& dc) { dc << probe; }, kProbeAt},
        {"an object with a Dump of its own", [&](CDumpContext& dc) { dc << &dumped; }, kDumpedAt},
        {"hexadecimal", [](CDumpContext& dc) {
             dc.DumpAsHex(static_cast<BYTE>(0xA)).DumpAsHex(static_cast<WORD>(0xB)).DumpAsHex(0xC);
             dc.DumpAsHex(static_cast<ULONGLONG>(0xD));
         },
         "0x0A0x000B0x0000000C0x000000000000000D"},
        {"bytes", [&](CDumpContext& dc) { dc.HexDump("  >", bytes, 5, 2); }, "  > 00 01\n  > AB FF\n  > 10\n"},
        {"a SIZE", [](CDumpContext& dc) { dc << SIZE{3, -4}; }, "(cx = 3, cy = -4)"},
        {"a POINT", [](CDumpContext& dc) { dc << CPoint(5, 6); }, "(x = 5, y = 6)"},
        {"a RECT", [](CDumpContext& dc) { dc << CRect(1, 2, 3, 4); }, "(L 1, T 2, R 3, B 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qvdiag::StringFile file;
        CDumpContext dc(&file);
        c.write(dc);
        EXPECT_EQ(c.text, file.text);
    }
}

// The framework's objects dump what they hold: a window its handle and
// text, a document its title, path and flag, and at depth 1 its views.
TEST(Dump, TheFrameworksObjectsDumpWhatTheyHold)
{
    CWnd wnd;
    HWND hWnd = CreateWindowExA(0, "STATIC", "dumped", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, hWnd);
    ASSERT_TRUE(wnd.Attach(hWnd));
    CDocument doc;
    doc.SetTitle("Notes");
    CView view;
    doc.AddView(&view);
    struct Case {
        const char* label;
        const CObject* pOb;
        int nDepth;
        std::string text;
    };
    const std::string kDoc = "a CDocument at $" + qvdiag::Hex8(&doc) +
                             "\nm_strTitle = \"Notes\"\nm_strPathName = \"\"\nm_bModified = 0\nm_pDocTemplate = $00000000\n";
    const Case cases[] = {
        {"a window", &wnd, 0, "a CWnd at $" + qvdiag::Hex8(&wnd) + "\nm_hWnd = $" + qvdiag::Hex8(hWnd) + "\ncaption = \"dumped\"\n"},
        {"a document", &doc, 0, kDoc},
        {"a document, deep", &doc, 1, kDoc + "with view $" + qvdiag::Hex8(&view) + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qvdiag::StringFile file;
        CDumpContext dc(&file);
        dc.SetDepth(c.nDepth);
        dc << c.pOb;
        EXPECT_EQ(c.text, file.text);
    }
    doc.RemoveView(&view);
    wnd.Detach();
    DestroyWindow(hWnd);
}

// Depth is the dump's to keep; Flush is the file's; afxDump without a file
// writes to the debugger.
TEST(Dump, DepthFlushAndTheDebugger)
{
    qvdiag::StringFile file;
    CDumpContext dc(&file);
    EXPECT_EQ(0, dc.GetDepth());
    dc.SetDepth(1);
    EXPECT_EQ(1, dc.GetDepth());
    dc.Flush();
    EXPECT_EQ(1, file.nFlushes);
    ASSERT_EQ(nullptr, afxDump.m_pFile);
    qvdiag::DebugOutput output;
    afxDump << "to the debugger " << 1 << "\n";
    EXPECT_EQ("to the debugger 1\n", output.text);
}

// ---- DEBUG_NEW ----

namespace {

class TrackedProbe : public CObject {
    DECLARE_DYNAMIC(TrackedProbe)
public:
    TrackedProbe() {}  // m_nUninitialized left as the memory was
    int m_nUninitialized;
    int m_nValue = 1;
};
IMPLEMENT_DYNAMIC(TrackedProbe, CObject)

struct Dumped {
    std::string text;
    std::string before;  // up to the allocation's number
    std::string after;   // after it
};

// DumpAllObjectsSince of the state, into a file, cut at the first "{n}".
Dumped DumpSince(const CMemoryState& state)
{
    qvdiag::StringFile file;
    {
        qvdiag::DumpInto into(file);
        state.DumpAllObjectsSince();
    }
    Dumped dumped{file.text, file.text, ""};
    const size_t nOpen = file.text.find('{');
    const size_t nClose = file.text.find('}');
    if (nOpen != std::string::npos && nClose != std::string::npos && nOpen < nClose) {
        dumped.before = file.text.substr(0, nOpen);
        dumped.after = file.text.substr(nClose + 1);
    }
    return dumped;
}

}  // namespace

// An object of a CObject class that DEBUG_NEW makes is tracked, with its
// file and line, until it is deleted; listed, it is dumped too.
TEST(DebugNew, TracksAnObjectWithItsFileAndLineUntilDeleted)
{
    CMemoryState before;
    before.Checkpoint();
    int nLine = 0;
    nLine = __LINE__; TrackedProbe* p = new TrackedProbe;
    CMemoryState after;
    after.Checkpoint();
    CMemoryState diff;
    ASSERT_TRUE(diff.Difference(before, after));
    EXPECT_EQ(1, diff.m_lCounts[CMemoryState::objectBlock]);
    EXPECT_EQ(static_cast<LONG>(sizeof(TrackedProbe)), diff.m_lSizes[CMemoryState::objectBlock]);
    EXPECT_EQ(static_cast<LONG>(sizeof(TrackedProbe)), diff.m_lTotalCount);
    for (int i = 0; i < CMemoryState::nBlockUseMax; ++i) {
        if (i != CMemoryState::objectBlock) {
            EXPECT_EQ(0, diff.m_lCounts[i]) << i;
        }
    }
    const Dumped dumped = DumpSince(diff);
    EXPECT_EQ("Dumping objects ->\n" + At(__FILE__, nLine) + " : ", dumped.before) << dumped.text;
    EXPECT_EQ(" object at $" + qvdiag::Hex8(p) + ", " + std::to_string(sizeof(TrackedProbe)) + " bytes long\na TrackedProbe at $" +
                  qvdiag::Hex8(p) + "\nObject dump complete.\n",
              dumped.after)
        << dumped.text;
    delete p;
    CMemoryState gone;
    gone.Checkpoint();
    EXPECT_FALSE(diff.Difference(before, gone)) << "the object is still counted";
    EXPECT_EQ("Dumping objects ->\nObject dump complete.\n", DumpSince(diff).text);
}

// Its bytes are filled before its constructor runs, so that a member left
// uninitialized shows.
TEST(DebugNew, AnObjectStartsFilled)
{
    TrackedProbe* p = new TrackedProbe;
    DWORD dwMember = 0;
    std::memcpy(&dwMember, &p->m_nUninitialized, sizeof dwMember);
    EXPECT_EQ(0xCDCDCDCDu, dwMember);
    EXPECT_EQ(1, p->m_nValue);
    delete p;
}

// Objects of other types are made as new makes them (their delete is the
// run-time's own), and not counted.
TEST(DebugNew, MakesObjectsOfOtherTypesUntracked)
{
    CMemoryState before;
    before.Checkpoint();
    int* pn = new int[4]{1, 2, 3, 4};
    std::string* ps = new std::string("made by DEBUG_NEW");
    CMemoryState after;
    after.Checkpoint();
    CMemoryState diff;
    EXPECT_FALSE(diff.Difference(before, after));
    EXPECT_EQ(10, pn[0] + pn[1] + pn[2] + pn[3]);
    EXPECT_EQ("made by DEBUG_NEW", *ps);
    delete ps;
    delete[] pn;
}

// Tracking may be turned off, and on again.
TEST(DebugNew, TrackingCanBeTurnedOff)
{
    CMemoryState before;
    before.Checkpoint();
    EXPECT_TRUE(AfxEnableMemoryTracking(FALSE));
    TrackedProbe* pUntracked = new TrackedProbe;
    EXPECT_FALSE(AfxEnableMemoryTracking(TRUE));
    CMemoryState after;
    after.Checkpoint();
    CMemoryState diff;
    EXPECT_FALSE(diff.Difference(before, after));
    delete pUntracked;
}

// The statistics: what is held, the most ever held and all that was made.
TEST(DebugNew, StatisticsCountWhatIsHeld)
{
    CMemoryState before;
    before.Checkpoint();
    TrackedProbe* p1 = new TrackedProbe;
    TrackedProbe* p2 = new TrackedProbe;
    CMemoryState after;
    after.Checkpoint();
    CMemoryState diff;
    ASSERT_TRUE(diff.Difference(before, after));
    qvdiag::StringFile file;
    {
        qvdiag::DumpInto into(file);
        diff.DumpStatistics();
    }
    const LONG lSize = 2 * static_cast<LONG>(sizeof(TrackedProbe));
    EXPECT_EQ(std::to_string(lSize) + " bytes in 2 Object Blocks.\nLargest number used: " +
                  std::to_string(after.m_lHighWaterCount) + " bytes.\nTotal allocations: " + std::to_string(lSize) +
                  " bytes.\n",
              file.text);
    EXPECT_GE(after.m_lHighWaterCount, after.m_lSizes[CMemoryState::objectBlock]);
    delete p2;
    delete p1;
}

namespace {

CMemoryState g_whileMade;
std::string g_dumpedWhileMade;

int DumpNow()
{
    g_dumpedWhileMade = DumpSince(g_whileMade).text;
    return 3;
}

class MadeWithArgument : public CObject {
    DECLARE_DYNAMIC(MadeWithArgument)
public:
    explicit MadeWithArgument(int n) : m_n(n) {}
    int m_n;
};
IMPLEMENT_DYNAMIC(MadeWithArgument, CObject)

}  // namespace

// A list made while an object's constructor has not begun (its arguments
// are still being evaluated) shows its block but does not ask it to dump.
TEST(DebugNew, AnObjectNotYetConstructedIsNotAskedToDump)
{
    g_whileMade.Checkpoint();
    MadeWithArgument* p = new MadeWithArgument(DumpNow());
    EXPECT_NE(std::string::npos, g_dumpedWhileMade.find("object at $" + qvdiag::Hex8(p))) << g_dumpedWhileMade;
    EXPECT_EQ(std::string::npos, g_dumpedWhileMade.find("a MadeWithArgument")) << g_dumpedWhileMade;
    delete p;
}

// Placement and nothrow new of an object of a CObject class compile and
// work beside the framework's own operators (in a source that defines new
// as DEBUG_NEW, written where the define is put aside).
#pragma push_macro("new")
#undef new
TEST(DebugNew, PlacementAndNothrowNewOfAnObjectStillWork)
{
    alignas(TrackedProbe) unsigned char storage[sizeof(TrackedProbe)];
    TrackedProbe* pPlaced = new (storage) TrackedProbe;
    EXPECT_EQ(static_cast<void*>(storage), static_cast<void*>(pPlaced));
    EXPECT_EQ(1, pPlaced->m_nValue);
    pPlaced->~TrackedProbe();
    TrackedProbe* pNothrow = new (std::nothrow) TrackedProbe;
    ASSERT_NE(nullptr, pNothrow);
    EXPECT_EQ(1, pNothrow->m_nValue);
    delete pNothrow;
}
#pragma pop_macro("new")

// ---- In a process of its own ----

namespace {

struct ProbeRun {
    DWORD dwExitCode = 0;
    std::string output;     // standard output and error
    std::string debugText;  // what reached the debugger
    int nBreaks = 0;        // breakpoints after the first text reached it
};

// What the probe printed, its line ends as "\n" (its output is text).
std::string ReadAll(HANDLE hRead)
{
    std::string text;
    char buffer[512];
    DWORD n = 0;
    while (ReadFile(hRead, buffer, sizeof buffer, &n, nullptr) && n > 0)
        for (DWORD i = 0; i < n; ++i)
            if (buffer[i] != '\r')
                text += buffer[i];
    return text;
}

// A breakpoint the program raised itself (DebugBreak) is passed over, as a
// debugger's "go on" does.
void StepOverBreakpoint(const DEBUG_EVENT& event)
{
    qv::UniqueKernelObject thread(OpenThread(THREAD_GET_CONTEXT | THREAD_SET_CONTEXT, FALSE, event.dwThreadId));
    if (!thread)
        return;
    CONTEXT context = {};
    context.ContextFlags = CONTEXT_CONTROL;
    if (!GetThreadContext(thread.get(), &context))
        return;
    if (context.Eip == reinterpret_cast<DWORD>(event.u.Exception.ExceptionRecord.ExceptionAddress)) {
        ++context.Eip;
        SetThreadContext(thread.get(), &context);
    }
}

// The probe with these arguments, run to its end; under a debugger (this
// test) when bDebug.
ProbeRun RunProbe(const std::string& arguments, bool bDebug)
{
    ProbeRun run;
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE hRead = nullptr;
    HANDLE hWrite = nullptr;
    if (!CreatePipe(&hRead, &hWrite, &inherit, 0)) {
        ADD_FAILURE() << "no pipe";
        return run;
    }
    qv::UniqueKernelObject read(hRead);
    qv::UniqueKernelObject write(hWrite);
    SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    std::string cmdLine = "\"" + ProbePath().string() + "\" " + arguments;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    si.hStdError = hWrite;
    PROCESS_INFORMATION pi = {};
    if (!CreateProcessA(nullptr, &cmdLine[0], nullptr, nullptr, TRUE, bDebug ? DEBUG_ONLY_THIS_PROCESS : 0, nullptr,
                        nullptr, &si, &pi)) {
        ADD_FAILURE() << "the probe did not start";
        return run;
    }
    qv::UniqueKernelObject process(pi.hProcess);
    qv::UniqueKernelObject thread(pi.hThread);
    write.reset();  // the probe's end closes the pipe
    if (bDebug) {
        for (bool bRunning = true; bRunning;) {
            DEBUG_EVENT event = {};
            if (!WaitForDebugEvent(&event, INFINITE))
                break;
            DWORD dwContinue = DBG_CONTINUE;
            switch (event.dwDebugEventCode) {
            case CREATE_PROCESS_DEBUG_EVENT:
                if (event.u.CreateProcessInfo.hFile != nullptr)
                    CloseHandle(event.u.CreateProcessInfo.hFile);
                break;
            case LOAD_DLL_DEBUG_EVENT:
                if (event.u.LoadDll.hFile != nullptr)
                    CloseHandle(event.u.LoadDll.hFile);
                break;
            case OUTPUT_DEBUG_STRING_EVENT: {
                const OUTPUT_DEBUG_STRING_INFO& info = event.u.DebugString;
                std::string text(info.nDebugStringLength, '\0');
                SIZE_T nRead = 0;
                if (!info.fUnicode && ReadProcessMemory(process.get(), info.lpDebugStringData, &text[0], text.size(),
                                                        &nRead)) {
                    text.resize(nRead);
                    if (!text.empty() && text.back() == '\0')
                        text.pop_back();
                    run.debugText += text;
                }
                break;
            }
            case EXCEPTION_DEBUG_EVENT:
                if (event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT) {
                    // The loader's own breakpoint comes before any text.
                    if (!run.debugText.empty()) {
                        ++run.nBreaks;
                        StepOverBreakpoint(event);
                    }
                } else {
                    dwContinue = DBG_EXCEPTION_NOT_HANDLED;
                }
                break;
            case EXIT_PROCESS_DEBUG_EVENT:
                bRunning = false;
                break;
            default:
                break;
            }
            ContinueDebugEvent(event.dwProcessId, event.dwThreadId, dwContinue);
        }
    }
    run.output = ReadAll(read.get());
    WaitForSingleObject(process.get(), INFINITE);
    GetExitCodeProcess(process.get(), &run.dwExitCode);
    return run;
}

// "line N" as the probe prints it before the line it names.
int PrintedLine(const std::string& output)
{
    const size_t nAt = output.find("line ");
    return nAt == std::string::npos ? -1 : std::atoi(output.c_str() + nAt + 5);
}

}  // namespace

// Abort ends the process there and then, with exit code 3.
TEST(AssertProcess, AbortEndsTheProcess)
{
    qvtest::Watchdog watchdog(30000);
    const ProbeRun run = RunProbe("assert abort", false);
    EXPECT_EQ(3u, run.dwExitCode) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("box Assertion Failed|Assertion failed!")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("Line: " + std::to_string(PrintedLine(run.output)) + "\n"))
        << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("went on")) << run.output;
    EXPECT_EQ(std::string::npos, run.output.find("watchdog")) << "the box was never answered: " << run.output;
}

// Under a debugger, Retry breaks into it (once), and the program goes on
// when the debugger lets it; Ignore does not break.
TEST(AssertProcess, RetryBreaksIntoTheDebugger)
{
    qvtest::Watchdog watchdog(30000);
    struct Case {
        const char* button;
        int nBreaks;
    };
    for (const Case& c : {Case{"retry", 1}, Case{"ignore", 0}}) {
        SCOPED_TRACE(c.button);
        const ProbeRun run = RunProbe(std::string("assert ") + c.button, true);
        EXPECT_EQ(0u, run.dwExitCode) << run.output;
        EXPECT_EQ(c.nBreaks, run.nBreaks);
        EXPECT_NE(std::string::npos, run.output.find("went on")) << run.output;
        const std::string failed = "diag_probe.cpp(" + std::to_string(PrintedLine(run.output)) + ") : assertion failed\n";
        EXPECT_NE(std::string::npos, run.debugText.find(failed)) << run.debugText;
    }
}

// A trace reaches a real debugger, whole.
TEST(AssertProcess, TraceReachesTheDebugger)
{
    qvtest::Watchdog watchdog(30000);
    const ProbeRun run = RunProbe("trace", true);
    EXPECT_EQ(0u, run.dwExitCode);
    EXPECT_NE(std::string::npos, run.debugText.find(qvprobe::kTraceText)) << run.debugText;
}

// An object DEBUG_NEW made and nobody deleted is reported as the process
// ends, with the file and line that made it.
TEST(AssertProcess, AnObjectLeftIsReportedAtTheEnd)
{
    qvtest::Watchdog watchdog(30000);
    const ProbeRun run = RunProbe("leak", true);
    EXPECT_EQ(0u, run.dwExitCode);
    const size_t nAt = run.output.find("at ");
    ASSERT_NE(std::string::npos, nAt) << run.output;
    const std::string address = run.output.substr(nAt + 3, 8);
    const std::string leak = "diag_probe.cpp(" + std::to_string(PrintedLine(run.output)) + ") : {1} object at $" +
                             address + ", 8 bytes long\nObject dump complete.\n";
    EXPECT_NE(std::string::npos, run.debugText.find("Detected memory leaks!\nDumping objects ->\n")) << run.debugText;
    EXPECT_NE(std::string::npos, run.debugText.find(leak)) << run.debugText;
}
