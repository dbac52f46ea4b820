// Frame windows: the resources they load, their view and layout, the
// route of commands and menu state, and how they close.
#include "afxapp.h"
#include "afxdoc.h"
#include "afxgdi.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"

#include <utility>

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
    : m_hMenuDefault(nullptr), m_hAccelTable(nullptr), m_nIDHelp(0), m_dwDockStyle(0), m_nIDLastMessage(0),
      m_bDelayedLayout(false), m_pCreateContext(nullptr), m_pViewActive(nullptr)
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

CString afx_internal::FrameCaption(UINT nID)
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

namespace {

HMODULE ModuleOf(UINT nID, LPCSTR lpszType)
{
    HMODULE hModule = nullptr;
    return AfxFindResource(MAKEINTRESOURCEA(nID), lpszType, &hModule) != nullptr ? hModule : nullptr;
}

}  // namespace

void afx_internal::SetFrameIcon(HWND hWnd, UINT nID)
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
    m_strTitle = afx_internal::FrameCaption(nIDResource);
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
    afx_internal::SetFrameIcon(m_hWnd, nIDResource);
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
    CView* pView = afx_internal::CreateObjectOfKind<CView>(pContext->m_pNewViewClass);
    if (pView == nullptr)
        return FALSE;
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
    PlaceControlBars(rc);  // the status bar and the other bars (afxbars.h)
    if (HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(hPane, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // A frame whose own view shows a document (a single-document frame)
    // names the document first, as the shell's windows do; a frame that
    // holds child frames has no view of its own.
    CDocument* pDoc = bAddToTitle ? GetActiveDocument() : nullptr;
    if (pDoc == nullptr) {
        if (!m_strTitle.IsEmpty())
            SetWindowText(m_strTitle);
        return;
    }
    CString title = pDoc->GetTitle();
    if (pDoc->IsModified())
        title += " *";
    CString caption = m_strTitle;
    if (caption.IsEmpty())
        if (CWinApp* pApp = AfxGetApp())
            caption = pApp->m_pszAppName;
    if (!caption.IsEmpty()) {
        title += " - ";
        title += caption;
    }
    CString current;
    GetWindowText(current);
    if (current != title)
        SetWindowText(title);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // The main window that a document type made shows first as the
    // program was started to show (WinMain's nCmdShow).
    CWinApp* pApp = AfxGetApp();
    if (nCmdShow == -1 && pApp != nullptr && pApp->m_pMainWnd == this && !::IsWindowVisible(m_hWnd))
        nCmdShow = pApp->m_nCmdShow;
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
        // Closing the documents may destroy this frame, and delete it: a
        // single-document frame shows the document itself. Only a frame
        // still whole is destroyed here.
        const HWND hWnd = m_hWnd;
        pApp->CloseAllDocuments(FALSE);
        if (::IsWindow(hWnd) && CWnd::FromHandlePermanent(hWnd) == this)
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

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    HMENU hPopup = pPopupMenu->m_hMenu;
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
        // A derived frame's ON_WM_INITMENUPOPUP takes it in the map.
        if (FindMessageEntry(message, 0) == nullptr)
            OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), HIWORD(lParam) != 0);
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
