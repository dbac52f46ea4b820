// Device contexts, GDI objects and menus, as a host draws with them:
// pixels read back from memory contexts and real windows, the mapping
// modes, the saved states and the clip, and who deletes which handle (the
// objects their own, the temporaries nothing).
#define OEMRESOURCE  // the system's own bitmaps' ids (OBM_CHECK)
#include <afxwin.h>
#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/gdi_count.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

// Each channel is 0 or 255, so a 32-bit bitmap holds these colours exactly and a pixel read back
// can be compared with ==.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);

// A memory context holding a 32-bit bitmap of its own, painted white: its
// pixels read back exactly, whatever the display's depth.
class Canvas {
public:
    // A constructor cannot report a failure to the test, so a step that fails leaves m_pOld null,
    // and each test asserts Ready() before it draws.
    explicit Canvas(int cx = 64, int cy = 64) : m_cx(cx), m_cy(cy)
    {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = cx;
        // A negative height makes the bitmap top-down: its first row in memory is the top one, as
        // in the context's MM_TEXT coordinates.
        bi.bmiHeader.biHeight = -cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* pBits = nullptr;
        // With DIB_RGB_COLORS the context argument is not needed, so null will do. No file mapping
        // is passed, so the system allocates the pixels and frees them with the bitmap.
        HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        // A handle the object did not take has no owner, so it is deleted here.
        if (hBitmap != nullptr && !bitmap.Attach(hBitmap))
            ::DeleteObject(hBitmap);
        // A new memory context holds a one-by-one monochrome bitmap. Drawing needs the real one
        // selected, and the bitmap this gives back doubles as the sign that all the steps worked.
        if (dc.CreateCompatibleDC(nullptr) && bitmap.m_hObject != nullptr)
            m_pOld = dc.SelectObject(&bitmap);
        if (m_pOld != nullptr)
            dc.FillSolidRect(0, 0, cx, cy, kWhite);
    }
    ~Canvas()
    {
        // A bitmap still selected into a context cannot be deleted, so the context's own goes back
        // first; the members are destroyed only after this body. The object behind m_pOld is a
        // framework temporary, which the idle time deletes, so no Canvas may live across a call to
        // OnIdle.
        if (m_pOld != nullptr)
            dc.SelectObject(m_pOld);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ready() const { return m_pOld != nullptr; }
    // The pixels of rect that are not white.
    int CountNotWhite(const RECT& rect) const
    {
        // The right and bottom edges are excluded. GetPixel gives CLR_INVALID outside the bitmap
        // or the clip, which differs from white and would be counted, so rect must lie within
        // both.
        int n = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                n += ::GetPixel(dc.m_hDC, x, y) != kWhite;
        return n;
    }
    int CountNotWhite() const { return CountNotWhite(RECT{0, 0, m_cx, m_cy}); }

    CBitmap bitmap;  // made before the context, so that it goes after it
    CDC dc;

private:
    int m_cx;
    int m_cy;
    // Null until the bitmap is selected, and so the test behind Ready().
    CBitmap* m_pOld = nullptr;
};

// The point is in logical coordinates, since GetPixel maps it; it equals the device pixel only
// under MM_TEXT with the origin at 0, 0.
struct Probe {
    POINT pt;
    COLORREF crExpected;
};

// The function draws on a fresh white canvas and must select out what it selected, as its pens and
// brushes are destroyed when it returns, before the context is.
struct DrawCase {
    const char* label;
    std::function<void(CDC&)> draw;
    std::vector<Probe> probes;
};

// The blocks of the C run-time's heap in use, which the framework's
// objects come from as the tests' do (one run-time DLL).
size_t UsedHeapBlocks()
{
    // A zeroed entry pointer makes _heapwalk start at the first entry of the heap.
    _HEAPINFO info = {};
    size_t n = 0;
    int status;
    // Each call moves info on to the next entry, used or free, and the comparison adds 1 for a
    // used one. The walk ends with _HEAPEND; any other end means the count is not to be relied on,
    // and 0 stands for that.
    while ((status = _heapwalk(&info)) == _HEAPOK)
        n += info._useflag == _USEDENTRY;
    return status == _HEAPEND ? n : 0;
}

}  // namespace

// Each drawing member draws where its arguments say, with the pen and the
// brush selected: the pixels inside, on the edge and just outside.
TEST(Drawing, ShapesLinesAndFillsLandOnTheirPixels)
{
    const DrawCase cases[] = {
        {"FillSolidRect: its rectangle, right and bottom edges excluded",
         [](CDC& dc) { dc.FillSolidRect(10, 10, 20, 20, kRed); },
         {{{10, 10}, kRed}, {{29, 29}, kRed}, {{30, 29}, kWhite}, {{29, 30}, kWhite}, {{9, 10}, kWhite}}},
        {"Rectangle: the pen's border, the brush's inside",
         [](CDC& dc) {
             CPen pen(PS_SOLID, 1, kBlue);
             CBrush brush(kRed);
             CPen* pOldPen = dc.SelectObject(&pen);
             CBrush* pOldBrush = dc.SelectObject(&brush);
             // The right and bottom edges are excluded, so the border runs from 10 to 39: (39, 20)
             // is still the pen's, while (40, 40) is untouched.
             dc.Rectangle(10, 10, 40, 40);
             dc.SelectObject(pOldBrush);
             dc.SelectObject(pOldPen);
         },
         {{{10, 10}, kBlue}, {{39, 20}, kBlue}, {{20, 39}, kBlue}, {{20, 20}, kRed}, {{40, 40}, kWhite}}},
        {"a pen five pixels wide covers two rows either side of its line",
         [](CDC& dc) {
             // The width is centred on the line: at y = 30 five pixels cover the rows 28 to 32.
             // The white probes at 25 and 35 leave some rows' margin.
             CPen pen(PS_SOLID, 5, kBlue);
             CPen* pOld = dc.SelectObject(&pen);
             dc.MoveTo(10, 30);
             dc.LineTo(50, 30);
             dc.SelectObject(pOld);
         },
         {{{30, 30}, kBlue}, {{30, 28}, kBlue}, {{30, 32}, kBlue}, {{30, 25}, kWhite}, {{30, 35}, kWhite}}},
        {"LineTo draws its start and stops before its end",
         [](CDC& dc) {
             // No pen is selected, so the context's initial black one draws. The line covers x
             // from 5 to 24, as LineTo leaves out its end point.
             dc.MoveTo(5, 5);
             dc.LineTo(25, 5);
         },
         {{{5, 5}, kBlack}, {{24, 5}, kBlack}, {{25, 5}, kWhite}, {{5, 6}, kWhite}}},
        {"Ellipse: filled at its centre, not in its box's corners",
         [](CDC& dc) {
             CBrush brush(kRed);
             CBrush* pOld = dc.SelectObject(&brush);
             // The centre is (30, 30) and the radius 20. The probe at (11, 11) is about 27 pixels
             // from the centre and the one at (48, 48) about 25, both in the box but outside the
             // curve.
             dc.Ellipse(10, 10, 50, 50);
             dc.SelectObject(pOld);
         },
         {{{30, 30}, kRed}, {{11, 11}, kWhite}, {{48, 48}, kWhite}}},
        {"FrameRect: a one-pixel frame of the brush, the inside left",
         [](CDC& dc) {
             CBrush brush(kBlue);
             const RECT rc = {10, 10, 30, 30};
             // The brush is passed rather than selected, so nothing has to be put back. The
             // frame's last column and row are 29.
             dc.FrameRect(&rc, &brush);
         },
         {{{10, 20}, kBlue}, {{29, 20}, kBlue}, {{20, 29}, kBlue}, {{20, 20}, kWhite}, {{30, 20}, kWhite}}},
        {"InvertRect turns white to black inside only",
         [](CDC& dc) {
             const RECT rc = {0, 0, 10, 10};
             dc.InvertRect(&rc);
         },
         {{{5, 5}, kBlack}, {{9, 9}, kBlack}, {{10, 5}, kWhite}}},
        {"Draw3dRect: top and left of one colour, bottom and right of the other",
         [](CDC& dc) { dc.Draw3dRect(10, 10, 20, 20, kRed, kBlue); },
         {{{10, 10}, kRed},
          {{28, 10}, kRed},
          {{29, 10}, kBlue},
          {{10, 28}, kRed},
          {{10, 29}, kBlue},
          {{29, 29}, kBlue},
          {{20, 20}, kWhite}}},
        {"Polygon: a triangle filled on its side of the diagonal",
         [](CDC& dc) {
             CBrush brush(kRed);
             CBrush* pOld = dc.SelectObject(&brush);
             // The long side is the line x + y = 60, so (15, 15) with a sum of 30 is inside and
             // (45, 45) with 90 is beyond it.
             const POINT pts[] = {{10, 10}, {50, 10}, {10, 50}};
             dc.Polygon(pts, 3);
             dc.SelectObject(pOld);
         },
         {{{15, 15}, kRed}, {{45, 45}, kWhite}}},
        {"Polyline: each segment drawn",
         [](CDC& dc) {
             // Three points make two segments, along y = 40 and then down x = 30. The probe at
             // (10, 50) lies off both.
             const POINT pts[] = {{5, 40}, {30, 40}, {30, 60}};
             dc.Polyline(pts, 3);
         },
         {{{10, 40}, kBlack}, {{30, 50}, kBlack}, {{10, 50}, kWhite}}},
        {"PatBlt paints with the selected brush",
         [](CDC& dc) {
             CBrush brush(kGreen);
             CBrush* pOld = dc.SelectObject(&brush);
             dc.PatBlt(0, 0, 10, 10, PATCOPY);
             dc.SelectObject(pOld);
         },
         {{{5, 5}, kGreen}, {{10, 10}, kWhite}}},
        {"SetPixel sets one pixel",
         [](CDC& dc) { dc.SetPixel(7, 7, kBlue); },
         {{{7, 7}, kBlue}, {{8, 7}, kWhite}, {{7, 8}, kWhite}}},
        {"the stock null brush leaves a rectangle's inside",
         [](CDC& dc) {
             // The null brush paints nothing, while the context's initial black pen still draws
             // the border.
             CGdiObject* pOld = dc.SelectStockObject(NULL_BRUSH);
             dc.Rectangle(10, 10, 30, 30);
             dc.SelectObject(pOld);
         },
         {{{10, 10}, kBlack}, {{20, 20}, kWhite}}},
        {"Pie: the slice from its start counter-clockwise to its end",
         [](CDC& dc) {
             CBrush brush(kRed);
             CBrush* pOld = dc.SelectObject(&brush);
             // The two points set the directions from the centre (30, 30), and a context's default
             // arc direction is counter-clockwise. Swapping them would fill the other three
             // quarters instead.
             dc.Pie(10, 10, 50, 50, 50, 30, 30, 10);  // east to north: the upper right quarter
             dc.SelectObject(pOld);
         },
         {{{38, 22}, kRed}, {{22, 38}, kWhite}, {{22, 22}, kWhite}}},
        {"RoundRect: filled inside, its corners cut",
         [](CDC& dc) {
             CBrush brush(kRed);
             CBrush* pOld = dc.SelectObject(&brush);
             // A corner ellipse of 20 by 20 has a radius of 10 about (20, 20). The probe at (11,
             // 11) is about 12.7 pixels from there, so it falls in the part cut off.
             dc.RoundRect(10, 10, 50, 50, 20, 20);
             dc.SelectObject(pOld);
         },
         {{{30, 30}, kRed}, {{11, 11}, kWhite}}},
        {"R2_NOT inverts what the line crosses",
         [](CDC& dc) {
             // The black strip covers x from 0 to 9 and the rows 38 to 42. The line at y = 40 then
             // runs over black up to x = 9 and over white after it, so both directions of the
             // inversion are seen, and the row 41 shows that only one row changed.
             dc.FillSolidRect(0, 38, 10, 5, kBlack);
             const int nOld = dc.SetROP2(R2_NOT);
             dc.MoveTo(0, 40);
             dc.LineTo(20, 40);
             dc.SetROP2(nOld);
         },
         {{{5, 40}, kWhite}, {{15, 40}, kBlack}, {{5, 41}, kBlack}}},
        {"DrawFocusRect twice leaves nothing",
         [](CDC& dc) {
             // The rectangle is drawn by exclusive-or, so a second call with the same corners
             // undoes the first.
             const RECT rc = {10, 10, 30, 30};
             dc.DrawFocusRect(&rc);
             dc.DrawFocusRect(&rc);
         },
         {{{10, 10}, kWhite}, {{11, 10}, kWhite}, {{10, 11}, kWhite}}},
    };
    for (const DrawCase& c : cases) {
        // Each case gets a canvas of its own, so no pixel or selected object carries over from one
        // case to the next.
        Canvas canvas;
        ASSERT_TRUE(canvas.Ready()) << c.label;
        c.draw(canvas.dc);
        for (const Probe& p : c.probes)
            EXPECT_EQ(p.crExpected, canvas.dc.GetPixel(p.pt)) << c.label << " at (" << p.pt.x << ", " << p.pt.y << ")";
    }
}

