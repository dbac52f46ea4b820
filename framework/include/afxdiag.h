// Diagnostics: checks, traces, object dumps and the tracking of objects made
// by DEBUG_NEW.
//
//   ASSERT, VERIFY                a condition checked while debugging
//   ASSERT_POINTER,               a pointer to a readable object of the type
//   ASSERT_NULL_OR_POINTER        (or null, for the second)
//   DEBUG_ONLY                    an expression evaluated while debugging only
//   ASSERT_VALID, ASSERT_KINDOF   an object's own checks (AssertValid), its class
//   STATIC_DOWNCAST,              a pointer cast to a derived class, checked
//   DYNAMIC_DOWNCAST              while debugging, or null when it is not one
//   TRACE, TRACE0...TRACE3        a line of text to the debugger's output,
//                                 or of a category at a level
//   CTraceCategory, traceAppMsg   a category of traces and its level
//   AfxCheckMemory                the guard bytes of DEBUG_NEW's objects
//   AfxDumpStack                  the calls under way, to the debugger
//   DEBUG_NEW                     new that remembers the file and line
//   CDumpContext, afxDump         where Dump writes: a file or the debugger
//   CMemoryState                  the objects DEBUG_NEW made, counted and
//                                 listed between two moments
//
// The host's build decides: with _DEBUG defined the checks run, and in a
// release build (no _DEBUG) they vanish, their expressions not evaluated,
// except VERIFY's, which is evaluated and not checked. The framework DLL is
// one build, the same for both: what is here works whichever build calls
// it, and the members it adds to CObject (AssertValid, Dump) are there in
// both.
//
// A failed ASSERT writes "<file>(<line>) : assertion failed" to the
// debugger's output and asks the user, in a message box captioned
// "Assertion Failed" that names the program, the file and the line, with
// the buttons Abort, Retry and Ignore: Abort ends the process at once
// (exit code 3), Retry breaks into the debugger at the ASSERT when one is
// attached (DebugBreak; with none there is nothing to break into and the
// program goes on), Ignore goes on after the ASSERT. A host's unit test
// installs a hook in place of the box (AfxSetAssertHook), or answers the box
// as it opens (a WH_CBT hook on its thread sees it at HCBT_ACTIVATE).
#pragma once

#pragma push_macro("new")
#undef new

#include "afxcore.h"

class CObject;
class CFile;
class CString;
struct CRuntimeClass;

// ---- Failed assertions ----

// A failed assertion at lpszFileName(nLine): what the hook answers, else
// what the user chooses in the box. TRUE when the caller is to break into
// the debugger (Retry, with one attached); FALSE to go on (Ignore, or Retry
// without a debugger). Abort does not return. While the box is up, another
// failure on the same thread (from a message the box's loop dispatched) is
// written to the debugger's output and goes on, so that one fault does not
// stack up boxes. A WM_QUIT waiting in the thread's queue, which would
// close the box at once, is held back while it is up and posted again.
// A box that cannot be shown (no desktop) counts as Abort.
AFX_API BOOL AfxAssertFailedLine(const char* lpszFileName, int nLine);

// A hook that answers failed assertions instead of the box: IDABORT,
// IDRETRY or IDIGNORE, as the box's buttons would; 0 (or any other value)
// shows the box after all. A hook may also throw: a test catches the
// exception where it called the code under test (an exception thrown in a
// framework window's handler comes out of the framework call that runs the
// window, afxwnd.h). One hook for the process; null removes it.
// Returns the hook that was set before.
typedef int (*AFX_ASSERT_HOOK)(const char* lpszFileName, int nLine);
AFX_API AFX_ASSERT_HOOK AfxSetAssertHook(AFX_ASSERT_HOOK pfnHook);

#define AfxDebugBreak() ::DebugBreak()

// The file name that the checks report: the source being compiled. A
// source may name itself otherwise, as the familiar wizards' sources did:
//     #undef THIS_FILE
//     static char THIS_FILE[] = __FILE__;
#ifndef THIS_FILE
#define THIS_FILE __FILE__
#endif

// ---- Validity of objects and addresses ----

