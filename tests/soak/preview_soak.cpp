// The soak of print preview: a view's three pages previewed 100 times in a
// row (about 10 s: a zoomed page takes the preview some 50 ms), each round
// as a user goes through them: the preview opened and painted, Next Page,
// Two Page, Zoom In, each painted, then Close; the application's idle time
// runs after each round, as the message loop runs it. Each page is drawn
// with pens, brushes, a font and a region of its own, through the
// preview's context on the printer's and the screen's. From round 10 to
// the last, the process's GDI objects stay the same in number and its
// private memory flat (at most 64 KiB more); every round drew the first
// page as the first round drew it.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "bench/clock.h"
#include "tests/soak/process_figures.h"
#include "tests/support/gdi_count.h"

namespace {

constexpr int kRounds = 100;
constexpr int kFirstSample = 10;
constexpr SIZE_T kMemoryTolerance = 64 * 1024;
constexpr UINT kPages = 3;

class SoakedView : public CView {
public:
    SoakedView() { m_bAutoDelete = FALSE; }  // on the soak's stack

    int m_nPagesDrawn = 0;

    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(kPages);
        return DoPreparePrinting(pInfo);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        pDC->SetMapMode(MM_LOENGLISH);
        CView::OnPrepareDC(pDC, pInfo);
    }
    // The top left quarter of the printable area filled in the page's
    // colour, a frame, a circle and a line of text over it.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        ++m_nPagesDrawn;
        static const COLORREF kColours[kPages] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)};
        const CRect& r = pInfo->m_rectDraw;
        CRect quarter(r.left, r.top, r.left + r.Width() / 2, r.top + r.Height() / 2);
        quarter.NormalizeRect();
        CBrush brush(kColours[(pInfo->m_nCurPage - 1) % kPages]);
        CPen pen(PS_SOLID, 10, RGB(0, 0, 0));
        CFont font;
        font.CreatePointFont(120, "Arial", pDC);
        CRgn clip;
        CRect rcDevice = quarter;
        pDC->LPtoDP(&rcDevice);
        rcDevice.NormalizeRect();
        clip.CreateRectRgnIndirect(&rcDevice);
        const int nSaved = pDC->SaveDC();
        pDC->SelectClipRgn(&clip);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CFont* pOldFont = pDC->SelectObject(&font);
        pDC->FillRect(&quarter, &brush);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Ellipse(quarter.left + 100, quarter.top - 100, quarter.left + 300, quarter.top - 300);
        pDC->SetBkMode(TRANSPARENT);
        pDC->TextOut(quarter.left + 50, quarter.top - 400, CString("soak"));
        pDC->SelectObject(pOldFont);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        pDC->RestoreDC(nSaved);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SoakedView, CView)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CPreviewView* PreviewOf(HWND hFrame)
{
    return DYNAMIC_DOWNCAST(CPreviewView, CWnd::FromHandlePermanent(GetDlgItem(hFrame, AFX_IDW_PANE_FIRST)));
}

void Press(CPreviewView* pPreview, UINT nID)
{
    SendMessageA(GetDlgItem(pPreview->GetBarWindow(), static_cast<int>(nID)), BM_CLICK, 0, 0);
    UpdateWindow(pPreview->GetSafeHwnd());
}

// The colour at the middle of the first page's drawing (a tenth of the
// paper in from the printable area's corner), read from the screen.
COLORREF FirstPageColour(CPreviewView* pPreview)
{
    RECT rc;
    GetClientRect(pPreview->GetSafeHwnd(), &rc);
    CClientDC dc(pPreview);
    // The page is centred in the area under the bar: its middle column,
    // a little above the middle row, lies in the quarter it fills.
    RECT rcBar;
    GetWindowRect(pPreview->GetBarWindow(), &rcBar);
    const long cyBar = rcBar.bottom - rcBar.top;
    const long y = cyBar + (rc.bottom - cyBar) * 2 / 5;
    return dc.GetPixel(rc.right / 2 - 6, y);
}

}  // namespace

