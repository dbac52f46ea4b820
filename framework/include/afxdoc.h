// Documents, views, frame windows and document types.
//
//   CCreateContext     what a frame being made is to hold (its view's class
//                      and document)
//   CDocument          what the user works on, with its file's path, title
//                      and modified flag
//   CView              a child window that shows one document
//   CFrameWnd          a frame window with an active view, a menu,
//                      accelerators and a status bar loaded from resources
//   CMDIFrameWnd       a frame that holds child frames (multiple documents),
//                      with the window menu
//   CMDIChildWnd       one child frame of a CMDIFrameWnd
//   CDocTemplate       a registered document type: its document, frame and
//                      view classes and its resource id
//   CMultiDocTemplate  a document type whose documents open in child frames
//   CSingleDocTemplate a document type of a single-document application:
//                      one document at a time, in one frame, the main window
//
// Who deletes what. Frame, child frame and view objects delete themselves
// once their window is destroyed (PostNcDestroy), whoever destroys it: the
// user closing the frame, DestroyWindow, the end of a parent window. Their
// constructors set m_bAutoDelete (afxwnd.h); an object that is not to be
// deleted so (on the stack, a member of another object) sets it to FALSE
// before its window is made, and its owner ends it. An object deleted by
// code while its window lives detaches the window, then destroys it (and
// with a frame its views). A frame or view whose window could not be made
// (Create or LoadFrame false, or an exception from them) is not deleted:
// whoever made it deletes it. A document that a document type made
// (m_bAutoDelete) is deleted when it is closed, or when its last view
// goes; a document of the host's own making is the host's to delete. The
// application deletes its document types when it goes. When the main
// window is destroyed, or its frame deleted, the application's m_pMainWnd
// becomes null and the message loop ends (WM_QUIT).
//
// Commands travel a fixed route: the active child frame, its active view,
// the view's document, the child frame, then the main frame and last the
// application. Each passes what its own message map does not take on.
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include <vector>

#include "afxres.h"
#include "afxwnd.h"

class CDC;  // afxgdi.h
class CControlBar;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CPrintInfo;  // afxprint.h
class CPreviewView;  // afxprint.h
class CView;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass;  // the view a new frame makes, or null
    CDocument* m_pCurrentDoc;              // the document it shows
    CDocTemplate* m_pNewDocTemplate;
};

