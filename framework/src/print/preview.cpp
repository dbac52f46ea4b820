// Print preview: the view that takes the place of a frame's view, its bar
// of buttons, its pages drawn by the previewed view through a CPreviewDC,
// and the frame put back as it was when it ends.
#include "afxapp.h"
#include "afxext.h"
#include "afxmod.h"
#include "afxprint.h"

#include <memory>

#include "framework/src/print/preview_logic.h"
#include "win/handles.h"

IMPLEMENT_DYNAMIC(CPreviewView, CView)

BEGIN_MESSAGE_MAP(CPreviewView, CView)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
END_MESSAGE_MAP()

namespace {

// Where nPages pages of paper (printer pixels) lie in an area of rcArea's
// size, at the zoom and scroll position.
afx_preview::Layout LayoutIn(const CRect& rcArea, CSize paper, CSize dpiPrinter, CSize dpiScreen, unsigned nPages,
                             int nZoom, CSize scroll)
{
    return afx_preview::Place({rcArea.Width(), rcArea.Height()}, {paper.cx, paper.cy}, {dpiPrinter.cx, dpiPrinter.cy},
                              {dpiScreen.cx, dpiScreen.cy}, nPages, static_cast<afx_preview::Zoom>(nZoom),
                              {scroll.cx, scroll.cy});
}


constexpr int kBarHeight = 30;
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 22;
constexpr int kShadow = 3;

struct Button {
    UINT nID;
    const char* pszText;
};
const Button kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, "&Print..."},   {AFX_ID_PREVIEW_NEXT, "&Next Page"},
    {AFX_ID_PREVIEW_PREV, "Pre&v Page"},   {AFX_ID_PREVIEW_NUMPAGE, "&Two Page"},
    {AFX_ID_PREVIEW_ZOOMIN, "Zoom &In"},   {AFX_ID_PREVIEW_ZOOMOUT, "Zoom &Out"},
    {AFX_ID_PREVIEW_CLOSE, "&Close"},
};

// The bar is a plain window of its own class: its buttons' commands go on
// to the preview, which may end (and destroy the bar) inside the call, so
// no object of the framework's stands behind it.
LRESULT CALLBACK BarProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        return ::SendMessageA(::GetParent(hWnd), message, wParam, lParam);
    case WM_ERASEBKGND: {
        RECT rc;
        ::GetClientRect(hWnd, &rc);
        ::FillRect(reinterpret_cast<HDC>(wParam), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
    }
    default:
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    }
}

const char* BarClass()
{
    static const char* const pszClass = [] {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = BarProc;
        wc.hInstance = ::AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "QvPreviewBar";
        ::RegisterClassA(&wc);
        return "QvPreviewBar";
    }();
    return pszClass;
}

CStatusBar* StatusBarOf(CFrameWnd* pFrame)
{
    HWND hStatus = ::GetDlgItem(pFrame->GetSafeHwnd(), AFX_IDW_STATUS_BAR);
    return hStatus != nullptr ? DYNAMIC_DOWNCAST(CStatusBar, CWnd::FromHandlePermanent(hStatus)) : nullptr;
}

// The part of a description ("Page %u\nPages %u-%u\n") for one page or two.
CString PagePart(const CString& strDesc, bool bTwo)
{
    const int nBreak = strDesc.Find('\n');
    if (nBreak < 0)
        return bTwo ? CString() : strDesc;
    if (!bTwo)
        return strDesc.Left(nBreak);
    CString rest = strDesc.Mid(nBreak + 1);
    const int nEnd = rest.Find('\n');
    return nEnd < 0 ? rest : rest.Left(nEnd);
}

}  // namespace

// ---- The view's side ----

void CView::OnFilePrintPreview()
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr)
        return;
    // A child frame's view previews in the main frame, over its client.
    if (pFrame->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)))
        if (CFrameWnd* pMain = pFrame->CWnd::GetParentFrame())
            pFrame = pMain;
    std::unique_ptr<CPrintInfo> pInfo(new CPrintInfo);
    pInfo->m_bPreview = TRUE;
    if (!OnPreparePrinting(pInfo.get()))
        return;
    std::unique_ptr<CPreviewView> pPreview(new CPreviewView);
    if (pPreview->Start(pFrame, this, pInfo.release()))
        pPreview.release();  // its window's now: it goes with it
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    OnEndPrinting(pDC, pInfo);
    pView->Close();
}

