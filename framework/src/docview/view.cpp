// Views: child windows of a frame that show one document.
#include "afxdoc.h"
#include "afxgdi.h"
#include "afxprint.h"

#include "framework/src/print/preview_logic.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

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

bool CView::CreateViewWindow(CFrameWnd* pFrame)
{
    return CreateEx(WS_EX_CLIENTEDGE, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, pFrame->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)));
}

bool CView::Create(CFrameWnd* pFrame, CDocument* pDocument)
{
    if (!CreateViewWindow(pFrame))
        return false;
    m_pFrame = pFrame;
    m_pDocument = pDocument;
    if (pDocument != nullptr)
        pDocument->AddView(this);
    pFrame->SetActiveView(this);
    return true;
}

void CView::OnPaint()
{
    // An edit or list-view control paints itself.
    if (m_pfnSuper != nullptr) {
        Default();
        return;
    }
    DrawPaint();
}

void CView::DrawPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnDraw(CDC*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    if (pInfo != nullptr && pInfo->GetMaxPage() == afx_preview::kUnknownMaxPage && pInfo->m_nCurPage > 1)
        pInfo->m_bContinuePrinting = FALSE;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0L, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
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
