// Documents, views and frame windows, single and multiple document.
#include "afxapp.h"
#include "afxdoc.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"

#include <algorithm>
#include <new>
#include <utility>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

CDocument::CDocument()
    : m_bAutoDelete(FALSE), m_bModified(FALSE), m_pDocTemplate(nullptr), m_bClosing(false)
{
}

CDocument::~CDocument()
{
    // Views that outlive their document must not name it.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetPathName(const char* pszPathName, BOOL bAddToMRU)
{
    m_strPathName = pszPathName;
    const char* name = pszPathName != nullptr ? pszPathName : "";
    for (const char* p = name; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    SetTitle(name);
    if (bAddToMRU && pszPathName != nullptr && *pszPathName != '\0')
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(pszPathName);
}

void CDocument::SetTitle(const char* pszTitle)
{
    m_strTitle = pszTitle;
    UpdateFrameTitles();
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    const BOOL bNew = bModified ? TRUE : FALSE;
    if (bNew == m_bModified)
        return;
    m_bModified = bNew;
    UpdateFrameTitles();
}

void CDocument::AddView(CView* pView)
{
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
        return;
    try {
        m_viewList.push_back(pView);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

void CDocument::OnChangedViewList()
{
    // A document of a document type goes with its last view.
    if (m_viewList.empty() && m_bAutoDelete && !m_bClosing)
        OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* pSender)
{
    for (CView* pView : m_viewList)
        if (pView != pSender)
            pView->OnUpdate(pSender);
}

void CDocument::UpdateFrameTitles()
{
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(const char*)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char*)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    if (m_bClosing)
        return;
    m_bClosing = true;
    // Every frame that shows the document goes, and with it its views.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList)
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            if (std::find(frames.begin(), frames.end(), pFrame) == frames.end())
                frames.push_back(pFrame);
    for (CFrameWnd* pFrame : frames)
        pFrame->DestroyWindow();
    DeleteContents();
    if (m_pDocTemplate != nullptr) {
        m_pDocTemplate->RemoveDocument(this);
        m_pDocTemplate = nullptr;
    }
    m_bClosing = false;
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString text;
    text.Format("Save changes to %s?", static_cast<const char*>(m_strTitle));
    CWnd* pMain = AfxGetMainWnd();
    CWinApp* pApp = AfxGetApp();
    switch (::MessageBoxA(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, text,
                          pApp != nullptr ? pApp->m_pszAppName : "", MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame)
{
    for (CView* pView : m_viewList)
        if (pView->GetParentFrame() != pFrame)
            return TRUE;  // another frame still shows the document
    return SaveModified();
}

BOOL CDocument::DoSave(const char* pszPathName, BOOL bReplace)
{
    CString newName = pszPathName != nullptr ? pszPathName : "";
    if (newName.IsEmpty()) {
        newName = m_strPathName;
        if (newName.IsEmpty()) {
            newName = m_strTitle;
            CString ext;
            if (m_pDocTemplate != nullptr && m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt) &&
                !ext.IsEmpty())
                newName += ext;
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == nullptr ||
            !pApp->DoPromptFileName(newName, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT,
                                    FALSE, m_pDocTemplate))
            return FALSE;
    }
    if (!OnSaveDocument(newName))
        return FALSE;
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<const char*>(m_strPathName));
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() : m_pDocument(nullptr), m_pFrame(nullptr)
{
    m_bAutoDelete = TRUE;
}

CView::~CView()
{
    // The window, still alive when the view is deleted by code, is let go
    // first: leaving the document below may close it and destroy the
    // frame, and with it this window, whose end must not reach this
    // object again.
    HWND hWnd = Detach();
    LeaveFrame();
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
    if (hWnd != nullptr && ::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

void CView::LeaveFrame()
{
    // A frame must not go on naming a view that is gone.
    if (m_pFrame != nullptr && m_pFrame->GetActiveView() == this)
        m_pFrame->SetActiveView(nullptr);
    m_pFrame = nullptr;
}

bool CView::Create(CFrameWnd* pFrame, CDocument* pDocument)
{
    if (!CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, pFrame->GetSafeHwnd(),
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST))))
        return false;
    m_pFrame = pFrame;
    m_pDocument = pDocument;
    if (pDocument != nullptr)
        pDocument->AddView(this);
    pFrame->SetActiveView(this);
    return true;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr);
}

void CView::OnUpdate(CView*)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

bool CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::PostNcDestroy()
{
    // A view whose window is gone is no longer its frame's, whether or not
    // the object goes too: a view kept by its owner may outlive the frame.
    LeaveFrame();
    CWnd::PostNcDestroy();
}

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace {

// The main window's end ends the message loop, whether its window was
// destroyed or its object deleted with the window alive.
void EndMainWindow(CFrameWnd* pFrame, bool bWindowGoes)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || pApp->m_pMainWnd != pFrame)
        return;
    pApp->m_pMainWnd = nullptr;
    if (bWindowGoes)
        ::PostQuitMessage(0);
}

}  // namespace

