// The control bars' arithmetic: any bytes are a toolbar resource or are
// refused without a read past their end, and a read block says no more
// than its size holds; any bars laid out in any client stay inside it,
// apart from each other and from the view's rest; a bar let go docks only
// within reach of the edge it names; any text is a bar's state or is
// refused, and a state read reads back the same from the text it writes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/src/bars/bars_logic.h"

using afx_internal::BarRect;

namespace {

bool Inside(const BarRect& rc, const BarRect& client)
{
    return rc.left >= client.left && rc.top >= client.top && rc.right <= client.right &&
           rc.bottom <= client.bottom && rc.left <= rc.right && rc.top <= rc.bottom;
}

bool Overlap(const BarRect& a, const BarRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

int Int(const std::uint8_t*& p, const std::uint8_t* end)
{
    std::int32_t v = 0;
    if (end - p >= 4) {
        std::memcpy(&v, p, 4);
        p += 4;
    }
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of the exact size, so that the sanitizer sees a read past it.
    std::vector<std::uint8_t> block(data, data + size);
    afx_internal::ToolBarResource toolbar;
    if (afx_internal::ReadToolBarResource(block.data(), block.size(), toolbar)) {
        if (toolbar.cxImage <= 0 || toolbar.cyImage <= 0 || 8 + 2 * toolbar.ids.size() > size)
            std::abort();
    }

    const std::uint8_t* p = data;
    const std::uint8_t* end = data + size;
    const int cx = Int(p, end) & 0xFFFF;
    const int cy = Int(p, end) & 0xFFFF;
    const BarRect client = {0, 0, cx, cy};
    std::vector<afx_internal::BarSlot> slots;
    while (end - p >= 5 && slots.size() < 16) {
        const auto side = static_cast<afx_internal::DockSide>(*p++ & 3);
        slots.push_back({side, Int(p, end)});
    }
    std::vector<BarRect> rects;
    const BarRect rest = afx_internal::LayOutBars(client, slots, rects);
    if (rects.size() != slots.size() || !Inside(rest, client))
        std::abort();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!Inside(rects[i], client) || Overlap(rects[i], rest))
            std::abort();
        for (std::size_t j = 0; j < i; ++j)
            if (Overlap(rects[i], rects[j]))
                std::abort();
    }
    if (afx_internal::DockInsertIndex(afx_internal::DockSide::top, rects, rest) > rects.size())
        std::abort();
    const int x = Int(p, end);
    const int y = Int(p, end);
    const int nReach = Int(p, end) & 0xFF;
    const int nSide = afx_internal::DropSide(client, x, y, nReach);
    if (nSide < -1 || nSide > 3)
        std::abort();
    if (nSide >= 0) {
        const long long edge[4] = {client.top, client.bottom, client.left, client.right};
        const long long along = nSide < 2 ? y : x;
        const long long d = along > edge[nSide] ? along - edge[nSide] : edge[nSide] - along;
        if (d > nReach)
            std::abort();
    }

    const std::string text(reinterpret_cast<const char*>(data), size);
    afx_internal::BarState state;
    if (afx_internal::ReadBarState(text, state) && afx_internal::WriteBarState(state) != text) {
        // Only a zero written "-0" or with leading zeros reads back apart.
        afx_internal::BarState again;
        if (!afx_internal::ReadBarState(afx_internal::WriteBarState(state), again) || again.x != state.x ||
            again.y != state.y || again.nOrder != state.nOrder || again.bVisible != state.bVisible ||
            again.bFloating != state.bFloating || again.side != state.side)
            std::abort();
    }
    return 0;
}
