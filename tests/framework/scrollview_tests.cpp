// Scrolling views in real frames: the scroll bars that follow the view's
// size (shown, their ranges and pages read back), the scroll bars' codes,
// the wheel, positions in device and logical units, a frame made to fit,
// and a document scaled to fit.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/framework/view_frame.h"
#include "tests/framework/view_ids.h"

using qvtest::Framed;

namespace {

class BarsView : public CScrollView {
    DECLARE_DYNCREATE(BarsView)
public:
    using CScrollView::UpdateBars;
};
IMPLEMENT_DYNCREATE(BarsView, CScrollView)

struct Bar {
    bool bShown;
    SCROLLINFO si;
};

Bar ReadBar(HWND hWnd, int nBar)
{
    Bar bar = {(::GetWindowLongA(hWnd, GWL_STYLE) & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0, {}};
    // Filled with junk first: a field the system leaves alone shows.
    std::memset(&bar.si, 0x5A, sizeof bar.si);
    bar.si.cbSize = sizeof bar.si;
    bar.si.fMask = SIF_ALL;
    ::GetScrollInfo(hWnd, nBar, &bar.si);
    return bar;
}

// The device size a logical one has in nMapMode on the view's own DC, as
// the system converts it.
CSize DeviceSize(HWND hWnd, int nMapMode, SIZE size)
{
    HDC hdc = ::GetDC(hWnd);
    ::SetMapMode(hdc, nMapMode);
    POINT pt = {size.cx, size.cy};
    ::LPtoDP(hdc, &pt, 1);
    ::ReleaseDC(hWnd, hdc);
    return CSize(std::abs(pt.x), std::abs(pt.y));
}

}  // namespace

// A bar shows when the document does not fit beside the other bar; its
// range is the document, its page what the window shows, as the frame is
// sized one way and another.
TEST(ScrollView, BarsFollowTheViewsSize)
{
    Framed<BarsView> f;
    ASSERT_TRUE(f.Made());
    const int b = ::GetSystemMetrics(SM_CXVSCROLL);
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    const CSize total(400, 300);
    f.View()->SetScrollSizes(MM_TEXT, total);
    const struct {
        const char* label;
        int cx, cy;  // the view's room with no bar
        bool bHorz, bVert;
    } cases[] = {
        {"larger both ways", 500, 350, false, false},
        {"exactly the document", 400, 300, false, false},
        {"one pixel narrower: both, the bar takes the height's room", 399, 300, true, true},
        {"narrower, with the bar's room below", 300, 300 + h, true, false},
        {"narrower, one pixel short of the bar's room", 300, 300 + h - 1, true, true},
        {"lower, with the bar's room beside", 400 + b, 250, false, true},
        {"smaller both ways", 200, 150, true, true},
        {"larger again", 450, 320, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        f.SetRoom(c.cx, c.cy);
        ASSERT_EQ(CSize(c.cx, c.cy), f.Room()) << "the frame gave the view its room";
        const Bar horz = ReadBar(f.Hwnd(), SB_HORZ);
        const Bar vert = ReadBar(f.Hwnd(), SB_VERT);
        EXPECT_EQ(c.bHorz, horz.bShown);
        EXPECT_EQ(c.bVert, vert.bShown);
        const CSize client = f.Client();
        EXPECT_EQ(c.cx - (c.bVert ? b : 0), client.cx);
        EXPECT_EQ(c.cy - (c.bHorz ? h : 0), client.cy);
        if (c.bHorz) {
            EXPECT_EQ(0, horz.si.nMin);
            EXPECT_EQ(total.cx - 1, horz.si.nMax);
            EXPECT_EQ(static_cast<UINT>(client.cx), horz.si.nPage);
        }
        if (c.bVert) {
            EXPECT_EQ(0, vert.si.nMin);
            EXPECT_EQ(total.cy - 1, vert.si.nMax);
            EXPECT_EQ(static_cast<UINT>(client.cy), vert.si.nPage);
        }
    }
}

// A window that grows past the document's end shows it from further up:
// the position is kept in range.
TEST(ScrollView, GrowingKeepsThePositionInRange)
{
    Framed<BarsView> f;
    ASSERT_TRUE(f.Made());
    f.View()->SetScrollSizes(MM_TEXT, CSize(300, 500));
    f.SetRoom(300, 200);
    f.View()->SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(500 - f.Client().cy, f.View()->GetDeviceScrollPosition().y) << "at the bottom";
    f.SetRoom(300, 400);
    ASSERT_EQ(CSize(300, 400), f.Room());
    EXPECT_EQ(500 - f.Client().cy, f.View()->GetDeviceScrollPosition().y) << "still the bottom, not beyond";
    EXPECT_EQ(500 - f.Client().cy, ::GetScrollPos(f.Hwnd(), SB_VERT));
    f.SetRoom(310, 520);
    ASSERT_EQ(CSize(310, 520), f.Room());
    EXPECT_EQ(CPoint(0, 0), f.View()->GetDeviceScrollPosition()) << "all of it in sight";
    EXPECT_FALSE(ReadBar(f.Hwnd(), SB_VERT).bShown);
}

// Each of the scroll bars' codes moves the position by the view's line or
// page, to the thumb, the top or the bottom, and never out of range.
TEST(ScrollView, ScrollCodesMoveByLinesAndPages)
{
    Framed<BarsView> f;
    ASSERT_TRUE(f.Made());
    f.View()->SetScrollSizes(MM_TEXT, CSize(1000, 2000), CSize(100, 150), CSize(10, 15));
    f.SetRoom(300, 200);
    const CSize client = f.Client();
    const int yMax = 2000 - client.cy, xMax = 1000 - client.cx;
    const struct {
        const char* label;
        UINT message;
        CPoint start;
        UINT nCode;
        int nThumb;
        CPoint expected;
    } cases[] = {
        {"line down", WM_VSCROLL, {0, 0}, SB_LINEDOWN, 0, {0, 15}},
        {"line up", WM_VSCROLL, {0, 100}, SB_LINEUP, 0, {0, 85}},
        {"line up at the top", WM_VSCROLL, {0, 0}, SB_LINEUP, 0, {0, 0}},
        {"page down", WM_VSCROLL, {0, 30}, SB_PAGEDOWN, 0, {0, 180}},
        {"page up past the top", WM_VSCROLL, {0, 100}, SB_PAGEUP, 0, {0, 0}},
        {"page down past the bottom", WM_VSCROLL, {0, yMax - 20}, SB_PAGEDOWN, 0, {0, yMax}},
        {"thumb track", WM_VSCROLL, {0, 0}, SB_THUMBTRACK, 777, {0, 777}},
        {"thumb position beyond the end", WM_VSCROLL, {0, 0}, SB_THUMBPOSITION, 1999, {0, yMax}},
        {"bottom", WM_VSCROLL, {0, 0}, SB_BOTTOM, 0, {0, yMax}},
        {"top", WM_VSCROLL, {0, 500}, SB_TOP, 0, {0, 0}},
        {"end of scrolling changes nothing", WM_VSCROLL, {0, 40}, SB_ENDSCROLL, 0, {0, 40}},
        {"line right", WM_HSCROLL, {0, 40}, SB_LINERIGHT, 0, {10, 40}},
        {"page right", WM_HSCROLL, {5, 0}, SB_PAGERIGHT, 0, {105, 0}},
        {"page left past the start", WM_HSCROLL, {50, 0}, SB_PAGELEFT, 0, {0, 0}},
        {"right end", WM_HSCROLL, {0, 0}, SB_RIGHT, 0, {xMax, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        f.View()->ScrollToPosition(c.start);
        ASSERT_EQ(c.start, f.View()->GetDeviceScrollPosition());
        f.View()->SendMessage(c.message, MAKEWPARAM(c.nCode, c.nThumb));
        EXPECT_EQ(c.expected, f.View()->GetDeviceScrollPosition());
        EXPECT_EQ(c.expected.x, ::GetScrollPos(f.Hwnd(), SB_HORZ));
        EXPECT_EQ(c.expected.y, ::GetScrollPos(f.Hwnd(), SB_VERT));
        EXPECT_EQ(c.expected, f.View()->GetScrollPosition()) << "MM_TEXT: logical is device";
    }
}

// Without sizes of the host's, a page is a tenth of the document and a
// line a tenth of a page, in device units.
TEST(ScrollView, DefaultPageAndLine)
{
    Framed<BarsView> f;
    ASSERT_TRUE(f.Made());
    f.View()->SetScrollSizes(MM_TEXT, CSize(3000, 5000));
    f.SetRoom(300, 200);
    int nMode = 0;
    SIZE total, page, line;
    f.View()->GetDeviceScrollSizes(nMode, total, page, line);
    EXPECT_EQ(MM_TEXT, nMode);
    EXPECT_EQ(CSize(300, 500), CSize(page));
    EXPECT_EQ(CSize(30, 50), CSize(line));
    f.View()->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    f.View()->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    f.View()->SendMessage(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(CPoint(30, 550), f.View()->GetDeviceScrollPosition());
}

// Positions of the fixed mapping modes: logical with y up, device with y
// down, as the system converts them; sizes in device units.
TEST(ScrollView, FixedModesScrollInTheirUnits)
{
    Framed<BarsView> f;
    ASSERT_TRUE(f.Made());
    const struct {
        const char* label;
        int nMapMode;
        CSize total;    // logical
        CPoint target;  // logical, y up
    } cases[] = {
        {"MM_LOENGLISH: 10 by 20 inches, 3 inches down", MM_LOENGLISH, {1000, 2000}, {0, -300}},
        {"MM_HIENGLISH: 1 inch to the right, 2 down", MM_HIENGLISH, {8000, 9000}, {1000, -2000}},
        {"MM_LOMETRIC: 5 cm down", MM_LOMETRIC, {2000, 3000}, {0, -500}},
        {"MM_HIMETRIC: 3 cm right, 4 cm down", MM_HIMETRIC, {20000, 30000}, {3000, -4000}},
        {"MM_TWIPS: 2 inches down", MM_TWIPS, {8640, 14400}, {0, -2880}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        f.View()->SetScrollSizes(c.nMapMode, c.total);
        f.SetRoom(300, 200);
        const CSize totalDev = DeviceSize(f.Hwnd(), c.nMapMode, c.total);
        int nMode = 0;
        SIZE total, page, line;
        f.View()->GetDeviceScrollSizes(nMode, total, page, line);
        EXPECT_EQ(c.nMapMode, nMode);
        EXPECT_EQ(totalDev, CSize(total));
        EXPECT_EQ(c.total, f.View()->GetTotalSize());
        EXPECT_EQ(totalDev.cy - 1, ReadBar(f.Hwnd(), SB_VERT).si.nMax);
        EXPECT_EQ(totalDev.cx - 1, ReadBar(f.Hwnd(), SB_HORZ).si.nMax);

        f.View()->ScrollToPosition(c.target);
        const CSize device = DeviceSize(f.Hwnd(), c.nMapMode, CSize(c.target.x, c.target.y));
        EXPECT_EQ(CPoint(device.cx, device.cy), f.View()->GetDeviceScrollPosition()) << "y down, in pixels";
        // The logical position read back is the device one turned back, as
        // exact as the pixels allow.
        HDC hdc = ::GetDC(f.Hwnd());
        ::SetMapMode(hdc, c.nMapMode);
        POINT back = {device.cx, device.cy};
        ::DPtoLP(hdc, &back, 1);
        ::ReleaseDC(f.Hwnd(), hdc);
        EXPECT_EQ(CPoint(back), f.View()->GetScrollPosition());
        EXPECT_LE(std::abs(f.View()->GetScrollPosition().y - c.target.y), std::max(1L, c.total.cy / totalDev.cy))
            << "y up, within a pixel of the target";
        f.View()->ScrollToPosition(CPoint(0, 0));
    }
}

// One notch of the wheel scrolls the system's lines, never more than a
// page; forward goes towards the start; with Ctrl held, or no bar, the view
// leaves the wheel alone.
TEST(ScrollView, WheelScrollsLines)
{
    Framed<BarsView> f;
    ASSERT_TRUE(f.Made());
    f.View()->SetScrollSizes(MM_TEXT, CSize(300, 5000), CSize(300, 100), CSize(10, 20));
    f.SetRoom(300, 200);
    UINT nLines = 0;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0));
    const int notch = nLines == WHEEL_PAGESCROLL ? 100 : std::min(static_cast<int>(nLines) * 20, 100);
    const struct {
        const char* label;
        int start;
        short zDelta;
        WORD keys;
        int expected;
    } cases[] = {
        {"one notch back", 0, -WHEEL_DELTA, 0, notch},
        {"two notches back", 0, -2 * WHEEL_DELTA, 0, 2 * notch},
        {"one notch forward", 1000, WHEEL_DELTA, 0, 1000 - notch},
        {"forward at the top", 0, WHEEL_DELTA, 0, 0},
        {"half a notch back", 0, -WHEEL_DELTA / 2, 0, notch / 2},
        {"with Ctrl held", 500, -WHEEL_DELTA, MK_CONTROL, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        f.View()->ScrollToPosition(CPoint(0, c.start));
        RECT rc;
        ::GetWindowRect(f.Hwnd(), &rc);
        f.View()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(c.keys, static_cast<WORD>(c.zDelta)),
                              MAKELPARAM(rc.left + 10, rc.top + 10));
        EXPECT_EQ(c.expected, f.View()->GetDeviceScrollPosition().y);
    }
}

// The frame made the size that fits the document: exactly, or only ever
// smaller, an axis that cannot shrink to it keeping its bar.
TEST(ScrollView, ResizeParentToFit)
{
    const int b = ::GetSystemMetrics(SM_CXVSCROLL);
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    const struct {
        const char* label;
        CSize room;
        BOOL bShrinkOnly;
        CSize expected;  // the view's room after
        bool bHorz, bVert;
    } cases[] = {
        {"larger, shrinks to the document", {450, 380}, TRUE, {250, 180}, false, false},
        {"larger, made exact", {450, 380}, FALSE, {250, 180}, false, false},
        {"smaller, made exact: it grows", {200, 150}, FALSE, {250, 180}, false, false},
        {"narrower, shrink only: the height keeps the bar's room", {200, 380}, TRUE, {200, 180 + h}, true, false},
        {"lower, shrink only: the width keeps the bar's room", {450, 150}, TRUE, {250 + b, 150}, false, true},
        {"smaller both ways, shrink only: nothing changes", {200, 150}, TRUE, {200, 150}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Framed<BarsView> f;
        ASSERT_TRUE(f.Made());
        f.View()->SetScrollSizes(MM_TEXT, CSize(250, 180));
        f.SetRoom(c.room.cx, c.room.cy);
        ASSERT_EQ(c.room, f.Room());
        f.View()->ResizeParentToFit(c.bShrinkOnly);
        EXPECT_EQ(c.expected, f.Room());
        EXPECT_EQ(c.bHorz, ReadBar(f.Hwnd(), SB_HORZ).bShown);
        EXPECT_EQ(c.bVert, ReadBar(f.Hwnd(), SB_VERT).bShown);
    }
}

// Scaled to fit, the view shows no bar however small it is, and does not
// scroll; sizes set again make it scroll from the start.
TEST(ScrollView, ScaleToFitHasNoBars)
{
    Framed<BarsView> f;
    ASSERT_TRUE(f.Made());
    f.View()->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    f.SetRoom(300, 200);
    f.View()->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    ASSERT_NE(0, f.View()->GetDeviceScrollPosition().y);
    f.View()->SetScaleToFitSize(CSize(1000, 1000));
    EXPECT_FALSE(ReadBar(f.Hwnd(), SB_HORZ).bShown);
    EXPECT_FALSE(ReadBar(f.Hwnd(), SB_VERT).bShown);
    EXPECT_EQ(CPoint(0, 0), f.View()->GetDeviceScrollPosition());
    f.View()->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    f.SetRoom(150, 100);
    EXPECT_FALSE(ReadBar(f.Hwnd(), SB_VERT).bShown);
    EXPECT_EQ(CPoint(0, 0), f.View()->GetScrollPosition());
    int nMode = 0;
    SIZE total, page, line;
    f.View()->GetDeviceScrollSizes(nMode, total, page, line);
    EXPECT_EQ(MM_ANISOTROPIC, nMode);

    f.View()->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    EXPECT_TRUE(ReadBar(f.Hwnd(), SB_VERT).bShown);
    EXPECT_EQ(CPoint(0, 0), f.View()->GetDeviceScrollPosition());
}
