// The process's module state, extension-library registration and lookups
// through the resource chain.
#include "afxmod.h"

#include "framework/src/framework_internal.h"

namespace {

AFX_MODULE_STATE g_moduleState;

// Guards the chain: libraries join and leave under the loader lock of
// whichever thread loads them, while lookups run on the user-interface
// thread.
class ChainLock {
public:
    ChainLock() { EnterCriticalSection(&afx_internal::ChainSection()); }
    ~ChainLock() { LeaveCriticalSection(&afx_internal::ChainSection()); }
    ChainLock(const ChainLock&) = delete;
    ChainLock& operator=(const ChainLock&) = delete;
};

struct LanguageProbe {
    WORD wLanguage;
    bool bFound;
};

BOOL CALLBACK FirstLanguage(HMODULE, LPCSTR, LPCSTR, WORD wLanguage, LONG_PTR lParam)
{
    auto* probe = reinterpret_cast<LanguageProbe*>(lParam);
    probe->wLanguage = wLanguage;
    probe->bFound = true;
    return FALSE;  // the first one will do
}

// FindResource prefers the thread's and the user's languages and their
// neutral forms; a resource stored under some other language only is
// found by asking for that language itself.
HRSRC FindInModule(HMODULE hModule, LPCSTR lpszName, LPCSTR lpszType)
{
    if (hModule == nullptr)
        return nullptr;
    if (HRSRC hRsrc = FindResourceA(hModule, lpszName, lpszType))
        return hRsrc;
    LanguageProbe probe = {0, false};
    EnumResourceLanguagesA(hModule, lpszType, lpszName, FirstLanguage,
                           reinterpret_cast<LONG_PTR>(&probe));
    return probe.bFound ? FindResourceExA(hModule, lpszType, lpszName, probe.wLanguage) : nullptr;
}

// Calls f(module) for each module of the chain in search order, until f
// returns true; returns that module, or null when f never did.
template <typename F>
HMODULE FindInChain(F f)
{
    HMODULE hHost = AfxGetResourceHandle();
    if (hHost != nullptr && f(hHost))
        return hHost;
    ChainLock lock;
    for (CDynLinkLibrary* p = g_moduleState.m_pFirstLibrary; p != nullptr; p = p->m_pNextDLL)
        if (p->m_hResource != nullptr && f(p->m_hResource))
            return p->m_hResource;
    return nullptr;
}

// Reads string nID from a string-table block: sixteen counted UTF-16
// strings, the count of each in front of it. False when the block is
// damaged or the string is empty there.
bool StringFromBlock(HMODULE hModule, HRSRC hRsrc, UINT nID, CString& rString)
{
    HGLOBAL hGlobal = LoadResource(hModule, hRsrc);
    const WCHAR* p = hGlobal != nullptr ? static_cast<const WCHAR*>(LockResource(hGlobal)) : nullptr;
    if (p == nullptr)
        return false;
    const WCHAR* const end = p + SizeofResource(hModule, hRsrc) / sizeof(WCHAR);
    for (UINT i = nID & 15; i > 0; --i) {
        if (p >= end || static_cast<size_t>(end - p - 1) < *p)
            return false;
        p += 1 + *p;
    }
    if (p >= end || *p == 0 || static_cast<size_t>(end - p - 1) < *p)
        return false;
    const int nWide = *p;
    const int nBytes = WideCharToMultiByte(CP_ACP, 0, p + 1, nWide, nullptr, 0, nullptr, nullptr);
    if (nBytes <= 0)
        return false;
    char* buffer = rString.GetBuffer(nBytes);
    WideCharToMultiByte(CP_ACP, 0, p + 1, nWide, buffer, nBytes, nullptr, nullptr);
    rString.ReleaseBuffer(nBytes);
    return true;
}

// Replaces every "%1" ... "%9" of the format by insert n; a placeholder
// without an insert, and any other '%', stay as they are.
void FormatStrings(CString& rString, const CString& format, const char* const* rglpsz, int nString)
{
    // Built apart and assigned at the end: an insert may be rString's text.
    CString result;
    const char* p = format;
    const char* run = p;
    while (*p != '\0') {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && p[1] - '1' < nString) {
            result += CString(run, static_cast<int>(p - run));
            result += rglpsz[p[1] - '1'];
            p += 2;
            run = p;
        } else {
            ++p;
        }
    }
    result += CString(run, static_cast<int>(p - run));
    rString = result;
}

}  // namespace

