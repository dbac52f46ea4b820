// The control bars' arithmetic, without Windows calls: the toolbar
// resource's two layouts, a button's style word, the places of the bars
// docked along a frame's sides, and a bar's state as the profile keeps it.
// It builds natively and is fuzzed (fuzz/fuzz_bars.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace afx_internal {

// ---- The toolbar resource (type 241) ----
// Two compilers write the familiar TOOLBAR block, each its own way:
//   - Microsoft's rc: 16-bit words: a version (1), the image's width and
//     height, the item count, then each item's command id (0 a separator);
//   - GNU windres: 32-bit words: the width, the height, the count, then
//     each item's id; no version.
// A block is read as rc's when its first word is 1, its second (the width)
// is not 0 and its size is exactly that layout's; else as windres's, whose
// size must be exact too. Nothing else is a toolbar.
struct ToolBarResource {
    int cxImage = 0;
    int cyImage = 0;
    std::vector<std::uint32_t> ids;  // 0: a separator
};
bool ReadToolBarResource(const void* pData, std::size_t cbData, ToolBarResource& rResource);

// ---- A button's style word ----
// The bar's style word of a button keeps the control's style byte (BTNS_,
// the low byte) and its state byte above it, shifted by 8, with the
// enabled bit (TBSTATE_ENABLED, 0x04) turned round into a disabled one, so
// that a plain enabled button is 0 (TBBS_BUTTON).
std::uint32_t ButtonStyleWord(std::uint8_t fsStyle, std::uint8_t fsState);
void ButtonStyleBytes(std::uint32_t nStyle, std::uint8_t& fsStyle, std::uint8_t& fsState);

// ---- Docked bars ----
enum class DockSide : int { top = 0, bottom = 1, left = 2, right = 3 };
struct BarRect {
    int left, top, right, bottom;
};
struct BarSlot {
    DockSide side;
    int nDepth;  // its height along the top or bottom, its width along the left or right
};
// Places the bars in order: the top and bottom ones first, each row from
// its edge inward across the whole width; then the left and right ones,
// each column from its edge inward over the height the rows leave. A bar
// gets no more than what is left (a negative depth counts as 0). rRects
// gets one rectangle per slot; the result is what no bar took (the view's).
BarRect LayOutBars(const BarRect& client, const std::vector<BarSlot>& slots, std::vector<BarRect>& rRects);

// Where a bar docked at rectangle wanted (the host's lpRect) goes among the
// bars already on that side (their rectangles, in order from the edge):
// before the first whose edge nearest the side's lies as far from it as
// wanted's, or farther.
std::size_t DockInsertIndex(DockSide side, const std::vector<BarRect>& rows, const BarRect& wanted);

// Where a bar the user let go of at (x, y) goes: along the side of the
// frame's client area whose edge lies within nReach of the point, inside
// or outside, the nearest (top, bottom, left, right in that order when
// two are as near); -1 when none is that near: the bar floats.
int DropSide(const BarRect& client, int x, int y, int nReach);

// ---- A bar's state in the profile ----
// One text per bar: "visible,place,order,x,y": visible 0 or 1; place 0-3 a
// side (DockSide), 4 floating; order its row on its side; x and y where a
// floating bar's frame was, in screen coordinates. A text that is not
// exactly that (a field missing, not a number, out of range, more after
// it) is not read.
struct BarState {
    bool bVisible = true;
    bool bFloating = false;
    DockSide side = DockSide::top;
    int nOrder = 0;
    int x = 0;
    int y = 0;
};
std::string WriteBarState(const BarState& state);
bool ReadBarState(const std::string& text, BarState& rState);

}  // namespace afx_internal