// An arc and a focus rectangle draw lines only: the arc's quarter holds
// pixels, the rest of its box none; the focus rectangle's edge is dotted.
TEST(Drawing, ArcsAndFocusRectanglesDrawOnlyTheirLines)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.Ready());
    // The same quarter as the pie's, east to north. A quarter of a circle of radius 20 is about 31
    // pixels long, so more than 10 leaves room for how the curve is rounded to pixels.
    canvas.dc.Arc(10, 10, 50, 50, 50, 30, 30, 10);
    EXPECT_GT(canvas.CountNotWhite(RECT{30, 10, 50, 30}), 10) << "the upper right quarter holds the arc";
    EXPECT_EQ(0, canvas.CountNotWhite(RECT{10, 30, 30, 50})) << "the lower left quarter holds nothing";
    EXPECT_EQ(kWhite, canvas.dc.GetPixel(30, 30)) << "an arc fills nothing";

    Canvas focus;
    ASSERT_TRUE(focus.Ready());
    const RECT rc = {10, 10, 30, 30};
    focus.dc.DrawFocusRect(&rc);
    // One row of 20 pixels, the top edge alone: a dotted line fills some of them but not 20.
    const int nTop = focus.CountNotWhite(RECT{10, 10, 30, 11});
    EXPECT_GT(nTop, 0);
    EXPECT_LT(nTop, 20) << "dotted, not a solid line";
    // One pixel in from each side, so that the frame itself is left out of the count.
    EXPECT_EQ(0, focus.CountNotWhite(RECT{11, 11, 29, 29}));
}

// FillSolidRect paints with a colour of its own and gives the context its
// background colour back, so that text drawn after it is not affected.
TEST(Drawing, FillSolidRectPutsTheBackgroundColourBack)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.Ready());
    // Green is neither the context's initial white nor the fill's red, so the check below tells a
    // colour put back from one reset to the default or left as the fill's.
    canvas.dc.SetBkColor(kGreen);
    canvas.dc.FillSolidRect(0, 0, 5, 5, kRed);
    EXPECT_EQ(kGreen, canvas.dc.GetBkColor());
    EXPECT_EQ(kRed, canvas.dc.GetPixel(2, 2));
}

// Text lands inside the extent GetTextExtent gives, DrawText measures what
// it would draw, and the CString forms draw what the pointer forms do.
TEST(Drawing, TextFitsItsMeasuredExtent)
{
    Canvas canvas(200, 64);
    ASSERT_TRUE(canvas.Ready());
    CDC& dc = canvas.dc;
    // With a transparent background only the glyphs are painted, so every pixel that is not white
    // belongs to the text.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kBlack);
    const CSize size = dc.GetTextExtent("Hello, W", 8);
    ASSERT_GT(size.cx, 0);
    ASSERT_GT(size.cy, 0);
    ASSERT_TRUE(dc.TextOut(5, 5, "Hello, W", 8));
    // The default alignment puts the given point at the upper left of the text, so the extent is
    // laid off from (5, 5).
    const RECT inside = {5, 5, 5 + size.cx, 5 + size.cy};
    EXPECT_GT(canvas.CountNotWhite(inside), 20) << "the text drew";
    // The count over the whole canvas equals the count inside only when no pixel outside has
    // changed.
    EXPECT_EQ(canvas.CountNotWhite(), canvas.CountNotWhite(inside)) << "nothing outside its extent";

    TEXTMETRICA tm = {};
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, size.cy);
    RECT rcCalc = {0, 0, 0, 0};
    // DT_CALCRECT draws nothing and sets the right and bottom of the rectangle. DT_SINGLELINE
    // keeps it to one line, which makes its height comparable with GetTextExtent's.
    dc.DrawText("Hello, W", 8, &rcCalc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(size.cx, rcCalc.right - rcCalc.left);
    EXPECT_EQ(size.cy, rcCalc.bottom - rcCalc.top);
    const CString text("Hello, W");
    EXPECT_EQ(size, dc.GetTextExtent(text));

    // Drawn with the same mode at the same place. The text colour is not set here, since a new
    // context's is black already, the one dc was given.
    Canvas other(200, 64);
    ASSERT_TRUE(other.Ready());
    other.dc.SetBkMode(TRANSPARENT);
    other.dc.TextOut(5, 5, text);
    int nDiffer = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 200; ++x)
            nDiffer += dc.GetPixel(x, y) != other.dc.GetPixel(x, y);
    EXPECT_EQ(0, nDiffer) << "TextOut(CString) draws what TextOut(char*, n) does";

    // ExtTextOut's opaque rectangle is the background colour.
    Canvas opaque(200, 64);
    ASSERT_TRUE(opaque.Ready());
    opaque.dc.SetBkColor(kGreen);
    const RECT rcOpaque = {0, 30, 100, 60};
    // The rectangle is filled before the text goes on it. The probe at (95, 55) is near its far
    // corner, away from where the text starts, and the one at x = 150 is beyond its right edge at
    // 100.
    opaque.dc.ExtTextOut(2, 32, ETO_OPAQUE, &rcOpaque, text, nullptr);
    EXPECT_EQ(kGreen, opaque.dc.GetPixel(95, 55));
    EXPECT_EQ(kWhite, opaque.dc.GetPixel(150, 55));
}