// ---- The preview ----

CPreviewView::CPreviewView()
    : m_pPrintView(nullptr), m_hPrintView(nullptr), m_bClosePosted(false), m_pInfo(nullptr), m_pFrame(nullptr), m_hBar(nullptr), m_sizePaper(1, 1),
      m_ptOffset(0, 0), m_dpiPrinter(1, 1), m_dpiScreen(96, 96), m_nFirstPage(1), m_nWanted(1), m_nZoom(afx_preview::zoomFit),
      m_scroll(0, 0), m_bSaved(false), m_hMenu(nullptr), m_hAccel(nullptr), m_pViewBefore(nullptr),
      m_hViewBefore(nullptr), m_hFocusBefore(nullptr), m_hMDIClient(nullptr), m_hActiveChild(nullptr)
{
    m_bAutoDelete = TRUE;
}

CPreviewView::~CPreviewView()
{
    // Not one of the document's views: it only shows the document.
    m_pDocument = nullptr;
    m_printerDC.ReleaseOutputDC();
    m_printerDC.ReleaseAttribDC();
    delete m_pInfo;  // with its dialog and the printer's context
}

BOOL CPreviewView::Start(CFrameWnd* pFrame, CView* pPrintView, CPrintInfo* pInfo)
{
    m_pInfo = pInfo;
    m_pFrame = pFrame;
    m_pPrintView = pPrintView;
    m_hPrintView = pPrintView->GetSafeHwnd();
    HDC hPrinter = pInfo->m_pPD->m_pd.hDC;
    if (hPrinter == nullptr)
        return FALSE;
    m_printerDC.SetAttribDC(hPrinter);
    m_printerDC.SetOutputDC(hPrinter);
    m_printerDC.m_bPrinting = TRUE;
    m_sizePaper = CSize(::GetDeviceCaps(hPrinter, PHYSICALWIDTH), ::GetDeviceCaps(hPrinter, PHYSICALHEIGHT));
    if (m_sizePaper.cx <= 0 || m_sizePaper.cy <= 0)
        m_sizePaper = CSize(::GetDeviceCaps(hPrinter, HORZRES), ::GetDeviceCaps(hPrinter, VERTRES));
    m_ptOffset = CPoint(::GetDeviceCaps(hPrinter, PHYSICALOFFSETX), ::GetDeviceCaps(hPrinter, PHYSICALOFFSETY));
    m_dpiPrinter = CSize(::GetDeviceCaps(hPrinter, LOGPIXELSX), ::GetDeviceCaps(hPrinter, LOGPIXELSY));
    {
        // The scale turns the printer's pixels per inch into the screen's.
        qv::ScreenDC screen;
        m_dpiScreen = CSize(::GetDeviceCaps(screen.get(), LOGPIXELSX), ::GetDeviceCaps(screen.get(), LOGPIXELSY));
    }
    m_nWanted = pInfo->m_nNumPreviewPages >= 2 ? 2 : 1;
    m_nFirstPage = afx_preview::ShownPages(pInfo->GetFromPage(), 1, pInfo->GetMinPage(), pInfo->GetMaxPage()).first;

    SaveFrame();
    m_pDocument = pPrintView->GetDocument();
    if (!CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 0, 0, 0, 0,
                  pFrame->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)))) {
        RestoreFrame(true);
        return FALSE;
    }
    // From here the window holds the object.
    m_hBar = ::CreateWindowExA(0, BarClass(), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, kBarHeight,
                               m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PREVIEW_BAR)),
                               ::AfxGetInstanceHandle(), nullptr);
    HFONT hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    int x = 4;
    for (const Button& b : kButtons) {
        HWND hButton = ::CreateWindowExA(0, "BUTTON", b.pszText, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x,
                                         (kBarHeight - kButtonHeight) / 2, kButtonWidth, kButtonHeight, m_hBar,
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(b.nID)),
                                         ::AfxGetInstanceHandle(), nullptr);
        ::SendMessageA(hButton, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        x += kButtonWidth + 4;
    }
    pPrintView->OnBeginPrinting(&m_printerDC, pInfo);
    pFrame->SetActiveView(this);
    pFrame->RecalcLayout();
    UpdateControls();
    ::SetFocus(m_hWnd);
    return TRUE;
}

