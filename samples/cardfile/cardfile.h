// Cardfile: a single-document card file on the framework (names and
// numbers, say a telephone list of extensions), kept in a file through the
// framework's archives, and the library's services where an application
// uses them.
//
//   CCard                 one card: a name and a number, serializable
//   CCardfileCommandLine  the application's command line
//   CCardfileApp          the application: start-up, About
//   CMainFrame            the main window, holding the view
//   CCardfileDoc          the cards, in the order they were added
//   CCardfileView         the cards, in a list view of two columns
//   CCardDlg              one card's fields, checked as the dialog closes
#pragma once

#include <afxwin.h>

#include <memory>
#include <vector>

// The build stamp of the library that Cardfile requires at start-up
// (stamp.cpp): the library it was built against.
extern const unsigned long kCardfileRequiredStamp;

// What a card may hold; a file with a card outside these is refused as
// damaged.
constexpr int kMaxNameChars = 40;
constexpr int kMinNumber = 1;
constexpr int kMaxNumber = 9999;

class CCard : public CObject {
    DECLARE_SERIAL(CCard)
public:
    CCard();
    CCard(const char* pszName, int nNumber);
    ~CCard() override;

    void Serialize(CArchive& ar) override;

    CString m_strName;
    int m_nNumber;
};

// Cardfile's command line, the framework's reading of it with one option
// that takes a value ("--key" reaches ParseParam as the flag "-key"):
// cardfile.exe [--key NAME] [FILE]. Other flags go to the framework.
class CCardfileCommandLine : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strKey = "Quorvane Samples";  // --key NAME
    bool m_bMissingValue = false;           // an option ended the line without its value

protected:
    // Whether pszFlag (as the framework passes it: "-key") is an option,
    // and for one that takes a value, where the next word goes (*ppValue;
    // left null for one that takes none). A command line derived from
    // Cardfile's adds its own options here.
    virtual bool Option(const char* pszFlag, CString** ppValue);

private:
    CString* m_pValue = nullptr;  // the option whose value the next word is, or null
};

class CCardfileApp : public CWinApp {
public:
    CCardfileApp();
    ~CCardfileApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    int m_nExitCode;

protected:
    // Start-up in its three steps, each false when Cardfile is to end (its
    // exit code set). A program built on Cardfile runs them in its own
    // InitInstance with a command line derived from Cardfile's, and acts
    // on its own options between them.
    // The library must be the build Cardfile was built against, or later.
    bool RequireLibrary();
    // The command line, read into cmdInfo; an option without its value
    // ends Cardfile with exit code 2.
    bool ReadCommandLine(CCardfileCommandLine& cmdInfo);
    // The profile, the document type, and the main window with the card
    // file the command line names (or a new one).
    bool OpenMainWindow(CCardfileCommandLine& cmdInfo);

    void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

// Cardfile's one application object (theapp.cpp). A program built on
// Cardfile brings its own instead.
extern CCardfileApp theApp;

// The document type makes its frame by its class: a frame of its own kind.
class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;
};

// What a change of the cards tells the views (UpdateAllViews' lHint): one
// card added, changed or deleted, with its index in the low bits; 0 for
// every card (a file read, a new card file).
enum : LPARAM {
    kCardAdded = 1 << 28,
    kCardChanged = 2 << 28,
    kCardDeleted = 3 << 28,
    kCardIndexBits = (1 << 28) - 1,
};

class CCardfileDoc : public CDocument {
    DECLARE_DYNCREATE(CCardfileDoc)
public:
    CCardfileDoc();
    ~CCardfileDoc() override;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    // The document's own file, when it exists, is backed up (".bak")
    // before it is written over.
    BOOL OnSaveDocument(const char* pszPathName) override;

    int GetCardCount() const { return static_cast<int>(m_cards.size()); }
    const CCard& GetCard(int nIndex) const { return *m_cards[static_cast<size_t>(nIndex)]; }
    // Each change marks the document modified and tells its views which
    // card changed; the index of the card added is returned.
    int AddCard(const CString& strName, int nNumber);
    void ChangeCard(int nIndex, const CString& strName, int nNumber);
    void DeleteCard(int nIndex);

private:
    std::vector<std::unique_ptr<CCard>> m_cards;
};

class CCardfileView : public CListView {
    DECLARE_DYNCREATE(CCardfileView)
public:
    CCardfileView();
    ~CCardfileView() override;

    CCardfileDoc* GetDocument() const { return static_cast<CCardfileDoc*>(m_pDocument); }
    void OnInitialUpdate() override;
    // The list holds no text of its own (LVS_OWNERDATA): it is told how
    // many cards there are, asks for the text of those it shows
    // (LVN_GETDISPINFO), and a change of one card redraws, adds or
    // deletes that one row, whatever the number of cards.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // The selected card's index, or -1.
    int GetSelectedCard() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

    void OnEditAddCard();
    void OnEditEditCard();
    void OnEditDeleteCard();
    void OnUpdateNeedsCard(CCmdUI* pCmdUI);
    void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

private:
    void SelectCard(int nIndex);

    bool m_bColumns = false;  // the two columns are made
};

class CCardDlg : public CDialog {
public:
    // nIDCaption: the caption's string (IDS_ADD_CARD or IDS_EDIT_CARD).
    CCardDlg(UINT nIDCaption, CWnd* pParent = nullptr);
    ~CCardDlg() override;

    BOOL OnInitDialog() override;

    CString m_strName;
    int m_nNumber;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    UINT m_nIDCaption;
};