CFrameWnd::CFrameWnd()
    : m_hMenuDefault(nullptr), m_hAccelTable(nullptr), m_nIDHelp(0), m_pCreateContext(nullptr),
      m_pViewActive(nullptr)
{
    m_bAutoDelete = TRUE;
}

CFrameWnd::~CFrameWnd()
{
    // A frame deleted by code while its window lives: the window is let go
    // before it is destroyed, so that none of this frame's handlers runs
    // meanwhile, while its views, still whole, go with their windows and
    // find their frame whole too.
    HWND hWnd = Detach();
    EndMainWindow(this, hWnd != nullptr);
    if (hWnd != nullptr && ::IsWindow(hWnd))
        ::DestroyWindow(hWnd);
}

bool CFrameWnd::Create(const char* pszTitle, DWORD dwStyle, HWND hWndParent)
{
    return CreateEx(0, nullptr, pszTitle, dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, hWndParent, nullptr);
}

namespace {

// The caption field of a frame's string: the text before the first "\n".
CString FirstField(UINT nID)
{
    CString text;
    if (!AfxLoadString(nID, text))
        return text;
    const char* p = text;
    const char* nl = p;
    while (*nl != '\0' && *nl != '\n')
        ++nl;
    return CString(p, static_cast<int>(nl - p));
}

HMODULE ModuleOf(UINT nID, LPCSTR lpszType)
{
    HMODULE hModule = nullptr;
    return AfxFindResource(MAKEINTRESOURCEA(nID), lpszType, &hModule) != nullptr ? hModule : nullptr;
}

// The frame's icon, as both sizes the system asks for.
void SetFrameIcon(HWND hWnd, UINT nID)
{
    HMODULE hModule = ModuleOf(nID, RT_GROUP_ICON);
    if (hModule == nullptr)
        return;
    // Icons loaded from a module are shared: the system frees them.
    if (HICON hIcon = ::LoadIconA(hModule, MAKEINTRESOURCEA(nID))) {
        ::SendMessageA(hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(hIcon));
        ::SendMessageA(hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hIcon));
    }
}

}  // namespace

void CFrameWnd::ReleaseUnusedMenu()
{
    // A window that was made and then destroyed took its menu with it; one
    // that was never made leaves the menu to be freed here.
    HMENU hMenu = std::exchange(m_hMenuDefault, nullptr);
    if (hMenu != nullptr && ::IsMenu(hMenu))
        ::DestroyMenu(hMenu);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    m_strTitle = FirstField(nIDResource);
    if (HMODULE hModule = ModuleOf(nIDResource, RT_MENU))
        m_hMenuDefault = ::LoadMenuA(hModule, MAKEINTRESOURCEA(nIDResource));
    // Accelerator tables loaded from a module are freed with it.
    if (HMODULE hModule = ModuleOf(nIDResource, RT_ACCELERATOR))
        m_hAccelTable = ::LoadAcceleratorsA(hModule, MAKEINTRESOURCEA(nIDResource));
    m_pCreateContext = pContext;
    bool bCreated = false;
    try {
        bCreated = CreateEx(0, nullptr, m_strTitle, dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr,
                            m_hMenuDefault);
    } catch (...) {
        ReleaseUnusedMenu();
        throw;
    }
    if (!bCreated) {
        ReleaseUnusedMenu();
        return FALSE;
    }
    m_pCreateContext = nullptr;
    SetFrameIcon(m_hWnd, nIDResource);
    return TRUE;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* pView)
{
    m_pViewActive = pView;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* pContext)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    if (pObject == nullptr)
        return FALSE;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CView))) {
        delete pObject;
        return FALSE;
    }
    CView* pView = static_cast<CView*>(pObject);
    if (!pView->Create(this, pContext->m_pCurrentDoc)) {
        delete pView;  // no window: nothing else deletes it
        return FALSE;
    }
    return TRUE;
}

