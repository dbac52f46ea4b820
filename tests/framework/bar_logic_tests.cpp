// The control bars' arithmetic without windows (framework/src/bars/
// bars_logic): the toolbar resource's two layouts, a button's style word,
// the places of docked bars, and a bar's state in the profile.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/src/bars/bars_logic.h"

using afx_internal::BarRect;
using afx_internal::BarSlot;
using afx_internal::BarState;
using afx_internal::DockSide;

namespace {

std::vector<unsigned char> Words16(std::initializer_list<unsigned> words)
{
    std::vector<unsigned char> bytes;
    for (unsigned w : words) {
        bytes.push_back(static_cast<unsigned char>(w & 0xFF));
        bytes.push_back(static_cast<unsigned char>((w >> 8) & 0xFF));
    }
    return bytes;
}

std::vector<unsigned char> Words32(std::initializer_list<std::uint32_t> words)
{
    std::vector<unsigned char> bytes;
    for (std::uint32_t w : words)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>((w >> (8 * i)) & 0xFF));
    return bytes;
}

bool Same(const BarRect& a, const BarRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string Describe(const BarRect& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

}  // namespace

// Either compiler's block reads as its layout says; a block one byte short
// or long, of another version, with no image or an absurd one, is refused.
TEST(BarsLogic, ToolBarResourceLayouts)
{
    std::vector<unsigned char> rcLong = Words16({1, 16, 15, 2, 100, 0});
    rcLong.push_back(0);
    const struct {
        const char* label;
        std::vector<unsigned char> bytes;
        bool bRead;
        int cx, cy;
        std::vector<std::uint32_t> ids;
    } cases[] = {
        {"rc's", Words16({1, 16, 15, 3, 100, 0, 101}), true, 16, 15, {100, 0, 101}},
        {"windres's", Words32({20, 18, 3, 100, 0, 101}), true, 20, 18, {100, 0, 101}},
        {"windres's, 1 pixel wide", Words32({1, 18, 1, 100}), true, 1, 18, {100}},
        {"rc's, no items", Words16({1, 16, 15, 0}), true, 16, 15, {}},
        {"windres's, no items", Words32({16, 15, 0}), true, 16, 15, {}},
        {"rc's, an item short", Words16({1, 16, 15, 3, 100, 0}), false, 0, 0, {}},
        {"rc's, a byte long", rcLong, false, 0, 0, {}},
        {"windres's, an item short", Words32({16, 15, 2, 100}), false, 0, 0, {}},
        {"windres's, a count past the end", Words32({16, 15, 0x40000000u, 100}), false, 0, 0, {}},
        {"version 2", Words16({2, 16, 15, 1, 100}), false, 0, 0, {}},
        {"no width", Words32({0, 15, 1, 100}), false, 0, 0, {}},
        {"an absurd height", Words32({16, 5000, 1, 100}), false, 0, 0, {}},
        {"empty", {}, false, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        afx_internal::ToolBarResource r;
        r.cxImage = -7;
        r.ids = {99};
        ASSERT_EQ(c.bRead, afx_internal::ReadToolBarResource(c.bytes.data(), c.bytes.size(), r));
        if (!c.bRead) {
            EXPECT_EQ(-7, r.cxImage) << "a refused block changed the result";
            continue;
        }
        EXPECT_EQ(c.cx, r.cxImage);
        EXPECT_EQ(c.cy, r.cyImage);
        EXPECT_EQ(c.ids, r.ids);
    }
    afx_internal::ToolBarResource r;
    EXPECT_FALSE(afx_internal::ReadToolBarResource(nullptr, 12, r));
}

// The style word and the control's bytes turn into each other for every
// pair; a plain enabled button is 0, a disabled one has the state's
// enabled bit turned round.
TEST(BarsLogic, ButtonStyleWordRoundTrips)
{
    EXPECT_EQ(0u, afx_internal::ButtonStyleWord(0x00, 0x04));
    EXPECT_EQ(0x0400u, afx_internal::ButtonStyleWord(0x00, 0x00));
    EXPECT_EQ(0x0102u, afx_internal::ButtonStyleWord(0x02, 0x05));
    for (unsigned s = 0; s < 256; ++s)
        for (unsigned t = 0; t < 256; ++t) {
            std::uint8_t fsStyle = 0;
            std::uint8_t fsState = 0;
            afx_internal::ButtonStyleBytes(
                afx_internal::ButtonStyleWord(static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(t)), fsStyle,
                fsState);
            ASSERT_EQ(s, fsStyle);
            ASSERT_EQ(t, fsState);
        }
}

// Bars take their rows from the edges inward, the top and bottom ones
// first, across the whole width; the left and right ones down what the
// rows leave; each gets no more than is left.
TEST(BarsLogic, LayOutBarsFromTheEdgesInward)
{
    const BarRect client = {0, 0, 400, 300};
    const struct {
        const char* label;
        std::vector<BarSlot> slots;
        std::vector<BarRect> rects;
        BarRect rest;
    } cases[] = {
        {"none", {}, {}, {0, 0, 400, 300}},
        {"a status bar and a toolbar",
         {{DockSide::bottom, 20}, {DockSide::top, 28}},
         {{0, 280, 400, 300}, {0, 0, 400, 28}},
         {0, 28, 400, 280}},
        {"two rows at the top", {{DockSide::top, 28}, {DockSide::top, 30}}, {{0, 0, 400, 28}, {0, 28, 400, 58}},
         {0, 58, 400, 300}},
        {"left between the rows, whatever the order",
         {{DockSide::left, 30}, {DockSide::top, 28}, {DockSide::bottom, 20}},
         {{0, 28, 30, 280}, {0, 0, 400, 28}, {0, 280, 400, 300}},
         {30, 28, 400, 280}},
        {"left and right", {{DockSide::right, 40}, {DockSide::left, 30}}, {{360, 0, 400, 300}, {0, 0, 30, 300}},
         {30, 0, 360, 300}},
        {"more than there is", {{DockSide::top, 250}, {DockSide::bottom, 100}},
         {{0, 0, 400, 250}, {0, 250, 400, 300}}, {0, 250, 400, 250}},
        {"a negative depth", {{DockSide::left, -5}}, {{0, 0, 0, 300}}, {0, 0, 400, 300}},
        {"the stretch a status bar asks", {{DockSide::left, 32767}}, {{0, 0, 400, 300}}, {400, 0, 400, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<BarRect> rects;
        const BarRect rest = afx_internal::LayOutBars(client, c.slots, rects);
        ASSERT_EQ(c.rects.size(), rects.size());
        for (size_t i = 0; i < rects.size(); ++i)
            EXPECT_TRUE(Same(c.rects[i], rects[i])) << i << ": " << Describe(rects[i]);
        EXPECT_TRUE(Same(c.rest, rest)) << Describe(rest);
    }
}

// A bar docked at a rectangle goes before the first row that lies farther
// from the side's edge.
TEST(BarsLogic, DockInsertIndexByDistanceFromTheEdge)
{
    const std::vector<BarRect> top = {{0, 0, 400, 28}, {0, 28, 400, 56}};
    const std::vector<BarRect> right = {{370, 0, 400, 300}, {340, 0, 370, 300}};
    const struct {
        const char* label;
        DockSide side;
        const std::vector<BarRect>* rows;
        BarRect wanted;
        size_t nIndex;
    } cases[] = {
        {"at the top edge", DockSide::top, &top, {0, 0, 50, 10}, 0},
        {"inside the first row", DockSide::top, &top, {0, 10, 50, 20}, 1},
        {"below both", DockSide::top, &top, {0, 100, 50, 120}, 2},
        {"at the right edge", DockSide::right, &right, {380, 0, 400, 50}, 0},
        {"left of both", DockSide::right, &right, {100, 0, 130, 50}, 2},
        {"no rows", DockSide::left, &top, {0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<BarRect> none;
        const std::vector<BarRect>& rows = c.side == DockSide::left ? none : *c.rows;
        EXPECT_EQ(c.nIndex, afx_internal::DockInsertIndex(c.side, rows, c.wanted));
    }
}

// A bar let go near an edge of the frame's client area, inside or out,
// docks along the nearest; elsewhere, or beside an edge's length, it
// floats.
TEST(BarsLogic, DropSideIsTheNearestEdgeWithinReach)
{
    const BarRect client = {100, 100, 500, 400};
    const struct {
        const char* label;
        int x, y;
        int nSide;  // -1: floats
    } cases[] = {
        {"just inside the top", 300, 105, 0},
        {"just above the top", 300, 90, 0},
        {"at the reach above the top", 300, 80, 0},
        {"past the reach above the top", 300, 79, -1},
        {"inside the bottom", 300, 395, 1},
        {"inside the left", 110, 250, 2},
        {"outside the right", 515, 250, 3},
        {"the middle", 300, 250, -1},
        {"a corner, nearer the top", 104, 102, 0},
        {"a corner, nearer the left", 102, 104, 2},
        {"a corner, as near to both", 103, 103, 0},
        {"beside the top edge's length", 530, 100, -1},
        {"far away", -5000, 90000, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.nSide, afx_internal::DropSide(client, c.x, c.y, 20)) << c.label;
}

// A bar's state reads back as it was written; a text that is not exactly
// five fields in range is not read, and the state given is left alone.
TEST(BarsLogic, BarStateTextRoundTripsAndRefusesDamage)
{
    const BarState states[] = {
        {true, false, DockSide::left, 2, 0, 0},
        {false, true, DockSide::top, 0, -32000, 2147483647},
        {true, false, DockSide::bottom, 0, 0, 0},
    };
    for (const BarState& s : states) {
        const std::string text = afx_internal::WriteBarState(s);
        SCOPED_TRACE(text);
        BarState back;
        ASSERT_TRUE(afx_internal::ReadBarState(text, back));
        EXPECT_EQ(s.bVisible, back.bVisible);
        EXPECT_EQ(s.bFloating, back.bFloating);
        EXPECT_EQ(s.side, back.side);
        EXPECT_EQ(s.nOrder, back.nOrder);
        EXPECT_EQ(s.x, back.x);
        EXPECT_EQ(s.y, back.y);
    }
    EXPECT_EQ("1,2,3,-4,5", afx_internal::WriteBarState({true, false, DockSide::left, 3, -4, 5}));
    EXPECT_EQ("0,4,0,10,20", afx_internal::WriteBarState({false, true, DockSide::right, 0, 10, 20}));
    const char* const damaged[] = {
        "",          "1,2,3,4",      "1,2,3,4,5,6", "2,0,0,0,0",   "1,5,0,0,0",  "1,0,-1,0,0", "1,0,0,0,x",
        "1,0,0,,0",  " 1,0,0,0,0",   "1,0,0,0,0 ",  "1,0,0,0,2147483648",          "1,0,0,-2147483649,0",
        "1;0;0;0;0", "1,0,0,0,99999999999999999999",
    };
    for (const char* text : damaged) {
        BarState state;
        state.nOrder = 77;
        EXPECT_FALSE(afx_internal::ReadBarState(text, state)) << "'" << text << "'";
        EXPECT_EQ(77, state.nOrder) << "'" << text << "'";
    }
    BarState state;
    EXPECT_FALSE(afx_internal::ReadBarState(std::string("1,0,0,0,0\0", 10), state)) << "a nul inside";
    ASSERT_TRUE(afx_internal::ReadBarState("0,1,0,-2147483648,0", state));
    EXPECT_EQ(-2147483647 - 1, state.x);
}
