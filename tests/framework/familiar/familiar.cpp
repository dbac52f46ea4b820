// The familiar project: a single-document program whose view is an edit
// control, written as the familiar wizard writes one, in its debug build
// (the build defines _DEBUG). The tests build it, read its resources back,
// and run it to its first window and its end.
#include "stdafx.h"

#include <tchar.h>  // after the framework's headers, as a source may include it

#include "familiar.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

// ---- The document ----

class CFamiliarDoc : public CDocument {
protected:  // made by class only
    CFamiliarDoc();
    DECLARE_DYNCREATE(CFamiliarDoc)

    // Overrides
public:
    virtual BOOL OnNewDocument();
    virtual void Serialize(CArchive& ar);

    // Implementation
public:
    virtual ~CFamiliarDoc();
#ifdef _DEBUG
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;
#endif

    int m_nOpened;

protected:
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CFamiliarDoc, CDocument)

BEGIN_MESSAGE_MAP(CFamiliarDoc, CDocument)
END_MESSAGE_MAP()

CFamiliarDoc::CFamiliarDoc() : m_nOpened(0) {}

CFamiliarDoc::~CFamiliarDoc() {}

BOOL CFamiliarDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    ++m_nOpened;
    return TRUE;
}

void CFamiliarDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nOpened;
    else
        ar >> m_nOpened;
}

#ifdef _DEBUG
void CFamiliarDoc::AssertValid() const
{
    CDocument::AssertValid();
    ASSERT(m_nOpened >= 0);
}

void CFamiliarDoc::Dump(CDumpContext& dc) const
{
    CDocument::Dump(dc);
    dc << _T("m_nOpened = ") << m_nOpened << _T("\n");
}
#endif  //_DEBUG

// ---- The view ----

class CFamiliarView : public CEditView {
protected:  // made by class only
    CFamiliarView();
    DECLARE_DYNCREATE(CFamiliarView)

    // Attributes
public:
    CFamiliarDoc* GetDocument() const;

    // Overrides
public:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void OnInitialUpdate();

    // Implementation
public:
    virtual ~CFamiliarView();
#ifdef _DEBUG
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;
#endif

protected:
    DECLARE_MESSAGE_MAP()
};

#ifndef _DEBUG  // the debug version is below
inline CFamiliarDoc* CFamiliarView::GetDocument() const
{
    return reinterpret_cast<CFamiliarDoc*>(m_pDocument);
}
#endif

IMPLEMENT_DYNCREATE(CFamiliarView, CEditView)

BEGIN_MESSAGE_MAP(CFamiliarView, CEditView)
END_MESSAGE_MAP()

CFamiliarView::CFamiliarView() {}

CFamiliarView::~CFamiliarView() {}

BOOL CFamiliarView::PreCreateWindow(CREATESTRUCT& cs)
{
    BOOL bPreCreated = CEditView::PreCreateWindow(cs);
    cs.style &= ~(ES_AUTOHSCROLL | WS_HSCROLL);  // word wrap
    return bPreCreated;
}

void CFamiliarView::OnInitialUpdate()
{
    CEditView::OnInitialUpdate();
    TCHAR szLine[64];
    _stprintf(szLine, _T("Document %d, %u characters of title"), GetDocument()->m_nOpened,
              static_cast<unsigned>(_tcslen(GetDocument()->GetTitle())));
    SetText(szLine);
    TRACE(_T("%s\n"), szLine);
}

#ifdef _DEBUG
void CFamiliarView::AssertValid() const
{
    CEditView::AssertValid();
}

void CFamiliarView::Dump(CDumpContext& dc) const
{
    CEditView::Dump(dc);
}

CFamiliarDoc* CFamiliarView::GetDocument() const  // the release version is inline
{
    ASSERT(m_pDocument->IsKindOf(RUNTIME_CLASS(CFamiliarDoc)));
    return (CFamiliarDoc*)m_pDocument;
}
#endif  //_DEBUG

// ---- The main frame ----

class CMainFrame : public CFrameWnd {
protected:  // made by class only
    CMainFrame();
    DECLARE_DYNCREATE(CMainFrame)

    // Implementation
public:
    virtual ~CMainFrame();
#ifdef _DEBUG
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;
#endif

protected:  // the bars are members
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    // Generated message map functions
protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

static UINT indicators[] = {
    ID_SEPARATOR,  // the status line
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

CMainFrame::CMainFrame() {}

CMainFrame::~CMainFrame() {}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;

    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME)) {
        TRACE0("Failed to create toolbar\n");
        return -1;  // fail to create
    }

    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, sizeof(indicators) / sizeof(UINT))) {
        TRACE0("Failed to create status bar\n");
        return -1;  // fail to create
    }

    // The toolbar may be docked along any side.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

#ifdef _DEBUG
void CMainFrame::AssertValid() const
{
    CFrameWnd::AssertValid();
}

void CMainFrame::Dump(CDumpContext& dc) const
{
    CFrameWnd::Dump(dc);
}
#endif  //_DEBUG

// ---- The application ----

BEGIN_MESSAGE_MAP(CFamiliarApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, &CFamiliarApp::OnAppAbout)
    // Standard file based document commands
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CFamiliarApp::CFamiliarApp() {}

// The one application object: unnamed, it takes its name from the script's
// AFX_IDS_APP_TITLE.
CFamiliarApp theApp;

BOOL CFamiliarApp::InitInstance()
{
    CWinApp::InitInstance();

    // The settings go to the registry, under a key of the company's name.
    SetRegistryKey(_T("Quorvane Familiar"));
    LoadStdProfileSettings(4);  // the recent-file list

    // The document type: document, frame window and view.
    CSingleDocTemplate* pDocTemplate;
    pDocTemplate = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CFamiliarDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CFamiliarView));
    if (!pDocTemplate)
        return FALSE;
    AddDocTemplate(pDocTemplate);

    // The command line: a file to open, or a new document.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    // The one window is up: show it.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

// ---- The About box ----

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    // Dialog data
    enum { IDD = IDD_ABOUTBOX };

protected:
    virtual void DoDataExchange(CDataExchange* pDX);  // DDX/DDV

    // Implementation
protected:
    DECLARE_MESSAGE_MAP()
};

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

void CFamiliarApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
