// Print preview, read from its pixels: each page the view's OnPrint draws
// shows scaled inside its paper, at the place the preview's arithmetic
// gives, as the bar's buttons step through the pages, show two, and zoom;
// Close and Esc give the frame back its view, menu, active view and status
// text; Print closes the preview and prints. The pixels are read from the
// window on the screen, and Print writes to the prefix's printer: these
// tests run alone.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <dlgs.h>

#include <string>
#include <vector>

#include "framework/src/print/preview_logic.h"
#include "tests/framework/printer_output.h"
#include "tests/framework/view_frame.h"
#include "tests/support/gdi_count.h"
#include "tests/support/modal_watch.h"

namespace {

// Each page fills the top left quarter of its printable area with its own
// colour.
const COLORREF kPageColours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)};
constexpr UINT kPages = 3;
int g_nMapMode = MM_TEXT;
int g_nBegin = 0, g_nEnd = 0;

class PreviewedView : public CView {
    DECLARE_DYNCREATE(PreviewedView)
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(kPages);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++g_nBegin; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++g_nEnd; }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        pDC->SetMapMode(g_nMapMode);
        CView::OnPrepareDC(pDC, pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        const CRect& r = pInfo->m_rectDraw;
        CRect quarter(r.left, r.top, r.left + r.Width() / 2, r.top + r.Height() / 2);
        quarter.NormalizeRect();
        pDC->FillSolidRect(&quarter, kPageColours[(pInfo->m_nCurPage - 1) % kPages]);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(PreviewedView, CView)
BEGIN_MESSAGE_MAP(PreviewedView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// The preview's paper as the application's printer has it.
struct Paper {
    afx_preview::Size size, dpi;
    POINT offset;
    SIZE printable;
};

Paper PrinterPaper()
{
    Paper paper = {};
    qv::UniquePrinterDC hDC(AfxGetApp()->CreatePrinterDC());
    if (!hDC)
        return paper;
    paper.size = {GetDeviceCaps(hDC.get(), PHYSICALWIDTH), GetDeviceCaps(hDC.get(), PHYSICALHEIGHT)};
    paper.dpi = {GetDeviceCaps(hDC.get(), LOGPIXELSX), GetDeviceCaps(hDC.get(), LOGPIXELSY)};
    paper.offset = {GetDeviceCaps(hDC.get(), PHYSICALOFFSETX), GetDeviceCaps(hDC.get(), PHYSICALOFFSETY)};
    paper.printable = {GetDeviceCaps(hDC.get(), HORZRES), GetDeviceCaps(hDC.get(), VERTRES)};
    return paper;
}

afx_preview::Size ScreenDpi()
{
    HDC hScreen = GetDC(nullptr);
    const afx_preview::Size dpi = {GetDeviceCaps(hScreen, LOGPIXELSX), GetDeviceCaps(hScreen, LOGPIXELSY)};
    ReleaseDC(nullptr, hScreen);
    return dpi;
}

CPreviewView* PreviewOf(HWND hFrame)
{
    return DYNAMIC_DOWNCAST(CPreviewView, CWnd::FromHandlePermanent(GetDlgItem(hFrame, AFX_IDW_PANE_FIRST)));
}

void Click(CPreviewView* pPreview, UINT nID)
{
    SendMessageA(GetDlgItem(pPreview->GetBarWindow(), static_cast<int>(nID)), BM_CLICK, 0, 0);
}

// A point of the paper (printer pixels from the paper's corner) on the
// preview's client area, the page placed at rcPage.
POINT OnScreen(const Paper& paper, const afx_preview::Rect& rcPage, double x, double y)
{
    return {rcPage.left + static_cast<long>(x * (rcPage.right - rcPage.left) / paper.size.cx),
            rcPage.top + static_cast<long>(y * (rcPage.bottom - rcPage.top) / paper.size.cy)};
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

// The bar's buttons step through the pages, show two, and zoom in and out;
// each page shows where the preview's arithmetic places it, the view's
// drawing of it scaled within it (the quarter it filled in its own colour,
// the rest of the paper white), in MM_TEXT and in a host's MM_LOENGLISH
// alike; the status bar names the pages. Close gives the frame back all it
// had, and leaves no GDI object behind.
TEST(PrintPreview, PagesStepAndZoom)
{
    ASSERT_TRUE(qvtest::GdiObjectCountMoves());
    const Paper paper = PrinterPaper();
    ASSERT_GT(paper.size.cx, 0) << "the prefix has a printer";
    qvtest::Framed<PreviewedView> framed;
    ASSERT_TRUE(framed.Made());
    CStatusBar status;
    ASSERT_TRUE(status.Create(CWnd::FromHandle(framed.Frame())));
    const UINT indicators[] = {ID_SEPARATOR};
    status.SetIndicators(indicators, 1);
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_PRINT_PREVIEW, "Pre&view");
    SetMenu(framed.Frame(), menu.Detach());  // the frame's from now on
    const HMENU hMenu = GetMenu(framed.Frame());
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(CWnd::FromHandlePermanent(framed.Frame()));
    pFrame->RecalcLayout();

    struct Step {
        const char* label;
        UINT nButton;  // 0: as the preview opens
        UINT nFirst;
        unsigned nWanted;
        afx_preview::Zoom zoom;
        const char* pszStatus;
    };
    const Step steps[] = {
        {"opened: page 1, whole", 0, 1, 1, afx_preview::zoomFit, "Page 1"},
        {"Next Page: page 2", AFX_ID_PREVIEW_NEXT, 2, 1, afx_preview::zoomFit, "Page 2"},
        {"Two Page: pages 2 and 3", AFX_ID_PREVIEW_NUMPAGE, 2, 2, afx_preview::zoomFit, "Pages 2-3"},
        {"Next Page at the end: stays", AFX_ID_PREVIEW_NEXT, 2, 2, afx_preview::zoomFit, "Pages 2-3"},
        {"Prev Page: pages 1 and 2", AFX_ID_PREVIEW_PREV, 1, 2, afx_preview::zoomFit, "Pages 1-2"},
        {"Zoom In: halfway, one page", AFX_ID_PREVIEW_ZOOMIN, 1, 1, afx_preview::zoomHalf, "Page 1"},
        {"Zoom In: the real size", AFX_ID_PREVIEW_ZOOMIN, 1, 1, afx_preview::zoomReal, "Page 1"},
        {"Zoom Out: halfway", AFX_ID_PREVIEW_ZOOMOUT, 1, 1, afx_preview::zoomHalf, "Page 1"},
        {"Zoom Out: whole, two pages again", AFX_ID_PREVIEW_ZOOMOUT, 1, 2, afx_preview::zoomFit, "Pages 1-2"},
    };
    const int modes[] = {MM_TEXT, MM_LOENGLISH, MM_TEXT};  // the last with the objects counted
    for (int nMode : modes) {
        SCOPED_TRACE(nMode == MM_TEXT ? "MM_TEXT" : "MM_LOENGLISH");
        g_nMapMode = nMode;
        g_nBegin = g_nEnd = 0;
        status.SetPaneText(0, "Before the preview");
        const DWORD dwObjects = qvtest::GdiObjectCount();
        SendMessageA(framed.Frame(), WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
        CPreviewView* pPreview = PreviewOf(framed.Frame());
        ASSERT_NE(nullptr, pPreview);
        EXPECT_EQ(pPreview, pFrame->GetActiveView());
        EXPECT_FALSE(IsWindowVisible(framed.Hwnd()));
        EXPECT_EQ(AFX_IDW_PANE_SAVE, GetDlgCtrlID(framed.Hwnd()));
        EXPECT_EQ(nullptr, GetMenu(framed.Frame())) << "no menu while previewing";
        EXPECT_EQ(1, g_nBegin);

        for (const Step& s : steps) {
            SCOPED_TRACE(s.label);
            if (s.nButton != 0)
                Click(pPreview, s.nButton);
            ASSERT_EQ(pPreview, PreviewOf(framed.Frame()));
            EXPECT_EQ(s.nFirst, pPreview->GetCurrentPage());
            EXPECT_EQ(s.pszStatus, std::string(status.GetPaneText(0)));
            UpdateWindow(pPreview->GetSafeHwnd());
            RECT rcClient, rcBar;
            GetClientRect(pPreview->GetSafeHwnd(), &rcClient);
            GetWindowRect(pPreview->GetBarWindow(), &rcBar);
            const long cyBar = rcBar.bottom - rcBar.top;
            const afx_preview::Layout layout =
                afx_preview::Place({rcClient.right, rcClient.bottom - cyBar}, paper.size, paper.dpi, ScreenDpi(),
                                   s.nWanted, s.zoom, {0, 0});
            ASSERT_EQ(s.zoom == afx_preview::zoomFit ? s.nWanted : 1u, layout.nPages);
            HDC hDC = GetDC(pPreview->GetSafeHwnd());
            for (unsigned i = 0; i < layout.nPages; ++i) {
                afx_preview::Rect r = layout.page[i];
                r.top += cyBar;
                r.bottom += cyBar;
                const double x0 = paper.offset.x, y0 = paper.offset.y;
                const double cx = paper.printable.cx, cy = paper.printable.cy;
                struct Probe {
                    const char* what;
                    POINT pt;
                    COLORREF cr;
                };
                const Probe probes[] = {
                    {"inside the page's drawing", OnScreen(paper, r, x0 + cx * 0.4, y0 + cy * 0.4),
                     kPageColours[(s.nFirst + i - 1) % kPages]},
                    {"right of the drawing: the paper", OnScreen(paper, r, x0 + cx * 0.6, y0 + cy * 0.4),
                     RGB(255, 255, 255)},
                    {"below the drawing: the paper", OnScreen(paper, r, x0 + cx * 0.4, y0 + cy * 0.6),
                     RGB(255, 255, 255)},
                    {"left of the page: the background", {r.left - 4, r.top + 20}, GetSysColor(COLOR_APPWORKSPACE)},
                };
                for (const Probe& p : probes) {
                    if (p.pt.x < 0 || p.pt.x >= rcClient.right || p.pt.y < cyBar || p.pt.y >= rcClient.bottom)
                        continue;  // scrolled out of sight
                    EXPECT_EQ(p.cr, GetPixel(hDC, p.pt.x, p.pt.y))
                        << "page " << i << ", " << p.what << " at " << p.pt.x << "," << p.pt.y;
                }
            }
            ReleaseDC(pPreview->GetSafeHwnd(), hDC);
        }

        Click(pPreview, AFX_ID_PREVIEW_CLOSE);
        EXPECT_EQ(nullptr, PreviewOf(framed.Frame()));
        EXPECT_EQ(framed.Hwnd(), GetDlgItem(framed.Frame(), AFX_IDW_PANE_FIRST));
        EXPECT_TRUE(IsWindowVisible(framed.Hwnd()));
        EXPECT_EQ(static_cast<CView*>(framed.View()), pFrame->GetActiveView());
        EXPECT_EQ(hMenu, GetMenu(framed.Frame()));
        EXPECT_EQ("Before the preview", std::string(status.GetPaneText(0)));
        EXPECT_EQ(1, g_nEnd);
        if (&nMode == &modes[2]) {
            EXPECT_EQ(dwObjects, qvtest::GdiObjectCount());
        }
    }
}

// Esc closes the preview as Close does; Print closes it and prints the
// document through the Print dialog, every page.
TEST(PrintPreview, EscapeAndPrint)
{
    qvtest::Framed<PreviewedView> framed;
    ASSERT_TRUE(framed.Made());
    g_nMapMode = MM_TEXT;
    struct Case {
        const char* label;
        bool bPrint;
    };
    const Case cases[] = {{"Esc", false}, {"Print", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string port = qvtest::PrinterPort(qvtest::DefaultPrinter());
        DeleteFileA(port.c_str());
        g_nBegin = g_nEnd = 0;
        SendMessageA(framed.Frame(), WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
        CPreviewView* pPreview = PreviewOf(framed.Frame());
        ASSERT_NE(nullptr, pPreview);
        int nDialogs = 0;
        qvtest::ModalWatch watch([&](HWND hWnd) {
            if (GetDlgItem(hWnd, edt1) == nullptr)
                return;
            ++nDialogs;
            qvtest::RunWhenShown(hWnd, [hWnd] { qvtest::PressButton(hWnd, IDOK); });
        });
        if (c.bPrint)
            Click(pPreview, AFX_ID_PREVIEW_PRINT);
        else
            SendMessageA(pPreview->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(nullptr, PreviewOf(framed.Frame()));
        EXPECT_TRUE(IsWindowVisible(framed.Hwnd()));
        PumpMessages();  // the frame's Print, posted as the preview closed
        EXPECT_EQ(c.bPrint ? 1 : 0, nDialogs);
        EXPECT_EQ(c.bPrint ? 2 : 1, g_nBegin) << "the preview's, and the job's";
        EXPECT_EQ(g_nBegin, g_nEnd);
        const bool bWritten = GetFileAttributesA(port.c_str()) != INVALID_FILE_ATTRIBUTES;
        ASSERT_EQ(c.bPrint, bWritten);
        if (bWritten) {
            EXPECT_EQ(static_cast<int>(kPages), qvtest::ReadPostScript(qvtest::ReadPort(port)).nShowPages);
        }
        DeleteFileA(port.c_str());
    }
}