// BitBlt copies a block pixel for pixel; StretchBlt scales it; a raster
// operation without a source needs none.
TEST(Drawing, BitBltAndStretchBltCopyBlocks)
{
    // Four quadrants of four pixels, each in its own colour, so that a copy shifted, mirrored or
    // turned would put a wrong colour under some probe.
    Canvas source(8, 8);
    ASSERT_TRUE(source.Ready());
    source.dc.FillSolidRect(0, 0, 4, 4, kRed);
    source.dc.FillSolidRect(4, 0, 4, 4, kBlue);
    source.dc.FillSolidRect(0, 4, 4, 4, kGreen);
    source.dc.FillSolidRect(4, 4, 4, 4, kBlack);

    Canvas copy;
    ASSERT_TRUE(copy.Ready());
    // The source's (0, 0) lands on (20, 20) and its (7, 7) on (27, 27), so (28, 28) is the first
    // pixel past the block.
    ASSERT_TRUE(copy.dc.BitBlt(20, 20, 8, 8, &source.dc, 0, 0, SRCCOPY));
    Canvas stretched;
    ASSERT_TRUE(stretched.Ready());
    // Each source pixel becomes two by two: column 3 fills 6 and 7, column 4 fills 8 and 9. The
    // colours therefore change between 7 and 8.
    ASSERT_TRUE(stretched.dc.StretchBlt(0, 0, 16, 16, &source.dc, 0, 0, 8, 8, SRCCOPY));
    Canvas black;
    ASSERT_TRUE(black.Ready());
    // BLACKNESS reads no source pixels, so the source context may be null.
    ASSERT_TRUE(black.dc.BitBlt(0, 0, 4, 4, nullptr, 0, 0, BLACKNESS));

    struct {
        const char* label;
        // A reference, as a Canvas cannot be copied. The canvases above must outlive this table.
        Canvas& canvas;
        Probe probe;
    } const cases[] = {
        {"copy: top left", copy, {{20, 20}, kRed}},
        {"copy: top right", copy, {{27, 20}, kBlue}},
        {"copy: bottom left", copy, {{20, 27}, kGreen}},
        {"copy: bottom right", copy, {{27, 27}, kBlack}},
        {"copy: outside", copy, {{28, 28}, kWhite}},
        {"stretched: top left", stretched, {{7, 7}, kRed}},
        {"stretched: top right", stretched, {{8, 0}, kBlue}},
        {"stretched: bottom left", stretched, {{0, 15}, kGreen}},
        {"stretched: bottom right", stretched, {{15, 15}, kBlack}},
        {"stretched: outside", stretched, {{16, 16}, kWhite}},
        {"no source: inside", black, {{3, 3}, kBlack}},
        {"no source: outside", black, {{4, 4}, kWhite}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.probe.crExpected, c.canvas.dc.GetPixel(c.probe.pt)) << c.label;
}

// The fixed mapping modes map a logical unit to its length on the device
// (from the device's own size and resolution), with y running up; sizes
// stay positive; a round trip gives the point back.
TEST(Mapping, FixedModesMapByTheirUnit)
{
    struct {
        const char* label;
        int nMode;
        double dUnitMm;  // one logical unit
    } const cases[] = {
        {"MM_LOMETRIC", MM_LOMETRIC, 0.1},     {"MM_HIMETRIC", MM_HIMETRIC, 0.01},
        {"MM_LOENGLISH", MM_LOENGLISH, 0.254}, {"MM_HIENGLISH", MM_HIENGLISH, 0.0254},
        {"MM_TWIPS", MM_TWIPS, 25.4 / 1440},
    };
    Canvas canvas;
    ASSERT_TRUE(canvas.Ready());
    CDC& dc = canvas.dc;
    // The fixed modes are based on the device's size in millimetres and in pixels, not on
    // LOGPIXELSX and LOGPIXELSY, which may give another ratio. The canvas was made compatible with
    // the screen, so these are the screen's figures.
    const double dPxPerMmX = double(dc.GetDeviceCaps(HORZRES)) / dc.GetDeviceCaps(HORZSIZE);
    const double dPxPerMmY = double(dc.GetDeviceCaps(VERTRES)) / dc.GetDeviceCaps(VERTSIZE);
    for (const auto& c : cases) {
        // SetMapMode gives back the mode before it. That is MM_TEXT in every round only because
        // the last step of the loop sets it again.
        EXPECT_EQ(MM_TEXT, dc.SetMapMode(c.nMode)) << c.label;
        EXPECT_EQ(c.nMode, dc.GetMapMode()) << c.label;
        // 25.4 mm across and down, in the mode's units.
        const int nUnits = static_cast<int>(std::lround(25.4 / c.dUnitMm));
        CPoint pt(nUnits, -nUnits);
        dc.LPtoDP(&pt);
        EXPECT_NEAR(25.4 * dPxPerMmX, pt.x, 1.0) << c.label;
        EXPECT_NEAR(25.4 * dPxPerMmY, pt.y, 1.0) << c.label << ": y runs up, so a negative y is below";
        CPoint back = pt;
        dc.DPtoLP(&back);
        // The device point was rounded to a whole pixel, so the way back may miss by as many units
        // as a pixel holds. At 4 pixels a millimetre in MM_HIMETRIC that is 1 / (0.01 * 4) = 25
        // units.
        const double dUnitsPerPx = 1.0 / (c.dUnitMm * dPxPerMmX);
        EXPECT_NEAR(nUnits, back.x, dUnitsPerPx + 1) << c.label;
        EXPECT_NEAR(-nUnits, back.y, dUnitsPerPx + 1) << c.label;
        // The overload for a size takes no account of the origin and drops the sign that the
        // upward y axis would give, unlike the one for points.
        CSize size(nUnits, nUnits);
        dc.LPtoDP(&size);
        EXPECT_NEAR(25.4 * dPxPerMmX, size.cx, 1.0) << c.label;
        EXPECT_NEAR(25.4 * dPxPerMmY, size.cy, 1.0) << c.label << ": a size stays positive";
        dc.DPtoLP(&size);
        EXPECT_NEAR(nUnits, size.cy, dUnitsPerPx + 1) << c.label;
        // The corners are mapped as points. The bottom is -nUnits, the same logical point as pt's
        // before, and so must give the same device point.
        CRect rect(0, 0, nUnits, -nUnits);
        dc.LPtoDP(&rect);
        EXPECT_EQ(CPoint(0, 0), rect.TopLeft()) << c.label;
        EXPECT_EQ(pt, rect.BottomRight()) << c.label;
        dc.SetMapMode(MM_TEXT);
    }
}

// MM_ANISOTROPIC maps by the extents and origins given: each point lands
// where the ratios put it, and drawing in logical units fills the device
// pixels they map to.
TEST(Mapping, AnisotropicMapsByItsExtentsAndOrigins)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.Ready());
    CDC& dc = canvas.dc;
    // The mode comes first, because in the fixed modes and MM_TEXT the system ignores calls that
    // set the extents.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    // The ratios are 200 / 100 = 2 across and -50 / 100 = -1/2 down. The negative extent makes y
    // run up.
    dc.SetViewportExt(200, -50);
    // Each setter of an origin gives back the one before it, here the initial (0, 0).
    EXPECT_EQ(CPoint(0, 0), dc.SetViewportOrg(10, 20));
    EXPECT_EQ(CPoint(10, 20), dc.GetViewportOrg());
    EXPECT_EQ(CSize(100, 100), dc.GetWindowExt());
    EXPECT_EQ(CSize(200, -50), dc.GetViewportExt());
    struct {
        const char* label;
        POINT logical;
        // For (30, 40) that is 10 + 60 = 70 and 20 - 20 = 0. The y values are even, so halving
        // them is exact and the round trip gives the very same point.
        POINT device;  // 10 + 2x, 20 - y/2
    } const cases[] = {
        {"the origin", {0, 0}, {10, 20}},
        {"right and up", {30, 40}, {70, 0}},
        {"left and down", {-5, -20}, {0, 30}},
    };
    for (const auto& c : cases) {
        CPoint pt = c.logical;
        dc.LPtoDP(&pt);
        EXPECT_EQ(CPoint(c.device), pt) << c.label;
        dc.DPtoLP(&pt);
        EXPECT_EQ(CPoint(c.logical), pt) << c.label << ", back";
    }
    CSize size(30, 40);
    dc.LPtoDP(&size);
    // 30 * 2 = 60 and 40 / 2 = 20: neither the origin (10, 20) nor the sign of the y ratio enters
    // into a size.
    EXPECT_EQ(CSize(60, 20), size);
    EXPECT_EQ(CPoint(10, 20), dc.OffsetViewportOrg(5, 5));
    EXPECT_EQ(CPoint(15, 25), dc.GetViewportOrg());

    // Twice the size, no offset: a logical rectangle of 5 fills 10 pixels.
    Canvas scaled;
    ASSERT_TRUE(scaled.Ready());
    scaled.dc.SetMapMode(MM_ANISOTROPIC);
    scaled.dc.SetWindowExt(1, 1);
    scaled.dc.SetViewportExt(2, 2);
    // Logical 5 to 10 becomes device 10 to 20 with the far edge excluded, so 19 is the last red
    // pixel and 20 is white.
    scaled.dc.FillSolidRect(5, 5, 5, 5, kRed);
    scaled.dc.SetMapMode(MM_TEXT);  // GetPixel takes logical coordinates too
    const Probe probes[] = {{{10, 10}, kRed}, {{19, 19}, kRed}, {{20, 20}, kWhite}, {{9, 9}, kWhite}};
    for (const Probe& p : probes)
        EXPECT_EQ(p.crExpected, scaled.dc.GetPixel(p.pt)) << "(" << p.pt.x << ", " << p.pt.y << ")";
}

