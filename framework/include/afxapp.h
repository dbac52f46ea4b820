// Threads and the application.
//
//   CWinThread   a thread of the framework, with its main window
//   CWinApp      the running application: its name and profile
#pragma once

#include "afxwnd.h"

class AFX_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    virtual CWnd* GetMainWnd();

    virtual BOOL InitInstance();
    // Pumps messages until WM_QUIT, giving idle time when the queue is empty.
    // An exception that a framework window's handler threw is thrown again
    // from here, once the message that raised it has been dispatched.
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();

    CWnd* m_pMainWnd;
    DWORD m_nThreadID;
};

class AFX_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Registers the application in the module state. Without a name the
    // application is named after its executable file, less its extension.
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;

    // From now on the profile is kept in the registry, under
    // HKEY_CURRENT_USER\Software\<pszRegistryKey>\<profile name>, where the
    // profile name is the application's name.
    void SetRegistryKey(const char* pszRegistryKey);

    // A string of the application's profile: from the registry key when one
    // was set, else from the profile file m_pszProfileName (by default
    // "<application name>.INI" in the Windows folder). The default (empty
    // when null) when nothing is stored.
    CString GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault = nullptr);

    HINSTANCE m_hInstance;
    const char* m_pszAppName;      // owned by the application
    const char* m_pszRegistryKey;  // owned by the application; null: a profile file
    const char* m_pszProfileName;  // owned by the application

private:
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;
};

// The current thread's framework thread object: the application on the
// thread that made it; null on any other thread.
AFX_API CWinThread* AfxGetThread();
AFX_API CWinApp* AfxGetApp();
AFX_API CWnd* AfxGetMainWnd();
