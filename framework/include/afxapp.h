// Threads, the application and the program's entry.
//
//   CWinThread       a thread of the framework, with its main window
//   CWinApp          the running application: its name, profile, document
//                    types and recent-file list
//   CRecentFileList  the recent-file list, kept in the profile
//   CCommandLineInfo what the program's command line asks for (a new
//                    document, a file to open...)
//
// The program's entry belongs to the framework: a host defines its one
// application object (an object of a class derived from CWinApp, at file
// scope) and no entry of its own. The framework's WinMain runs the
// object's InitInstance, then Run when InitInstance returned true (Run
// ends with ExitInstance), or else ExitInstance; ExitInstance's result is
// the process's exit code. An exception that reaches the entry ends the
// program with exit code -1 (a CException is Delete()d).
//
// WinMain lives in the static library libqvframework_main.a, which calls
// AfxWinMain in the framework DLL. The C run-time asks for WinMain only
// after the host's libraries have been searched, so a host links that
// library with WinMain named as undefined up front:
//     -lqvframework -lqvframework_main -lqvframework -Wl,-u,_WinMain@16
// (the SDK's CMake target quorvanev6::framework adds both to every
// executable that links it). A program with its own main, such as a
// console test program, keeps it and runs the application object itself.
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include <vector>

#include "afxwnd.h"

class CCommandLineInfo;
class CPrintDialog;
class CDocTemplate;
class CDocument;
class CRecentFileList;

class AFX_API CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    ~CWinThread() override;

    virtual CWnd* GetMainWnd();

    virtual BOOL InitInstance();
    // The message loop offers each message, before it is dispatched, to
    // the framework object of the window it is for and of each parent up
    // to the top-level window (a modeless dialog's keys, a frame's
    // accelerators), then to the main window when that was not on the way;
    // true when one took it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // A message posted to the thread (no window) goes to the thread's map
    // first (ON_THREAD_MESSAGE, ON_REGISTERED_THREAD_MESSAGE): true when an
    // entry took it. PreTranslateMessage asks it.
    bool DispatchThreadMessage(const MSG* pMsg);
    // Pumps messages until WM_QUIT, giving idle time when the queue is empty.
    // An exception that a framework window's handler threw is thrown again
    // from here, once the message that raised it has been dispatched
    // (afxwnd.h); ExitInstance is not called then.
    virtual int Run();
    // The idle time: with lCount 0 (the first call once the queue has run
    // dry) the main window's status bar asks its panes' update handlers;
    // then the thread's temporary objects (CWnd::FromHandle's,
    // CImageList::FromHandle's) go. FALSE: no more idle time is wanted. A
    // host's override calls it first.
    virtual BOOL OnIdle(LONG lCount);
    virtual int ExitInstance();

    CWnd* m_pMainWnd;
    DWORD m_nThreadID;
};