// SaveDC keeps the whole state; RestoreDC(-1) gives the last saved back,
// RestoreDC(n) the one of level n, whatever was saved after it.
TEST(State, SaveDCAndRestoreDCGiveTheStateBack)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.Ready());
    CDC& dc = canvas.dc;
    CPen penA(PS_SOLID, 1, kRed);
    CPen penB(PS_SOLID, 1, kBlue);
    CPen penC(PS_SOLID, 1, kGreen);
    struct Setting {
        COLORREF crText;
        int nBkMode;
        int nMapMode;
        CPen* pPen;
        POINT ptOrg;
    };
    // Each pen given here stays selected until the next call or a restore, so it has to outlive
    // that. The viewport's origin is in device units and does not depend on the mapping mode set
    // before it.
    auto apply = [&dc](const Setting& s) {
        dc.SetTextColor(s.crText);
        dc.SetBkMode(s.nBkMode);
        dc.SetMapMode(s.nMapMode);
        dc.SelectObject(s.pPen);
        dc.SetViewportOrg(s.ptOrg);
    };
    // The pens are compared by address: GetCurrentPen gives the permanent object holding the
    // handle, so a temporary in its place would fail.
    auto expect = [&dc](const Setting& s, const char* label) {
        EXPECT_EQ(s.crText, dc.GetTextColor()) << label;
        EXPECT_EQ(s.nBkMode, dc.GetBkMode()) << label;
        EXPECT_EQ(s.nMapMode, dc.GetMapMode()) << label;
        EXPECT_EQ(s.pPen, dc.GetCurrentPen()) << label;
        EXPECT_EQ(CPoint(s.ptOrg), dc.GetViewportOrg()) << label;
    };
    const Setting a = {kRed, OPAQUE, MM_TEXT, &penA, {1, 2}};
    // This one differs from both a and c in every field, so a setting that a restore missed shows
    // up in the comparison.
    const Setting b = {kBlue, TRANSPARENT, MM_LOENGLISH, &penB, {3, 4}};
    const Setting c = {kGreen, OPAQUE, MM_HIMETRIC, &penC, {5, 6}};
    // Kept so that the context can be given its own pen back at the end.
    CPen* pOriginal = dc.GetCurrentPen();
    apply(a);
    // SaveDC gives the level of the state it saved, counting up by one for each, and 0 when it
    // fails.
    const int nLevelA = dc.SaveDC();
    ASSERT_NE(0, nLevelA);
    apply(b);
    const int nLevelB = dc.SaveDC();
    EXPECT_EQ(nLevelA + 1, nLevelB);
    apply(c);
    expect(c, "as set");
    // This takes level B off the stack as well as restoring it, which leaves level A the only one
    // saved.
    ASSERT_TRUE(dc.RestoreDC(-1));
    expect(b, "RestoreDC(-1): the last saved");
    apply(c);
    // Restoring level A removes it too, so no saved level is left and the next call, with B's
    // number, has to fail.
    ASSERT_TRUE(dc.RestoreDC(nLevelA));
    expect(a, "RestoreDC(first level)");
    EXPECT_FALSE(dc.RestoreDC(nLevelB)) << "a level restored past is gone";
    // The state restored has penA selected, and the pens, declared after the canvas, are destroyed
    // before it. Without this step penA would be deleted while in use.
    dc.SelectObject(pOriginal);
}

// The clip: IntersectClipRect narrows it, ExcludeClipRect cuts a hole, a
// region replaces it; the clip box and RectVisible say so, and drawing
// outside it leaves the pixels.
TEST(Clipping, ClipRectanglesAndRegionsLimitDrawing)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.Ready());
    CDC& dc = canvas.dc;
    // The context had no clip before, so the rectangle itself becomes the clip. The value returned
    // is the kind of the resulting region.
    EXPECT_EQ(SIMPLEREGION, dc.IntersectClipRect(10, 10, 30, 30));
    CRect box;
    EXPECT_EQ(SIMPLEREGION, dc.GetClipBox(&box));
    EXPECT_EQ(CRect(10, 10, 30, 30), box);
    struct {
        const char* label;
        // The clip's far edges are excluded, as are a rectangle's: one starting at (30, 30) and
        // one ending at x = 10 both only touch it and are not visible.
        RECT rect;
        BOOL bVisible;
    } const rects[] = {
        {"inside", {12, 12, 15, 15}, TRUE},
        {"across the edge", {25, 25, 40, 40}, TRUE},
        {"outside", {30, 30, 40, 40}, FALSE},
        {"left of it", {0, 10, 10, 30}, FALSE},
    };
    // RectVisible may give any non-zero value for yes, so it is made a bool before the comparison
    // with TRUE.
    for (const auto& r : rects)
        EXPECT_EQ(r.bVisible, dc.RectVisible(&r.rect) != FALSE) << r.label;
    EXPECT_TRUE(dc.PtVisible(10, 10));
    EXPECT_FALSE(dc.PtVisible(30, 30));
    // With a hole in it the clip is no longer one rectangle, hence COMPLEXREGION.
    EXPECT_EQ(COMPLEXREGION, dc.ExcludeClipRect(15, 15, 20, 20));
    // The fill covers the whole canvas, so only the clip decides which pixels turn red. (17, 17)
    // is in the hole and (5, 5) outside the outer rectangle.
    dc.FillSolidRect(0, 0, 64, 64, kRed);
    const Probe probes[] = {{{10, 10}, kRed}, {{29, 29}, kRed}, {{30, 30}, kWhite}, {{17, 17}, kWhite}, {{5, 5}, kWhite}};
    for (const Probe& p : probes)
        EXPECT_EQ(p.crExpected, dc.GetPixel(p.pt)) << "(" << p.pt.x << ", " << p.pt.y << ")";

    // No clip region, then an elliptic one.
    EXPECT_EQ(SIMPLEREGION, dc.SelectClipRgn(nullptr));
    CRgn ellipse;
    ASSERT_TRUE(ellipse.CreateEllipticRgn(40, 40, 60, 60));
    // For a region SelectObject gives an int, the kind of clip, and not the previous object. The
    // context works with a copy of the region, so nothing has to be selected back before ellipse
    // is destroyed.
    EXPECT_NE(ERROR, dc.SelectObject(&ellipse));
    dc.FillSolidRect(0, 0, 64, 64, kBlue);
    EXPECT_EQ(kBlue, dc.GetPixel(50, 50));
    EXPECT_EQ(kWhite, dc.GetPixel(41, 41)) << "the ellipse's corner";
    // The hole ended before 20, so the first fill had turned this pixel red. The corner at (41,
    // 41) was outside the clip both times and is still white.
    EXPECT_EQ(kRed, dc.GetPixel(20, 20)) << "outside it, as it was";
}

