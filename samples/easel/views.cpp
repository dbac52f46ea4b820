// Easel's windows: the main frame with its status bar, and the view of the
// drawing.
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
    static const UINT kPanes[] = {ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(kPanes, 1))
        return -1;
    return 0;
}

IMPLEMENT_DYNCREATE(CEaselView, CView)

CEaselView::CEaselView() = default;
CEaselView::~CEaselView() = default;
