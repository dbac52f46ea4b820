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
    // from here, once the message that raised it has been dispatched
    // (afxwnd.h); ExitInstance is not called then.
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

    // Who owns the three strings below. A host may assign a field a string
    // of its own (a literal, a buffer that lives as long as the field
    // names it), as hosts of the familiar framework do; the framework never
    // frees such a string. The setters instead store a copy that the
    // framework makes and owns. A setter frees a copy of the framework's
    // only while its field still points at it (and no other field does):
    // a copy that a host took out of a field, giving the field a string of
    // its own and perhaps keeping the copy to put back, stays valid until
    // the application object goes, which frees every copy it made.
    // Each setter throws CMemoryException, changing nothing, when there is
    // no memory for its copies.
    void SetAppName(const char* pszAppName);
    // A null name gives the default profile file back.
    void SetProfileName(const char* pszProfileName);
    // From now on the profile is kept in the registry, under
    // HKEY_CURRENT_USER\Software\<pszRegistryKey>\<profile name>, where the
    // profile name becomes a copy of the application's name.
    void SetRegistryKey(const char* pszRegistryKey);

    // A string of the application's profile: from the registry key when one
    // was set, else from the profile file m_pszProfileName (by default
    // "<application name>.INI" in the Windows folder). The default (empty
    // when null) when nothing is stored.
    CString GetProfileString(const char* pszSection, const char* pszEntry, const char* pszDefault = nullptr);

    HINSTANCE m_hInstance;
    const char* m_pszAppName;      // the framework's copy, or the host's own string
    const char* m_pszRegistryKey;  // likewise; null: a profile file
    const char* m_pszProfileName;  // likewise; null: the default profile file

private:
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    struct OwnCopy;
    static OwnCopy* MakeCopy(const char* psz);
    void StoreCopy(const char*& rField, OwnCopy* pCopy);

    OwnCopy* m_pCopies;  // every copy the framework made and still holds, newest first
};

// The current thread's framework thread object: the application on the
// thread that made it; null on any other thread.
AFX_API CWinThread* AfxGetThread();
AFX_API CWinApp* AfxGetApp();
AFX_API CWnd* AfxGetMainWnd();