TEST(Preview, AHundredPreviewsKeepGdiObjectsAndMemoryFlat)
{
    ASSERT_TRUE(qvtest::GdiObjectCountMoves()) << "the GDI objects' count cannot show a leak";
    qvsoak::ProcessProbe probe;
    ASSERT_EQ("", probe.CalibrationFault()) << "the figures cannot show a leak";
    CFrameWnd* pFrame = new CFrameWnd;  // deleted with its window
    ASSERT_TRUE(pFrame->Create("preview soak", WS_OVERLAPPEDWINDOW));
    const HWND hFrame = pFrame->GetSafeHwnd();
    SoakedView view;
    ASSERT_TRUE(view.Create(pFrame, nullptr));
    SetWindowPos(hFrame, HWND_TOPMOST, 40, 40, 420, 520, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    pFrame->RecalcLayout();

    qvsoak::ProcessFigures at100 = {};
    DWORD dwGdiAt100 = 0;
    int nRounds = 0, nFailed = 0, nWrong = 0;
    COLORREF crFirst = CLR_INVALID;
    const double dStart = qvbench::Now();
    for (int i = 1; i <= kRounds; ++i) {
        SendMessageA(hFrame, WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
        CPreviewView* pPreview = PreviewOf(hFrame);
        if (pPreview == nullptr) {
            ++nFailed;
            continue;
        }
        UpdateWindow(pPreview->GetSafeHwnd());
        const COLORREF cr = FirstPageColour(pPreview);
        if (i == 1)
            crFirst = cr;
        else if (cr != crFirst)
            ++nWrong;
        Press(pPreview, AFX_ID_PREVIEW_NEXT);
        Press(pPreview, AFX_ID_PREVIEW_NUMPAGE);
        Press(pPreview, AFX_ID_PREVIEW_ZOOMIN);
        Press(pPreview, AFX_ID_PREVIEW_CLOSE);
        if (PreviewOf(hFrame) != nullptr || GetDlgItem(hFrame, AFX_IDW_PANE_FIRST) != view.GetSafeHwnd())
            ++nFailed;
        AfxGetApp()->OnIdle(0);
        ++nRounds;
        if (i == kFirstSample) {
            at100 = probe.Sample();
            dwGdiAt100 = qvtest::GdiObjectCount();
        }
    }
    const double dSeconds = qvbench::Now() - dStart;
    const qvsoak::ProcessFigures atEnd = probe.Sample();
    const DWORD dwGdiAtEnd = qvtest::GdiObjectCount();
    std::printf("soak: %d previews (%d pages drawn) in %.2f s; GDI objects after round %d: %lu, after the last: "
                "%lu; private KiB %.1f -> %.1f (%+.1f); working set KiB %.1f -> %.1f (%+.1f)\n",
                nRounds, view.m_nPagesDrawn, dSeconds, kFirstSample, static_cast<unsigned long>(dwGdiAt100),
                static_cast<unsigned long>(dwGdiAtEnd), at100.privateBytes / 1024.0, atEnd.privateBytes / 1024.0,
                (double(atEnd.privateBytes) - double(at100.privateBytes)) / 1024.0, at100.workingSet / 1024.0,
                atEnd.workingSet / 1024.0, (double(atEnd.workingSet) - double(at100.workingSet)) / 1024.0);
    DestroyWindow(hFrame);

    EXPECT_EQ(kRounds, nRounds);
    EXPECT_EQ(0, nFailed) << "rounds whose preview did not open or close";
    EXPECT_EQ(RGB(255, 0, 0), crFirst) << "the first page's drawing where the preview shows it";
    EXPECT_EQ(0, nWrong) << "rounds that showed the first page otherwise than the first round";
    EXPECT_EQ(dwGdiAt100, dwGdiAtEnd) << "GDI objects";
    EXPECT_LE(atEnd.privateBytes, at100.privateBytes + kMemoryTolerance) << "private memory";
}
