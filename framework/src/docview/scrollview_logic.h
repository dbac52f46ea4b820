// A scrolling view's arithmetic in device units, without Windows calls:
// built into the framework and natively for fuzzing.
//
// The view's document is total device units wide and high; the view's
// window shows client of them, from the scroll position on. A position is
// always between 0 and the total less the client (0 when the document
// fits). Every sum is made in 64 bits and kept to the int range, so that
// no size a host gives, however large, overflows.
#pragma once

namespace afx_scroll {

struct Size {
    int cx;
    int cy;
};

struct Point {
    int x;
    int y;
};

// The scroll bars' codes, as WM_HSCROLL and WM_VSCROLL carry them (the
// vertical bar's names; the horizontal bar's SB_LINELEFT... are the same
// numbers).
enum : int {
    kLineUp = 0,
    kLineDown = 1,
    kPageUp = 2,
    kPageDown = 3,
    kThumbPosition = 4,
    kThumbTrack = 5,
    kTop = 6,
    kBottom = 7,
    kEndScroll = 8,
};

// The line and page sizes a view is given when the host names none: a
// page is a tenth of the total, a line a tenth of the page, each at least
// one unit. A negative or zero value given by the host means the default.
Size DefaultPage(Size total);
Size DefaultLine(Size page);

// Which scroll bars a window needs to show total in room (its client area
// as it is with no bar), the vertical bar barSize.cx wide and the
// horizontal one barSize.cy high: a bar shows when the document does not
// fit beside the other bar, so that one bar taking room can bring the
// other. client is the room left once the bars are in (never negative).
struct Bars {
    bool bHorz;
    bool bVert;
    Size client;
};
Bars LayoutBars(Size room, Size total, Size barSize);

// The largest position along one axis, and a position kept between 0 and it.
int MaxPosition(int total, int client);
int ClampPosition(int pos, int total, int client);

// The position along one axis after the scroll bar's code nCode from pos:
// a line or a page either way, the thumb's place (thumb, the 32-bit track
// position), the top or the bottom; SB_ENDSCROLL and codes not known keep
// pos. Kept in range.
int PositionAfter(int nCode, int pos, int thumb, int line, int page, int total, int client);

// The device distance one WM_MOUSEWHEEL scrolls: zDelta in steps of 120
// (forward, away from the user, positive, which scrolls towards the
// start), nLinesPerNotch the system's setting (SPI_GETWHEELSCROLLLINES;
// kWheelPageScroll for a page a notch). A notch scrolls its lines, but
// never more than a page.
const unsigned kWheelPageScroll = 0xFFFFFFFFu;
int WheelDistance(int zDelta, unsigned nLinesPerNotch, int line, int page);

// A view scaled to fit: the window extent (the document's logical size)
// and the viewport extent (the client area) of MM_ANISOTROPIC, each at
// least 1, since the system refuses an extent of 0.
struct Scale {
    Size window;
    Size viewport;
};
Scale ScaleToFit(Size total, Size client);

// The outer size of the view's frame once the view is made to fit its
// document: frame the frame's size now, room the view's client area with
// no bar, total the document. The frame changes by what room must change.
// With bShrinkOnly an axis only ever gets smaller: a view larger than its
// document shrinks to it, one smaller stays so and keeps its bar, whose
// room the other axis is then given, if it may grow that far.
Size FitParent(Size frame, Size room, Size total, Size barSize, bool bShrinkOnly);

}  // namespace afx_scroll
