// The control bars' arithmetic (bars_logic.h): no Windows calls.
#include "framework/src/bars/bars_logic.h"

#include <climits>
#include <cstdlib>

namespace afx_internal {

namespace {

// Pure calculations on plain values: decoding a toolbar block, packing button styles, dividing a
// client rectangle among docked bars, choosing where a dropped bar goes, and turning a bar's state
// into text and back. The functions keep no state between calls, and results go out through return
// values and reference parameters. The two readers, ReadToolBarResource and ReadBarState, fill a
// local object first and assign it to the caller's after every check has passed, so a refused
// input leaves the caller's object as it was.
std::uint32_t Word16(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8);
}

// The low half comes first. Reading byte by byte also means that p need not be aligned.
std::uint32_t Word32(const unsigned char* p)
{
    return Word16(p) | (Word16(p + 2) << 16);
}

// A toolbar's image is at most this big on a side; a larger number is a
// damaged block, not a picture.
const std::uint32_t kMaxImageSide = 1024;

bool ReadRcLayout(const unsigned char* p, std::size_t cb, ToolBarResource& r)
{
    if (cb < 8 || Word16(p) != 1)
        return false;
    const std::uint32_t cx = Word16(p + 2);
    const std::uint32_t cy = Word16(p + 4);
    const std::uint32_t n = Word16(p + 6);
    // The size has to match to the byte: three items need 8 + 2 * 3 = 14. Since n comes from 16
    // bits, the sum cannot overflow.
    if (cx == 0 || cy == 0 || cx > kMaxImageSide || cy > kMaxImageSide || cb != 8 + 2 * static_cast<std::size_t>(n))
        return false;
    r.cxImage = static_cast<int>(cx);
    r.cyImage = static_cast<int>(cy);
    r.ids.resize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        r.ids[i] = Word16(p + 8 + 2 * i);
    return true;
}

bool ReadWindresLayout(const unsigned char* p, std::size_t cb, ToolBarResource& r)
{
    if (cb < 12)
        return false;
    const std::uint32_t cx = Word32(p);
    const std::uint32_t cy = Word32(p + 4);
    const std::uint32_t n = Word32(p + 8);
    // The count is compared with the room by division first, so that 4 * n cannot overflow where
    // size_t has 32 bits, and the resize below is bounded by the block's real size. A block of 24
    // bytes holds exactly 3 ids.
    if (cx == 0 || cy == 0 || cx > kMaxImageSide || cy > kMaxImageSide || n > (cb - 12) / 4 ||
        cb != 12 + 4 * static_cast<std::size_t>(n))
        return false;
    r.cxImage = static_cast<int>(cx);
    r.cyImage = static_cast<int>(cy);
    r.ids.resize(n);
    for (std::uint32_t i = 0; i < n; ++i)
        r.ids[i] = Word32(p + 12 + 4 * i);
    return true;
}

}  // namespace

bool ReadToolBarResource(const void* pData, std::size_t cbData, ToolBarResource& rResource)
{
    if (pData == nullptr)
        return false;
    const unsigned char* p = static_cast<const unsigned char*>(pData);
    ToolBarResource r;
    // The order settles a windres block of width 1: its first bytes 01 00 00 00 look like version
    // 1, but the next word gives width 0, so ReadRcLayout refuses it and the second reader gets
    // its turn. A refusing reader has not yet written to r.
    if (!ReadRcLayout(p, cbData, r) && !ReadWindresLayout(p, cbData, r))
        return false;
    rResource = std::move(r);
    return true;
}

namespace {

const std::uint32_t kStateEnabled = 0x04;  // TBSTATE_ENABLED

}  // namespace

// Flipping the enabled bit makes state 0x04 come out as 0 and state 0 as 0x0400, the disabled bit.
// A state of 0x05 gives 0x0100.
std::uint32_t ButtonStyleWord(std::uint8_t fsStyle, std::uint8_t fsState)
{
    return static_cast<std::uint32_t>(fsStyle) | ((static_cast<std::uint32_t>(fsState) ^ kStateEnabled) << 8);
}