AFX_MODULE_STATE* AfxGetModuleState()
{
    return &g_moduleState;
}

HINSTANCE AfxGetInstanceHandle()
{
    if (g_moduleState.m_hCurrentInstanceHandle == nullptr)
        g_moduleState.m_hCurrentInstanceHandle = GetModuleHandleA(nullptr);
    return g_moduleState.m_hCurrentInstanceHandle;
}

HINSTANCE AfxGetResourceHandle()
{
    if (g_moduleState.m_hCurrentResourceHandle == nullptr)
        g_moduleState.m_hCurrentResourceHandle = AfxGetInstanceHandle();
    return g_moduleState.m_hCurrentResourceHandle;
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    if (hModule == nullptr)
        return FALSE;
    if (state.bInitialized)
        return TRUE;
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    if (!state.bInitialized)
        return;
    for (;;) {
        CDynLinkLibrary* victim = nullptr;
        {
            ChainLock lock;
            for (CDynLinkLibrary* p = g_moduleState.m_pFirstLibrary; p != nullptr; p = p->m_pNextDLL) {
                if (bAll || p->m_hModule == state.hModule) {
                    victim = p;
                    break;
                }
            }
        }
        if (victim == nullptr)
            break;
        delete victim;  // leaves the chain in its destructor
    }
    state.bInitialized = FALSE;
}

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(bSystem), m_pNextDLL(nullptr)
{
    ChainLock lock;
    CDynLinkLibrary** link = &g_moduleState.m_pFirstLibrary;
    while (*link != nullptr)
        link = &(*link)->m_pNextDLL;
    *link = this;
}

CDynLinkLibrary::~CDynLinkLibrary()
{
    ChainLock lock;
    for (CDynLinkLibrary** link = &g_moduleState.m_pFirstLibrary; *link != nullptr;
         link = &(*link)->m_pNextDLL) {
        if (*link == this) {
            *link = m_pNextDLL;
            break;
        }
    }
}

HRSRC AfxFindResource(LPCSTR lpszName, LPCSTR lpszType, HMODULE* phModule)
{
    HRSRC hRsrc = nullptr;
    HMODULE hModule = FindInChain([&](HMODULE h) {
        hRsrc = FindInModule(h, lpszName, lpszType);
        return hRsrc != nullptr;
    });
    if (phModule != nullptr)
        *phModule = hModule;
    return hModule != nullptr ? hRsrc : nullptr;
}

bool AfxLoadString(UINT nID, CString& rString)
{
    // String n is in block n / 16 + 1. A module whose block has the string
    // empty does not end the search: the next module may hold it.
    LPCSTR lpszBlock = MAKEINTRESOURCEA((nID >> 4) + 1);
    HMODULE hModule = FindInChain([&](HMODULE h) {
        HRSRC hRsrc = FindInModule(h, lpszBlock, MAKEINTRESOURCEA(6));  // RT_STRING
        return hRsrc != nullptr && StringFromBlock(h, hRsrc, nID, rString);
    });
    if (hModule == nullptr)
        rString.Empty();
    return hModule != nullptr;
}

bool CString::LoadString(UINT nID)
{
    return AfxLoadString(nID, *this);
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1)
{
    const char* inserts[1] = {lpsz1 != nullptr ? lpsz1 : ""};
    CString format;
    AfxLoadString(nIDS, format);
    FormatStrings(rString, format, inserts, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2)
{
    const char* inserts[2] = {lpsz1 != nullptr ? lpsz1 : "", lpsz2 != nullptr ? lpsz2 : ""};
    CString format;
    AfxLoadString(nIDS, format);
    FormatStrings(rString, format, inserts, 2);
}
