// The system palette of a real palette display: run on an 8-bit display,
// with nothing faked except, once, a missing device context that shows
// which palette is remembered.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstring>
#include <string>
#include <vector>

#include "win/handles.h"
#include "tests/support/palette_calls.h"

using qvtest::PaletteCalls;

namespace {

using qv::ScreenDC;

class PaletteDisplay : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(nullptr, screen.get());
        ASSERT_NE(0, GetDeviceCaps(screen.get(), RASTERCAPS) & RC_PALETTE) << "this test needs a palette display";
        ASSERT_EQ(256, GetDeviceCaps(screen.get(), SIZEPALETTE));
    }

    // One call of the library under watch: the whole road, with the
    // screen's device context and the block given back.
    HPALETTE MakePalette()
    {
        PaletteCalls calls;
        const HPALETTE hPalette = QVGetSystemPalette();
        EXPECT_EQ((std::vector<std::string>{"GetDC", "GetDeviceCaps RASTERCAPS", "GetDeviceCaps SIZEPALETTE",
                                            "GlobalAlloc", "GlobalLock", "GetSystemPaletteEntries",
                                            "CreatePalette", "GlobalUnlock", "GlobalFree", "ReleaseDC"}),
                  calls.names);
        EXPECT_TRUE(calls.Consistent());
        if (calls.allocs.size() == 1) {
            EXPECT_EQ(static_cast<UINT>(GMEM_MOVEABLE | GMEM_ZEROINIT), calls.allocs[0].uFlags);
            EXPECT_EQ(8u + 4u * 256u, calls.allocs[0].dwBytes);
        }
        if (calls.created.size() == 1) {
            EXPECT_EQ(0x300, calls.created[0].palVersion);
            EXPECT_EQ(256, calls.created[0].palNumEntries);
        }
        return hPalette;
    }

    ScreenDC screen;
};

}  // namespace

// The palette holds the display's 256 system palette entries as they are.
TEST_F(PaletteDisplay, PaletteHoldsTheSystemPalette)
{
    const HPALETTE hPalette = MakePalette();
    ASSERT_NE(nullptr, hPalette);
    EXPECT_EQ(OBJ_PAL, GetObjectType(hPalette));
    EXPECT_EQ(256, qvtest::PaletteEntryCount(hPalette));

    PALETTEENTRY system[257];
    std::memset(system, 0x5A, sizeof system);
    ASSERT_EQ(256u, GetSystemPaletteEntries(screen.get(), 0, 256, system));
    const std::vector<PALETTEENTRY> entries = qvtest::PaletteEntries(hPalette, 256);
    ASSERT_EQ(256u, entries.size());
    for (UINT i = 0; i < 256; ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        ASSERT_TRUE(qvtest::SameEntry(system[i], entries[i]));
    }
}

// Two calls make two palettes, both valid afterwards; the second is the
// one remembered.
TEST_F(PaletteDisplay, EachCallMakesANewPalette)
{
    const HPALETTE hFirst = MakePalette();
    const HPALETTE hSecond = MakePalette();
    ASSERT_NE(nullptr, hFirst);
    ASSERT_NE(nullptr, hSecond);
    EXPECT_NE(hFirst, hSecond);
    EXPECT_EQ(OBJ_PAL, GetObjectType(hFirst));
    EXPECT_EQ(OBJ_PAL, GetObjectType(hSecond));
    EXPECT_EQ(256, qvtest::PaletteEntryCount(hFirst));
    EXPECT_EQ(256, qvtest::PaletteEntryCount(hSecond));

    qvtest::PaletteFakes noDC;
    noDC.bNoDC = true;
    PaletteCalls calls(noDC);
    EXPECT_EQ(hSecond, QVGetSystemPalette());
}
