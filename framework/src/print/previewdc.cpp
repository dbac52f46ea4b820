// The context a preview's page is drawn on: measured on the printer,
// drawn on the screen, the host's mapping mirrored composed with the
// page's scale.
#include "afxprint.h"

#include "framework/src/print/preview_logic.h"

IMPLEMENT_DYNAMIC(CPreviewDC, CDC)

CPreviewDC::CPreviewDC() : m_rcPage(0, 0, 1, 1), m_sizePaper(1, 1), m_ptOffset(0, 0)
{
    m_bPrinting = TRUE;
}

CPreviewDC::~CPreviewDC()
{
    // Both contexts are borrowed: nothing for CDC's destructor to delete.
    ReleaseOutputDC();
    ReleaseAttribDC();
}

void CPreviewDC::SetPagePlace(const CRect& rcPage, CSize sizePaper, CPoint ptOffset)
{
    m_rcPage = rcPage;
    m_sizePaper = sizePaper;
    m_ptOffset = ptOffset;
    MirrorMapping();
}

void CPreviewDC::SetAttribDC(HDC hDC)
{
    CDC::SetAttribDC(hDC);
    MirrorMapping();
}

void CPreviewDC::SetOutputDC(HDC hDC)
{
    CDC::SetOutputDC(hDC);
    MirrorMapping();
}

void CPreviewDC::MirrorMapping()
{
    if (m_hDC == nullptr || m_hAttribDC == nullptr)
        return;
    POINT wOrg, vOrg;
    SIZE wExt, vExt;
    ::GetWindowOrgEx(m_hAttribDC, &wOrg);
    ::GetWindowExtEx(m_hAttribDC, &wExt);
    ::GetViewportOrgEx(m_hAttribDC, &vOrg);
    ::GetViewportExtEx(m_hAttribDC, &vExt);
    const afx_preview::Axis x = afx_preview::ScreenAxis({wOrg.x, wExt.cx, vOrg.x, vExt.cx}, m_ptOffset.x,
                                                        m_rcPage.Width(), m_sizePaper.cx, m_rcPage.left);
    const afx_preview::Axis y = afx_preview::ScreenAxis({wOrg.y, wExt.cy, vOrg.y, vExt.cy}, m_ptOffset.y,
                                                        m_rcPage.Height(), m_sizePaper.cy, m_rcPage.top);
    ::SetMapMode(m_hDC, MM_ANISOTROPIC);
    ::SetWindowExtEx(m_hDC, x.windowExt, y.windowExt, nullptr);
    ::SetViewportExtEx(m_hDC, x.viewportExt, y.viewportExt, nullptr);
    ::SetWindowOrgEx(m_hDC, x.windowOrg, y.windowOrg, nullptr);
    ::SetViewportOrgEx(m_hDC, x.viewportOrg, y.viewportOrg, nullptr);
}

BOOL CPreviewDC::RestoreDC(int nSavedDC)
{
    const BOOL bRestored = CDC::RestoreDC(nSavedDC);
    MirrorMapping();
    return bRestored;
}

// Each mapping is set on the printer's context, and the screen's follows.

int CPreviewDC::SetMapMode(int nMapMode)
{
    const int nOld = ::SetMapMode(m_hAttribDC, nMapMode);
    MirrorMapping();
    return nOld;
}

CPoint CPreviewDC::SetViewportOrg(int x, int y)
{
    POINT pt = {0, 0};
    ::SetViewportOrgEx(m_hAttribDC, x, y, &pt);
    MirrorMapping();
    return CPoint(pt);
}

CPoint CPreviewDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    POINT pt = {0, 0};
    ::OffsetViewportOrgEx(m_hAttribDC, nWidth, nHeight, &pt);
    MirrorMapping();
    return CPoint(pt);
}

CSize CPreviewDC::SetViewportExt(int cx, int cy)
{
    SIZE size = {0, 0};
    ::SetViewportExtEx(m_hAttribDC, cx, cy, &size);
    MirrorMapping();
    return CSize(size);
}

CSize CPreviewDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    ::ScaleViewportExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    MirrorMapping();
    return CSize(size);
}

CPoint CPreviewDC::SetWindowOrg(int x, int y)
{
    POINT pt = {0, 0};
    ::SetWindowOrgEx(m_hAttribDC, x, y, &pt);
    MirrorMapping();
    return CPoint(pt);
}

CPoint CPreviewDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT pt = {0, 0};
    ::OffsetWindowOrgEx(m_hAttribDC, nWidth, nHeight, &pt);
    MirrorMapping();
    return CPoint(pt);
}

CSize CPreviewDC::SetWindowExt(int cx, int cy)
{
    SIZE size = {0, 0};
    ::SetWindowExtEx(m_hAttribDC, cx, cy, &size);
    MirrorMapping();
    return CSize(size);
}

CSize CPreviewDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom)
{
    SIZE size = {0, 0};
    ::ScaleWindowExtEx(m_hAttribDC, xNum, xDenom, yNum, yDenom, &size);
    MirrorMapping();
    return CSize(size);
}

// A region is in the printer's pixels: it clips the printer's context,
// and the screen's keeps the page's clip.

int CPreviewDC::SelectClipRgn(CRgn* pRgn)
{
    return ::SelectClipRgn(m_hAttribDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}

int CPreviewDC::OffsetClipRgn(int x, int y)
{
    return ::OffsetClipRgn(m_hAttribDC, x, y);
}
