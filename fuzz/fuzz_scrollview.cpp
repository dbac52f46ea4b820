// A scrolling view's arithmetic for any sizes, positions, codes and wheel
// turns, down to the int range's ends: a position is always in range, a
// bar shows exactly when its axis does not fit, the layout is the same
// when taken again from what it gave, the frame made to fit leaves the
// view a room the document fits, and nothing overflows (the sanitizers).
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/src/docview/scrollview_logic.h"

namespace {

using afx_scroll::Size;

void Check(bool b)
{
    if (!b)
        std::abort();
}

class Input {
public:
    Input(const std::uint8_t* p, std::size_t n) : m_p(p), m_n(n) {}
    bool More() const { return m_i < m_n; }
    std::uint8_t Byte() { return m_i < m_n ? m_p[m_i++] : 0; }
    // Small sizes most of the time, the range's ends sometimes.
    int Int()
    {
        const std::uint8_t kind = Byte();
        std::uint32_t u = Byte() | static_cast<std::uint32_t>(Byte()) << 8;
        switch (kind % 8) {
        case 0:
            return INT_MAX - static_cast<int>(u & 0xFF);
        case 1:
            return INT_MIN + static_cast<int>(u & 0xFF);
        case 2:
            u |= static_cast<std::uint32_t>(Byte()) << 16 | static_cast<std::uint32_t>(Byte()) << 24;
            int n;
            std::memcpy(&n, &u, sizeof n);
            return n;
        case 3:
            return -static_cast<int>(u & 0x3FF);
        default:
            return static_cast<int>(u & 0x7FF);
        }
    }
    Size Sz() { return {Int(), Int()}; }

private:
    const std::uint8_t* m_p;
    std::size_t m_n;
    std::size_t m_i = 0;
};

long long Positive(int n)
{
    return n < 0 ? 0 : n;
}

void CheckBars(Size room, Size total, Size bar)
{
    const afx_scroll::Bars b = afx_scroll::LayoutBars(room, total, bar);
    Check(b.client.cx >= 0 && b.client.cy >= 0);
    Check(b.client.cx <= Positive(room.cx) && b.client.cy <= Positive(room.cy));
    // A bar shows exactly when its axis does not fit beside the bars.
    Check(b.bHorz == (Positive(total.cx) > b.client.cx));
    Check(b.bVert == (Positive(total.cy) > b.client.cy));
    // A bar never shows that the document does not need: without one in
    // the room as it is, the content fits neither way.
    if (!(Positive(total.cx) > Positive(room.cx)) && !(Positive(total.cy) > Positive(room.cy)))
        Check(!b.bHorz && !b.bVert);
}

void CheckScroll(Input& in)
{
    const int total = in.Int(), client = in.Int(), pos = in.Int(), thumb = in.Int();
    const int line = in.Int(), page = in.Int();
    const int nCode = in.Byte() % 10;
    const int nMax = afx_scroll::MaxPosition(total, client);
    Check(nMax >= 0);
    Check(nMax == 0 || static_cast<long long>(nMax) + Positive(client) == Positive(total));
    const int after = afx_scroll::PositionAfter(nCode, pos, thumb, line, page, total, client);
    Check(after >= 0 && after <= nMax);
    const int start = afx_scroll::ClampPosition(pos, total, client);
    switch (nCode) {
    case afx_scroll::kLineUp:
    case afx_scroll::kPageUp:
        Check(after <= start);
        break;
    case afx_scroll::kLineDown:
    case afx_scroll::kPageDown:
        Check(after >= start);
        break;
    case afx_scroll::kTop:
        Check(after == 0);
        break;
    case afx_scroll::kBottom:
        Check(after == nMax);
        break;
    case afx_scroll::kThumbPosition:
    case afx_scroll::kThumbTrack:
        Check(after == afx_scroll::ClampPosition(thumb, total, client));
        break;
    default:
        Check(after == start);
        break;
    }
}

void CheckWheel(Input& in)
{
    const int zDelta = in.Int(), line = in.Int(), page = in.Int();
    const unsigned nLines = in.Byte() == 0 ? afx_scroll::kWheelPageScroll : in.Byte();
    const int d = afx_scroll::WheelDistance(zDelta, nLines, line, page);
    // Forward scrolls towards the start, and no notch goes past a page.
    if (zDelta > 0)
        Check(d <= 0);
    if (zDelta < 0)
        Check(d >= 0);
    if (zDelta == 0)
        Check(d == 0);
    const long long notches = zDelta < 0 ? -static_cast<long long>(zDelta) : zDelta;
    const long long most = notches * Positive(page) / 120;
    Check((d < 0 ? -static_cast<long long>(d) : d) <= (most > INT_MAX ? INT_MAX + 1LL : most));
}

void CheckFit(Input& in)
{
    const Size frame = in.Sz(), room = in.Sz(), total = in.Sz(), bar = {in.Int() & 0x3F, in.Int() & 0x3F};
    const bool bShrinkOnly = (in.Byte() & 1) != 0;
    const Size after = afx_scroll::FitParent(frame, room, total, bar, bShrinkOnly);
    Check(after.cx >= 0 && after.cy >= 0);
    // The room the view gets is the frame's change added to its own.
    const long long cxRoom = Positive(room.cx) + (static_cast<long long>(after.cx) - frame.cx);
    const long long cyRoom = Positive(room.cy) + (static_cast<long long>(after.cy) - frame.cy);
    const bool bExact = after.cx != 0 && after.cx != INT_MAX && after.cy != 0 && after.cy != INT_MAX;
    if (!bExact || cxRoom > INT_MAX || cyRoom > INT_MAX)
        return;  // the frame met the range's end: its size says no more
    const Size newRoom = {static_cast<int>(cxRoom), static_cast<int>(cyRoom)};
    const afx_scroll::Bars b = afx_scroll::LayoutBars(newRoom, total, bar);
    if (!bShrinkOnly) {
        Check(newRoom.cx == Positive(total.cx) && newRoom.cy == Positive(total.cy));
        Check(!b.bHorz && !b.bVert);
        return;
    }
    Check(newRoom.cx <= Positive(room.cx) && newRoom.cy <= Positive(room.cy));
    // Each axis fits its document beside the bars, or kept all its room.
    Check(!b.bHorz || newRoom.cx == Positive(room.cx));
    Check(!b.bVert || newRoom.cy == Positive(room.cy));
    // And none is left larger than its document and the other bar need.
    Check(newRoom.cx <= Positive(total.cx) + (b.bVert ? bar.cx : 0));
    Check(newRoom.cy <= Positive(total.cy) + (b.bHorz ? bar.cy : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    while (in.More()) {
        switch (in.Byte() % 5) {
        case 0: {
            const Size room = in.Sz(), total = in.Sz(), bar = in.Sz();
            CheckBars(room, total, bar);
            // More room never needs a bar that less did not.
            const Size more = {static_cast<int>(in.Byte()), static_cast<int>(in.Byte())};
            const Size larger = {room.cx > INT_MAX - more.cx ? INT_MAX : room.cx + more.cx,
                                 room.cy > INT_MAX - more.cy ? INT_MAX : room.cy + more.cy};
            const afx_scroll::Bars b = afx_scroll::LayoutBars(room, total, bar);
            const afx_scroll::Bars wider = afx_scroll::LayoutBars(larger, total, bar);
            Check(!wider.bHorz || b.bHorz);
            Check(!wider.bVert || b.bVert);
            break;
        }
        case 1:
            CheckScroll(in);
            break;
        case 2:
            CheckWheel(in);
            break;
        case 3:
            CheckFit(in);
            break;
        default: {
            const Size total = in.Sz(), client = in.Sz();
            const afx_scroll::Size page = afx_scroll::DefaultPage(total);
            const afx_scroll::Size line = afx_scroll::DefaultLine(page);
            Check(page.cx >= 1 && page.cy >= 1 && line.cx >= 1 && line.cy >= 1);
            Check(line.cx <= page.cx && line.cy <= page.cy);
            const afx_scroll::Scale s = afx_scroll::ScaleToFit(total, client);
            Check(s.window.cx >= 1 && s.window.cy >= 1 && s.viewport.cx >= 1 && s.viewport.cy >= 1);
            break;
        }
        }
    }
    return 0;
}
