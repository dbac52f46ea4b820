#include "tests/faults/injected.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "tests/support/cut_path.h"

namespace qvfaults {

namespace {

// --- the fault ---------------------------------------------------------------

How g_how = How::kEveryCall;
int g_nCalls = 0;
qvtest::ImportPatch* g_pFaultPatch = nullptr;

// Counts the call and tells whether it is the one to fail.
bool FailsNow()
{
    const int n = ++g_nCalls;
    switch (g_how) {
    case How::kFirstCall:
        return n == 1;
    case How::kSecondCall:
        return n == 2;
    case How::kEveryCall:
    case How::kFillsBuffer:
    case How::kCutsPathUnterminated:
    case How::kCutsPathTerminated:
        return true;
    case How::kAnswers:
        return false;
    }
    return false;
}

// What the import held before the fault: the system, or a layer below.
template <typename F>
F Next(F)
{
    return g_pFaultPatch->Original<F>();
}

// A formatter's failure for a text too long for its buffer.
int FailFormatting(LPSTR pszBuffer, int cchBuffer)
{
    if (g_how == How::kFillsBuffer && pszBuffer != nullptr && cchBuffer > 0)
        std::memset(pszBuffer, 'x', static_cast<size_t>(cchBuffer));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
}

// Each failure is the one that the call's documentation gives.

DWORD WINAPI FailGetModuleFileNameA(HMODULE h, LPSTR psz, DWORD n)
{
    if (!FailsNow())
        return Next(&GetModuleFileNameA)(h, psz, n);
    if (g_how != How::kCutsPathUnterminated && g_how != How::kCutsPathTerminated)
        return 0;
    // The module's own path, as if its file lay in a folder too deep for
    // the buffer.
    char path[MAX_PATH] = "";
    Next(&GetModuleFileNameA)(h, path, MAX_PATH);
    return qvtest::WritePathAsTheSystem(
        qvtest::PathTooLong(path), psz, n,
        g_how == How::kCutsPathUnterminated ? qvtest::PathCut::kUnterminated : qvtest::PathCut::kTerminated);
}

DWORD WINAPI FailGetFileVersionInfoSizeA(LPCSTR psz, LPDWORD pdw)
{
    return FailsNow() ? 0 : Next(&GetFileVersionInfoSizeA)(psz, pdw);
}

BOOL WINAPI FailGetFileVersionInfoA(LPCSTR psz, DWORD dw, DWORD n, LPVOID p)
{
    return FailsNow() ? FALSE : Next(&GetFileVersionInfoA)(psz, dw, n, p);
}

BOOL WINAPI FailVerQueryValueA(LPCVOID pBlock, LPCSTR pszPath, LPVOID* pp, PUINT pn)
{
    return FailsNow() ? FALSE : Next(&VerQueryValueA)(pBlock, pszPath, pp, pn);
}

HGLOBAL WINAPI FailGlobalAlloc(UINT uFlags, SIZE_T n)
{
    return FailsNow() ? nullptr : Next(&GlobalAlloc)(uFlags, n);
}

LPVOID WINAPI FailGlobalLock(HGLOBAL h)
{
    return FailsNow() ? nullptr : Next(&GlobalLock)(h);
}

HMODULE WINAPI FailLoadLibraryA(LPCSTR psz)
{
    return FailsNow() ? nullptr : Next(&LoadLibraryA)(psz);
}

int WINAPI FailMessageBoxA(HWND hWnd, LPCSTR pszText, LPCSTR pszCaption, UINT uType)
{
    return FailsNow() ? 0 : Next(&MessageBoxA)(hWnd, pszText, pszCaption, uType);
}

int WINAPI FailGetClassNameA(HWND hWnd, LPSTR psz, int n)
{
    return FailsNow() ? 0 : Next(&GetClassNameA)(hWnd, psz, n);
}

INT_PTR WINAPI FailDialogBoxIndirectParamA(HINSTANCE h, LPCDLGTEMPLATEA pTemplate, HWND hOwner, DLGPROC proc,
                                           LPARAM lParam)
{
    return FailsNow() ? -1 : Next(&DialogBoxIndirectParamA)(h, pTemplate, hOwner, proc, lParam);
}

HGLOBAL WINAPI FailLoadResource(HMODULE h, HRSRC hRsrc)
{
    return FailsNow() ? nullptr : Next(&LoadResource)(h, hRsrc);
}

HDC WINAPI FailGetDC(HWND hWnd)
{
    return FailsNow() ? nullptr : Next(&GetDC)(hWnd);
}

int WINAPI FailGetDeviceCaps(HDC hdc, int index)
{
    return FailsNow() ? 0 : Next(&GetDeviceCaps)(hdc, index);
}

UINT WINAPI FailGetSystemPaletteEntries(HDC hdc, UINT iStart, UINT n, LPPALETTEENTRY p)
{
    return FailsNow() ? 0 : Next(&GetSystemPaletteEntries)(hdc, iStart, n, p);
}

HPALETTE WINAPI FailCreatePalette(const LOGPALETTE* p)
{
    return FailsNow() ? nullptr : Next(&CreatePalette)(p);
}

BOOL WINAPI FailCopyFileA(LPCSTR pszFrom, LPCSTR pszTo, BOOL bFailIfExists)
{
    if (!FailsNow())
        return Next(&CopyFileA)(pszFrom, pszTo, bFailIfExists);
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

UINT WINAPI FailGetTempFileNameA(LPCSTR pszFolder, LPCSTR pszPrefix, UINT uUnique, LPSTR pszTemp)
{
    if (!FailsNow())
        return Next(&GetTempFileNameA)(pszFolder, pszPrefix, uUnique, pszTemp);
    SetLastError(ERROR_ACCESS_DENIED);
    return 0;
}

BOOL WINAPI FailMoveFileExA(LPCSTR pszFrom, LPCSTR pszTo, DWORD dwFlags)
{
    if (!FailsNow())
        return Next(&MoveFileExA)(pszFrom, pszTo, dwFlags);
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
}

HANDLE WINAPI FailCreateFileA(LPCSTR psz, DWORD dwAccess, DWORD dwShare, LPSECURITY_ATTRIBUTES pSecurity,
                              DWORD dwDisposition, DWORD dwFlags, HANDLE hTemplate)
{
    if (!FailsNow())
        return Next(&CreateFileA)(psz, dwAccess, dwShare, pSecurity, dwDisposition, dwFlags, hTemplate);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
}

std::tm* __cdecl FailLocaltime(const __time32_t* pTime)
{
    return FailsNow() ? nullptr : Next(&_localtime32)(pTime);
}

std::tm* __cdecl FailGmtime(const __time32_t* pTime)
{
    return FailsNow() ? nullptr : Next(&_gmtime32)(pTime);
}

int WINAPI FailGetDateFormatA(LCID lcid, DWORD dwFlags, const SYSTEMTIME* pst, LPCSTR pszFormat, LPSTR psz, int n)
{
    return FailsNow() ? FailFormatting(psz, n) : Next(&GetDateFormatA)(lcid, dwFlags, pst, pszFormat, psz, n);
}

int WINAPI FailGetTimeFormatA(LCID lcid, DWORD dwFlags, const SYSTEMTIME* pst, LPCSTR pszFormat, LPSTR psz, int n)
{
    return FailsNow() ? FailFormatting(psz, n) : Next(&GetTimeFormatA)(lcid, dwFlags, pst, pszFormat, psz, n);
}

enum class In { kLibrary, kFramework };

struct Import {
    const char* call;
    In module;
    const char* dll;
    const void* wrapper;
};

template <typename F>
const void* Address(F f)
{
    return reinterpret_cast<const void*>(f);
}

// The C run-time's 32-bit conversions are imported from msvcrt.dll by their
// plain names.
const Import kImports[] = {
    {"GetModuleFileNameA", In::kLibrary, "kernel32.dll", Address(&FailGetModuleFileNameA)},
    {"GetFileVersionInfoSizeA", In::kLibrary, "version.dll", Address(&FailGetFileVersionInfoSizeA)},
    {"GetFileVersionInfoA", In::kLibrary, "version.dll", Address(&FailGetFileVersionInfoA)},
    {"VerQueryValueA", In::kLibrary, "version.dll", Address(&FailVerQueryValueA)},
    {"GlobalAlloc", In::kLibrary, "kernel32.dll", Address(&FailGlobalAlloc)},
    {"GlobalLock", In::kLibrary, "kernel32.dll", Address(&FailGlobalLock)},
    {"LoadLibraryA", In::kLibrary, "kernel32.dll", Address(&FailLoadLibraryA)},
    {"MessageBoxA", In::kLibrary, "user32.dll", Address(&FailMessageBoxA)},
    {"GetClassNameA", In::kLibrary, "user32.dll", Address(&FailGetClassNameA)},
    {"DialogBoxIndirectParamA", In::kFramework, "user32.dll", Address(&FailDialogBoxIndirectParamA)},
    {"LoadResource", In::kFramework, "kernel32.dll", Address(&FailLoadResource)},
    {"GetDC", In::kLibrary, "user32.dll", Address(&FailGetDC)},
    {"GetDeviceCaps", In::kLibrary, "gdi32.dll", Address(&FailGetDeviceCaps)},
    {"GetSystemPaletteEntries", In::kLibrary, "gdi32.dll", Address(&FailGetSystemPaletteEntries)},
    {"CreatePalette", In::kLibrary, "gdi32.dll", Address(&FailCreatePalette)},
    {"CopyFileA", In::kLibrary, "kernel32.dll", Address(&FailCopyFileA)},
    {"GetTempFileNameA", In::kLibrary, "kernel32.dll", Address(&FailGetTempFileNameA)},
    {"MoveFileExA", In::kLibrary, "kernel32.dll", Address(&FailMoveFileExA)},
    {"CreateFileA", In::kLibrary, "kernel32.dll", Address(&FailCreateFileA)},
    {"localtime", In::kLibrary, "msvcrt.dll", Address(&FailLocaltime)},
    {"gmtime", In::kLibrary, "msvcrt.dll", Address(&FailGmtime)},
    {"GetDateFormatA", In::kLibrary, "kernel32.dll", Address(&FailGetDateFormatA)},
    {"GetTimeFormatA", In::kLibrary, "kernel32.dll", Address(&FailGetTimeFormatA)},
};

// --- the display ---------------------------------------------------------------

qvtest::DisplayCaps g_caps = {};
qvtest::ImportPatch* g_pDisplayPatch = nullptr;

int WINAPI DisplayGetDeviceCaps(HDC hdc, int index)
{
    switch (index) {
    case RASTERCAPS:
        return g_caps.rasterCaps;
    case SIZEPALETTE:
        return g_caps.sizePalette;
    case NUMCOLORS:
        return g_caps.numColors;
    default:
        return g_pDisplayPatch->Original<decltype(&GetDeviceCaps)>()(hdc, index);
    }
}

// --- the boxes -----------------------------------------------------------------

BoxRequests* g_pBoxes = nullptr;
qvtest::ImportPatch* g_pBoxPatch = nullptr;

int WINAPI RecordMessageBoxA(HWND hWnd, LPCSTR pszText, LPCSTR pszCaption, UINT uType)
{
    g_pBoxes->made.push_back({hWnd, pszText != nullptr ? pszText : "(null)",
                              pszCaption != nullptr ? pszCaption : "(null)", uType, 0});
    const size_t i = g_pBoxes->made.size() - 1;
    const int nResult = g_pBoxPatch->Original<decltype(&MessageBoxA)>()(hWnd, pszText, pszCaption, uType);
    g_pBoxes->made[i].nResult = nResult;
    return nResult;
}

}  // namespace

const char* HowLabel(How how)
{
    switch (how) {
    case How::kFirstCall:
        return "FailsFirstCall";
    case How::kSecondCall:
        return "FailsSecondCall";
    case How::kEveryCall:
        return "FailsEveryCall";
    case How::kFillsBuffer:
        return "FillsBufferAndFails";
    case How::kAnswers:
        return "Answers";
    case How::kCutsPathUnterminated:
        return "CutsPathUnterminated";
    case How::kCutsPathTerminated:
        return "CutsPathTerminated";
    }
    return "?";
}

InjectedFault::InjectedFault(const Fault& fault)
{
    g_how = fault.how;
    g_nCalls = 0;
    for (const Import& import : kImports) {
        if (std::strcmp(import.call, fault.call) != 0)
            continue;
        m_patch = std::make_unique<qvtest::ImportPatch>(
            import.module == In::kLibrary ? qvtest::LibraryModule() : qvtest::FrameworkModule(), import.dll,
            import.call, import.wrapper);
        g_pFaultPatch = m_patch.get();
        return;
    }
    ADD_FAILURE() << "no fault is written for " << fault.call;
}

InjectedFault::~InjectedFault()
{
    m_patch.reset();
    g_pFaultPatch = nullptr;
}

int InjectedFault::Calls() const
{
    return g_nCalls;
}

FakeDisplay::FakeDisplay(const qvtest::DisplayCaps& caps)
{
    g_caps = caps;
    m_patch = std::make_unique<qvtest::ImportPatch>(qvtest::LibraryModule(), "gdi32.dll", "GetDeviceCaps",
                                                    Address(&DisplayGetDeviceCaps));
    g_pDisplayPatch = m_patch.get();
}

FakeDisplay::~FakeDisplay()
{
    m_patch.reset();
    g_pDisplayPatch = nullptr;
}

BoxRequests::BoxRequests()
{
    g_pBoxes = this;
    m_patch = std::make_unique<qvtest::ImportPatch>(qvtest::LibraryModule(), "user32.dll", "MessageBoxA",
                                                    Address(&RecordMessageBoxA));
    g_pBoxPatch = m_patch.get();
}

BoxRequests::~BoxRequests()
{
    m_patch.reset();
    g_pBoxPatch = nullptr;
    g_pBoxes = nullptr;
}

}  // namespace qvfaults