class AFX_API CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;

    // Each of its views names it as its document; the dump adds the title,
    // the path, the modified flag and, at depth 1 or more, the views.
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    const CString& GetPathName() const { return m_strPathName; }
    // The full path; the title becomes the file's name, and the path joins
    // the application's recent-file list when bAddToMRU. The document also
    // takes note of the file's size and last-write time as they are now
    // (the templates call it once the file is read, DoSave once it is
    // written): a later save over the file asks first when another program
    // has changed it since.
    virtual void SetPathName(const char* pszPathName, BOOL bAddToMRU = TRUE);
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const char* pszTitle);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Unsaved changes. A change of the flag updates the captions of the
    // document's frames.
    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // The views that show the document; a view joins when it is made for
    // it and leaves when it goes.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    int GetViewCount() const { return static_cast<int>(m_viewList.size()); }
    CView* GetView(int nIndex) const { return m_viewList[static_cast<size_t>(nIndex)]; }
    // Every view but pSender (null: every view) is told of a change
    // (OnUpdate), with the hint the caller gives: what changed, in the
    // host's own terms.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);
    // Every frame of a view of the document sets its caption again.
    void UpdateFrameTitles();

    // The life of a document. The host's document overrides these to read
    // and write its content: OnNewDocument for an empty one,
    // OnOpenDocument and OnSaveDocument for its file (the defaults go
    // through Serialize, below); false when that failed, after telling the
    // user.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* pszPathName);
    virtual BOOL OnSaveDocument(const char* pszPathName);
    // Reading and writing the document's file through an archive
    // (afxarch.h). The default OnOpenDocument empties the document
    // (DeleteContents) and reads the file with a loading archive through
    // Serialize, which must read it to its end: a file with bytes after
    // what Serialize read is refused (CArchiveException::trailingBytes),
    // since the next save would drop them. The default OnSaveDocument
    // writes it with a storing one into a new file beside the target,
    // which replaces the target only once it is whole, so that a save that
    // fails leaves the earlier file as it was and no file of its own. Either
    // reports a CArchiveException, a CFileException or a CMemoryException
    // through ReportSaveLoadException and returns false. The default
    // Serialize has no content: a document that keeps it saves an empty
    // file. A Serialize that reads or writes its bytes itself does so
    // through ar.GetFile().
    void Serialize(CArchive& ar) override;
    // Tells the user, in a message box captioned with the application's
    // name, that pszPathName could not be opened (or saved) and why;
    // nIDPDefault, when not 0, is the string resource for an error of
    // another kind.
    virtual void ReportSaveLoadException(const char* pszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
    // Destroys every frame that shows the document, then deletes it when
    // m_bAutoDelete.
    virtual void OnCloseDocument();
    virtual void DeleteContents();

    // Asks whether to save unsaved changes ("Save changes to <title>?",
    // Yes, No, Cancel): true when the document may go (saved, or No).
    // A host overrides it to ask in its own words.
    virtual BOOL SaveModified();
    // Whether pFrame may close: a frame that shows the document's last
    // view asks SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Saves under pszPathName, or under a name asked for in the Save As
    // dialog when it is null; bReplace makes that the document's path.
    // Over the document's own file, changed by another program since the
    // document read or wrote it, it asks first ("... was changed by
    // another program ... replace it?"): No saves nothing and keeps the
    // document as it is (false), so that the user may save it elsewhere.
    virtual BOOL DoSave(const char* pszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();

    BOOL m_bAutoDelete;     // delete the object when the document closes
    CString m_strPathName;  // full path of the document's file; empty until saved

protected:
    virtual void OnChangedViewList();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    CString m_strTitle;
    BOOL m_bModified;
    CDocTemplate* m_pDocTemplate;

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocTemplate;

    // The document's file as SetPathName last found it.
    struct FileState {
        CString strPath;  // empty: none known
        ULONGLONG nSize = 0;
        FILETIME ftLastWrite = {};
    };
    // Whether the user lets a save replace pszPathName: true unless it is
    // the file last noted, changed since, and the user answers No.
    bool MayReplace(const char* pszPathName);

    std::vector<CView*> m_viewList;
    bool m_bClosing;
    FileState m_fileState;
};

class AFX_API CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    // Makes the view's window in a frame and shows pDocument in it; the
    // view becomes the frame's active view and one of the document's.
    bool Create(CFrameWnd* pFrame, CDocument* pDocument);

    // Draws the document: called as the view is painted (WM_PAINT), with a
    // CPaintDC of the view that OnPrepareDC has prepared. The default
    // draws nothing (the background is erased already). A view whose
    // window is a control's (CEditView, CListView) is painted by its
    // control, not through OnDraw.
    virtual void OnDraw(CDC* pDC);
    // Sets up pDC before OnDraw draws on it (pInfo null) or a page is
    // printed (pInfo the print job's): a scrolling view's mapping mode and
    // origin. The default sets nothing; printing a document whose page
    // count the host never gave (SetMaxPage), it ends the job after the
    // first page (m_bContinuePrinting), as familiar code relies on.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return m_pFrame; }

    // Once the document is loaded (OnOpenDocument or OnNewDocument): the
    // view shows it. The default calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();
    // The document changed (UpdateAllViews): pSender the view that changed
    // it, or null, and the hint UpdateAllViews was given. The default
    // invalidates the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

    bool OnCmdMsg(UINT nID, int nCode = CN_COMMAND, void* pExtra = nullptr,
                  AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;

    // ---- Printing and print preview (afxprint.h) ----
    // The commands, which a host maps in its view's map as the familiar
    // wizard writes them: ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    // (the Print dialog first), ON_COMMAND(ID_FILE_PRINT_DIRECT,
    // CView::OnFilePrint) (the application's printer, no dialog),
    // ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview) (print
    // preview in the view's frame, or a child frame's main frame,
    // CPreviewView).
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();
    // The job's pages (pInfo->SetMaxPage) and its printer: false cancels
    // the job. The default returns DoPreparePrinting(pInfo).
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Runs the Print dialog (not for a direct job or a preview, which take
    // the application's printer) and leaves the printer's context in
    // pInfo->m_pPD; the pages asked for become GetFromPage..GetToPage.
    // False when the user cancelled or there is no printer.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    // Once before the first page, on the printer's context (fonts of the
    // printer's size, the page count from the paper's). The default does
    // nothing.
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Each page (pInfo->m_nCurPage), after OnPrepareDC: m_rectDraw is the
    // printable area in logical units. The default calls OnDraw(pDC).
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // Once after the last page, whatever ended the job. The default does
    // nothing.
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Print preview ends (Close, Esc, Print; point unused): the default
    // calls OnEndPrinting and pView->Close(), which puts the frame back.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

    CDocument* m_pDocument;

protected:
    // The view leaves its frame, and is deleted when m_bAutoDelete.
    void PostNcDestroy() override;
    // Makes the view's window, a child of pFrame of id AFX_IDW_PANE_FIRST,
    // not yet the frame's or the document's (Create does that next).
    virtual bool CreateViewWindow(CFrameWnd* pFrame);

    // WM_PAINT: DrawPaint. A view whose window is a control's leaves it to
    // the control.
    afx_msg void OnPaint();
    // The paint through OnDraw: a CPaintDC, OnPrepareDC, OnDraw.
    void DrawPaint();

    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    void LeaveFrame();

    CFrameWnd* m_pFrame;
};

class AFX_API CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    bool Create(const char* pszTitle, DWORD dwStyle = WS_OVERLAPPEDWINDOW, HWND hWndParent = nullptr);

    // Makes the frame from the resources of id nIDResource, found through
    // the resource chain: its menu, its accelerators, its icon and its
    // caption (the string's text before the first "\n"); any of them may
    // be missing. With a context the frame makes its view (OnCreateClient).
    // False when the window could not be made.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                           CCreateContext* pContext = nullptr);

    // The frame whose view the user works in: this one, for a frame that
    // holds no child frames.
    virtual CFrameWnd* GetActiveFrame();
    // The document of the active view, or null.
    virtual CDocument* GetActiveDocument();

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pView);

    // Places the frame's control bars along its sides, the status bar
    // outermost along the bottom (afxbars.h), and the view or client (the
    // child AFX_IDW_PANE_FIRST) in the rest.
    virtual void RecalcLayout();
    // Sets the caption; a child frame takes its document's title, with
    // " *" while the document has unsaved changes. A frame that holds its
    // view itself (a single-document frame) reads "<title> - <caption>",
    // its caption the resource's (or else the application's name), the
    // title likewise with " *"; with bAddToTitle false, or no document,
    // the caption alone.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // Shows the frame (nCmdShow -1: as it would normally show; the main
    // window not yet shown, as the program was started to show, the
    // application's m_nCmdShow) and makes it the active one.
    virtual void ActivateFrame(int nCmdShow = -1);
    // A new frame of a document: its views' OnInitialUpdate, its caption,
    // and when bMakeVisible it is shown.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    // Accelerators of the frame's resources.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool OnCmdMsg(UINT nID, int nCode = CN_COMMAND, void* pExtra = nullptr,
                  AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HMENU m_hMenuDefault;  // the menu loaded by LoadFrame, or null
    HACCEL m_hAccelTable;  // the accelerators loaded by LoadFrame, or null
    UINT m_nIDHelp;        // the resource id LoadFrame was given
    CString m_strTitle;    // the caption from the resources

    // ---- Control bars (afxbars.h) ----
    // The sides (CBRS_ALIGN_ bits) along which the frame docks bars.
    void EnableDocking(DWORD dwDockStyle);
    // Docks pBar, a bar made as a child of this frame, along the side
    // nDockBarID names (AFX_IDW_DOCKBAR_TOP...), or 0: the first of top,
    // bottom, left, right that both the bar and the frame allow; a
    // floating bar comes back into the frame. lpRect (in screen
    // coordinates) places it among the bars on that side: before the first
    // that lies as far from the edge, or farther. A side that either does
    // not allow leaves the bar where it is.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // Floats pBar in a small frame of its own whose top left is point (on
    // the screen), its buttons in a row, or in a column when dwStyle is
    // CBRS_ALIGN_LEFT or CBRS_ALIGN_RIGHT.
    void FloatControlBar(CControlBar* pBar, CPoint point);
    void FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle);
    // Shows or hides the bar (a floating one with its frame) and lays the
    // frame out again: at once, or with bDelay at the next idle time.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The frame's bar of window id nID, docked or floating, or null.
    CControlBar* GetControlBar(UINT nID);
    // Each bar's place, order and visibility, kept in the application's
    // profile under section lpszProfileName (one entry per bar id), and
    // put back: a bar the profile does not name stays as it is.
    void SaveBarState(LPCSTR lpszProfileName) const;
    void LoadBarState(LPCSTR lpszProfileName);

    // The status bar's prompts. GetMessageString gives the text of string
    // nID before its first "\n" (empty when there is none); SetMessageText
    // shows a text in the first pane of the frame's status bar (the child
    // AFX_IDW_STATUS_BAR, GetMessageBar; a child frame's is the one of the
    // frame it lies in), the id's prompt, or with
    // AFX_IDS_IDLEMESSAGE the idle message. The frame shows the prompt of
    // the menu item the user highlights (WM_MENUSELECT; the system menu's
    // commands their AFX_IDS_SC... strings), of the button under the mouse
    // (CBRS_FLYBY), and the idle message when the menu closes.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    virtual CWnd* GetMessageBar();