// The inverse of ButtonStyleWord: the same exclusive-or turns the bit back, so a word of 0 gives
// state 0x04. Bits above the low 16 are dropped.
void ButtonStyleBytes(std::uint32_t nStyle, std::uint8_t& fsStyle, std::uint8_t& fsState)
{
    fsStyle = static_cast<std::uint8_t>(nStyle & 0xFF);
    fsState = static_cast<std::uint8_t>(((nStyle >> 8) & 0xFF) ^ kStateEnabled);
}

BarRect LayOutBars(const BarRect& client, const std::vector<BarSlot>& slots, std::vector<BarRect>& rRects)
{
    BarRect rest = client;
    // An inverted client becomes an empty one, so the room left starts at 0 and not below it.
    if (rest.right < rest.left)
        rest.right = rest.left;
    if (rest.bottom < rest.top)
        rest.bottom = rest.top;
    rRects.assign(slots.size(), BarRect{0, 0, 0, 0});
    // Depths are clipped to what is left, in 64 bits so that no sum
    // overflows.
    auto take = [](int nDepth, int nLeft) {
        const long long d = nDepth < 0 ? 0 : nDepth;
        return static_cast<int>(d < nLeft ? d : nLeft);
    };
    // Rows are placed before columns whatever their order in slots. In a client of 0,0,100,80 with
    // left 20, top 10 and bottom 5, the first pass takes 0 to 10 and 75 to 80, the second gives
    // the left bar 0,10,20,75, and 20,10,100,75 remains.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const BarSlot& slot = slots[i];
            const bool bRow = slot.side == DockSide::top || slot.side == DockSide::bottom;
            if (bRow != (pass == 0))
                continue;
            BarRect& rc = rRects[i];
            // Each bar starts with all that is left; its case then pulls in the one edge facing
            // inward and moves rest past the bar.
            rc = rest;
            switch (slot.side) {
            case DockSide::top: {
                const int d = take(slot.nDepth, rest.bottom - rest.top);
                rc.bottom = rest.top + d;
                rest.top += d;
                break;
            }
            case DockSide::bottom: {
                const int d = take(slot.nDepth, rest.bottom - rest.top);
                rc.top = rest.bottom - d;
                rest.bottom -= d;
                break;
            }
            case DockSide::left: {
                const int d = take(slot.nDepth, rest.right - rest.left);
                rc.right = rest.left + d;
                rest.left += d;
                break;
            }
            case DockSide::right: {
                const int d = take(slot.nDepth, rest.right - rest.left);
                rc.left = rest.right - d;
                rest.right -= d;
                break;
            }
            }
        }
    }
    return rest;
}

std::size_t DockInsertIndex(DockSide side, const std::vector<BarRect>& rows, const BarRect& wanted)
{
    // The distance from the side's edge, larger inward.
    auto depth = [side](const BarRect& rc) -> long long {
        switch (side) {
        case DockSide::top:
            return rc.top;
        case DockSide::bottom:
            // Negated so that a smaller number means nearer the edge on this side too, and widened
            // first because negating INT_MIN would overflow an int.
            return -static_cast<long long>(rc.bottom);
        case DockSide::left:
            return rc.left;
        case DockSide::right:
            return -static_cast<long long>(rc.right);
        }
        return 0;
    };
    const long long nWanted = depth(wanted);
    // An equal depth stops the search, so the new bar goes in front of the one it ties with. On
    // the bottom side, rows ending at 100 and 80 have depths -100 and -80; a bar wanted at 90
    // gives -90 and index 1. The rows have to come in order from the edge.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (depth(rows[i]) >= nWanted)
            return i;
    return rows.size();
}

