// The list view: a view whose window is the system's list-view control.
#include "afxctl.h"

#include "framework/src/framework_internal.h"

IMPLEMENT_DYNCREATE(CListView, CView)

CListView::CListView() = default;

CListView::~CListView()
{
    // The borrowed handle is let go before the member goes, so that it
    // does not destroy the view's window.
    m_listCtrl.m_hWnd = nullptr;
}

CListCtrl& CListView::GetListCtrl() const
{
    m_listCtrl.m_hWnd = m_hWnd;
    return m_listCtrl;
}

BOOL CListView::PreCreateWindow(CREATESTRUCTA& cs)
{
    afx_internal::InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    cs.lpszClass = WC_LISTVIEWA;
    // Kept when the view loses the focus: the frame's commands act on it.
    cs.style |= LVS_SHOWSELALWAYS;
    return CView::PreCreateWindow(cs);
}
