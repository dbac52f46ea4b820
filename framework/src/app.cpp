// The application object and the framework's threads.
#include "afxapp.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"
#include "win/handles.h"

#include <cstdlib>
#include <cstring>
#include <utility>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread() : m_pMainWnd(nullptr), m_nThreadID(GetCurrentThreadId()) {}

CWinThread::~CWinThread() = default;

CWnd* CWinThread::GetMainWnd()
{
    return m_pMainWnd;
}

BOOL CWinThread::InitInstance()
{
    return TRUE;
}

int CWinThread::Run()
{
    afx_internal::ThrowHeldException();
    MSG msg;
    for (LONG lIdleCount = 0;;) {
        while (!PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++))
                break;
        }
        const BOOL bGot = GetMessageA(&msg, nullptr, 0, 0);
        if (bGot == 0 || bGot == -1)
            break;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        // What a procedure of the framework held, while this message was
        // dispatched or while a message sent from another thread was
        // handled in the wait, reaches the caller of Run.
        afx_internal::ThrowHeldException();
        lIdleCount = 0;
    }
    afx_internal::ThrowHeldException();
    return ExitInstance();
}

BOOL CWinThread::OnIdle(LONG)
{
    CWnd::DeleteTempMap();
    return FALSE;
}

int CWinThread::ExitInstance()
{
    return 0;
}

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

// A string that the application object copied for one of its fields, its
// characters just behind this header. The object keeps every copy it made
// in one list, so that none is lost when a host assigns a field a string
// of its own.
struct CWinApp::OwnCopy {
    OwnCopy* pNext;

    char* Text() { return reinterpret_cast<char*>(this + 1); }
};

CWinApp::OwnCopy* CWinApp::MakeCopy(const char* psz)
{
    if (psz == nullptr)
        return nullptr;
    const size_t cch = strlen(psz) + 1;
    void* block = malloc(sizeof(OwnCopy) + cch);
    if (block == nullptr)
        AfxThrowMemoryException();
    OwnCopy* pCopy = static_cast<OwnCopy*>(block);
    pCopy->pNext = nullptr;
    memcpy(pCopy->Text(), psz, cch);
    return pCopy;
}

void CWinApp::StoreCopy(const char*& rField, OwnCopy* pCopy)
{
    const char* pszOld = rField;
    if (pCopy != nullptr) {
        pCopy->pNext = m_pCopies;
        m_pCopies = pCopy;
    }
    rField = pCopy != nullptr ? pCopy->Text() : nullptr;
    // What the field held goes when it is a copy of ours that no other
    // field names. A copy of ours that the field no longer held (the host
    // gave it a string of its own, perhaps keeping ours to put back) is
    // left alone: the list frees it when the application goes. The host's
    // own strings are never in the list.
    if (pszOld == nullptr || pszOld == m_pszAppName || pszOld == m_pszRegistryKey || pszOld == m_pszProfileName)
        return;
    for (OwnCopy** link = &m_pCopies; *link != nullptr; link = &(*link)->pNext) {
        if ((*link)->Text() == pszOld) {
            OwnCopy* pOld = *link;
            *link = pOld->pNext;
            free(pOld);
            return;
        }
    }
}

namespace {

// The executable's file name without folder and extension.
CString NameFromExecutable()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* name = path;
    for (char* p = path; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    if (char* dot = strrchr(name, '.'))
        *dot = '\0';
    return name;
}

}  // namespace

CWinApp::CWinApp(const char* pszAppName)
    : m_hInstance(GetModuleHandleA(nullptr)),
      m_pszAppName(nullptr),
      m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr),
      m_pCopies(nullptr)
{
    const CString name = pszAppName != nullptr ? CString(pszAppName) : NameFromExecutable();
    StoreCopy(m_pszAppName, MakeCopy(name));
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    pState->m_pCurrentWinApp = this;
    pState->m_hCurrentInstanceHandle = m_hInstance;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_pCurrentWinApp == this)
        pState->m_pCurrentWinApp = nullptr;
    // Whatever the fields hold now, these copies are the framework's, and
    // nothing reads the fields of an application that is gone.
    while (m_pCopies != nullptr)
        free(std::exchange(m_pCopies, m_pCopies->pNext));
}

void CWinApp::SetAppName(const char* pszAppName)
{
    StoreCopy(m_pszAppName, MakeCopy(pszAppName));
}

void CWinApp::SetProfileName(const char* pszProfileName)
{
    StoreCopy(m_pszProfileName, MakeCopy(pszProfileName));
}

void CWinApp::SetRegistryKey(const char* pszRegistryKey)
{
    // Both copies are made before either field changes.
    OwnCopy* pKey = MakeCopy(pszRegistryKey);
    OwnCopy* pProfile = nullptr;
    try {
        pProfile = MakeCopy(m_pszAppName);
    } catch (...) {
        free(pKey);
        throw;
    }
    StoreCopy(m_pszRegistryKey, pKey);
    StoreCopy(m_pszProfileName, pProfile);
}

namespace {

// A string value of the registry; false when there is none.
bool RegistryString(const char* pszKey, const char* pszValue, CString& rValue)
{
    qv::UniqueRegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, pszKey, 0, KEY_READ, key.put()) != ERROR_SUCCESS)
        return false;
    DWORD dwType = 0;
    DWORD cb = 0;
    if (RegQueryValueExA(key.get(), pszValue, nullptr, &dwType, nullptr, &cb) != ERROR_SUCCESS ||
        (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return false;
    // A stored value need not end with its terminator: room for one more.
    char* buffer = rValue.GetBuffer(static_cast<int>(cb));
    const LONG lResult = RegQueryValueExA(key.get(), pszValue, nullptr, &dwType, reinterpret_cast<BYTE*>(buffer), &cb);
    buffer[lResult == ERROR_SUCCESS ? cb : 0] = '\0';
    rValue.ReleaseBuffer(-1);
    return lResult == ERROR_SUCCESS;
}

}  // namespace

CString CWinApp::GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault)
{
    const char* pszDefaultText = pszDefault != nullptr ? pszDefault : "";
    CString value;
    if (m_pszRegistryKey != nullptr) {
        CString key;
        key.Format("Software\\%s\\%s\\%s", m_pszRegistryKey, m_pszProfileName, pszSection);
        if (!RegistryString(key, pszEntry, value))
            value = pszDefaultText;
        return value;
    }
    CString profile;
    if (m_pszProfileName != nullptr)
        profile = m_pszProfileName;
    else
        profile.Format("%s.INI", m_pszAppName);
    // The profile API cuts a value that does not fit and then returns the
    // room less one: grow until the value fits.
    for (DWORD cch = 256;; cch *= 2) {
        char* buffer = value.GetBuffer(static_cast<int>(cch));
        const DWORD n = GetPrivateProfileStringA(pszSection, pszEntry, pszDefaultText, buffer, cch, profile);
        value.ReleaseBuffer(static_cast<int>(n));
        if (n < cch - 1 || cch >= 0x10000000)
            return value;
    }
}

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

CWinThread* AfxGetThread()
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->m_nThreadID == GetCurrentThreadId() ? pApp : nullptr;
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}