int DropSide(const BarRect& client, int x, int y, int nReach)
{
    const long long px = x;
    const long long py = y;
    const long long r = nReach < 0 ? 0 : nReach;
    // Along an edge only within the edge's own length, give or take the reach.
    const bool bAcross = px >= client.left - r && px <= client.right + r;
    const bool bDown = py >= client.top - r && py <= client.bottom + r;
    // The entries follow DockSide's order, so the index found is the side. An edge whose span the
    // point misses gets r + 1, just out of reach.
    const long long distance[4] = {
        bAcross ? (py > client.top ? py - client.top : client.top - py) : r + 1,
        bAcross ? (py > client.bottom ? py - client.bottom : client.bottom - py) : r + 1,
        bDown ? (px > client.left ? px - client.left : client.left - px) : r + 1,
        bDown ? (px > client.right ? px - client.right : client.right - px) : r + 1,
    };
    int nSide = -1;
    // The strict comparison leaves a tie with the earlier side. In a client of 0,0,200,100 with
    // reach 20, the point (5, 8) is 8 from the top and 5 from the left and gives 2; (5, 5) ties
    // and gives 0.
    for (int i = 0; i < 4; ++i)
        if (distance[i] <= r && (nSide < 0 || distance[i] < distance[nSide]))
            nSide = i;
    return nSide;
}

std::string WriteBarState(const BarState& state)
{
    // Place 4 takes the place of the side, so a floating bar's side is not kept. A visible bar
    // docked left in row 2 with x and y 0 becomes "1,2,2,0,0".
    const int nPlace = state.bFloating ? 4 : static_cast<int>(state.side);
    return std::to_string(state.bVisible ? 1 : 0) + "," + std::to_string(nPlace) + "," +
           std::to_string(state.nOrder) + "," + std::to_string(state.x) + "," + std::to_string(state.y);
}

namespace {

// One decimal field, optionally negative, then the separator (or the end
// for the last field).
bool ReadField(const char*& p, long long nMin, long long nMax, char chEnd, long long& rValue)
{
    const bool bNegative = *p == '-';
    if (bNegative)
        ++p;
    if (*p < '0' || *p > '9')
        return false;
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + (*p - '0');
        // Tested after each digit, so n stays far from overflowing however long the field is. The
        // limit is one above INT_MAX because the digits of INT_MIN, 2147483648, are read before
        // the sign is applied; without a minus the range check below refuses that number.
        if (n > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (bNegative)
        n = -n;
    if (n < nMin || n > nMax || *p != chEnd)
        return false;
    // The last field ends at the terminator, which p must not step over.
    if (chEnd != '\0')
        ++p;
    rValue = n;
    return true;
}

}  // namespace

bool ReadBarState(const std::string& text, BarState& rState)
{
    // The parser works on a C string and would take an embedded terminator for the end, accepting
    // a text with more after it.
    if (text.find('\0') != std::string::npos)
        return false;
    const char* p = text.c_str();
    long long nVisible = 0, nPlace = 0, nOrder = 0, x = 0, y = 0;
    // Each call leaves p at the start of the next field, so the calls have to keep the order
    // WriteBarState writes in; the first failure skips the rest.
    if (!ReadField(p, 0, 1, ',', nVisible) || !ReadField(p, 0, 4, ',', nPlace) ||
        !ReadField(p, 0, INT_MAX, ',', nOrder) || !ReadField(p, INT_MIN, INT_MAX, ',', x) ||
        !ReadField(p, INT_MIN, INT_MAX, '\0', y))
        return false;
    BarState state;
    state.bVisible = nVisible != 0;
    state.bFloating = nPlace == 4;
    // 4 is not a DockSide value, so a floating bar gets the default side instead of a cast.
    state.side = state.bFloating ? DockSide::top : static_cast<DockSide>(nPlace);
    state.nOrder = static_cast<int>(nOrder);
    state.x = static_cast<int>(x);
    state.y = static_cast<int>(y);
    rState = state;
    return true;
}

}  // namespace afx_internal