namespace {

// The frame's floating bars: their small frames, owned by it.
struct OwnedFloats {
    HWND hFrame;
    std::vector<HWND>* pFound;
};

BOOL CALLBACK FindFloatingBar(HWND hWnd, LPARAM lParam)
{
    OwnedFloats& floats = *reinterpret_cast<OwnedFloats*>(lParam);
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (::GetWindow(hWnd, GW_OWNER) == floats.hFrame && ::IsWindowVisible(hWnd) && pWnd != nullptr &&
        pWnd->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)))
        floats.pFound->push_back(hWnd);
    return TRUE;
}

}  // namespace

void CPreviewView::SaveFrame()
{
    HWND hFrame = m_pFrame->GetSafeHwnd();
    m_hMenu = ::GetMenu(hFrame);
    m_hAccel = m_pFrame->m_hAccelTable;
    m_pViewBefore = m_pFrame->GetActiveView();
    m_hViewBefore = ::GetDlgItem(hFrame, AFX_IDW_PANE_FIRST);
    m_hFocusBefore = ::GetFocus();
    if (CStatusBar* pStatus = StatusBarOf(m_pFrame))
        m_strStatusBefore = pStatus->GetPaneText(0);
    CMDIFrameWnd* pMDIFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, m_pFrame);
    m_hMDIClient = pMDIFrame != nullptr ? pMDIFrame->m_hWndMDIClient : nullptr;
    m_hActiveChild = m_hMDIClient != nullptr
                         ? reinterpret_cast<HWND>(::SendMessageA(m_hMDIClient, WM_MDIGETACTIVE, 0, 0))
                         : nullptr;
    // Every child but the status bar (the view or client, and whatever
    // bars the frame shows) and every floating bar is hidden while the
    // preview shows; what the user had hidden stays so.
    m_hidden.clear();
    for (HWND h = ::GetWindow(hFrame, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
        if (::GetDlgCtrlID(h) != AFX_IDW_STATUS_BAR && ::IsWindowVisible(h))
            m_hidden.push_back(h);
    OwnedFloats floats = {hFrame, &m_hidden};
    ::EnumThreadWindows(::GetCurrentThreadId(), FindFloatingBar, reinterpret_cast<LPARAM>(&floats));
    for (HWND h : m_hidden)
        ::ShowWindow(h, SW_HIDE);
    if (m_hViewBefore != nullptr)
        ::SetWindowLongPtrA(m_hViewBefore, GWLP_ID, AFX_IDW_PANE_SAVE);
    m_pFrame->m_hAccelTable = nullptr;
    ::SetMenu(hFrame, nullptr);
    m_bSaved = true;
}

void CPreviewView::RestoreFrame(bool bFrameStays)
{
    if (!m_bSaved)
        return;
    m_bSaved = false;
    HWND hFrame = m_pFrame->GetSafeHwnd();
    // The frame takes its menu back even as it goes, so that the menu
    // goes with it. A multiple-document frame's is the one its client
    // holds now (a child's menu set while the preview showed), and its
    // window menu lists the children again; a client that is going is
    // asked nothing.
    HMENU hMenu = m_hMenu;
    const bool bClientLives = bFrameStays && m_hMDIClient != nullptr && ::IsWindow(m_hMDIClient);
    if (bClientLives) {
        HMENU hHeld = reinterpret_cast<HMENU>(::SendMessageA(m_hMDIClient, WM_MDIREFRESHMENU, 0, 0));
        if (hHeld != nullptr && ::IsMenu(hHeld))
            hMenu = hHeld;
    }
    ::SetMenu(hFrame, hMenu);
    m_pFrame->m_hAccelTable = m_hAccel;
    if (m_hWnd != nullptr)
        ::SetWindowLongPtrA(m_hWnd, GWLP_ID, 0);
    const bool bViewLives = m_hViewBefore != nullptr && ::IsWindow(m_hViewBefore);
    if (bViewLives)
        ::SetWindowLongPtrA(m_hViewBefore, GWLP_ID, AFX_IDW_PANE_FIRST);
    for (HWND h : m_hidden)
        if (::IsWindow(h))
            ::ShowWindow(h, SW_SHOWNA);
    m_hidden.clear();
    if (m_pFrame->GetActiveView() == this)
        m_pFrame->SetActiveView(bViewLives && CWnd::FromHandlePermanent(m_hViewBefore) == m_pViewBefore
                                    ? m_pViewBefore
                                    : nullptr);
    if (CStatusBar* pStatus = StatusBarOf(m_pFrame))
        pStatus->SetPaneText(0, m_strStatusBefore);
    if (!bFrameStays)
        return;
    if (bClientLives && m_hActiveChild != nullptr && ::IsWindow(m_hActiveChild) &&
        ::GetParent(m_hActiveChild) == m_hMDIClient &&
        reinterpret_cast<HWND>(::SendMessageA(m_hMDIClient, WM_MDIGETACTIVE, 0, 0)) != m_hActiveChild)
        ::SendMessageA(m_hMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hActiveChild), 0);
    ::DrawMenuBar(hFrame);
    m_pFrame->RecalcLayout();
    if (m_hFocusBefore != nullptr && ::IsWindow(m_hFocusBefore) && ::IsWindowVisible(m_hFocusBefore))
        ::SetFocus(m_hFocusBefore);
    else if (bViewLives)
        ::SetFocus(m_hViewBefore);
}

