// Printing's and print preview's arithmetic: any page counts give pages
// within the document, as many as asked for when the document has them;
// any window, page, resolutions, zoom and scroll give pages of at least a
// pixel, in the printer page's proportions, inside the window when the
// whole pages fit and it has room, side by side without overlapping, no
// smaller zoomed in than whole, and a scroll position within the picture;
// any printer mapping gives a screen mapping that puts each logical point
// where the printer's puts it on the paper, scaled, within a pixel.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "framework/src/print/preview_logic.h"

namespace {

using namespace afx_preview;

void Check(bool b)
{
    if (!b)
        std::abort();
}

class Input {
public:
    Input(const std::uint8_t* p, std::size_t n) : m_p(p), m_n(n) {}
    std::uint8_t Byte() { return m_i < m_n ? m_p[m_i++] : 0; }
    unsigned Word() { return Byte() | static_cast<unsigned>(Byte()) << 8; }
    long Signed() { return static_cast<long>(Word() | static_cast<unsigned>(Byte()) << 16) - (1L << 23); }

private:
    const std::uint8_t* m_p;
    std::size_t m_n;
    std::size_t m_i = 0;
};

long long Width(const Rect& r) { return static_cast<long long>(r.right) - r.left; }
long long Height(const Rect& r) { return static_cast<long long>(r.bottom) - r.top; }

void CheckPages(Input& in)
{
    const unsigned nMin = in.Word(), nMax = in.Word(), nFrom = in.Word(), nTo = in.Word();
    const bool bRange = (in.Byte() & 1) != 0;
    const PageRange job = PagesToPrint(nMin, nMax, bRange, nFrom, nTo);
    if (job.first <= job.last) {
        Check(job.first >= nMin && job.last <= nMax);
        if (bRange)
            Check(job.first >= (nFrom < nTo ? nFrom : nTo) && job.last <= (nFrom < nTo ? nTo : nFrom));
    }
    const unsigned nWanted = in.Byte() % 3, nFirst = in.Word();
    const PageRange shown = ShownPages(nFirst, nWanted, nMin, nMax);
    Check(shown.first <= shown.last);
    if (nMax >= nMin) {
        Check(shown.first >= nMin && shown.last <= nMax);
        const unsigned nCount = nWanted >= 2 && nMax > nMin ? 2 : 1;
        Check(shown.last - shown.first + 1 == nCount);
    }
    const int nStep = static_cast<int>(in.Byte()) - 128;
    const unsigned nStepped = StepPage(nFirst, nStep, nWanted, nMin, nMax);
    Check(ShownPages(nStepped, nWanted, nMin, nMax).first == nStepped);
}

void CheckPlaces(Input& in)
{
    const Size client = {in.Signed() % 5000, in.Signed() % 5000};
    const Size page = {static_cast<long>(in.Word()) * 4, static_cast<long>(in.Word()) * 4};
    const Size dpiPrinter = {static_cast<long>(in.Word() % 2400), static_cast<long>(in.Word() % 2400)};
    const Size dpiScreen = {static_cast<long>(in.Byte()) + 1, static_cast<long>(in.Byte()) + 1};
    const unsigned nPages = in.Byte() % 3 + 1;
    const Size scroll = {in.Signed(), in.Signed()};
    Layout layouts[3];
    for (int z = zoomFit; z <= zoomReal; ++z) {
        const Layout l = Place(client, page, dpiPrinter, dpiScreen, nPages, static_cast<Zoom>(z), scroll);
        layouts[z] = l;
        Check(l.nPages == (z == zoomFit && nPages >= 2 ? 2u : 1u));
        // The page's real size on the screen, halved as the placing halves
        // it while it is beyond a million pixels.
        long long cxReal = (page.cx < 1 ? 1 : page.cx) * static_cast<long long>(dpiScreen.cx) /
                           (dpiPrinter.cx < 1 ? 1 : dpiPrinter.cx);
        long long cyReal = (page.cy < 1 ? 1 : page.cy) * static_cast<long long>(dpiScreen.cy) /
                           (dpiPrinter.cy < 1 ? 1 : dpiPrinter.cy);
        while (cxReal > (1 << 20) || cyReal > (1 << 20)) {
            cxReal /= 2;
            cyReal /= 2;
        }
        for (unsigned i = 0; i < l.nPages; ++i) {
            const Rect& r = l.page[i];
            Check(Width(r) >= 1 && Height(r) >= 1);
            Check(Width(r) == Width(l.page[0]) && Height(r) == Height(l.page[0]));
            if (z == zoomFit && cxReal >= 1 && cyReal >= 1) {
                const long long d = Width(r) * cyReal - Height(r) * cxReal;
                Check((d < 0 ? -d : d) <= cxReal + cyReal);
            }
        }
        if (l.nPages == 2)
            Check(l.page[0].right + kGap <= l.page[1].left);
        const bool bRoom = client.cx >= static_cast<long>(l.nPages + 1) * kGap + static_cast<long>(l.nPages) &&
                           client.cy >= 2 * kGap + 1;
        if (z == zoomFit && bRoom)
            for (unsigned i = 0; i < l.nPages; ++i)
                Check(l.page[i].left >= 0 && l.page[i].top >= 0 && l.page[i].right <= client.cx &&
                      l.page[i].bottom <= client.cy);
        const long cxClient = client.cx < 0 ? 0 : client.cx, cyClient = client.cy < 0 ? 0 : client.cy;
        Check(l.scroll.cx >= 0 && l.scroll.cy >= 0);
        Check(l.scroll.cx <= (l.extent.cx > cxClient ? l.extent.cx - cxClient : 0));
        Check(l.scroll.cy <= (l.extent.cy > cyClient ? l.extent.cy - cyClient : 0));
    }
    // One page whole, then halfway, then at its real size: never smaller.
    if (nPages == 1) {
        Check(Width(layouts[zoomHalf].page[0]) >= Width(layouts[zoomFit].page[0]));
        Check(Width(layouts[zoomReal].page[0]) >= Width(layouts[zoomHalf].page[0]));
    }
}

void CheckMapping(Input& in)
{
    // Within what a context's mapping holds: origins and extents of 24
    // bits, a paper of up to 65,535 printer pixels shown up to 65,535 long.
    Axis printer = {in.Signed(), in.Signed(), in.Signed(), in.Signed()};
    if (printer.windowExt == 0 || printer.viewportExt == 0)
        return;
    const long nOffset = static_cast<long>(in.Word() % 4096), nScreen = static_cast<long>(in.Word()) + 1;
    const long nPaper = static_cast<long>(in.Word()) + 1, nOrigin = in.Signed() % 4096;
    const long l = in.Signed();
    const Axis screen = ScreenAxis(printer, nOffset, nScreen, nPaper, nOrigin);
    Check(screen.windowExt != 0 && screen.viewportExt != 0);
    Check(std::labs(screen.windowExt) <= kMostExtent && std::labs(screen.viewportExt) <= kMostExtent);
    const long double device = static_cast<long double>(l - printer.windowOrg) * printer.viewportExt /
                                   printer.windowExt + printer.viewportOrg;
    const long double want = nOrigin + (device + nOffset) * nScreen / nPaper;
    // (A point, or the printer's origin on the screen, beyond 2^29 pixels
    // is beyond what any context draws.)
    const long double origin = (static_cast<long double>(printer.viewportOrg) + nOffset) * nScreen / nPaper;
    if (std::fabs(static_cast<double>(want)) > (1 << 29) || std::fabs(static_cast<double>(origin)) > (1 << 29))
        return;
    // A pixel for the rounding of the origin and of the point, and the
    // extents' precision: one part in the smaller of them, once they had
    // to be brought within what a context holds.
    const long double nSmaller = std::min(std::labs(screen.windowExt), std::labs(screen.viewportExt));
    const long double slack = 2 + std::fabs(static_cast<double>(want - screen.viewportOrg)) * 2 / nSmaller;
    Check(std::fabs(static_cast<double>(MapPoint(screen, l) - want)) <= slack);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    CheckPages(in);
    CheckPlaces(in);
    CheckMapping(in);
    return 0;
}