protected:
    // ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR and each bar's own id of the
    // block AFX_IDW_CONTROLBAR_FIRST...LAST: shows or hides that bar; its
    // menu item is checked while the bar shows, disabled without one.
    afx_msg void OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // ID_INDICATOR_CAPS, _NUM, _SCRL and _KANA panes show their text while
    // the key's toggle is on (GetKeyState), as the idle time asks.
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelectMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateBars(WPARAM wParam, LPARAM lParam);
    afx_msg void OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    std::vector<CControlBar*> m_listControlBars;  // in layout order
    DWORD m_dwDockStyle;                          // the sides the frame docks along
    UINT m_nIDLastMessage;                        // the prompt shown, or 0
    bool m_bDelayedLayout;

    DECLARE_MESSAGE_MAP()
    // ---- end of control bars ----

protected:
    // Makes the frame's view from the context, when it names a class.
    virtual BOOL OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext);
    // WM_CLOSE that the message map does not take: the main frame asks to
    // save every unsaved document, then closes them all and goes; another
    // frame asks its document (CanCloseFrame) and closes it with its last
    // frame.
    virtual void OnClose();
    // WM_INITMENUPOPUP: each item's state asked along the command route
    // (CCmdUI). A derived frame that names ON_WM_INITMENUPOPUP in its map
    // calls this from its handler to keep that.
    virtual void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void PostNcDestroy() override;

    CCreateContext* m_pCreateContext;  // while the window is being made

