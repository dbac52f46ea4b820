// Multiple-document frames: the main frame with its MDI client and window
// menu, and the child frames that the client makes and destroys.
#include "afxapp.h"
#include "afxdoc.h"

#include "framework/src/framework_internal.h"

#include <vector>

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

namespace {

// The MDI client of Wine 8.0 frees its state on its own WM_DESTROY but
// leaves the pointer to it in the window. Windows destroys a parent before
// its children, so each child frame still alive then reaches
// DefMDIChildProc's WM_DESTROY, which refreshes the Window menu from the
// freed block: a child count read from the heap's free list, and for each
// "child" it lists that names a visible window, a new control id of 0xFF00
// and up. Such garbage names windows by their 16-bit handles, which match
// whatever window holds that slot now, in any process. So the client's
// children go first, each through WM_MDIDESTROY, before the client itself
// handles WM_DESTROY, however its frame is destroyed: the client's own
// procedure is wrapped for that from the moment it is made.
const char kClientProcProperty[] = "QvMDIClientProc";

// The child frames of the client, the active one last, so that destroying
// the others activates no next child.
std::vector<HWND> ChildFramesOf(HWND hClient)
{
    std::vector<HWND> children;
    const HWND hActive = reinterpret_cast<HWND>(::SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0));
    for (HWND h = ::GetWindow(hClient, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if ((::GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0 && h != hActive)
            children.push_back(h);
    if (hActive != nullptr)
        children.push_back(hActive);
    return children;
}

LRESULT CALLBACK MDIClientProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnClient = reinterpret_cast<WNDPROC>(::GetPropA(hWnd, kClientProcProperty));
    if (message == WM_DESTROY) {
        // A child's own end may end others (its document's other frames).
        for (HWND hChild : ChildFramesOf(hWnd))
            if (::IsWindow(hChild) && ::GetParent(hChild) == hWnd)
                ::SendMessageA(hWnd, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
    } else if (message == WM_NCDESTROY) {
        ::RemovePropA(hWnd, kClientProcProperty);
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnClient));
    } else if (message == WM_MDISETMENU && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_VISIBLE) == 0) {
        // A client hidden by print preview, whose frame shows no menu: the
        // system's procedure takes a maximized child's buttons off the
        // frame's menu and puts them on the new one, both found as the
        // frame's, and sets the new one on the frame. So the menu it holds
        // is the frame's for that moment, and none again after; the
        // preview puts back the menu the client holds when it ends.
        const HWND hFrame = ::GetParent(hWnd);
        if (wParam != 0)
            ::SetMenu(hFrame, reinterpret_cast<HMENU>(::CallWindowProcA(pfnClient, hWnd, WM_MDIREFRESHMENU, 0, 0)));
        const LRESULT lResult = ::CallWindowProcA(pfnClient, hWnd, message, wParam, lParam);
        ::SetMenu(hFrame, nullptr);
        return lResult;
    }
    return ::CallWindowProcA(pfnClient, hWnd, message, wParam, lParam);
}

// Wraps the client's procedure; a client that cannot be wrapped is not
// kept, as no frame could end safely with it.
bool WrapClientProc(HWND hClient)
{
    const LONG_PTR pfnClient = ::GetWindowLongPtrA(hClient, GWLP_WNDPROC);
    if (pfnClient == 0 || !::SetPropA(hClient, kClientProcProperty, reinterpret_cast<HANDLE>(pfnClient)))
        return false;
    ::SetWindowLongPtrA(hClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MDIClientProc));
    return true;
}

}  // namespace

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
    if (m_hWndMDIClient != nullptr && !WrapClientProc(m_hWndMDIClient)) {
        ::DestroyWindow(m_hWndMDIClient);
        m_hWndMDIClient = nullptr;
    }
    return m_hWndMDIClient != nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    // A view of the frame's own (print preview, over the hidden client)
    // is where the user works while it shows.
    if (GetActiveView() != nullptr)
        return this;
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
    if (m_hWndMDIClient != nullptr && ::IsWindowVisible(m_hWndMDIClient) &&
        ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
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
    if (message == WM_SETFOCUS && GetActiveView() != nullptr) {
        // The system's frame procedure would give the focus to the client's
        // active child, hidden under the frame's own view.
        ::SetFocus(GetActiveView()->GetSafeHwnd());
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
    // A child that a creation which raised an exception left is destroyed
    // by its client, as every child is.
    afx_internal::MakeWindow(
        *this, m_nCreating, afx_internal::AttachBy::firstMessage,
        [this, &mcs] {
            return reinterpret_cast<HWND>(
                ::SendMessageA(m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
        },
        [this](HWND hMade) {
            ::SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hMade), 0);
        });
    return m_hWnd != nullptr;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    CWnd* pMain = pParentWnd != nullptr ? pParentWnd : AfxGetMainWnd();
    if (pMain == nullptr || !pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return FALSE;
    m_nIDHelp = nIDResource;
    m_strTitle = afx_internal::FrameCaption(nIDResource);
    m_pCreateContext = pContext;
    // The child frame's style bits that the client takes; it is shown by
    // ActivateFrame.
    const bool bCreated =
        CreateChild(m_strTitle, dwStyle & (WS_MAXIMIZE | WS_MINIMIZE | WS_HSCROLL | WS_VSCROLL),
                    static_cast<CMDIFrameWnd*>(pMain));
    m_pCreateContext = nullptr;
    if (!bCreated)
        return FALSE;
    afx_internal::SetFrameIcon(m_hWnd, nIDResource);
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