// A pen, a brush and a font selected into a context come back from the
// next selection: the permanent object that holds the handle when there is
// one, else a temporary of the handle's own class.
TEST(Selection, SelectObjectGivesThePreviousObject)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.Ready());
    CDC& dc = canvas.dc;
    CPen pen1(PS_SOLID, 1, kRed);
    CPen pen2(PS_DOT, 1, kBlue);
    // A new context holds the system's stock pen, which no object of the program owns, so a
    // temporary has to stand for it.
    CPen* pStock = dc.SelectObject(&pen1);
    ASSERT_NE(nullptr, pStock);
    EXPECT_EQ(::GetStockObject(BLACK_PEN), pStock->GetSafeHandle()) << "a new context's pen";
    EXPECT_TRUE(pStock->IsKindOf(RUNTIME_CLASS(CPen)));
    EXPECT_EQ(nullptr, CGdiObject::FromHandlePermanent(pStock->GetSafeHandle())) << "a temporary";
    EXPECT_EQ(&pen1, dc.SelectObject(&pen2)) << "the permanent object that held it";
    // The temporary still serves to select the stock pen back, which frees pen2 to be deleted. No
    // idle time may come between taking it and using it.
    EXPECT_EQ(&pen2, dc.SelectObject(pStock));

    CFont font;
    // The size is in tenths of a point, so 100 is 10 points.
    ASSERT_TRUE(font.CreatePointFont(100, "Arial", &dc));
    CFont* pOldFont = dc.SelectObject(&font);
    ASSERT_NE(nullptr, pOldFont);
    EXPECT_TRUE(pOldFont->IsKindOf(RUNTIME_CLASS(CFont)));
    EXPECT_EQ(&font, dc.GetCurrentFont());
    EXPECT_EQ(&font, dc.SelectObject(pOldFont));
    CGdiObject* pOldBrush = dc.SelectStockObject(GRAY_BRUSH);
    ASSERT_NE(nullptr, pOldBrush);
    EXPECT_TRUE(pOldBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
    // Selecting the old brush back gives the grey one in turn, again as an object made for a stock
    // handle.
    EXPECT_EQ(::GetStockObject(GRAY_BRUSH), dc.SelectObject(pOldBrush)->GetSafeHandle());
    // The cast picks the overload for pens, since a bare null would fit several.
    EXPECT_EQ(nullptr, dc.SelectObject(static_cast<CPen*>(nullptr))) << "nothing selected, nothing given";
}

// Every kind of object deletes its handle as it goes; Detach lets it go
// untouched. The process's GDI objects come back to their count.
TEST(Ownership, ObjectsDeleteTheirHandles)
{
    // Comparing counts proves something only if the count does move with an object made and
    // deleted, so that is established first.
    ASSERT_TRUE(qvtest::GdiObjectCountMoves()) << "the count of GDI objects follows one pen";
    CDC screen;
    struct {
        const char* label;
        // A factory and not an object, because each case is made afresh several times. The result
        // is held and deleted through the base class, which needs its virtual destructor.
        std::function<std::unique_ptr<CGdiObject>()> make;
    } const cases[] = {
        {"CPen", [] { return std::unique_ptr<CGdiObject>(new CPen(PS_SOLID, 2, kRed)); }},
        {"CPen, geometric",
         [] {
             LOGBRUSH lb = {BS_SOLID, kBlue, 0};
             return std::unique_ptr<CGdiObject>(new CPen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 4, &lb));
         }},
        {"CBrush, solid", [] { return std::unique_ptr<CGdiObject>(new CBrush(kRed)); }},
        {"CBrush, hatched", [] { return std::unique_ptr<CGdiObject>(new CBrush(HS_CROSS, kBlue)); }},
        {"CFont",
         [] {
             auto p = std::make_unique<CFont>();
             p->CreatePointFont(90, "Arial");
             return std::unique_ptr<CGdiObject>(p.release());
         }},
        {"CBitmap",
         [] {
             auto p = std::make_unique<CBitmap>();
             p->CreateCompatibleBitmap(nullptr, 8, 8);
             return std::unique_ptr<CGdiObject>(p.release());
         }},
        {"CPalette",
         [] {
             // LOGPALETTE declares room for one entry only. This struct has the same layout with
             // two, and the count before the entries must match their number.
             struct {
                 WORD wVersion, wCount;
                 PALETTEENTRY entries[2];
             } pal = {0x300, 2, {{255, 0, 0, 0}, {0, 0, 255, 0}}};
             auto p = std::make_unique<CPalette>();
             p->CreatePalette(reinterpret_cast<LOGPALETTE*>(&pal));
             return std::unique_ptr<CGdiObject>(p.release());
         }},
        {"CRgn",
         [] {
             auto p = std::make_unique<CRgn>();
             p->CreateRectRgn(0, 0, 5, 5);
             return std::unique_ptr<CGdiObject>(p.release());
         }},
    };
    // Once each first: what the system makes on the first use (the
    // screen's context that a point font is measured on, kept in the
    // system's cache) is not the object's.
    for (const auto& c : cases)
        c.make();
    for (const auto& c : cases) {
        // The first round lets the object delete its handle, the second takes the handle away
        // before the object goes.
        for (const bool bDetach : {false, true}) {
            const std::string label = std::string(c.label) + (bDetach ? ", detached" : "");
            const DWORD dwBefore = qvtest::GdiObjectCount();
            HGDIOBJ hObject = nullptr;
            {
                std::unique_ptr<CGdiObject> pObject = c.make();
                // The handle's value is kept outside the object, to ask the system about it once
                // the object is gone.
                hObject = pObject->GetSafeHandle();
                ASSERT_NE(nullptr, hObject) << label;
                EXPECT_EQ(pObject.get(), CGdiObject::FromHandle(hObject)) << label << ": its own object";
                EXPECT_EQ(dwBefore + 1, qvtest::GdiObjectCount()) << label;
                if (bDetach) {
                    // Detach also takes the handle out of the map, so FromHandlePermanent finds
                    // nothing for it afterwards, and the test has to delete it.
                    EXPECT_EQ(hObject, pObject->Detach()) << label;
                }
            }
            if (bDetach) {
                EXPECT_NE(0u, ::GetObjectType(hObject)) << label << ": left alone";
                EXPECT_EQ(nullptr, CGdiObject::FromHandlePermanent(hObject)) << label;
                ::DeleteObject(hObject);
            } else {
                // GetObjectType gives 0 for a handle that is no longer valid.
                EXPECT_EQ(0u, ::GetObjectType(hObject)) << label << ": deleted";
            }
            EXPECT_EQ(dwBefore, qvtest::GdiObjectCount()) << label;
        }
    }
}

// Contexts: a memory context is deleted with its object, one detached is
// not; window contexts are given back on every path, an exception's too.
TEST(Ownership, ContextsAreDeletedOrGivenBack)
{
    ASSERT_TRUE(qvtest::GdiObjectCountMoves());
    const DWORD dwBefore = qvtest::GdiObjectCount();
    HDC hMemory = nullptr;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        hMemory = dc.GetSafeHdc();
        EXPECT_EQ(OBJ_MEMDC, ::GetObjectType(hMemory));
        EXPECT_EQ(&dc, CDC::FromHandle(hMemory));
        // A second creation has to be refused: replacing the handle would leave the first context
        // with no owner.
        EXPECT_FALSE(dc.CreateCompatibleDC(nullptr)) << "an object holds one context";
    }
    EXPECT_EQ(0u, ::GetObjectType(hMemory));
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        // The detached context passes to this owner, which deletes it at the end of the block, so
        // the count below can come back to its start.
        qv::UniqueMemoryDC kept(dc.Detach());
        // The object has an output and an attribute handle for the one context, and both must be
        // cleared.
        EXPECT_EQ(nullptr, dc.m_hDC);
        EXPECT_EQ(nullptr, dc.m_hAttribDC);
        EXPECT_EQ(OBJ_MEMDC, ::GetObjectType(kept.get())) << "left alone";
    }
    EXPECT_EQ(dwBefore, qvtest::GdiObjectCount());

    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "contexts", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    // The system keeps the window contexts given back in a cache, which
    // grows to the most held at once: the first round fills it.
    DWORD dwWarm = 0;
    for (int i = 0; i < 50; ++i) {
        // Counted at the start of the second round, when the first has already held three contexts
        // at once and given them back.
        if (i == 1)
            dwWarm = qvtest::GdiObjectCount();
        CClientDC client(&wnd);
        CWindowDC window(&wnd);
        EXPECT_EQ(&client, CDC::FromHandle(client.m_hDC));
        try {
            // The exception leaves the block by unwinding, so the destructor of thrown is what
            // gives the context back.
            CClientDC thrown(&wnd);
            throw 1;
        } catch (int) {
        }
    }
    // One context lost in each round would leave 49 more here, for the rounds from the second to
    // the last.
    EXPECT_EQ(dwWarm, qvtest::GdiObjectCount()) << "every window context was given back";
    wnd.DestroyWindow();
}

