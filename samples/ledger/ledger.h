// Ledger: a multiple-document text editor on the framework, and the
// library's services where an application uses them.
//
//   CLedgerApp    the application: start-up, the recent-file list, About,
//                 the status bar's texts
//   CMainFrame    the main window: child frames and the status bar
//   CChildFrame   the frame of one document
//   CLedgerDoc    a plain text file
//   CLedgerView   the text, in an edit control filling its child frame
#pragma once

#include <afxwin.h>

#include <string>

class Autopilot;

// The build stamp of the library that Ledger requires at start-up
// (stamp.cpp): the library it was built against.
extern const unsigned long kLedgerRequiredStamp;

class CLedgerApp : public CWinApp {
public:
    CLedgerApp();
    ~CLedgerApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;

    // The status bar's three texts for the active document: its path, its
    // size and its last-written time.
    void UpdateStatus();
    // What QVGetSystemPalette gives, as one line.
    static std::string DescribePalette();

    // The recent-file list, read from the profile with the library.
    void ReadRecentFiles();

    int m_nExitCode;
    CString m_strAutoFolder;  // --auto FOLDER: drives itself, pictures go there

protected:
    void OnAppAbout();
    void OnViewPalette();
    void OnOpenRecent(UINT nID);

    DECLARE_MESSAGE_MAP()

private:
    bool ParseCommandLine(CString& rKey, CString& rFile, bool& rbPalette);

    Autopilot* m_pAutopilot;
};

extern CLedgerApp theApp;

// Prints one line of what the library returned; a program of the Windows
// subsystem may have no output, and then nothing is printed.
void Transcript(const char* pszFormat, ...);

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    CStatusBar m_wndStatusBar;  // panes: path, size, last written

protected:
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    ~CChildFrame() override;
};

class CLedgerDoc : public CDocument {
    DECLARE_DYNCREATE(CLedgerDoc)
public:
    CLedgerDoc();
    ~CLedgerDoc() override;

    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* pszPathName) override;
    // A file that exists is backed up (".bak") before it is written over.
    BOOL OnSaveDocument(const char* pszPathName) override;
    // Asks in Ledger's own words.
    BOOL SaveModified() override;

    CString m_strText;  // the text as last read or saved
};

class CLedgerView : public CEditView {
    DECLARE_DYNCREATE(CLedgerView)
public:
    CLedgerView();
    ~CLedgerView() override;

    CLedgerDoc* GetDocument() const { return static_cast<CLedgerDoc*>(m_pDocument); }
    void OnInitialUpdate() override;

protected:
    void OnEditGoTo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditSelectAll();

    DECLARE_MESSAGE_MAP()
};
