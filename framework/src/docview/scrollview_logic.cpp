// A scrolling view's arithmetic in device units (scrollview_logic.h).
#include "framework/src/docview/scrollview_logic.h"

#include <climits>

namespace afx_scroll {

namespace {

int ToInt(long long n)
{
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

// A size along one axis: what is below 0 is none.
long long NonNegative(int n)
{
    return n < 0 ? 0 : n;
}

long long Min(long long a, long long b)
{
    return a < b ? a : b;
}

int AtLeastOne(long long n)
{
    return n < 1 ? 1 : ToInt(n);
}

}  // namespace

Size DefaultPage(Size total)
{
    return {AtLeastOne(NonNegative(total.cx) / 10), AtLeastOne(NonNegative(total.cy) / 10)};
}

Size DefaultLine(Size page)
{
    return {AtLeastOne(NonNegative(page.cx) / 10), AtLeastOne(NonNegative(page.cy) / 10)};
}

Bars LayoutBars(Size room, Size total, Size barSize)
{
    const long long cxRoom = NonNegative(room.cx), cyRoom = NonNegative(room.cy);
    const long long cxTotal = NonNegative(total.cx), cyTotal = NonNegative(total.cy);
    const long long cxBar = NonNegative(barSize.cx), cyBar = NonNegative(barSize.cy);
    // One bar takes room from the other axis, which may then need its own;
    // once both show, nothing changes more.
    const long long cxBeside = cxRoom > cxBar ? cxRoom - cxBar : 0;
    const long long cyBeside = cyRoom > cyBar ? cyRoom - cyBar : 0;
    bool bHorz = cxTotal > cxRoom;
    bool bVert = cyTotal > cyRoom;
    if (bHorz && !bVert)
        bVert = cyTotal > cyBeside;
    if (bVert && !bHorz)
        bHorz = cxTotal > cxBeside;
    const long long cx = bVert ? cxBeside : cxRoom;
    const long long cy = bHorz ? cyBeside : cyRoom;
    return {bHorz, bVert, {ToInt(cx), ToInt(cy)}};
}

int MaxPosition(int total, int client)
{
    const long long n = NonNegative(total) - NonNegative(client);
    return n > 0 ? ToInt(n) : 0;
}

int ClampPosition(int pos, int total, int client)
{
    const int nMax = MaxPosition(total, client);
    return pos < 0 ? 0 : pos > nMax ? nMax : pos;
}

int PositionAfter(int nCode, int pos, int thumb, int line, int page, int total, int client)
{
    long long n = pos;
    switch (nCode) {
    case kLineUp:
        n -= NonNegative(line);
        break;
    case kLineDown:
        n += NonNegative(line);
        break;
    case kPageUp:
        n -= NonNegative(page);
        break;
    case kPageDown:
        n += NonNegative(page);
        break;
    case kThumbPosition:
    case kThumbTrack:
        n = thumb;
        break;
    case kTop:
        n = 0;
        break;
    case kBottom:
        n = MaxPosition(total, client);
        break;
    default:
        break;
    }
    return ClampPosition(ToInt(n), total, client);
}

int WheelDistance(int zDelta, unsigned nLinesPerNotch, int line, int page)
{
    const long long cyPage = NonNegative(page);
    const long long perNotch =
        nLinesPerNotch == kWheelPageScroll ? cyPage : Min(static_cast<long long>(nLinesPerNotch) * NonNegative(line), cyPage);
    // A turn of less than a notch (a fine-grained wheel's) scrolls its
    // share of the notch's distance.
    return ToInt(-static_cast<long long>(zDelta) * perNotch / 120);
}

Scale ScaleToFit(Size total, Size client)
{
    return {{AtLeastOne(NonNegative(total.cx)), AtLeastOne(NonNegative(total.cy))},
            {AtLeastOne(NonNegative(client.cx)), AtLeastOne(NonNegative(client.cy))}};
}

Size FitParent(Size frame, Size room, Size total, Size barSize, bool bShrinkOnly)
{
    const long long cxRoom = NonNegative(room.cx), cyRoom = NonNegative(room.cy);
    long long cx = NonNegative(total.cx), cy = NonNegative(total.cy);
    if (bShrinkOnly) {
        // An axis that cannot shrink to its document keeps its bar, and
        // the other axis needs that bar's room besides its document.
        const bool bHorz = cxRoom < cx;
        const bool bVert = cyRoom < cy;
        cx = Min(cxRoom, cx + (bVert ? NonNegative(barSize.cx) : 0));
        cy = Min(cyRoom, cy + (bHorz ? NonNegative(barSize.cy) : 0));
    }
    const long long cxFrame = static_cast<long long>(frame.cx) + (cx - cxRoom);
    const long long cyFrame = static_cast<long long>(frame.cy) + (cy - cyRoom);
    return {ToInt(cxFrame < 0 ? 0 : cxFrame), ToInt(cyFrame < 0 ? 0 : cyFrame)};
}

}  // namespace afx_scroll