private:
    friend class CControlBar;
    void ReleaseUnusedMenu();
    // The bars' part of RecalcLayout: places the docked bars and gives what
    // they leave.
    void PlaceControlBars(RECT& rcClient);
    void AddControlBar(CControlBar* pBar);
    void RemoveControlBar(CControlBar* pBar);

    CView* m_pViewActive;
};

class AFX_API CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Makes the frame and its MDI client window.
    bool Create(const char* pszTitle, DWORD dwStyle = WS_OVERLAPPEDWINDOW);

    // The active child frame; the frame itself while no child is open, or
    // while a view of its own shows over its client (print preview).
    CFrameWnd* GetActiveFrame() override;

    void MDICascade() { ::SendMessageA(m_hWndMDIClient, WM_MDICASCADE, 0, 0); }
    void MDITile(int nType = MDITILE_HORIZONTAL) { ::SendMessageA(m_hWndMDIClient, WM_MDITILE, nType, 0); }
    // The popup of the menu that lists the child frames: the one that holds
    // a Window command (ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ...), or null.
    static HMENU FindWindowMenu(HMENU hMenu);

    // The active child's accelerators and the system ones of child frames
    // (Ctrl+F4, Ctrl+F6; none while the client is hidden), then the
    // frame's own.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool OnCmdMsg(UINT nID, int nCode = CN_COMMAND, void* pExtra = nullptr,
                  AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    HWND m_hWndMDIClient;

protected:
    // Makes the MDI client, whose window menu is found in the frame's menu.
    BOOL OnCreateClient(LPCREATESTRUCTA lpcs, CCreateContext* pContext) override;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnWindowCascade();
    void OnWindowTileHorz();
    void OnWindowTileVert();
    void OnWindowArrange();

    DECLARE_MESSAGE_MAP()
};

