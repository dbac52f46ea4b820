// Cardfile: a single-document card file on the framework (names and
// numbers, say a telephone list of extensions), kept in a file through the
// framework's archives, and the library's services where an application
// uses them.
//
//   CCard          one card: a name and a number, serializable
//   CCardfileApp   the application: start-up, its command line, About
//   CMainFrame     the main window, holding the view
//   CCardfileDoc   the cards, in the order they were added
//   CCardfileView  the cards, in a list view of two columns
//   CCardDlg       one card's fields, checked as the dialog closes
#pragma once

#include <afxwin.h>

#include <memory>
#include <vector>

#include "transcript.h"

class CardfileAutopilot;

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

class CCardfileApp : public CWinApp {
public:
    CCardfileApp();
    ~CCardfileApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    int m_nExitCode;
    CString m_strAutoFolder;  // --auto FOLDER: drives itself, pictures go there

protected:
    void OnAppAbout();

    DECLARE_MESSAGE_MAP()

private:
    CardfileAutopilot* m_pAutopilot;
};

extern CCardfileApp theApp;

// The document type makes its frame by its class: a frame of its own kind.
class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;
};

class CCardfileDoc : public CDocument {
    DECLARE_DYNCREATE(CCardfileDoc)
public:
    CCardfileDoc();
    ~CCardfileDoc() override;

    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    // A file that exists is backed up (".bak") before it is written over.
    BOOL OnSaveDocument(const char* pszPathName) override;

    int GetCardCount() const { return static_cast<int>(m_cards.size()); }
    const CCard& GetCard(int nIndex) const { return *m_cards[static_cast<size_t>(nIndex)]; }
    // Each change marks the document modified and updates its views; the
    // index of the card added is returned.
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