// ASSERT_VALID's check: a failure at lpszFileName(nLine) for a null
// object or one whose memory cannot be read, else the object's own
// AssertValid.
AFX_API void AfxAssertValidObject(const CObject* pOb, const char* lpszFileName, int nLine);
// Whether nBytes from p can be read (and written, with bReadWrite) in
// this process; false for null. It asks the system about the pages (it
// does not touch them).
AFX_API BOOL AfxIsValidAddress(const void* p, UINT_PTR nBytes, BOOL bReadWrite = TRUE);
// Whether psz is a readable string: nLength characters of it, or up to its
// terminator with -1.
AFX_API BOOL AfxIsValidString(const char* psz, int nLength = -1);
// Whether memory is whole: every object that DEBUG_NEW made and is still
// tracked has its guard bytes (four of 0xFD before it, four after) as they
// were, and the C run-time's heap passes its own walk. Each damaged object
// is written to afxDump with the file and line that made it. A write past
// the end of an object, or before its start, shows here.
// ASSERT(AfxCheckMemory()). In a host's release build it is TRUE and checks
// nothing.
AFX_API BOOL AfxCheckMemory();

// The object when it is of pClass (or derived from it), else null.
AFX_API CObject* AfxDynamicDownCast(const CRuntimeClass* pClass, CObject* pObject);
// The object, after an assertion failure at lpszFileName(nLine) when it is
// not of pClass; null passes.
AFX_API CObject* AfxStaticDownCast(const CRuntimeClass* pClass, CObject* pObject, const char* lpszFileName,
                                   int nLine);

#define DYNAMIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(::AfxDynamicDownCast(RUNTIME_CLASS(class_name), (object))))

#ifdef _DEBUG

#define ASSERT(f)                                                          \
    do {                                                                   \
        if (!(f) && ::AfxAssertFailedLine(THIS_FILE, __LINE__))            \
            AfxDebugBreak();                                               \
    } while (0)
#define VERIFY(f) ASSERT(f)
#define ASSERT_VALID(pOb) (::AfxAssertValidObject((pOb), THIS_FILE, __LINE__))
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#define STATIC_DOWNCAST(class_name, object) \
    (static_cast<class_name*>(::AfxStaticDownCast(RUNTIME_CLASS(class_name), (object), THIS_FILE, __LINE__)))
#define DEBUG_NEW new (THIS_FILE, __LINE__)
#define ASSERT_POINTER(p, type) ASSERT(((p) != nullptr) && ::AfxIsValidAddress((p), sizeof(type), FALSE))
#define ASSERT_NULL_OR_POINTER(p, type) ASSERT(((p) == nullptr) || ::AfxIsValidAddress((p), sizeof(type), FALSE))
#define DEBUG_ONLY(f) (f)

#else  // release: the checks vanish

#define AfxCheckMemory() TRUE
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(pOb) ((void)0)
#define ASSERT_KINDOF(class_name, object) ((void)0)
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
#define DEBUG_NEW new
#define ASSERT_POINTER(p, type) ((void)0)
#define ASSERT_NULL_OR_POINTER(p, type) ((void)0)
#define DEBUG_ONLY(f) ((void)0)

#endif

// A parameter or variable named only in checks that vanish in a release
// build: named here, it counts as used in both.
#define UNUSED(x) ((void)(x))
#define UNUSED_ALWAYS(x) ((void)(x))

// ---- Traces ----

// printf-style text, any length, through afxDump: to the debugger's output
// (OutputDebugString), or into the file that afxDump was given; nothing
// while afxTraceEnabled is FALSE.
AFX_API void AfxTrace(const char* lpszFormat, ...);

// Whether traces are written at all (TRUE to start with): FALSE silences
// every TRACE of the process, of a category or not.
extern AFX_API BOOL afxTraceEnabled;

// A category of traces, for TRACE(category, level, format, ...): a trace is
// written when its level is at most the category's (0 to start with, so
// that a trace of level 0 shows and more detailed ones wait until the
// category is raised). A host declares its own as a global object:
//     CTraceCategory traceParser("Parser");
//     TRACE(traceParser, 2, "token %d\n", nToken);
class AFX_API CTraceCategory {
public:
    explicit CTraceCategory(const char* lpszCategoryName, UINT nStartingLevel = 0);

    const char* GetCategoryName() const { return m_lpszName; }
    UINT GetLevel() const { return m_nLevel; }
    void SetLevel(UINT nLevel) { m_nLevel = nLevel; }
    // Whether a trace of level nLevel is written now.
    bool IsTraced(UINT nLevel) const;

private:
    const char* m_lpszName;
    UINT m_nLevel;
};