bool CPreviewView::PrintViewLives()
{
    if (m_hPrintView != nullptr && ::IsWindow(m_hPrintView) &&
        CWnd::FromHandlePermanent(m_hPrintView) == m_pPrintView)
        return true;
    m_pDocument = nullptr;
    if (!m_bClosePosted && m_hWnd != nullptr) {
        m_bClosePosted = true;
        ::PostMessageA(m_hWnd, WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, 0), 0);
    }
    return false;
}

bool CPreviewView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    PrintViewLives();
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CPreviewView::Close()
{
    RestoreFrame(true);
    DestroyWindow();  // deletes this object
}

LRESULT CPreviewView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The frame is going with the preview still in it: it gets back what
    // it had, the menu first, and the previewed view its end of printing.
    if (message == WM_DESTROY && m_bSaved) {
        const bool bPrintViewLives = m_hPrintView != nullptr && ::IsWindow(m_hPrintView) &&
                                     CWnd::FromHandlePermanent(m_hPrintView) == m_pPrintView;
        RestoreFrame(false);
        if (bPrintViewLives)
            m_pPrintView->OnEndPrinting(&m_printerDC, m_pInfo);
    }
    return CView::WindowProc(message, wParam, lParam);
}

void CPreviewView::PostNcDestroy()
{
    m_hBar = nullptr;
    CView::PostNcDestroy();
}

UINT CPreviewView::GetShownPageCount() const
{
    if (m_nZoom != afx_preview::zoomFit)
        return 1;
    const afx_preview::PageRange shown =
        afx_preview::ShownPages(m_nFirstPage, m_nWanted, m_pInfo->GetMinPage(), m_pInfo->GetMaxPage());
    return shown.last - shown.first + 1;
}

CRect CPreviewView::PagesArea() const
{
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    rc.top = rc.top + kBarHeight < rc.bottom ? rc.top + kBarHeight : rc.bottom;
    return rc;
}

void CPreviewView::UpdateControls()
{
    if (m_hWnd == nullptr || m_pInfo == nullptr)
        return;
    const UINT nMin = m_pInfo->GetMinPage(), nMax = m_pInfo->GetMaxPage();
    const UINT nShown = GetShownPageCount();
    const afx_preview::PageRange shown = afx_preview::ShownPages(m_nFirstPage, nShown, nMin, nMax);
    m_nFirstPage = shown.first;
    auto enable = [this](UINT nID, bool bOn) { ::EnableWindow(::GetDlgItem(m_hBar, static_cast<int>(nID)), bOn); };
    enable(AFX_ID_PREVIEW_NEXT, shown.last < nMax);
    enable(AFX_ID_PREVIEW_PREV, shown.first > nMin);
    enable(AFX_ID_PREVIEW_NUMPAGE, m_nZoom == afx_preview::zoomFit && nMax > nMin);
    enable(AFX_ID_PREVIEW_ZOOMIN, m_nZoom < afx_preview::zoomReal);
    enable(AFX_ID_PREVIEW_ZOOMOUT, m_nZoom > afx_preview::zoomFit);
    ::SetDlgItemTextA(m_hBar, AFX_ID_PREVIEW_NUMPAGE, m_nWanted == 2 ? "&One Page" : "&Two Page");
    // A button clicked keeps no focus: the keys are the preview's.
    HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && ::GetParent(hFocus) == m_hBar && !::IsWindowEnabled(hFocus))
        ::SetFocus(m_hWnd);

    // The scroll bars of a zoomed picture larger than the area.
    const CRect rcArea = PagesArea();
    const afx_preview::Layout layout = LayoutIn(rcArea, m_sizePaper, m_dpiPrinter, m_dpiScreen, m_nWanted, m_nZoom, m_scroll);
    m_scroll = CSize(layout.scroll.cx, layout.scroll.cy);
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = layout.extent.cx - 1;
    si.nPage = static_cast<UINT>(rcArea.Width());
    si.nPos = m_scroll.cx;
    ::SetScrollInfo(m_hWnd, SB_HORZ, &si, TRUE);
    si.nMax = layout.extent.cy - 1;
    si.nPage = static_cast<UINT>(rcArea.Height());
    si.nPos = m_scroll.cy;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);

    if (CStatusBar* pStatus = StatusBarOf(m_pFrame)) {
        CString text;
        const CString part = PagePart(m_pInfo->m_strPageDesc, shown.last > shown.first);
        text.Format(part, shown.first, shown.last);
        pStatus->SetPaneText(0, text);
    }
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_hBar != nullptr)
        ::MoveWindow(m_hBar, 0, 0, cx, kBarHeight, TRUE);
    UpdateControls();
}

