// Easel's windows: the main frame with its toolbar and status bar, and the
// view of the drawing, which draws with the mouse.
#include "easel.h"

#include "resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCTA lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    static const UINT kPanes[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kPanes, sizeof kPanes / sizeof kPanes[0]))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

IMPLEMENT_DYNCREATE(CEaselView, CScrollView)

BEGIN_MESSAGE_MAP(CEaselView, CScrollView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

CEaselView::CEaselView() = default;
CEaselView::~CEaselView() = default;

void CEaselView::OnInitialUpdate()
{
    m_pStroke = nullptr;
    SetScrollSizes(MM_LOENGLISH, CSize(kDrawingWidth, kDrawingHeight));
    CScrollView::OnInitialUpdate();
}

void CEaselView::OnDraw(CDC* pDC)
{
    const CTypedPtrList<CObList, CStroke*>& strokes = GetDocument()->GetStrokes();
    for (POSITION pos = strokes.GetHeadPosition(); pos != nullptr;) {
        const CStroke* pStroke = strokes.GetNext(pos);
        // Only what the paint (or the printer's page) touches is drawn.
        // The rectangle as the mapping has it: y grows upwards, its top the
        // greatest y.
        const CRect& bounds = pStroke->GetBoundingRect();
        const CRect logical(bounds.left, bounds.bottom, bounds.right, bounds.top);
        if (pDC->RectVisible(&logical))
            pStroke->Draw(pDC);
    }
}

BOOL CEaselView::OnPreparePrinting(CPrintInfo* pInfo)
{
    pInfo->SetMaxPage(1);
    return DoPreparePrinting(pInfo);
}

CRect CEaselView::DeviceRect(const CStroke& stroke)
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CRect rect = stroke.GetBoundingRect();
    dc.LPtoDP(&rect);
    rect.NormalizeRect();
    rect.InflateRect(1, 1);
    return rect;
}

void CEaselView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A stroke being drawn that the document no longer ends with (Undo or
    // Clear All while the button is held) is given up, never touched again.
    if (m_pStroke != nullptr) {
        const CTypedPtrList<CObList, CStroke*>& strokes = GetDocument()->GetStrokes();
        if (strokes.IsEmpty() || strokes.GetTail() != m_pStroke) {
            m_pStroke = nullptr;
            if (GetCapture() == this)
                ::ReleaseCapture();
        }
    }
    if (pHint == nullptr || !pHint->IsKindOf(RUNTIME_CLASS(CStroke))) {
        CScrollView::OnUpdate(pSender, lHint, pHint);
        return;
    }
    const CRect rect = DeviceRect(*static_cast<CStroke*>(pHint));
    InvalidateRect(&rect);
}

CPoint CEaselView::DrawingPoint(CPoint point)
{
    CClientDC dc(this);
    OnPrepareDC(&dc);
    dc.DPtoLP(&point);
    point.x = point.x < 0 ? 0 : point.x > kDrawingWidth ? kDrawingWidth : point.x;
    point.y = point.y > 0 ? 0 : point.y < -kDrawingHeight ? -kDrawingHeight : point.y;
    return point;
}

void CEaselView::OnLButtonDown(UINT, CPoint point)
{
    if (m_pStroke != nullptr)
        EndStroke();
    m_ptLast = DrawingPoint(point);
    m_pStroke = GetDocument()->NewStroke(m_ptLast);
    SetCapture();
    // The dot where the stroke starts shows at once, as each piece of it
    // will as the mouse moves.
    CClientDC dc(this);
    OnPrepareDC(&dc);
    m_pStroke->Draw(&dc);
}

void CEaselView::OnMouseMove(UINT, CPoint point)
{
    if (m_pStroke == nullptr || GetCapture() != this)
        return;
    const CPoint pt = DrawingPoint(point);
    if (pt == m_ptLast || !m_pStroke->AddPoint(pt))
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CPen pen(PS_SOLID, m_pStroke->m_nPenWidth, m_pStroke->m_crPen);
    CPen* pOldPen = dc.SelectObject(&pen);
    dc.MoveTo(m_ptLast);
    dc.LineTo(pt);
    dc.SelectObject(pOldPen);
    m_ptLast = pt;
}

void CEaselView::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_pStroke == nullptr)
        return;
    OnMouseMove(nFlags, point);
    EndStroke();
}

LRESULT CEaselView::OnCaptureChanged(WPARAM, LPARAM)
{
    if (m_pStroke != nullptr)
        EndStroke();
    return 0;
}

void CEaselView::EndStroke()
{
    CStroke* pStroke = m_pStroke;
    // Let go first: releasing the capture tells this view again
    // (WM_CAPTURECHANGED), which then has no stroke to end.
    m_pStroke = nullptr;
    if (GetCapture() == this)
        ::ReleaseCapture();
    GetDocument()->FinishStroke(pStroke, this);
}