// A CPaintDC in a real WM_PAINT: it paints the window, validates what it
// was given, and gives the context back even when the handler throws.
namespace {

class PaintProbe : public CWnd {
public:
    COLORREF m_crFill = kRed;
    int m_nPaints = 0;
    bool m_bThrow = false;
    RECT m_rcPaint = {};
    // Whether the map gave the paint context's own object for its handle. It is noted during the
    // painting, like m_rcPaint, because the context is gone when the test looks.
    bool m_bWasPermanent = false;

protected:
    afx_msg void OnPaint()
    {
        ++m_nPaints;
        // The exception is caught within the handler, so that it does not cross the system's
        // window procedure call. Unwinding to the catch destroys dc, which ends the painting;
        // otherwise the window would stay invalid and be sent WM_PAINT again.
        try {
            CPaintDC dc(this);
            m_rcPaint = dc.m_ps.rcPaint;
            m_bWasPermanent = CDC::FromHandle(dc.m_hDC) == &dc;
            CRect rc;
            GetClientRect(&rc);
            dc.FillSolidRect(&rc, m_crFill);
            // The pen is declared after dc and destroyed before it, so it is selected out first,
            // and before the throw as well.
            CPen pen(PS_SOLID, 1, kBlue);
            CPen* pOld = dc.SelectObject(&pen);
            dc.MoveTo(0, 0);
            dc.LineTo(rc.right, 0);
            dc.SelectObject(pOld);
            if (m_bThrow)
                throw 42;
        } catch (int) {
        }
    }
    DECLARE_MESSAGE_MAP()
};

// The map routes WM_PAINT to OnPaint, which is not virtual and would not be called without this
// entry.
BEGIN_MESSAGE_MAP(PaintProbe, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST(Paint, PaintDCPaintsAndValidatesTheWindow)
{
    qvtest::Watchdog watchdog;
    for (const bool bThrow : {false, true}) {
        const char* label = bThrow ? "the handler threw" : "the handler returned";
        PaintProbe wnd;
        wnd.m_bThrow = bThrow;
        // The two windows open at the same place, so different colours keep pixels left from the
        // first from passing for the second's.
        wnd.m_crFill = bThrow ? kGreen : kRed;
        // The pixels are read back from the window on the screen, so it is visible and topmost, to
        // keep ordinary windows from covering it. A plain popup has no border, which makes the
        // client area the full 60 by 40.
        ASSERT_TRUE(wnd.CreateEx(WS_EX_TOPMOST, nullptr, "paint", WS_POPUP | WS_VISIBLE, 20, 20, 60, 40, nullptr,
                                 nullptr));
        // UpdateWindow sends WM_PAINT straight to the window procedure, so the painting is over
        // when it returns and no message loop is needed.
        wnd.UpdateWindow();
        EXPECT_EQ(1, wnd.m_nPaints) << label;
        EXPECT_TRUE(wnd.m_bWasPermanent) << label;
        EXPECT_EQ(CRect(0, 0, 60, 40), CRect(wnd.m_rcPaint)) << label;
        RECT rcUpdate;
        // The rectangle is empty, and the result FALSE, once no part of the window is waiting to
        // be painted.
        EXPECT_FALSE(wnd.GetUpdateRect(&rcUpdate)) << label << ": EndPaint validated the window";
        {
            CClientDC dc(&wnd);
            EXPECT_EQ(wnd.m_crFill, dc.GetPixel(30, 20)) << label;
            EXPECT_EQ(kBlue, dc.GetPixel(30, 0)) << label << ": the pen's line";
        }
        wnd.DestroyWindow();
    }
}

// FromHandle of a handle no object holds gives a temporary of the
// handle's class, the same one until the idle time, which deletes the
// temporaries and none of their handles.
TEST(Temporaries, FreedAtIdleTheirHandlesKept)
{
    // Temporaries left by earlier tests go first, or their deletion would count towards the drop
    // measured below.
    AfxGetApp()->OnIdle(0);
    const size_t nBlocksBefore = UsedHeapBlocks();
    ASSERT_NE(0u, nBlocksBefore) << "the run-time's heap can be walked";

    struct Raw {
        const char* label;
        HGDIOBJ hObject;
        const CRuntimeClass* pClass;
    };
    // Owns the raw handles to the end of the test, as the temporaries delete none.
    std::vector<qv::UniqueGdiObject> owned;
    auto keep = [&owned](HGDIOBJ h) {
        owned.emplace_back(h);
        return h;
    };
    struct {
        WORD wVersion, wCount;
        PALETTEENTRY entries[1];
    } pal = {0x300, 1, {{1, 2, 3, 0}}};
    const Raw raws[] = {
        {"pen", keep(::CreatePen(PS_SOLID, 1, kRed)), RUNTIME_CLASS(CPen)},
        {"brush", keep(::CreateSolidBrush(kRed)), RUNTIME_CLASS(CBrush)},
        {"font", keep(::GetStockObject(DEFAULT_GUI_FONT)), RUNTIME_CLASS(CFont)},
        {"bitmap", keep(::CreateBitmap(4, 4, 1, 1, nullptr)), RUNTIME_CLASS(CBitmap)},
        {"palette", keep(::CreatePalette(reinterpret_cast<LOGPALETTE*>(&pal))), RUNTIME_CLASS(CPalette)},
        {"region", keep(::CreateRectRgn(0, 0, 1, 1)), RUNTIME_CLASS(CRgn)},
    };
    for (const Raw& r : raws) {
        CGdiObject* pTemp = CGdiObject::FromHandle(r.hObject);
        ASSERT_NE(nullptr, pTemp) << r.label;
        // The class is compared exactly, so a plain CGdiObject standing for the handle would fail.
        EXPECT_EQ(r.pClass, pTemp->GetRuntimeClass()) << r.label;
        EXPECT_EQ(r.hObject, pTemp->GetSafeHandle()) << r.label;
        EXPECT_EQ(pTemp, CGdiObject::FromHandle(r.hObject)) << r.label << ": the same until the idle time";
        EXPECT_EQ(nullptr, CGdiObject::FromHandlePermanent(r.hObject)) << r.label;
    }
    qv::UniqueMemoryDC memory(::CreateCompatibleDC(nullptr));
    CDC* pTempDC = CDC::FromHandle(memory.get());
    ASSERT_NE(nullptr, pTempDC);
    // A temporary made from one handle uses it for both output and attributes.
    EXPECT_EQ(memory.get(), pTempDC->m_hAttribDC);
    HMENU hMenu = ::CreatePopupMenu();
    CMenu* pTempMenu = CMenu::FromHandle(hMenu);
    ASSERT_NE(nullptr, pTempMenu);
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hMenu));
    // Many more, for the heap to show them go.
    std::vector<qv::UniqueGdiObject> pens;
    // Each pen is stored in the vector before its temporary is made. The vector stays alive
    // through both counts, so the drop between them does not come from its own storage.
    for (int i = 0; i < 200; ++i) {
        pens.emplace_back(::CreatePen(PS_SOLID, 1, RGB(i, 0, 0)));
        CPen::FromHandle(static_cast<HPEN>(pens.back().get()));
    }
    const size_t nBlocksWith = UsedHeapBlocks();
    EXPECT_GE(nBlocksWith, nBlocksBefore + 200) << "each temporary is a block at least";

    AfxGetApp()->OnIdle(0);
    // At least as many blocks must go as there were pens wrapped above. From here on the pointers
    // to temporaries are dead, so only the raw handles are used.
    EXPECT_LE(UsedHeapBlocks(), nBlocksWith - 200) << "the idle time deleted the temporaries";
    for (const Raw& r : raws)
        EXPECT_NE(0u, ::GetObjectType(r.hObject)) << r.label << ": its handle stays";
    EXPECT_EQ(OBJ_MEMDC, ::GetObjectType(memory.get())) << "the context stays";
    EXPECT_TRUE(::IsMenu(hMenu)) << "the menu stays";
    for (const auto& pen : pens)
        EXPECT_EQ(static_cast<DWORD>(OBJ_PEN), ::GetObjectType(pen.get()));
    ::DestroyMenu(hMenu);
}

// A handle deleted and its number given to an object of another kind gets
// a temporary of the new kind, not the old one's.
TEST(Temporaries, FollowTheHandlesKind)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // Whether a freed handle's number is given out again is up to the system, so the sequence is
    // repeated, and the message says if it happened.
    for (int i = 0; i < 20; ++i) {
        HPEN hPen = ::CreatePen(PS_SOLID, 1, kRed);
        // This leaves a pen's temporary in the map. The handle is then deleted by a direct system
        // call, so the entry stays behind under that number.
        ASSERT_TRUE(CGdiObject::FromHandle(hPen)->IsKindOf(RUNTIME_CLASS(CPen)));
        ::DeleteObject(hPen);
        qv::UniqueGdiObject brush(::CreateSolidBrush(kRed));
        // If the brush has the pen's number, the lookup meets the old entry, and only a check of
        // the handle's present kind can tell that it no longer fits.
        EXPECT_EQ(RUNTIME_CLASS(CBrush), CGdiObject::FromHandle(brush.get())->GetRuntimeClass())
            << "the brush after a pen" << (brush.get() == hPen ? ", of the pen's number" : "");
    }
    AfxGetApp()->OnIdle(0);
}

