// The soak of the drawing classes: a window painted 10,000 times in a row,
// each paint making pens, brushes, a font, a region and a memory context
// with its bitmap, selecting them (each selection's previous object a
// temporary, or the host's own) and putting the old ones back, as a view's
// OnDraw does; the application's idle time runs after each paint, as the
// message loop runs it once the paint's message is handled. From paint 100
// to the last, the process's GDI objects stay the same in number and its
// private memory flat (at most 64 KiB more); every paint drew what the
// first drew.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "bench/clock.h"
#include "tests/soak/process_figures.h"
#include "tests/support/gdi_count.h"

namespace {

constexpr int kPaints = 10000;
constexpr int kFirstSample = 100;
constexpr SIZE_T kMemoryTolerance = 64 * 1024;

class Painted : public CWnd {
public:
    int m_nPaints = 0;
    COLORREF m_crCentre = CLR_INVALID;  // read back in the paint, after the drawing

protected:
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        ++m_nPaints;
        CRect rc;
        GetClientRect(&rc);

        // Drawn in a memory context first, then copied, as a flicker-free
        // view draws.
        CDC memory;
        CBitmap bitmap;
        if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
            return;
        CBitmap* pOldBitmap = memory.SelectObject(&bitmap);
        memory.FillSolidRect(&rc, RGB(255, 255, 255));

        CPen pen(PS_SOLID, 1 + m_nPaints % 3, RGB(0, 0, 255));
        CBrush brush(RGB(255, 0, 0));
        CBrush hatch(HS_DIAGCROSS, RGB(0, 128, 0));
        CFont font;
        font.CreatePointFont(90 + 10 * (m_nPaints % 4), "Arial", &memory);
        CPen* pOldPen = memory.SelectObject(&pen);
        CBrush* pOldBrush = memory.SelectObject(&brush);
        CFont* pOldFont = memory.SelectObject(&font);
        memory.Rectangle(10, 10, rc.right - 10, rc.bottom - 10);
        memory.SelectObject(&hatch);
        memory.Ellipse(20, 20, 60, 60);
        memory.SelectStockObject(NULL_BRUSH);
        memory.MoveTo(0, 0);
        memory.LineTo(rc.right, rc.bottom);
        memory.SetBkMode(TRANSPARENT);
        memory.TextOut(12, 12, CString("paint"));

        CRgn clip;
        clip.CreateEllipticRgn(0, 0, rc.right, rc.bottom);
        const int nSaved = memory.SaveDC();
        memory.SelectClipRgn(&clip);
        memory.FillSolidRect(rc.Width() / 2 - 2, rc.Height() / 2 - 2, 4, 4, RGB(0, 0, 0));
        memory.RestoreDC(nSaved);

        memory.SelectObject(pOldFont);
        memory.SelectObject(pOldBrush);
        memory.SelectObject(pOldPen);
        dc.BitBlt(0, 0, rc.Width(), rc.Height(), &memory, 0, 0, SRCCOPY);
        m_crCentre = dc.GetPixel(rc.Width() / 2, rc.Height() / 2);
        memory.SelectObject(pOldBitmap);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Painted, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST(Paint, TenThousandPaintsKeepGdiObjectsAndMemoryFlat)
{
    ASSERT_TRUE(qvtest::GdiObjectCountMoves()) << "the GDI objects' count cannot show a leak";
    qvsoak::ProcessProbe probe;
    ASSERT_EQ("", probe.CalibrationFault()) << "the figures cannot show a leak";
    Painted wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_TOPMOST, nullptr, "paint soak", WS_POPUP | WS_VISIBLE, 40, 40, 160, 120, nullptr,
                             nullptr));
    qvsoak::ProcessFigures at100 = {};
    DWORD dwGdiAt100 = 0;
    int nWrong = 0;
    COLORREF crFirst = CLR_INVALID;
    const double dStart = qvbench::Now();
    for (int i = 1; i <= kPaints; ++i) {
        wnd.Invalidate(FALSE);
        wnd.UpdateWindow();
        AfxGetApp()->OnIdle(0);
        if (i == 1)
            crFirst = wnd.m_crCentre;
        else if (wnd.m_crCentre != crFirst)
            ++nWrong;
        if (i == kFirstSample) {
            at100 = probe.Sample();
            dwGdiAt100 = qvtest::GdiObjectCount();
        }
    }
    const double dSeconds = qvbench::Now() - dStart;
    const qvsoak::ProcessFigures atEnd = probe.Sample();
    const DWORD dwGdiAtEnd = qvtest::GdiObjectCount();
    std::printf("soak: %d paints in %.2f s; GDI objects after paint %d: %lu, after the last: %lu; private KiB "
                "%.1f -> %.1f (%+.1f); working set KiB %.1f -> %.1f (%+.1f)\n",
                wnd.m_nPaints, dSeconds, kFirstSample, static_cast<unsigned long>(dwGdiAt100),
                static_cast<unsigned long>(dwGdiAtEnd), at100.privateBytes / 1024.0, atEnd.privateBytes / 1024.0,
                (double(atEnd.privateBytes) - double(at100.privateBytes)) / 1024.0, at100.workingSet / 1024.0,
                atEnd.workingSet / 1024.0, (double(atEnd.workingSet) - double(at100.workingSet)) / 1024.0);
    wnd.DestroyWindow();

    EXPECT_EQ(kPaints, wnd.m_nPaints) << "each UpdateWindow painted";
    EXPECT_EQ(RGB(0, 0, 0), crFirst) << "the clipped square drew at the centre";
    EXPECT_EQ(0, nWrong) << "paints that drew otherwise than the first";
    EXPECT_EQ(dwGdiAt100, dwGdiAtEnd) << "GDI objects";
    EXPECT_LE(atEnd.privateBytes, at100.privateBytes + kMemoryTolerance) << "private memory";
}
