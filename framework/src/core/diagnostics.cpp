// Failed assertions and their box, the hook that answers them in its place,
// traces, the checks of objects and addresses, and the checked casts.
#include "afxcore.h"
#include "afxstr.h"

#include <atomic>
#include <cstring>

#include "framework/src/framework_internal.h"

namespace {

std::atomic<AFX_ASSERT_HOOK> g_pfnAssertHook{nullptr};

// Set while this thread's assertion box is up: the box's own loop
// dispatches the thread's messages, whose handlers may fail again.
thread_local bool t_bAssertBoxUp = false;

const char kAssertCaption[] = "Assertion Failed";

// The user's answer: IDABORT, IDRETRY, IDIGNORE, or 0 when no box could be
// shown.
int AskUser(const char* lpszFileName, int nLine)
{
    CString text;
    text.Format("Assertion failed!\n\nProgram: %s\nFile: %s\nLine: %d\n\n"
                "Abort ends the program, Retry debugs it, Ignore goes on.",
                static_cast<const char*>(afx_internal::ExecutablePath()), lpszFileName, nLine);
    // MessageBox returns at once while a WM_QUIT waits in the queue: the
    // quit is held back and posted again once the user has answered.
    MSG quit;
    const BOOL bQuit = ::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    t_bAssertBoxUp = true;
    const int nAnswer = ::MessageBoxA(nullptr, text, kAssertCaption,
                                      MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_SETFOREGROUND | MB_TASKMODAL);
    t_bAssertBoxUp = false;
    if (bQuit)
        ::PostQuitMessage(static_cast<int>(quit.wParam));
    return nAnswer;
}

bool IsReadable(DWORD dwProtect)
{
    const DWORD dwAccess = dwProtect & 0xFF;
    return (dwProtect & PAGE_GUARD) == 0 &&
           (dwAccess == PAGE_READONLY || dwAccess == PAGE_READWRITE || dwAccess == PAGE_WRITECOPY ||
            dwAccess == PAGE_EXECUTE_READ || dwAccess == PAGE_EXECUTE_READWRITE || dwAccess == PAGE_EXECUTE_WRITECOPY);
}

bool IsWritable(DWORD dwProtect)
{
    const DWORD dwAccess = dwProtect & 0xFF;
    return dwAccess == PAGE_READWRITE || dwAccess == PAGE_WRITECOPY || dwAccess == PAGE_EXECUTE_READWRITE ||
           dwAccess == PAGE_EXECUTE_WRITECOPY;
}

// The committed, accessible region that holds p: its end, or null.
const char* RegionEnd(const char* p, bool bWrite)
{
    MEMORY_BASIC_INFORMATION info;
    if (::VirtualQuery(p, &info, sizeof info) != sizeof info || info.State != MEM_COMMIT || !IsReadable(info.Protect) ||
        (bWrite && !IsWritable(info.Protect)))
        return nullptr;
    return static_cast<const char*>(info.BaseAddress) + info.RegionSize;
}

void FailAt(const char* lpszFileName, int nLine)
{
    if (AfxAssertFailedLine(lpszFileName, nLine))
        AfxDebugBreak();
}

}  // namespace

BOOL AfxAssertFailedLine(const char* lpszFileName, int nLine)
{
    if (lpszFileName == nullptr)
        lpszFileName = "(no file)";
    CString line;
    line.Format("%s(%d) : assertion failed\n", lpszFileName, nLine);
    ::OutputDebugStringA(line);

    int nAnswer = 0;
    if (AFX_ASSERT_HOOK pfnHook = g_pfnAssertHook.load())
        nAnswer = pfnHook(lpszFileName, nLine);
    if (nAnswer != IDABORT && nAnswer != IDRETRY && nAnswer != IDIGNORE) {
        if (t_bAssertBoxUp) {
            ::OutputDebugStringA("(while the box of an earlier failure is up: going on)\n");
            return FALSE;
        }
        nAnswer = AskUser(lpszFileName, nLine);
    }
    if (nAnswer == IDIGNORE)
        return FALSE;
    if (nAnswer == IDRETRY)
        return ::IsDebuggerPresent();
    // Abort, or nobody to ask: nothing of the program runs on, its static
    // objects and libraries' ends included.
    ::TerminateProcess(::GetCurrentProcess(), 3);
    ::ExitProcess(3);
}

AFX_ASSERT_HOOK AfxSetAssertHook(AFX_ASSERT_HOOK pfnHook)
{
    return g_pfnAssertHook.exchange(pfnHook);
}

void AfxAssertValidObject(const CObject* pOb, const char* lpszFileName, int nLine)
{
    if (pOb == nullptr || !AfxIsValidAddress(pOb, sizeof(CObject), FALSE)) {
        FailAt(lpszFileName, nLine);
        return;
    }
    // An object deleted, or memory that never held one, has no readable
    // table of virtual functions.
    const void* pVtable = nullptr;
    std::memcpy(&pVtable, pOb, sizeof pVtable);
    if (!AfxIsValidAddress(pVtable, sizeof(void*), FALSE)) {
        FailAt(lpszFileName, nLine);
        return;
    }
    pOb->AssertValid();
}