// A class that splits the contexts (as a print preview does): state goes to
// both, queries read the attribute context, drawing the output one.
namespace {

class SplitDC : public CDC {
public:
    SplitDC(HDC hOutput, HDC hAttrib)
    {
        SetOutputDC(hOutput);
        SetAttribDC(hAttrib);
    }
    ~SplitDC() override
    {
        // Both handles belong to others. They are let go here, before the base class's destructor
        // runs, which would delete a context the object still held.
        ReleaseOutputDC();
        ReleaseAttribDC();
    }
};

}  // namespace

TEST(SplitContexts, StateGoesToBothQueriesToTheAttributeContext)
{
    Canvas output;
    Canvas attrib;
    ASSERT_TRUE(output.Ready());
    ASSERT_TRUE(attrib.Ready());
    SplitDC dc(output.dc.m_hDC, attrib.dc.m_hDC);
    EXPECT_EQ(&output.dc, CDC::FromHandle(output.dc.m_hDC)) << "the first object that held it keeps the map's entry";
    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(3, 4);
    // Selected through dc, the pen is in use in both contexts at once, and must leave both before
    // it is destroyed.
    CPen pen(PS_SOLID, 1, kBlue);
    dc.SelectObject(&pen);
    struct {
        const char* label;
        HDC hDC;
    } const sides[] = {{"output", output.dc.m_hDC}, {"attribute", attrib.dc.m_hDC}};
    // The contexts are asked through the system's own calls, since dc's queries would read the
    // attribute one alone.
    for (const auto& s : sides) {
        EXPECT_EQ(kRed, ::GetTextColor(s.hDC)) << s.label;
        EXPECT_EQ(TRANSPARENT, ::GetBkMode(s.hDC)) << s.label;
        EXPECT_EQ(MM_LOMETRIC, ::GetMapMode(s.hDC)) << s.label;
        POINT pt;
        ::GetViewportOrgEx(s.hDC, &pt);
        EXPECT_EQ(CPoint(3, 4), CPoint(pt)) << s.label;
        EXPECT_EQ(pen.m_hObject, ::GetCurrentObject(s.hDC, OBJ_PEN)) << s.label;
    }
    // Takes the blue pen out of both contexts. The mapping mode and origin go back as well, so
    // that the extents and the fill below are in plain pixels.
    dc.SelectStockObject(BLACK_PEN);
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);

    // A large font in the attribute context alone: the extent is its.
    CFont big;
    ASSERT_TRUE(big.CreatePointFont(360, "Arial"));
    // The font is selected through the one context's handle, because dc.SelectObject would put it
    // into both, as it did the pen. 360 tenths are 36 points, well above the output context's
    // font.
    qv::SelectedObject selected(attrib.dc.m_hDC, big.m_hObject);
    SIZE sizeAttrib = {};
    SIZE sizeOutput = {};
    ::GetTextExtentPoint32A(attrib.dc.m_hDC, "W", 1, &sizeAttrib);
    ::GetTextExtentPoint32A(output.dc.m_hDC, "W", 1, &sizeOutput);
    // If the two heights were equal, the checks below could not tell which context was measured.
    ASSERT_NE(sizeAttrib.cy, sizeOutput.cy);
    EXPECT_EQ(CSize(sizeAttrib), dc.GetTextExtent("W", 1));
    EXPECT_EQ(CSize(sizeOutput), dc.GetOutputTextExtent("W", 1));

    dc.FillSolidRect(0, 0, 10, 10, kGreen);
    EXPECT_EQ(kGreen, output.dc.GetPixel(5, 5)) << "drawn on the output context";
    EXPECT_EQ(kWhite, attrib.dc.GetPixel(5, 5)) << "not on the attribute one";
    // One level number serves both contexts, since the test has saved neither before. The colour
    // is then changed in both, and both must show red again.
    const int nSaved = dc.SaveDC();
    dc.SetTextColor(kBlue);
    dc.RestoreDC(nSaved);
    EXPECT_EQ(kRed, ::GetTextColor(output.dc.m_hDC));
    EXPECT_EQ(kRed, ::GetTextColor(attrib.dc.m_hDC));
}

// The objects' own members: fonts in points for a context's mapping,
// bitmaps' bits and sizes, palettes' entries, regions' arithmetic.
TEST(Objects, FontsBitmapsPalettesAndRegions)
{
    Canvas canvas;
    ASSERT_TRUE(canvas.Ready());
    const int nLogPixelsY = canvas.dc.GetDeviceCaps(LOGPIXELSY);
    CFont pixels;
    ASSERT_TRUE(pixels.CreatePointFont(120, "Arial", &canvas.dc));
    LOGFONTA lf = {};
    ASSERT_EQ(int(sizeof lf), pixels.GetLogFont(&lf));
    // At 96 pixels an inch this is 12 * 96 / 72 = 16. The negative sign means the height of the
    // characters and not of their cell.
    EXPECT_EQ(-::MulDiv(12, nLogPixelsY, 72), lf.lfHeight) << "12 points in pixels";
    EXPECT_STREQ("Arial", lf.lfFaceName);
    // CreatePointFont works in the logical units of the context it is given, so the mode is set
    // before the font is made.
    canvas.dc.SetMapMode(MM_LOENGLISH);
    CFont english;
    ASSERT_TRUE(english.CreatePointFont(360, "Arial", &canvas.dc));
    ASSERT_TRUE(english.GetLogFont(&lf));
    const double dExpected = 36.0 / 72 * 100;  // half an inch in hundredths
    // 36 points are 50 hundredths of an inch. The tolerance is one pixel in those units and one
    // more for rounding, about 2 at 96 pixels an inch.
    EXPECT_NEAR(-dExpected, lf.lfHeight, 100.0 / nLogPixelsY + 1) << "36 points in hundredths of an inch";
    canvas.dc.SetMapMode(MM_TEXT);

    CBitmap bitmap;
    const BYTE bits[] = {0xF0, 0, 0x0F, 0, 0xAA, 0, 0x55, 0};  // 8x4, one bit, rows of a WORD
    ASSERT_TRUE(bitmap.CreateBitmap(8, 4, 1, 1, bits));
    BITMAP bm = {};
    ASSERT_TRUE(bitmap.GetBitmap(&bm));
    EXPECT_EQ(8, bm.bmWidth);
    EXPECT_EQ(4, bm.bmHeight);
    EXPECT_EQ(1, bm.bmBitsPixel);
    BYTE back[8] = {};
    EXPECT_EQ(8u, bitmap.GetBitmapBits(sizeof back, back));
    // Only the first byte of each row holds pixels. The second pads the row to a WORD and is not
    // compared.
    for (int i = 0; i < 8; i += 2)
        EXPECT_EQ(bits[i], back[i]) << "row " << i / 2;
    const BYTE other[] = {1, 0, 2, 0, 3, 0, 4, 0};
    EXPECT_EQ(8u, bitmap.SetBitmapBits(sizeof other, other));
    bitmap.GetBitmapBits(sizeof back, back);
    // Byte 4 begins the third row, which was set to 3.
    EXPECT_EQ(3, back[4]);
    // The setter gives back the dimension before, zero for a new bitmap. It is a note kept with
    // the bitmap and does not change its size in pixels.
    EXPECT_EQ(CSize(0, 0), bitmap.SetBitmapDimension(100, 50));
    EXPECT_EQ(CSize(100, 50), bitmap.GetBitmapDimension());
    CBitmap check;
    ASSERT_TRUE(check.LoadOEMBitmap(OBM_CHECK));
    EXPECT_TRUE(check.GetBitmap(&bm));
    EXPECT_GT(bm.bmWidth, 0);
    CBrush pattern(&bitmap);
    EXPECT_NE(nullptr, pattern.m_hObject);

    struct {
        WORD wVersion, wCount;
        PALETTEENTRY entries[3];
    } pal = {0x300, 3, {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}}};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(reinterpret_cast<LOGPALETTE*>(&pal)));
    EXPECT_EQ(3, palette.GetEntryCount());
    PALETTEENTRY entries[3] = {};
    EXPECT_EQ(3u, palette.GetPaletteEntries(0, 3, entries));
    EXPECT_EQ(255, entries[2].peBlue);
    // Among red, green and blue the nearest to (0, 0, 200) is the blue at index 2, only 55 away in
    // one channel.
    EXPECT_EQ(2u, palette.GetNearestPaletteIndex(RGB(0, 0, 200)));
    PALETTEENTRY grey = {128, 128, 128, 0};
    // Index 1 changes from green to grey, and the next search must see it: (120, 120, 120) is 8
    // away from it in each channel.
    EXPECT_EQ(1u, palette.SetPaletteEntries(1, 1, &grey));
    EXPECT_EQ(1u, palette.GetNearestPaletteIndex(RGB(120, 120, 120)));
    CPalette* pOldPalette = canvas.dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(nullptr, pOldPalette);
    EXPECT_EQ(::GetStockObject(DEFAULT_PALETTE), pOldPalette->GetSafeHandle());
    // The palette is selected out again before it is destroyed, and comes back as the permanent
    // object.
    EXPECT_EQ(&palette, canvas.dc.SelectPalette(pOldPalette, FALSE));

    CRgn a, b, result;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 20, 20));
    ASSERT_TRUE(b.CreateRectRgn(10, 10, 30, 30));
    // CombineRgn writes into a region that must exist already, so an empty one is made first.
    ASSERT_TRUE(result.CreateRectRgn(0, 0, 0, 0));
    struct {
        const char* label;
        int nMode;
        int nKind;
        RECT box;
        // The squares overlap from 10 to 20. For RGN_OR the point (25, 5) is in the bounding box
        // but in neither square, which tells the region from its box; for RGN_XOR (15, 15) is in
        // the overlap left out.
        POINT in, out;
    } const combines[] = {
        {"RGN_AND", RGN_AND, SIMPLEREGION, {10, 10, 20, 20}, {15, 15}, {5, 5}},
        {"RGN_OR", RGN_OR, COMPLEXREGION, {0, 0, 30, 30}, {5, 5}, {25, 5}},
        {"RGN_DIFF", RGN_DIFF, COMPLEXREGION, {0, 0, 20, 20}, {5, 5}, {15, 15}},
        {"RGN_XOR", RGN_XOR, COMPLEXREGION, {0, 0, 30, 30}, {25, 25}, {15, 15}},
    };
    for (const auto& c : combines) {
        EXPECT_EQ(c.nKind, result.CombineRgn(&a, &b, c.nMode)) << c.label;
        CRect box;
        EXPECT_EQ(c.nKind, result.GetRgnBox(&box)) << c.label;
        EXPECT_EQ(CRect(c.box), box) << c.label;
        EXPECT_TRUE(result.PtInRegion(c.in)) << c.label;
        EXPECT_FALSE(result.PtInRegion(c.out)) << c.label;
    }
    // This one overlaps a only from 18 to 20; any common part is enough.
    const RECT rcTouch = {18, 18, 25, 25};
    const RECT rcAway = {40, 40, 50, 50};
    EXPECT_TRUE(a.RectInRegion(&rcTouch));
    EXPECT_FALSE(a.RectInRegion(&rcAway));
    EXPECT_EQ(SIMPLEREGION, result.CopyRgn(&a));
    EXPECT_TRUE(result.EqualRgn(&a));
    // The copy of a, 0 to 20, moves to 10 to 30, which is b's square.
    EXPECT_EQ(SIMPLEREGION, result.OffsetRgn(10, 10));
    EXPECT_TRUE(result.EqualRgn(&b));
    result.SetRectRgn(0, 0, 20, 20);
    EXPECT_TRUE(result.EqualRgn(&a));
    CRgn triangle;
    const POINT pts[] = {{0, 0}, {20, 0}, {0, 20}};
    // The long side is x + y = 20, so (3, 3) is inside and (17, 17), with a sum of 34, is not.
    ASSERT_TRUE(triangle.CreatePolygonRgn(pts, 3, ALTERNATE));
    EXPECT_TRUE(triangle.PtInRegion(3, 3));
    EXPECT_FALSE(triangle.PtInRegion(17, 17));
}