// The framework's categories, for a host's traces of the same kinds: the
// application's messages, window messages, command routing, memory.
extern AFX_API CTraceCategory traceAppMsg;
extern AFX_API CTraceCategory traceWinMsg;
extern AFX_API CTraceCategory traceCmdRouting;
extern AFX_API CTraceCategory traceMemory;

// The calls under way, one line each ("$<address> <module>+0x<offset>"),
// the caller of AfxDumpStack first, between a line that opens and one that
// closes the list, as far as the system can walk the stack (code built
// without frame pointers ends it early). To afxDump (TRACE's way: the
// debugger's output, or afxDump's file) with AFX_STACK_DUMP_TARGET_TRACE,
// straight to the debugger's output with AFX_STACK_DUMP_TARGET_ODS. It
// works in either build.
#define AFX_STACK_DUMP_TARGET_TRACE 0x0001
#define AFX_STACK_DUMP_TARGET_ODS 0x0004
#define AFX_STACK_DUMP_TARGET_DEFAULT AFX_STACK_DUMP_TARGET_TRACE
AFX_API void AfxDumpStack(DWORD dwTarget = AFX_STACK_DUMP_TARGET_DEFAULT);

namespace afx_diag {
// TRACE("%s", str) with a CString passes its text, as familiar code expects
// (a class cannot go through "..." as it is).
template <typename T>
inline const T& TraceArg(const T& value)
{
    return value;
}
AFX_API const char* TraceArg(const CString& value);
}  // namespace afx_diag

template <typename... Args>
inline void AfxTraceArgs(const char* lpszFormat, const Args&... args)
{
    ::AfxTrace(lpszFormat, afx_diag::TraceArg(args)...);
}

template <typename... Args>
inline void AfxTraceArgs(const CTraceCategory& category, UINT nLevel, const char* lpszFormat, const Args&... args)
{
    if (category.IsTraced(nLevel))
        ::AfxTrace(lpszFormat, afx_diag::TraceArg(args)...);
}

// TRACE(format, ...), or TRACE(category, level, format, ...). In a release
// build a trace is compiled (its arguments are still checked, and named
// variables count as used) but never evaluated.
#ifdef _DEBUG
#define TRACE(...) ::AfxTraceArgs(__VA_ARGS__)
#else
#define TRACE(...) (1 ? (void)0 : ::AfxTraceArgs(__VA_ARGS__))
#endif
// TRACE0 writes its text as it is (a "%" is no format); TRACE1...TRACE3
// take a format and that many arguments.
#define TRACE0(sz) TRACE("%s", sz)
#define TRACE1(sz, p1) TRACE(sz, p1)
#define TRACE2(sz, p1, p2) TRACE(sz, p1, p2)
#define TRACE3(sz, p1, p2, p3) TRACE(sz, p1, p2, p3)

// ---- Dumps ----

// Where an object's Dump writes: into m_pFile when it is set, else to the
// debugger's output (OutputDebugString), each piece as it comes. The usual
// types are written in text: numbers in decimal (DumpAsHex for hexadecimal),
// pointers and handles as "$" and eight hex digits, objects through their
// Dump, a null object as "NULL".
class AFX_API CDumpContext {
public:
    explicit CDumpContext(CFile* pFile = nullptr);

    // How deep a dump goes: a container of objects dumps its elements only
    // at depth 1 or more. 0 at first.
    int GetDepth() const;
    void SetDepth(int nNewDepth);

    CDumpContext& operator<<(const char* lpsz);
    CDumpContext& operator<<(const CString& str);
    CDumpContext& operator<<(const void* lp);
    CDumpContext& operator<<(const CObject* pOb);
    CDumpContext& operator<<(const CObject& ob);
    CDumpContext& operator<<(bool b);
    CDumpContext& operator<<(BYTE by);
    CDumpContext& operator<<(WORD w);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(UINT u);
    CDumpContext& operator<<(LONG l);
    CDumpContext& operator<<(DWORD dw);
    CDumpContext& operator<<(LONGLONG n);
    CDumpContext& operator<<(ULONGLONG n);
    CDumpContext& operator<<(float f);
    CDumpContext& operator<<(double d);
    CDumpContext& operator<<(HWND h);
    CDumpContext& operator<<(HDC h);
    CDumpContext& operator<<(HMENU h);
    CDumpContext& operator<<(HACCEL h);
    CDumpContext& operator<<(HFONT h);