BOOL CPreviewView::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint covers everything, from a bitmap
}

void CPreviewView::OnPaint()
{
    CPaintDC dc(this);
    const CRect rcArea = PagesArea();
    if (rcArea.IsRectEmpty())
        return;
    // Drawn in a bitmap first, then copied: the host's drawing never
    // shows half done. The context goes before its bitmap.
    CBitmap bitmap;
    CDC memory;
    if (!bitmap.CreateCompatibleBitmap(&dc, rcArea.Width(), rcArea.Height()) || !memory.CreateCompatibleDC(&dc))
        return;
    qv::SelectedObject selected(memory.m_hDC, bitmap.m_hObject);
    DrawPages(&memory, CRect(0, 0, rcArea.Width(), rcArea.Height()));
    dc.BitBlt(rcArea.left, rcArea.top, rcArea.Width(), rcArea.Height(), &memory, 0, 0, SRCCOPY);
}

void CPreviewView::OnDraw(CDC* pDC)
{
    DrawPages(pDC, PagesArea());
}

void CPreviewView::DrawPages(CDC* pDC, const CRect& rcArea)
{
    pDC->FillSolidRect(&rcArea, ::GetSysColor(COLOR_APPWORKSPACE));
    if (m_pInfo == nullptr || m_pPrintView == nullptr || !PrintViewLives())
        return;
    const afx_preview::Layout layout = LayoutIn(rcArea, m_sizePaper, m_dpiPrinter, m_dpiScreen, GetShownPageCount(), m_nZoom, m_scroll);
    HDC hPrinter = m_printerDC.m_hAttribDC;
    for (unsigned i = 0; i < layout.nPages; ++i) {
        const afx_preview::Rect& r = layout.page[i];
        CRect rcPage(r.left + rcArea.left, r.top + rcArea.top, r.right + rcArea.left, r.bottom + rcArea.top);
        // The paper, its shadow and its outline.
        pDC->FillSolidRect(rcPage.left + kShadow, rcPage.top + kShadow, rcPage.Width(), rcPage.Height(),
                           ::GetSysColor(COLOR_3DDKSHADOW));
        pDC->FillSolidRect(&rcPage, RGB(255, 255, 255));
        CBrush frame(RGB(0, 0, 0));
        pDC->FrameRect(&rcPage, &frame);

        m_pInfo->m_nCurPage = m_nFirstPage + i;
        m_pInfo->m_bContinuePrinting = TRUE;
        // Each page from both contexts as they were: what the host's
        // OnPrepareDC and OnPrint set (and the page's clip) goes with it.
        const int nSavedScreen = ::SaveDC(pDC->m_hDC), nSavedPrinter = ::SaveDC(hPrinter);
        try {
            CPreviewDC page;
            page.SetAttribDC(hPrinter);
            page.SetOutputDC(pDC->m_hDC);
            ::IntersectClipRect(pDC->m_hDC, rcPage.left + 1, rcPage.top + 1, rcPage.right - 1, rcPage.bottom - 1);
            page.SetPagePlace(rcPage, m_sizePaper, m_ptOffset);
            m_pPrintView->OnPrepareDC(&page, m_pInfo);
            if (m_pInfo->m_bContinuePrinting) {
                m_pInfo->m_rectDraw.SetRect(0, 0, ::GetDeviceCaps(hPrinter, HORZRES),
                                            ::GetDeviceCaps(hPrinter, VERTRES));
                page.DPtoLP(&m_pInfo->m_rectDraw);
                m_pPrintView->OnPrint(&page, m_pInfo);
            }
        } catch (...) {
            ::RestoreDC(hPrinter, nSavedPrinter);
            ::RestoreDC(pDC->m_hDC, nSavedScreen);
            throw;
        }
        ::RestoreDC(hPrinter, nSavedPrinter);
        ::RestoreDC(pDC->m_hDC, nSavedScreen);
        // A document of an unknown count ends where OnPrepareDC said so:
        // the preview shows no page past it.
        if (!m_pInfo->m_bContinuePrinting && m_pInfo->m_nCurPage > m_pInfo->GetMinPage()) {
            m_pInfo->SetMaxPage(m_pInfo->m_nCurPage - 1);
            UpdateControls();
            break;
        }
    }
}

