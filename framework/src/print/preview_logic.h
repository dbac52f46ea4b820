// The arithmetic of printing and of print preview, without Windows calls:
// which pages a job prints, which pages the preview shows as the user
// steps through them, and where each shown page lies on the screen and at
// what scale, for one page or two side by side, whole or zoomed in.
#pragma once

namespace afx_preview {

struct Size {
    long cx, cy;
};

struct Rect {
    long left, top, right, bottom;
};

// ---- Pages ----

// A count of pages that the host did not give (SetMaxPage never called):
// the job runs until the host says there is no more (m_bContinuePrinting).
constexpr unsigned kUnknownMaxPage = 0xFFFF;

struct PageRange {
    unsigned first, last;  // none when first > last
};

// The pages a job prints: nMin..nMax, or with bRange the pages the user
// asked for (nFrom..nTo, either way round) within them.
PageRange PagesToPrint(unsigned nMin, unsigned nMax, bool bRange, unsigned nFrom, unsigned nTo);

// The pages the preview shows from nFirst on: nWanted of them (one or
// two), fewer when the document has fewer, and always one; nFirst is
// moved back so that the last page still shows with the one before it
// when two are wanted.
PageRange ShownPages(unsigned nFirst, unsigned nWanted, unsigned nMin, unsigned nMax);

// The first page shown after the user steps nStep pages (Next Page +1,
// Prev Page -1) from nFirst, kept within the document.
unsigned StepPage(unsigned nFirst, int nStep, unsigned nWanted, unsigned nMin, unsigned nMax);

// ---- Places on the screen ----

// Whole pages, then halfway to their real size, then their real size (the
// screen's inch for the printer's inch); the last two show one page.
enum Zoom { zoomFit = 0, zoomHalf = 1, zoomReal = 2 };

// The room around and between pages, in screen pixels.
constexpr long kGap = 8;

struct Layout {
    unsigned nPages;  // pages placed, 1 or 2
    Rect page[2];     // each page's rectangle in the preview's client area, scroll applied
    Size extent;      // the whole picture's size: larger than the client area when zoomed in
    Size scroll;      // the scroll position it was placed at, kept within the picture
};

// Where nPages pages of cPage printer pixels (at dpiPrinter pixels an
// inch) lie in a client area of cClient screen pixels (dpiScreen an inch),
// at zoom, scrolled by scroll (only a zoomed picture scrolls). Every page
// keeps the printer page's proportions; a page of the fit lies wholly in
// the client area, and two pages never overlap.
Layout Place(Size cClient, Size cPage, Size dpiPrinter, Size dpiScreen, unsigned nPages, Zoom zoom, Size scroll);

// ---- The preview's mapping ----

// One axis of a context's mapping: a logical coordinate l lies at the
// device coordinate (l - windowOrg) * viewportExt / windowExt + viewportOrg.
struct Axis {
    long windowOrg, windowExt, viewportOrg, viewportExt;
};

// The largest extent a screen's axis is given: the system keeps extents
// within 27 bits.
constexpr long kMostExtent = 1L << 26;

// The screen's axis that draws what the printer's axis maps: the printer
// pixel p (the printable area's own, from its corner) lies on the screen at
// nPageOrigin + (p + nOffset) * nScreen / nPaper, the paper of nPaper
// printer pixels shown nScreen screen pixels long from nPageOrigin, the
// printable area nOffset printer pixels in from its edge (the printer's
// origin so placed on the screen within 2^30 pixels, as a context's
// coordinates are). The logical units stay the printer's: the same logical
// point maps to the same place on the paper in both contexts, within a
// screen pixel (and, for extents that had to be brought within
// kMostExtent, one part in the smaller of them), in either direction of
// the axis.
Axis ScreenAxis(Axis printer, long nOffset, long nScreen, long nPaper, long nPageOrigin);

// Where the screen's axis puts the logical coordinate l, as the system
// maps it (rounded to the nearest pixel).
long MapPoint(const Axis& axis, long l);

}  // namespace afx_preview
