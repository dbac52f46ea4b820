// The arithmetic of printing and of print preview, without Windows calls.
#include "framework/src/print/preview_logic.h"

namespace afx_preview {

namespace {

using Wide = long long;

long Clamp(Wide n, Wide lo, Wide hi)
{
    return static_cast<long>(n < lo ? lo : n > hi ? hi : n);
}

// Sizes of the system's range (a page of a million pixels is already
// absurd), so that the products below stay within 64 bits.
constexpr Wide kMost = 1L << 20;

}  // namespace

PageRange PagesToPrint(unsigned nMin, unsigned nMax, bool bRange, unsigned nFrom, unsigned nTo)
{
    if (!bRange)
        return {nMin, nMax};
    if (nFrom > nTo) {
        const unsigned n = nFrom;
        nFrom = nTo;
        nTo = n;
    }
    return {nFrom < nMin ? nMin : nFrom, nTo > nMax ? nMax : nTo};
}

PageRange ShownPages(unsigned nFirst, unsigned nWanted, unsigned nMin, unsigned nMax)
{
    // The preview shows a page even of a document that has none.
    if (nMax < nMin)
        return {nMin, nMin};
    const unsigned nCount = nWanted >= 2 && nMax > nMin ? 2 : 1;
    if (nFirst < nMin)
        nFirst = nMin;
    if (nFirst > nMax - (nCount - 1))
        nFirst = nMax - (nCount - 1);
    return {nFirst, nFirst + (nCount - 1)};
}

unsigned StepPage(unsigned nFirst, int nStep, unsigned nWanted, unsigned nMin, unsigned nMax)
{
    Wide n = static_cast<Wide>(nFirst) + nStep;
    n = n < static_cast<Wide>(nMin) ? nMin : n;
    n = n > static_cast<Wide>(nMax) ? nMax : n;
    return ShownPages(static_cast<unsigned>(n), nWanted, nMin, nMax).first;
}

Layout Place(Size cClient, Size cPage, Size dpiPrinter, Size dpiScreen, unsigned nPages, Zoom zoom, Size scroll)
{
    const Wide cxClient = Clamp(cClient.cx, 0, kMost), cyClient = Clamp(cClient.cy, 0, kMost);
    const Wide cxPage = Clamp(cPage.cx, 1, kMost), cyPage = Clamp(cPage.cy, 1, kMost);
    const Wide dxPrinter = Clamp(dpiPrinter.cx, 1, kMost), dyPrinter = Clamp(dpiPrinter.cy, 1, kMost);
    const Wide dxScreen = Clamp(dpiScreen.cx, 1, kMost), dyScreen = Clamp(dpiScreen.cy, 1, kMost);
    Layout layout = {};
    layout.nPages = zoom == zoomFit && nPages >= 2 ? 2 : 1;
    const Wide n = layout.nPages;

    // The page at its real size, as the screen shows an inch; its height
    // follows its width in the printer page's proportions.
    Wide cxReal = cxPage * dxScreen / dxPrinter;
    Wide cyReal = cyPage * dyScreen / dyPrinter;
    // (A page of a printer of a few pixels an inch would be miles wide.)
    while (cxReal > kMost || cyReal > kMost) {
        cxReal /= 2;
        cyReal /= 2;
    }
    // The fit: the pages side by side in the room the gaps leave, as wide
    // as that room allows or as high, whichever is the less.
    const Wide cxRoom = (cxClient - (n + 1) * kGap) / n, cyRoom = cyClient - 2 * kGap;
    Wide cxFit = 1, cyFit = 1;
    if (cxRoom >= 1 && cyRoom >= 1) {
        if (cxRoom * cyReal <= cyRoom * cxReal) {
            cxFit = cxRoom;
            cyFit = cyReal * cxRoom / (cxReal > 0 ? cxReal : 1);
        } else {
            cyFit = cyRoom;
            cxFit = cxReal * cyRoom / (cyReal > 0 ? cyReal : 1);
        }
    }
    cxFit = cxFit < 1 ? 1 : cxFit;
    cyFit = cyFit < 1 ? 1 : cyFit;
    // Zoomed in: never smaller than the fit, even for a page whose real
    // size is smaller than the window.
    Wide cx = cxFit, cy = cyFit;
    if (zoom != zoomFit && cxReal > cxFit) {
        cx = zoom == zoomReal ? cxReal : (cxFit + cxReal) / 2;
        cy = cyReal * cx / cxReal;
        cy = cy < 1 ? 1 : cy;
    }

    const Wide cxExtent = n * cx + (n + 1) * kGap, cyExtent = cy + 2 * kGap;
    layout.extent = {Clamp(cxExtent, 0, kMost * 4), Clamp(cyExtent, 0, kMost * 4)};
    // A picture larger than the client area scrolls; a smaller one is
    // centred in it.
    const Wide xScroll = cxExtent > cxClient ? Clamp(scroll.cx, 0, cxExtent - cxClient) : 0;
    const Wide yScroll = cyExtent > cyClient ? Clamp(scroll.cy, 0, cyExtent - cyClient) : 0;
    layout.scroll = {static_cast<long>(xScroll), static_cast<long>(yScroll)};
    const Wide x0 = (cxExtent < cxClient ? (cxClient - cxExtent) / 2 : -xScroll) + kGap;
    const Wide y0 = (cyExtent < cyClient ? (cyClient - cyExtent) / 2 : -yScroll) + kGap;
    for (Wide i = 0; i < n; ++i) {
        const Wide left = x0 + i * (cx + kGap);
        layout.page[i] = {static_cast<long>(left), static_cast<long>(y0), static_cast<long>(left + cx),
                          static_cast<long>(y0 + cy)};
    }
    return layout;
}

namespace {

Wide Gcd(Wide a, Wide b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const Wide t = a % b;
        a = b;
        b = t;
    }
    return a == 0 ? 1 : a;
}

// n * num / den rounded to the nearest, den > 0.
Wide Scale(Wide n, Wide num, Wide den)
{
    const Wide p = n * num;
    return p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den);
}

}  // namespace