void CPreviewView::Step(int nStep)
{
    m_nFirstPage =
        afx_preview::StepPage(m_nFirstPage, nStep, GetShownPageCount(), m_pInfo->GetMinPage(), m_pInfo->GetMaxPage());
    m_scroll = CSize(0, 0);
    UpdateControls();
}

void CPreviewView::OnNextPage()
{
    Step(static_cast<int>(GetShownPageCount()));
}

void CPreviewView::OnPrevPage()
{
    Step(-static_cast<int>(GetShownPageCount()));
}

void CPreviewView::OnNumPageChange()
{
    m_nWanted = m_nWanted == 2 ? 1 : 2;
    m_pInfo->m_nNumPreviewPages = m_nWanted;
    UpdateControls();
}

void CPreviewView::OnZoomIn()
{
    if (m_nZoom < afx_preview::zoomReal)
        ++m_nZoom;
    UpdateControls();
}

void CPreviewView::OnZoomOut()
{
    if (m_nZoom > afx_preview::zoomFit)
        --m_nZoom;
    m_scroll = CSize(0, 0);
    UpdateControls();
}

void CPreviewView::ScrollTo(int nBar, int nPos)
{
    (nBar == SB_HORZ ? m_scroll.cx : m_scroll.cy) = nPos < 0 ? 0 : nPos;
    UpdateControls();
}

namespace {

int ScrollTarget(HWND hWnd, int nBar, UINT nSBCode, int nLine)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ::GetScrollInfo(hWnd, nBar, &si);
    switch (nSBCode) {
    case SB_LINEUP: return si.nPos - nLine;
    case SB_LINEDOWN: return si.nPos + nLine;
    case SB_PAGEUP: return si.nPos - static_cast<int>(si.nPage);
    case SB_PAGEDOWN: return si.nPos + static_cast<int>(si.nPage);
    case SB_TOP: return 0;
    case SB_BOTTOM: return si.nMax;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return si.nTrackPos;
    default: return si.nPos;
    }
}

}  // namespace

void CPreviewView::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ScrollTo(SB_HORZ, ScrollTarget(m_hWnd, SB_HORZ, nSBCode, 16));
}

void CPreviewView::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    ScrollTo(SB_VERT, ScrollTarget(m_hWnd, SB_VERT, nSBCode, 16));
}

void CPreviewView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_ESCAPE: OnPreviewClose(); return;  // this object is gone
    case VK_NEXT: OnNextPage(); return;
    case VK_PRIOR: OnPrevPage(); return;
    default: CView::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
}

BOOL CPreviewView::PreTranslateMessage(MSG* pMsg)
{
    // Esc closes the preview from its buttons too.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && pMsg->hwnd != m_hWnd &&
        ::IsChild(m_hWnd, pMsg->hwnd)) {
        OnPreviewClose();
        return TRUE;
    }
    return CView::PreTranslateMessage(pMsg);
}

void CPreviewView::OnPreviewClose()
{
    if (PrintViewLives())
        m_pPrintView->OnEndPrintPreview(&m_printerDC, m_pInfo, CPoint(0, 0), this);
    else
        Close();  // the view is gone, and with it its end of printing
}

void CPreviewView::OnPreviewPrint()
{
    // The job runs from the frame's own queue once the preview is gone,
    // as the menu's Print would.
    HWND hFrame = m_pFrame->GetSafeHwnd();
    OnPreviewClose();
    ::PostMessageA(hFrame, WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
}