BOOL AfxIsValidAddress(const void* p, UINT_PTR nBytes, BOOL bReadWrite)
{
    if (p == nullptr)
        return FALSE;
    const char* pAt = static_cast<const char*>(p);
    if (nBytes > static_cast<UINT_PTR>(-1) - reinterpret_cast<UINT_PTR>(pAt))
        return FALSE;
    const char* pEnd = pAt + nBytes;
    do {
        pAt = RegionEnd(pAt, bReadWrite != FALSE);
        if (pAt == nullptr)
            return FALSE;
    } while (pAt < pEnd);
    return TRUE;
}

BOOL AfxIsValidString(const char* psz, int nLength)
{
    if (psz == nullptr)
        return FALSE;
    if (nLength >= 0)
        return AfxIsValidAddress(psz, static_cast<UINT_PTR>(nLength), FALSE);
    for (const char* pAt = psz;;) {
        const char* pRegionEnd = RegionEnd(pAt, false);
        if (pRegionEnd == nullptr)
            return FALSE;
        for (; pAt < pRegionEnd; ++pAt)
            if (*pAt == '\0')
                return TRUE;
    }
}

CObject* AfxDynamicDownCast(const CRuntimeClass* pClass, CObject* pObject)
{
    return pObject != nullptr && pObject->IsKindOf(pClass) ? pObject : nullptr;
}

CObject* AfxStaticDownCast(const CRuntimeClass* pClass, CObject* pObject, const char* lpszFileName, int nLine)
{
    if (pObject != nullptr && !pObject->IsKindOf(pClass))
        FailAt(lpszFileName, nLine);
    return pObject;
}

BOOL afxTraceEnabled = TRUE;

CTraceCategory traceAppMsg("AppMsg");
CTraceCategory traceWinMsg("WinMsg");
CTraceCategory traceCmdRouting("CmdRouting");
CTraceCategory traceMemory("Memory");

CTraceCategory::CTraceCategory(const char* lpszCategoryName, UINT nStartingLevel)
    : m_lpszName(lpszCategoryName != nullptr ? lpszCategoryName : ""), m_nLevel(nStartingLevel)
{
}

bool CTraceCategory::IsTraced(UINT nLevel) const
{
    return afxTraceEnabled && nLevel <= m_nLevel;
}

// The system walks the stack from this function's own frame, which it must
// have; the frames of the code that called it are the system's to find.
__attribute__((noinline, optimize("no-omit-frame-pointer"))) void AfxDumpStack(DWORD dwTarget)
{
    void* frames[62] = {};
    const USHORT nCaptured = ::RtlCaptureStackBackTrace(0, 62, frames, nullptr);
    // The list starts at the caller. Where the walk starts is the system's
    // choice (Wine's begins past this function's own frame, Windows' in
    // it): what it found before the caller goes, and a walk that missed
    // the caller (code without frame pointers) follows it as found.
    void* calls[63] = {__builtin_return_address(0)};
    USHORT nCalls = 1;
    USHORT nFrom = 0;
    while (nFrom < nCaptured && frames[nFrom] != calls[0])
        ++nFrom;
    nFrom = nFrom < nCaptured ? static_cast<USHORT>(nFrom + 1) : 0;
    for (USHORT i = nFrom; i < nCaptured; ++i)
        calls[nCalls++] = frames[i];
    CString text = "=== begin AfxDumpStack output ===\n";
    for (USHORT i = 0; i < nCalls; ++i) {
        const auto nAddress = reinterpret_cast<UINT_PTR>(calls[i]);
        HMODULE hModule = nullptr;
        char szPath[MAX_PATH] = "";
        if (::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 static_cast<const char*>(calls[i]), &hModule))
            ::GetModuleFileNameA(hModule, szPath, sizeof szPath);
        const char* pszName = std::strrchr(szPath, '\\');
        pszName = pszName != nullptr ? pszName + 1 : (szPath[0] != '\0' ? szPath : "?");
        CString line;
        line.Format("$%08lX %s+0x%lX\n", static_cast<unsigned long>(nAddress), pszName,
                    static_cast<unsigned long>(nAddress - reinterpret_cast<UINT_PTR>(hModule)));
        text += line;
    }
    text += "=== end AfxDumpStack() output ===\n";
    if (dwTarget & AFX_STACK_DUMP_TARGET_ODS)
        ::OutputDebugStringA(text);
    if (dwTarget & AFX_STACK_DUMP_TARGET_TRACE)
        afxDump << text;
}

void AfxTrace(const char* lpszFormat, ...)
{
    if (!afxTraceEnabled)
        return;
    va_list args;
    va_start(args, lpszFormat);
    CString text;
    text.FormatV(lpszFormat, args);
    va_end(args);
    afxDump << text;
}

const char* afx_diag::TraceArg(const CString& value)
{
    return value;
}