class AFX_API CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // Registers the application in the module state. Without a name the
    // application takes the string AFX_IDS_APP_TITLE of the resource chain
    // (afxres.h), as the familiar scripts give it, or else is named after
    // its executable file, less its extension.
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
    // Stores a string in the profile, in the same place GetProfileString
    // reads (the registry key's section key, made when missing, or the
    // profile file); a null value removes the entry. False when it could
    // not be stored.
    BOOL WriteProfileString(const char* pszSection, const char* pszEntry, const char* pszValue);
    // An integer of the profile: a DWORD value of the registry key, or a
    // number in the profile file; the default when none is stored.
    UINT GetProfileInt(const char* pszSection, const char* pszEntry, int nDefault);
    BOOL WriteProfileInt(const char* pszSection, const char* pszEntry, int nValue);

    // Icons and cursors of the resource chain (the host's and its
    // extension libraries'), by id or name; the system's own by their
    // IDI_ or IDC_ names (IDI_APPLICATION, IDC_WAIT...), and by the OEM
    // numbers (OIC_, OCR_). Null when there is none. Icons and cursors
    // loaded so are shared: nobody destroys them.
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(const char* lpszResourceName) const;
    HICON LoadStandardIcon(const char* lpszIconName) const;
    HICON LoadOEMIcon(UINT nIDIcon) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadCursor(const char* lpszResourceName) const;
    HCURSOR LoadStandardCursor(const char* lpszCursorName) const;
    HCURSOR LoadOEMCursor(UINT nIDCursor) const;

    // Document types. The application owns each one added and deletes it
    // when it goes.
    void AddDocTemplate(CDocTemplate* pTemplate);
    int GetDocTemplateCount() const;
    CDocTemplate* GetDocTemplate(int nIndex) const;
    // Opens a file in the first document type: a document already open
    // under that path is activated instead. Null when it could not be read.
    virtual CDocument* OpenDocumentFile(const char* pszFileName);
    // Asks for a file name in the Open or Save As dialog, with the
    // document type's filter; false when the user cancelled.
    virtual BOOL DoPromptFileName(CString& rFileName, const char* pszTitle, DWORD dwFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // The recent-file list of nMaxMRU entries (0: none, at most 16), read
    // from the profile's section "Recent File List"; ExitInstance writes it
    // back. The framework's allocations here and in the document types
    // throw CMemoryException when memory runs out.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    virtual void AddToRecentFileList(const char* pszPathName);

    // Writes the recent-file list.
    int ExitInstance() override;

    // The application's own message map takes the familiar command ids of
    // afxres.h for every document type: File New (a new document of the
    // first type; for a single-document type the one document starts over,
    // and the first one makes the main window), Open (the Open dialog, then
    // OpenDocumentFile), the recent files, and Exit, which closes the main
    // window. A host that maps one of them itself is asked first.
    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();

    // The command line (m_lpCmdLine), word by word as the C run-time splits
    // it into argv, given to rCmdInfo.ParseParam: a word that begins with
    // '/' or '-' as a flag, without that character.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Does what the command line asked: FileNew sends ID_FILE_NEW along the
    // application's map (OnFileNew unless the host maps it) and is true when
    // there is a main window then; FileOpen opens m_strFileName
    // (OpenDocumentFile), false when it could not; FileNothing does nothing.
    // The framework prints nothing, speaks no DDE and registers no file
    // types: those commands are false, and the program ends as it would after
    // doing them.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // ---- The application's printer: the one chosen last ----
    // The printer that printing uses without asking (direct printing,
    // print preview) and that the Print dialog starts on: the system's
    // default printer until the user chooses another in a Print or Print
    // Setup dialog. The application holds its names and mode (m_hDevNames,
    // m_hDevMode); a dialog or a caller gets copies of its own.
    //
    // ID_FILE_PRINT_SETUP: the Print Setup dialog, whose OK chooses the
    // printer. As in the familiar wizard's code, a host maps it
    // (ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)).
    void OnFilePrintSetup();
    // pPrintDlg's hDevNames and hDevMode become copies of the chosen
    // printer's (blocks it held are freed first), for the caller or its
    // dialog to free; false, and both null, without a printer.
    virtual BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    // Runs the dialog on the chosen printer; its OK chooses the printer the
    // user chose in it. Its result (IDOK, IDCANCEL).
    virtual INT_PTR DoPrintDialog(CPrintDialog* pPD);
    // The printer these blocks name becomes the chosen one: the
    // application takes them (and frees the blocks it held, unless
    // bFreeOld is false). Null blocks go back to the default printer.
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    // A new device context of the chosen printer, the caller's to delete
    // (DeleteDC); null without a printer.
    HDC CreatePrinterDC();

    HINSTANCE m_hInstance;
    const char* m_lpCmdLine;  // the command line after the program's name (WinMain's)
    int m_nCmdShow;           // how the main window is to show first
    CRecentFileList* m_pRecentFileList;  // null until LoadStdProfileSettings
    const char* m_pszAppName;      // the framework's copy, or the host's own string
    const char* m_pszRegistryKey;  // likewise; null: a profile file
    const char* m_pszProfileName;  // likewise; null: the default profile file

protected:
    // The recent-file entries of the menu (ID_FILE_MRU_FILE1...): a file
    // opened from there, and the menu's list. An entry whose file is gone
    // leaves the list when it fails to open; one refused because the user
    // kept the open document (Cancel), or unreadable this time, stays.
    void OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    // The chosen printer, once asked for: the system's default one when
    // none was chosen yet (or always with bForceDefaults).
    void UpdatePrinterSelection(BOOL bForceDefaults);
    HGLOBAL m_hDevMode;   // the chosen printer's mode, or null
    HGLOBAL m_hDevNames;  // its driver, device and port names, or null

    DECLARE_MESSAGE_MAP()

private:
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    struct OwnCopy;
    static OwnCopy* MakeCopy(const char* psz);
    void StoreCopy(const char*& rField, OwnCopy* pCopy);

    OwnCopy* m_pCopies;  // every copy the framework made and still holds, newest first
    std::vector<CDocTemplate*> m_templateList;
};