Axis ScreenAxis(Axis printer, long nOffset, long nScreen, long nPaper, long nPageOrigin)
{
    const Wide paper = Clamp(nPaper, 1, kMost), screen = Clamp(nScreen, 1, kMost);
    Wide windowExt = printer.windowExt == 0 ? 1 : Clamp(printer.windowExt, -kMost * 64, kMost * 64);
    Wide viewportExt = printer.viewportExt == 0 ? 1 : Clamp(printer.viewportExt, -kMost * 64, kMost * 64);
    windowExt *= paper;
    viewportExt *= screen;
    const Wide g = Gcd(windowExt, viewportExt);
    windowExt /= g;
    viewportExt /= g;
    // Extents beyond what the system takes lose their last bits, both
    // alike, so that the scale stays what it was within a part in 2^26.
    while (windowExt > kMostExtent || windowExt < -kMostExtent || viewportExt > kMostExtent ||
           viewportExt < -kMostExtent) {
        windowExt /= 2;
        viewportExt /= 2;
    }
    if (windowExt == 0)
        windowExt = printer.windowExt < 0 ? -1 : 1;
    if (viewportExt == 0)
        viewportExt = printer.viewportExt < 0 ? -1 : 1;
    const Wide org = Clamp(printer.viewportOrg, -kMost * 64, kMost * 64) + Clamp(nOffset, -kMost, kMost);
    Axis axis;
    axis.windowOrg = printer.windowOrg;
    axis.windowExt = static_cast<long>(windowExt);
    axis.viewportExt = static_cast<long>(viewportExt);
    // An origin far out still fits in the context's 32 bits.
    axis.viewportOrg = static_cast<long>(Clamp(Clamp(nPageOrigin, -kMost * 4, kMost * 4) + Scale(org, screen, paper),
                                               -(1L << 30), 1L << 30));
    return axis;
}

long MapPoint(const Axis& axis, long l)
{
    const Wide den = axis.windowExt == 0 ? 1 : axis.windowExt;
    const Wide d = (static_cast<Wide>(l) - axis.windowOrg) * axis.viewportExt;
    const Wide q = den > 0 ? Scale(d, 1, den) : Scale(-d, 1, -den);
    return static_cast<long>(Clamp(q + axis.viewportOrg, -(1LL << 31), (1LL << 31) - 1));
}

}  // namespace afx_preview
