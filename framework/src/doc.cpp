// Documents, views and frame windows, single and multiple document.
#include "afxdoc.h"

#include "framework/src/framework_internal.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;
CDocument::~CDocument() = default;

void CDocument::SetPathName(const char* pszPathName)
{
    m_strPathName = pszPathName;
}

IMPLEMENT_DYNAMIC(CView, CWnd)

CView::CView() : m_pDocument(nullptr), m_pFrame(nullptr) {}

CView::~CView()
{
    // A frame must not go on naming a view that is gone.
    if (m_pFrame != nullptr && m_pFrame->GetActiveView() == this)
        m_pFrame->SetActiveView(nullptr);
}

bool CView::Create(CFrameWnd* pFrame, CDocument* pDocument)
{
    if (!CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, pFrame->GetSafeHwnd(),
                  reinterpret_cast<HMENU>(0xE900)))
        return false;
    m_pDocument = pDocument;
    m_pFrame = pFrame;
    pFrame->SetActiveView(this);
    return true;
}

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

CFrameWnd::CFrameWnd() : m_pViewActive(nullptr) {}
CFrameWnd::~CFrameWnd() = default;

bool CFrameWnd::Create(const char* pszTitle, DWORD dwStyle, HWND hWndParent)
{
    return CreateEx(0, nullptr, pszTitle, dwStyle, CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, hWndParent, nullptr);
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

IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(nullptr) {}
CMDIFrameWnd::~CMDIFrameWnd() = default;

bool CMDIFrameWnd::Create(const char* pszTitle, DWORD dwStyle)
{
    if (!CFrameWnd::Create(pszTitle, dwStyle))
        return false;
    CLIENTCREATESTRUCT ccs = {nullptr, 0xFF00};
    m_hWndMDIClient = CreateWindowExA(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                                      WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 400, 300, m_hWnd,
                                      reinterpret_cast<HMENU>(0xE900), GetModuleHandleA(nullptr), &ccs);
    // The frame hears of its client (WM_PARENTNOTIFY, WM_SIZE...). When one
    // of its handlers threw meanwhile, the frame goes as a failed creation
    // does, which may end this object too.
    if (afx_internal::IsExceptionHeld()) {
        ::DestroyWindow(m_hWnd);
        afx_internal::ThrowHeldException();
    }
    return m_hWndMDIClient != nullptr;
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    HWND hActive = reinterpret_cast<HWND>(SendMessageA(m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0));
    CWnd* pActive = CWnd::FromHandlePermanent(hActive);
    if (pActive != nullptr && pActive->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return static_cast<CFrameWnd*>(pActive);
    return this;
}

LRESULT CMDIFrameWnd::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefFrameProcA(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

CMDIChildWnd::CMDIChildWnd() : m_hWndMDIClient(nullptr) {}

CMDIChildWnd::~CMDIChildWnd()
{
    DestroyWindow();
}

bool CMDIChildWnd::Create(const char* pszTitle, CMDIFrameWnd* pFrame)
{
    // The client makes the window on WM_MDICREATE; like any window of the
    // framework's class it is attached at its first message.
    afx_internal::ThrowHeldException();
    MDICREATESTRUCTA mcs = {};
    mcs.szClass = afx_internal::FrameworkClass();
    mcs.szTitle = pszTitle;
    mcs.hOwner = GetModuleHandleA(nullptr);
    mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
    m_hWndMDIClient = pFrame->m_hWndMDIClient;
    afx_internal::HookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(
        SendMessageA(m_hWndMDIClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    afx_internal::HookWindowCreate(nullptr);
    if (hWnd == nullptr && m_hWnd != nullptr)
        Detach();
    // As for any window of the framework: a creation that raised an
    // exception leaves no child, and the child's end may end this object.
    if (afx_internal::IsExceptionHeld()) {
        if (hWnd != nullptr)
            SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
        afx_internal::ThrowHeldException();
    }
    return m_hWnd != nullptr;
}

bool CMDIChildWnd::DestroyWindow()
{
    // MDI children are destroyed by their client, which then activates the
    // next child.
    if (m_hWnd == nullptr)
        return false;
    SendMessageA(m_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    return true;
}

void CMDIChildWnd::MDIActivate()
{
    SendMessageA(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CMDIChildWnd::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcA(m_hWnd, message, wParam, lParam);
}
