// Ledger: a multiple-document text editor on the framework, and the
// library's services where an application uses them.
//
//   CLedgerApp          the application: start-up, the recent-file list,
//                       About, the palette, the status bar's texts
//   CLedgerCommandLine  its command line
//   CMainFrame          the main window: child frames and the status bar
//   CChildFrame         the frame of one document
//   CLedgerDoc          a plain text file
//   CLedgerView         the text, in an edit control filling its child frame
#pragma once

#include <afxwin.h>

#include <string>

#include "textfile.h"

class CLedgerCommandLine;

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

    // The recent-file list, read from the profile with the library.
    void ReadRecentFiles();

    int m_nExitCode;

protected:
    // Start-up in its three steps, each false when Ledger is to end (its
    // exit code set). A program built on Ledger runs them in its own
    // InitInstance with a command line derived from Ledger's, and acts on
    // its own options between them.
    // The library must be the build Ledger was built against, or later.
    bool RequireLibrary();
    // The command line, read into cmdInfo; an option without its value
    // ends Ledger with exit code 2.
    bool ReadCommandLine(CLedgerCommandLine& cmdInfo);
    // The profile, the main window, and the file the command line names.
    bool OpenMainWindow(CLedgerCommandLine& cmdInfo);

    void OnAppAbout();
    void OnViewPalette();
    void OnOpenRecent(UINT nID);

    DECLARE_MESSAGE_MAP()
};

// Ledger's one application object (theapp.cpp). A program built on Ledger
// brings its own instead.
extern CLedgerApp theApp;

// Ledger's command line, word by word as the framework's ParseCommandLine
// gives it: ledger.exe [--key NAME] [FILE]. The framework passes "--key"
// as the flag "-key" and its value as the next word, so the option waits
// for that word. Flags of no option are let pass, the framework's own too.
class CLedgerCommandLine : public CCommandLineInfo {
public:
    CLedgerCommandLine();

    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;
    // False when an option that takes a value had none after it.
    bool IsComplete() const { return m_pValue == nullptr && !m_bMissingValue; }

    CString m_strKey;  // --key NAME; "Quorvane Samples" by default

protected:
    // Whether pszFlag (as the framework passes it: "-key") is an option,
    // and for one that takes a value, where the next word goes (*ppValue;
    // left null for one that takes none). A command line derived from
    // Ledger's adds its own options here.
    virtual bool Option(const char* pszFlag, CString** ppValue);

private:
    CString* m_pValue;  // the option whose value the next word is, or null
    bool m_bMissingValue;
};

// Shows one of Ledger's own messages (a string of its resources, with up to
// two inserts) over its main window, captioned with its name.
int LedgerMessage(UINT nID, const char* pszInsert1, const char* pszInsert2, UINT nType);


class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    CStatusBar m_wndStatusBar;  // panes: path, size, last written

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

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

    // The file's bytes, read and written whole through the archive's file:
    // the framework's open and save (a new file that replaces the old one
    // only once it is whole) carry them.
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    // The document's own file, when it exists, is backed up (".bak")
    // before it is written over.
    BOOL OnSaveDocument(const char* pszPathName) override;
    // Asks in Ledger's own words.
    BOOL SaveModified() override;

    // A document whose bytes the edit control cannot hold as they are is
    // shown read-only, and a save writes back the bytes it was read with.
    // The reason is the id of the message that tells the user why; 0 for
    // a document that can be edited.
    bool IsReadOnly() const { return m_nReadOnlyReason != 0; }
    UINT ReadOnlyReason() const { return m_nReadOnlyReason; }
    void MakeReadOnly(UINT nReason);

    CString m_strText;  // the text as the edit control shows it, as last read or saved

private:
    // What the document holds: the bytes as read or last saved, unless the
    // user has changed the text since; rText the text they show as.
    std::string HeldBytes(CString& rText) const;

    std::string m_bytes;  // the file's bytes, as last read or saved
    ledger::LineEnd m_lineEnd = ledger::LineEnd::CrLf;
    UINT m_nReadOnlyReason = 0;
    // What the save under way wrote, taken as the document's once it is
    // complete.
    std::string m_writtenBytes;
    CString m_strWrittenText;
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