class AFX_API CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Opens the child in pFrame's client area; it becomes the active child.
    bool Create(const char* pszTitle, CMDIFrameWnd* pFrame);
    // As Create, with the caption from resource nIDResource and, with a
    // context, its view. The child shares its frame's menu and accelerators.
    BOOL LoadFrame(UINT nIDResource, DWORD dwStyle = WS_OVERLAPPEDWINDOW, CWnd* pParentWnd = nullptr,
                   CCreateContext* pContext = nullptr) override;
    bool DestroyWindow() override;
    void MDIActivate();
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }

    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

protected:
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool CreateChild(const char* pszTitle, DWORD dwStyle, CMDIFrameWnd* pFrame);

    HWND m_hWndMDIClient;
    CMDIFrameWnd* m_pMDIFrame;
};

class AFX_API CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the document type's string (resource nIDResource),
    // separated by "\n": the main frame's caption, the name of a new
    // document ("Ledger" gives "Ledger1", "Ledger2"...), the name shown
    // in a list of new types, the file dialog's filter name
    // ("Text files (*.txt)"), its extension (".txt"), and two names for
    // the system's file types.
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };

    // The classes must be DECLARE_DYNCREATE; the frame class a CFrameWnd,
    // the view class a CView, the document class a CDocument.
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);
    ~CDocTemplate() override;

    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;

    // A new document of the type, not yet loaded; it is deleted when it
    // closes. Null when the class cannot be made.
    virtual CDocument* CreateNewDocument();
    // A new frame with its view for pDoc; null when it could not be made.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // A null path makes a new, empty document; otherwise the file is read
    // into a new document (OnOpenDocument). Null when that failed.
    virtual CDocument* OpenDocumentFile(const char* pszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument);

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    int GetDocumentCount() const { return static_cast<int>(m_docList.size()); }
    CDocument* GetDocument(int nIndex) const { return m_docList[static_cast<size_t>(nIndex)]; }
    // The open document of that path (compared without case), or null.
    CDocument* FindDocument(const char* pszPathName) const;

    // Asks every modified document (SaveModified); false when one must stay.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    UINT m_nIDResource;

protected:
    // A document read into before it joins the type is still the type's:
    // its GetDocTemplate gives the type.
    void LinkDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }
    // Every view of pFrom becomes pTo's, without pFrom closing as its last
    // view goes.
    static void MoveViews(CDocument* pFrom, CDocument* pTo);

    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    std::vector<CDocument*> m_docList;
    UINT m_nUntitledCount;
};

class AFX_API CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
    ~CMultiDocTemplate() override;

    // Each document opens in a new child frame of the main window, which
    // must be a CMDIFrameWnd.
    CDocument* OpenDocumentFile(const char* pszPathName, BOOL bMakeVisible = TRUE) override;
};

// A single-document application's document type: one document at a time,
// in one frame with its view. The first New or Open makes the document, the
// frame and the view; that frame becomes the application's main window when
// it has none yet (m_pMainWnd). From then on the open document is asked to
// save its changes first (SaveModified; Cancel, or a save that fails, keeps
// it as it was and gives null). New then loads it again (OnNewDocument,
// whose default empties it first with DeleteContents). Open reads the file
// into a new document of the type (CreateNewDocument, OnOpenDocument), which
// takes the frame and its views only once the whole file was read; the
// document it replaces is closed then (OnCloseDocument). Either way the
// views are shown the document (OnInitialUpdate). A file that cannot be
// read gives null: the first time nothing is left; afterwards the open
// document stays as it was, its content, path, title and modified flag. A
// new document is titled with the type's document name, or "Untitled",
// without a number.
class AFX_API CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    // The type holds one document at a time.
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    CDocument* OpenDocumentFile(const char* pszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

protected:
    CDocument* m_pOnlyDoc;  // the document, or null

private:
    // Open while pOpen is shown in pFrame: the file read into a new
    // document, which takes pOpen's place once read.
    CDocument* OpenInFrame(const char* pszPathName, CDocument* pOpen, CFrameWnd* pFrame, BOOL bMakeVisible);
};

#pragma pop_macro("new")