// A menu's object: made, loaded from the resource chain, changed item by
// item, its popups temporary, and destroyed with it unless detached.
TEST(Menu, ItemsStatesAndOwnership)
{
    // Declared outside the block, so that the handle can be asked about once its object is gone.
    HMENU hMenu = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        hMenu = menu.GetSafeHmenu();
        EXPECT_EQ(&menu, CMenu::FromHandle(hMenu));
        ASSERT_TRUE(menu.AppendMenu(MF_STRING, 101, "&One"));
        ASSERT_TRUE(menu.AppendMenu(MF_SEPARATOR));
        ASSERT_TRUE(menu.AppendMenu(MF_STRING | MF_GRAYED, 102, "Two"));
        // Inserting at position 0 moves the items already there down by one.
        ASSERT_TRUE(menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, 100, "Zero"));
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        popup.AppendMenu(MF_STRING, 201, "Inner");
        // The menu destroys its popups along with itself, so the handle has to leave popup first;
        // two owners would destroy it twice.
        ASSERT_TRUE(menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.Detach()), "Sub"));
        EXPECT_EQ(5, menu.GetMenuItemCount());

        struct {
            const char* label;
            int nPos;
            UINT nID;
            const char* text;
        } const items[] = {
            {"inserted first", 0, 100, "Zero"},
            {"appended", 1, 101, "&One"},
            {"the separator", 2, 0, ""},
            {"greyed", 3, 102, "Two"},
            {"the popup", 4, static_cast<UINT>(-1), "Sub"},
        };
        for (const auto& it : items) {
            EXPECT_EQ(it.nID, menu.GetMenuItemID(it.nPos)) << it.label;
            CString text;
            menu.GetMenuString(it.nPos, text, MF_BYPOSITION);
            EXPECT_STREQ(it.text, text) << it.label;
        }
        // The value returned is the state before the call, so a first check reports MF_UNCHECKED.
        // With no position flag the number is a command id.
        EXPECT_EQ(static_cast<UINT>(MF_UNCHECKED), menu.CheckMenuItem(101, MF_CHECKED));
        EXPECT_EQ(static_cast<UINT>(MF_CHECKED), menu.GetMenuState(101, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_EQ(static_cast<UINT>(MF_GRAYED), menu.EnableMenuItem(102, MF_ENABLED));
        EXPECT_EQ(0u, menu.GetMenuState(102, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_EQ(static_cast<UINT>(-1), menu.EnableMenuItem(999, MF_ENABLED)) << "no such item";
        // Of the ids 100 to 102 only the last is marked. That clears the check set on 101 above.
        ASSERT_TRUE(menu.CheckMenuRadioItem(100, 102, 102, MF_BYCOMMAND));
        EXPECT_EQ(0u, menu.GetMenuState(101, MF_BYCOMMAND) & MF_CHECKED) << "the radio group's others cleared";
        EXPECT_NE(0u, menu.GetMenuState(102, MF_BYCOMMAND) & MF_CHECKED);
        // The item keeps its position, but its id changes from 100 to 110, so from here on 100
        // finds nothing.
        ASSERT_TRUE(menu.ModifyMenu(100, MF_BYCOMMAND | MF_STRING, 110, "Changed"));
        EXPECT_EQ(110u, menu.GetMenuItemID(0));

        CMenu* pSub = menu.GetSubMenu(4);
        ASSERT_NE(nullptr, pSub);
        EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(pSub->m_hMenu)) << "a temporary";
        EXPECT_EQ(201u, pSub->GetMenuItemID(0));
        EXPECT_EQ(nullptr, menu.GetSubMenu(0)) << "not a popup";
        // The handle is copied because the popup outlives its place in the menu, and pSub is only
        // a temporary object for it.
        HMENU hSub = pSub->m_hMenu;
        // The item goes but its popup stays and no longer has an owner, so the test destroys it
        // itself.
        ASSERT_TRUE(menu.RemoveMenu(4, MF_BYPOSITION));
        EXPECT_TRUE(::IsMenu(hSub)) << "RemoveMenu leaves the popup";
        ::DestroyMenu(hSub);
        // Position 2 is the separator. With the popup gone too, three of the five items are left.
        ASSERT_TRUE(menu.DeleteMenu(2, MF_BYPOSITION));
        EXPECT_EQ(3, menu.GetMenuItemCount());
    }
    EXPECT_FALSE(::IsMenu(hMenu)) << "destroyed with its object";

    CMenu loaded;
    ASSERT_TRUE(loaded.LoadMenu(IDR_PROBE_FRAME));
    EXPECT_EQ(3, loaded.GetMenuItemCount());
    CString file;
    loaded.GetMenuString(0, file, MF_BYPOSITION);
    EXPECT_STREQ("&File", file);
    ASSERT_NE(nullptr, loaded.GetSubMenu(0));
    EXPECT_EQ(static_cast<UINT>(ID_FILE_NEW), loaded.GetSubMenu(0)->GetMenuItemID(0));
    EXPECT_FALSE(loaded.LoadMenu(IDR_PROBE_FRAME)) << "an object holds one menu";
    HMENU hKept = loaded.Detach();
    // The menu is alive but belongs to no object now, so another may take it.
    EXPECT_EQ(nullptr, CMenu::FromHandlePermanent(hKept));
    EXPECT_TRUE(::IsMenu(hKept));
    CMenu again;
    // This object takes over the ownership and destroys the menu at the end of the test.
    ASSERT_TRUE(again.Attach(hKept));
    // A handle may have one permanent object only. The refused one holds nothing, so its end
    // leaves the menu alone.
    EXPECT_FALSE(CMenu().Attach(hKept)) << "another object holds it";
    // Deletes the temporaries that GetSubMenu made here, so that none is left for a later test.
    AfxGetApp()->OnIdle(0);
}
