// The application object and the framework's threads.
#include "afxapp.h"
#include "afxmod.h"

#include <cstdlib>
#include <cstring>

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
        lIdleCount = 0;
    }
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

namespace {

// The executable's file name without folder and extension.
char* NameFromExecutable()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    char* name = path;
    for (char* p = path; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    if (char* dot = strrchr(name, '.'))
        *dot = '\0';
    return _strdup(name);
}

}  // namespace

CWinApp::CWinApp(const char* pszAppName)
    : m_hInstance(GetModuleHandleA(nullptr)),
      m_pszAppName(pszAppName != nullptr ? _strdup(pszAppName) : NameFromExecutable()),
      m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr)
{
    if (m_pszAppName == nullptr)
        AfxThrowMemoryException();
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    pState->m_pCurrentWinApp = this;
    pState->m_hCurrentInstanceHandle = m_hInstance;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_pCurrentWinApp == this)
        pState->m_pCurrentWinApp = nullptr;
    free(const_cast<char*>(m_pszAppName));
    free(const_cast<char*>(m_pszRegistryKey));
    free(const_cast<char*>(m_pszProfileName));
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