void CFrameWnd::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    HWND hStatus = ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR);
    // A bar shown in a frame not yet shown still takes its room.
    if (hStatus != nullptr && (::GetWindowLongA(hStatus, GWL_STYLE) & WS_VISIBLE) != 0) {
        RECT rcStatus;
        ::GetWindowRect(hStatus, &rcStatus);
        const int cy = rcStatus.bottom - rcStatus.top;
        ::MoveWindow(hStatus, 0, rc.bottom - cy, rc.right, cy, TRUE);
        rc.bottom = rc.bottom - cy > rc.top ? rc.bottom - cy : rc.top;
    }
    if (HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hPane, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL)
{
    if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = ::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW;
    ::ShowWindow(m_hWnd, nCmdShow);
    ::SetForegroundWindow(m_hWnd);
    ::UpdateWindow(m_hWnd);
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    if (m_pViewActive != nullptr)
        m_pViewActive->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
    if (bMakeVisible)
        ActivateFrame();
    if (m_pViewActive != nullptr && bMakeVisible)
        ::SetFocus(m_pViewActive->GetSafeHwnd());
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    return m_hAccelTable != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
           ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg);
}

bool CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    // The main frame passes on to the application.
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->m_pMainWnd == this && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        if (!pApp->SaveAllModified())
            return;
        pApp->CloseAllDocuments(FALSE);
        DestroyWindow();
        return;
    }
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr) {
        if (!pDoc->CanCloseFrame(this))
            return;
        bool bLastFrame = true;
        for (int i = 0; i < pDoc->GetViewCount(); ++i)
            if (pDoc->GetView(i)->GetParentFrame() != this)
                bLastFrame = false;
        if (bLastFrame) {
            pDoc->OnCloseDocument();  // destroys this frame too
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnInitMenuPopup(HMENU hPopup, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
        return;
    CCmdUI state;
    state.m_hMenu = hPopup;
    state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hPopup));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const UINT nID = ::GetMenuItemID(hPopup, static_cast<int>(state.m_nIndex));
        // Separators, popups, and the system's own items (the window list
        // of child frames among them) keep their state.
        if (nID == 0 || nID == static_cast<UINT>(-1) || nID >= 0xF000)
            continue;
        state.m_nID = nID;
        state.DoUpdate(this, TRUE);
    }
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (!OnCreateClient(reinterpret_cast<LPCREATESTRUCTA>(lParam), m_pCreateContext))
            return -1;
        break;
    case WM_SIZE: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (wParam != SIZE_MINIMIZED)
            RecalcLayout();
        return lResult;
    }
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(reinterpret_cast<HMENU>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case WM_CLOSE: {
        LRESULT lResult = 0;
        if (!OnWndMsg(message, wParam, lParam, &lResult))
            OnClose();  // may delete this object
        return lResult;
    }
    case WM_SETFOCUS: {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (m_pViewActive != nullptr && m_pViewActive->GetSafeHwnd() != nullptr)
            ::SetFocus(m_pViewActive->GetSafeHwnd());
        return lResult;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::PostNcDestroy()
{
    EndMainWindow(this, true);
    CWnd::PostNcDestroy();
}

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
    ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTileHorz)
    ON_COMMAND(ID_WINDOW_TILE_VERT, OnWindowTileVert)
    ON_COMMAND(ID_WINDOW_ARRANGE, OnWindowArrange)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(nullptr) {}
CMDIFrameWnd::~CMDIFrameWnd() = default;

bool CMDIFrameWnd::Create(const char* pszTitle, DWORD dwStyle)
{
    return CFrameWnd::Create(pszTitle, dwStyle) && m_hWndMDIClient != nullptr;
}

HMENU CMDIFrameWnd::FindWindowMenu(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        HMENU hPopup = ::GetSubMenu(hMenu, i);
        if (hPopup == nullptr)
            continue;
        for (UINT nID : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT, ID_WINDOW_ARRANGE}) {
            MENUITEMINFOA mii = {};
            mii.cbSize = sizeof mii;
            mii.fMask = MIIM_ID;
            if (::GetMenuItemInfoA(hPopup, nID, FALSE, &mii))
                return hPopup;
        }
    }
    return nullptr;
}

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext*)
{
    CLIENTCREATESTRUCT ccs = {FindWindowMenu(m_hMenuDefault), AFX_IDM_FIRST_MDICHILD};
    m_hWndMDIClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                      WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, 0, 0,
                                      400, 300, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
                                      GetModuleHandleA(nullptr), &ccs);
    return m_hWndMDIClient != nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    HWND hActive = reinterpret_cast<HWND>(::SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    CWnd* pActive = CWnd::FromHandlePermanent(hActive);
    if (pActive != nullptr && pActive->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return static_cast<CFrameWnd*>(pActive);
    return this;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    CFrameWnd* pActive = GetActiveFrame();
    if (pActive != this && pActive->PreTranslateMessage(pMsg))
        return TRUE;
    if (m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
        return TRUE;
    return CFrameWnd::PreTranslateMessage(pMsg);
}

bool CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CFrameWnd* pActive = GetActiveFrame();
    if (pActive != this && pActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return true;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SIZE) {
        // The frame lays out its client itself (room for the status bar):
        // the system's frame procedure would cover the whole area with it.
        LRESULT lResult = 0;
        OnWndMsg(message, wParam, lParam, &lResult);
        if (wParam != SIZE_MINIMIZED)
            RecalcLayout();
        return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT CMDIFrameWnd::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

void CMDIFrameWnd::OnWindowCascade()
{
    MDICascade();
}

void CMDIFrameWnd::OnWindowTileHorz()
{
    MDITile(MDITILE_HORIZONTAL);
}

void CMDIFrameWnd::OnWindowTileVert()
{
    MDITile(MDITILE_VERTICAL);
}

void CMDIFrameWnd::OnWindowArrange()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

CMDIChildWnd::CMDIChildWnd() : m_hWndMDIClient(nullptr), m_pMDIFrame(nullptr) {}

CMDIChildWnd::~CMDIChildWnd()
{
    // As for any frame, the window is let go first; a child is destroyed
    // by its client, which then activates the next child.
    HWND hWnd = Detach();
    if (hWnd == nullptr || !::IsWindow(hWnd))
        return;
    if (m_hWndMDIClient != nullptr && ::IsWindow(m_hWndMDIClient))
        ::SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
    else
        ::DestroyWindow(hWnd);
}

bool CMDIChildWnd::Create(const char* pszTitle, CMDIFrameWnd* pFrame)
{
    return CreateChild(pszTitle, 0, pFrame);
}

bool CMDIChildWnd::CreateChild(const char* pszTitle, DWORD dwStyle, CMDIFrameWnd* pFrame)
{
    // The client makes the window on WM_MDICREATE; like any window of the
    // framework's class it is attached at its first message.
    afx_internal::ThrowHeldException();
    MDICREATESTRUCTA mcs = {};
    mcs.szClass = afx_internal::FrameworkClass();
    mcs.szTitle = pszTitle;
    mcs.hOwner = GetModuleHandleA(nullptr);
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    mcs.style = dwStyle;
    m_hWndMDIClient = pFrame->m_hWndMDIClient;
    m_pMDIFrame = pFrame;
    afx_internal::CreationGuard creating(m_nCreating);
    afx_internal::HookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        ::SendMessageA(m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    afx_internal::HookWindowCreate(nullptr);
    if (hWnd == nullptr && m_hWnd != nullptr)
        Detach();
    // As for any window of the framework: a creation that raised an
    // exception leaves no child.
    if (afx_internal::IsExceptionHeld()) {
        if (hWnd != nullptr)
            ::SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
        afx_internal::ThrowHeldException();
    }
    return m_hWnd != nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CWnd* pMain = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    if (pMain == nullptr || !pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return FALSE;
    m_nIDHelp = nIDResource;
    m_strTitle = FirstField(nIDResource);
    m_pCreateContext = pContext;
    // The child frame's style bits that the client takes; it is shown by
    // ActivateFrame.
    const bool bCreated =
        CreateChild(m_strTitle, dwStyle & (WS_MAXIMIZE | WS_MINIMIZE | WS_HSCROLL | WS_VSCROLL),
                    static_cast<CMDIFrameWnd*>(pMain));
    m_pCreateContext = nullptr;
    if (!bCreated)
        return FALSE;
    SetFrameIcon(m_hWnd, nIDResource);
    return TRUE;
}

bool CMDIChildWnd::DestroyWindow()
{
    // MDI children are destroyed by their client, which then activates the
    // next child. The child's end may end this object.
    if (m_hWnd == nullptr)
        return false;
    ::SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return true;
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    ::ShowWindow(m_hWnd, nCmdShow == -1 ? SW_SHOW : nCmdShow);
    MDIActivate();
    // The window menu lists a child by its caption as it was when shown.
    ::SendMessageA(m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    if (m_pMDIFrame != nullptr)
        ::DrawMenuBar(m_pMDIFrame->GetSafeHwnd());
    ::UpdateWindow(m_hWnd);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL)
{
    CDocument* pDoc = GetActiveDocument();
    if (pDoc == nullptr)
        return;
    CString title = pDoc->GetTitle();
    if (pDoc->IsModified())
        title += " *";
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

LRESULT CMDIChildWnd::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass),
      m_nUntitledCount(0)
{
    AfxLoadString(nIDResource, m_strDocStrings);
}

CDocTemplate::~CDocTemplate()
{
    // Documents still open are the template's to end.
    while (!m_docList.empty()) {
        CDocument* pDoc = m_docList.back();
        m_docList.pop_back();
        pDoc->m_pDocTemplate = nullptr;
        if (pDoc->m_bAutoDelete)
            delete pDoc;
    }
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    const char* p = m_strDocStrings;
    for (int i = 0; i < index; ++i) {
        while (*p != '\0' && *p != '\n')
            ++p;
        if (*p == '\0') {
            rString.Empty();
            return FALSE;
        }
        ++p;
    }
    const char* end = p;
    while (*end != '\0' && *end != '\n')
        ++end;
    rString = CString(p, static_cast<int>(end - p));
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* pObject = m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr;
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete pObject;
        return nullptr;
    }
    CDocument* pDoc = static_cast<CDocument*>(pObject);
    pDoc->m_bAutoDelete = TRUE;
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    CObject* pObject = m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr;
    if (pObject == nullptr)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete pObject;
        return nullptr;
    }
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pObject);
    CCreateContext context = {m_pViewClass, pDoc, this};
    bool bLoaded = false;
    try {
        bLoaded = pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context);
    } catch (...) {
        if (pFrame->GetSafeHwnd() == nullptr)
            delete pFrame;
        throw;
    }
    if (!bLoaded) {
        // A frame whose window was never made deleted nothing of itself.
        if (pFrame->GetSafeHwnd() == nullptr)
            delete pFrame;
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty())
        name = "Untitled";
    CString title;
    title.Format("%s%u", static_cast<const char*>(name), ++m_nUntitledCount);
    pDocument->SetTitle(title);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    try {
        if (std::find(m_docList.begin(), m_docList.end(), pDoc) == m_docList.end())
            m_docList.push_back(pDoc);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    auto it = std::find(m_docList.begin(), m_docList.end(), pDoc);
    if (it != m_docList.end())
        m_docList.erase(it);
}

CDocument* CDocTemplate::FindDocument(const char* pszPathName) const
{
    for (CDocument* pDoc : m_docList)
        if (!pDoc->GetPathName().IsEmpty() && lstrcmpiA(pDoc->GetPathName(), pszPathName) == 0)
            return pDoc;
    return nullptr;
}

BOOL CDocTemplate::SaveAllModified()
{
    const std::vector<CDocument*> docs = m_docList;
    for (CDocument* pDoc : docs)
        if (!pDoc->SaveModified())
            return FALSE;
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    while (!m_docList.empty()) {
        CDocument* pDoc = m_docList.back();
        const size_t nBefore = m_docList.size();
        pDoc->OnCloseDocument();
        if (m_docList.size() == nBefore)
            m_docList.pop_back();  // a document that stayed in the list is let go
    }
}

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::~CMultiDocTemplate() = default;

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* pszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (pDoc == nullptr)
        return nullptr;
    CFrameWnd* pFrame = nullptr;
    try {
        pFrame = CreateNewFrame(pDoc, nullptr);
    } catch (...) {
        delete pDoc;
        throw;
    }
    if (pFrame == nullptr) {
        if (pDoc->GetViewCount() == 0)
            delete pDoc;
        return nullptr;
    }
    const bool bLoaded = pszPathName == nullptr ? pDoc->OnNewDocument() : pDoc->OnOpenDocument(pszPathName);
    if (!bLoaded) {
        // The frame goes, and with its view the document.
        pFrame->DestroyWindow();
        return nullptr;
    }
    if (pszPathName == nullptr)
        SetDefaultTitle(pDoc);
    else
        pDoc->SetPathName(pszPathName);
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