    // "0x" and the value's hexadecimal digits, as many as its size has.
    CDumpContext& DumpAsHex(BYTE b);
    CDumpContext& DumpAsHex(WORD w);
    CDumpContext& DumpAsHex(int n);
    CDumpContext& DumpAsHex(UINT u);
    CDumpContext& DumpAsHex(LONG l);
    CDumpContext& DumpAsHex(DWORD dw);
    CDumpContext& DumpAsHex(LONGLONG n);
    CDumpContext& DumpAsHex(ULONGLONG n);

    // nBytes from pby as lines of nWidth hexadecimal bytes, each line
    // opened by lpszLine.
    void HexDump(const char* lpszLine, const BYTE* pby, int nBytes, int nWidth);
    // The file's Flush; nothing for the debugger, which gets each piece at once.
    void Flush();

    CFile* m_pFile;

private:
    void OutputString(const char* lpsz);

    int m_nDepth;
};

// The framework's dump context: the debugger's output until a host gives
// it a file (afxDump.m_pFile = &file). TRACE writes here too.
extern AFX_API CDumpContext afxDump;

AFX_API CDumpContext& operator<<(CDumpContext& dc, SIZE size);
AFX_API CDumpContext& operator<<(CDumpContext& dc, POINT point);
AFX_API CDumpContext& operator<<(CDumpContext& dc, const RECT& rect);

// ---- Objects made by DEBUG_NEW ----
//
// An object of a CObject class that DEBUG_NEW makes is tracked by the
// framework, with the file and line that made it and the number of its
// allocation, until it is deleted: CObject's own operator new and delete
// see both ends. Its bytes are filled with 0xCD before its constructor
// runs, so that a member left uninitialized shows, and with 0xDD once it is
// deleted. When the process ends, the objects still tracked are written
// to the debugger's output as "Detected memory leaks!", each with its file
// and line. Objects of other types that DEBUG_NEW makes are made as new
// makes them and are not tracked: their delete is the C++ run-time's own,
// which the framework does not see.
//
// The framework's headers may be included after a source defines new as
// DEBUG_NEW (#define new DEBUG_NEW, after its includes, as the familiar
// wizards write it): each puts the define aside while it is read. A
// placement new written in such a source after the define cannot survive
// it; write it before the define, or between #pragma push_macro("new"),
// #undef new and #pragma pop_macro("new").
AFX_API void* operator new(size_t nSize, const char* lpszFileName, int nLine);
AFX_API void* operator new[](size_t nSize, const char* lpszFileName, int nLine);
AFX_API void operator delete(void* p, const char* lpszFileName, int nLine) noexcept;
AFX_API void operator delete[](void* p, const char* lpszFileName, int nLine) noexcept;

// Whether DEBUG_NEW's objects are tracked from now on (by default they
// are); the setting before.
AFX_API BOOL AfxEnableMemoryTracking(BOOL bTrack);

// The tracked objects at one moment (Checkpoint), or the change between
// two (Difference). Only the objects of CObject classes that DEBUG_NEW made
// are counted (objectBlock); the other kinds of block are the C++
// run-time's own and stay 0.
struct AFX_API CMemoryState {
    enum blockUsage { freeBlock, objectBlock, bitBlock, crtBlock, ignoredBlock, nBlockUseMax };

    CMemoryState();

    // The tracked objects now.
    void Checkpoint();
    // This state becomes newState less oldState: the objects made since
    // oldState and still there, and their bytes (a negative count when more
    // went than came). TRUE when there is a difference.
    BOOL Difference(const CMemoryState& oldState, const CMemoryState& newState);
    // Counts and bytes, the most bytes held at once and the bytes ever
    // made, to afxDump.
    void DumpStatistics() const;
    // Every tracked object made after this state's Checkpoint (all of them
    // for a state never checkpointed) and still there, to afxDump: its file
    // and line, the number of its allocation, address and size, then its
    // own Dump (once its constructor has begun; CObject must be the first
    // base of its class).
    void DumpAllObjectsSince() const;

    LONG m_lCounts[nBlockUseMax];
    LONG m_lSizes[nBlockUseMax];
    LONG m_lHighWaterCount;  // the most bytes of tracked objects held at once
    LONG m_lTotalCount;      // the bytes DEBUG_NEW has tracked since the process began

    LONG m_lRequest;  // the number of the last allocation at the Checkpoint
};

#pragma pop_macro("new")