class AFX_API CRecentFileList {
public:
    // nSize entries, stored in section pszSection as entries named by
    // pszEntryFormat ("File%d": File1, File2...); the menu's entries have
    // the ids nStart, nStart + 1...
    CRecentFileList(UINT nStart, const char* pszSection, const char* pszEntryFormat, int nSize);
    virtual ~CRecentFileList();

    int GetSize() const { return m_nSize; }
    // Entry nIndex (0 the most recent), empty when unused.
    CString& operator[](int nIndex) { return m_arrNames[nIndex]; }
    // Puts the path first; the same path (without regard to case) further
    // down moves up, the last entry falls off.
    virtual void Add(const char* pszPathName);
    virtual void Remove(int nIndex);
    virtual void ReadList();
    virtual void WriteList();
    // Rewrites the menu from the item pCmdUI names on: one item per entry
    // ("&1 path"), or the item's own text, disabled, while the list is
    // empty.
    virtual void UpdateMenu(CCmdUI* pCmdUI);

protected:
    UINT m_nStart;
    CString m_strSectionName;
    CString m_strEntryFormat;
    CString m_strOriginal;  // the menu item's text for an empty list
    int m_nSize;
    CString* m_arrNames;

private:
    CRecentFileList(const CRecentFileList&) = delete;
    CRecentFileList& operator=(const CRecentFileList&) = delete;
};

// What the command line asked the program to do, as ParseCommandLine gave
// it word by word to ParseParam. The host's InitInstance reads it or hands
// it to ProcessShellCommand:
//     CCommandLineInfo cmdInfo;
//     ParseCommandLine(cmdInfo);
//     if (!ProcessShellCommand(cmdInfo))
//         return FALSE;
// A host with flags of its own derives from it and overrides ParseParam,
// calling the base for the words it does not take.
class AFX_API CCommandLineInfo : public CObject {
public:
    CCommandLineInfo();
    ~CCommandLineInfo() override;

    // One word: a flag (bFlag, pszParam without its '/' or '-') or a file
    // name; bLast for the command line's last word. The flags known, in any
    // case: p (print the file), pt (print it to the printer, driver and port
    // that follow it), dde, Register or Regserver, Unregister or
    // Unregserver; other flags are let pass. The first file name is
    // m_strFileName, and once the last word is read a file name named with
    // no other command makes the command FileOpen.
    virtual void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast);

    enum ShellCommand {
        FileNew,        // a new, empty document (no file named)
        FileOpen,       // open m_strFileName
        FilePrint,      // print m_strFileName
        FilePrintTo,    // print it to m_strPrinterName, m_strDriverName, m_strPortName
        FileDDE,        // wait for the shell's DDE commands
        AppRegister,    // register the program's file types
        AppUnregister,  // unregister them
        FileNothing = -1,
    };
    ShellCommand m_nShellCommand;  // FileNew until a word says otherwise
    CString m_strFileName;
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const char* pszParam);
    void ParseLast(BOOL bLast);
};

// The current thread's framework thread object: the application on the
// thread that made it; null on any other thread.
AFX_API CWinThread* AfxGetThread();
AFX_API CWinApp* AfxGetApp();
AFX_API CWnd* AfxGetMainWnd();

// The framework's part of the program's entry (see above); WinMain calls it.
extern "C" AFX_API int WINAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                                         int nCmdShow);

#pragma pop_macro("new")
