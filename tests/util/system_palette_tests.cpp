// The system palette on every road through QVGetSystemPalette, with the
// display's answers, the screen's device context, the memory block and the
// palette's creation replaced in the library's imports: what each call
// returns, what it leaves remembered for the calls after it, and that it
// gives back what it took.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <string>
#include <vector>

#include "tests/support/palette_calls.h"
#include "win/handles.h"

using qvtest::DisplayCaps;
using qvtest::PaletteCalls;
using qvtest::PaletteFakes;

namespace {

PaletteFakes OnDisplay(DisplayCaps caps, int nDeliver)
{
    PaletteFakes fakes;
    fakes.bFakeCaps = true;
    fakes.caps = caps;
    fakes.nDeliver = nDeliver;
    return fakes;
}

const DisplayCaps kPalette256 = {RC_PALETTE | RC_BITBLT, 256, 20};
// A palette display that leaves its palette's size to NUMCOLORS.
const DisplayCaps kPaletteOfNumColors = {RC_PALETTE | RC_BITBLT, 0, 20};
// No palette: the sizes that follow are not to be asked.
const DisplayCaps kNoPalette = {RC_BITBLT, 256, 20};
const DisplayCaps kPaletteOfNoColours = {RC_PALETTE | RC_BITBLT, 0, 0};

PaletteFakes WithoutDC()
{
    PaletteFakes fakes = OnDisplay(kPalette256, 0);
    fakes.bNoDC = true;
    return fakes;
}

PaletteFakes WithoutMemory()
{
    PaletteFakes fakes = OnDisplay(kPalette256, 0);
    fakes.bNoMemory = true;
    return fakes;
}

PaletteFakes WithoutCreation()
{
    PaletteFakes fakes = OnDisplay(kPalette256, 0);
    fakes.bNoPalette = true;
    return fakes;
}

HPALETTE CallWatched(const PaletteFakes& fakes)
{
    PaletteCalls calls(fakes);
    return QVGetSystemPalette();
}

// The remembered palette, as the call without a device context gives it.
HPALETTE Remembered()
{
    PaletteFakes fakes;
    fakes.bNoDC = true;
    return CallWatched(fakes);
}

// The palette holds nColours entries: the first nDelivered as the system
// delivered them, the rest zero.
testing::AssertionResult HoldsEntries(HPALETTE hPalette, UINT nColours, UINT nDelivered)
{
    if (qvtest::PaletteEntryCount(hPalette) != static_cast<int>(nColours))
        return testing::AssertionFailure() << "GetObject gives " << qvtest::PaletteEntryCount(hPalette)
                                           << " entries, not " << nColours;
    const std::vector<PALETTEENTRY> entries = qvtest::PaletteEntries(hPalette, nColours);
    if (entries.size() != nColours)
        return testing::AssertionFailure() << entries.size() << " entries read, not " << nColours;
    for (UINT i = 0; i < nColours; ++i) {
        const PALETTEENTRY expected = i < nDelivered ? qvtest::PatternEntry(i) : PALETTEENTRY{0, 0, 0, 0};
        if (!qvtest::SameEntry(expected, entries[i]))
            return testing::AssertionFailure() << "entry " << i << " is " << int{entries[i].peRed} << ","
                                               << int{entries[i].peGreen} << "," << int{entries[i].peBlue} << ","
                                               << int{entries[i].peFlags};
    }
    return testing::AssertionSuccess();
}

enum class Start { kAPalette, kNothing };           // what is remembered before the call
enum class Gives { kNewPalette, kRemembered, kNull };  // what the call returns
enum class Leaves { kTheResult, kWhatWas, kNull };     // what is remembered after it

struct RoadCase {
    const char* label;
    Start start;
    PaletteFakes fakes;
    Gives gives;
    Leaves leaves;
    UINT nColours;  // the colour count that the block and the palette are made for
    std::vector<std::string> calls;
};

// The calls that make a palette of SIZEPALETTE colours.
const std::vector<std::string> kWholeRoad = {
    "GetDC",         "GetDeviceCaps RASTERCAPS", "GetDeviceCaps SIZEPALETTE",
    "GlobalAlloc",   "GlobalLock",               "GetSystemPaletteEntries",
    "CreatePalette", "GlobalUnlock",             "GlobalFree",
    "ReleaseDC"};

}  // namespace

// Each road returns its one result, leaves the remembered palette as it
// should, keeps every palette handed out valid, and releases the device
// context and the block it took, in that order.
TEST(SystemPalette, EachRoadGivesItsResultAndReleasesWhatItTook)
{
    const RoadCase cases[] = {
        {"palette display of 256 colours, 16 of them delivered", Start::kAPalette, OnDisplay(kPalette256, 16),
         Gives::kNewPalette, Leaves::kTheResult, 256, kWholeRoad},
        {"palette display of 256 colours, nothing remembered before", Start::kNothing, OnDisplay(kPalette256, 256),
         Gives::kNewPalette, Leaves::kTheResult, 256, kWholeRoad},
        {"SIZEPALETTE 0: NUMCOLORS gives the size", Start::kAPalette, OnDisplay(kPaletteOfNumColors, 20),
         Gives::kNewPalette, Leaves::kTheResult, 20,
         {"GetDC", "GetDeviceCaps RASTERCAPS", "GetDeviceCaps SIZEPALETTE", "GetDeviceCaps NUMCOLORS",
          "GlobalAlloc", "GlobalLock", "GetSystemPaletteEntries", "CreatePalette", "GlobalUnlock", "GlobalFree",
          "ReleaseDC"}},
        {"display without a palette", Start::kAPalette, OnDisplay(kNoPalette, 0), Gives::kRemembered,
         Leaves::kWhatWas, 0, {"GetDC", "GetDeviceCaps RASTERCAPS", "ReleaseDC"}},
        {"display without a palette, nothing remembered", Start::kNothing, OnDisplay(kNoPalette, 0),
         Gives::kRemembered, Leaves::kWhatWas, 0, {"GetDC", "GetDeviceCaps RASTERCAPS", "ReleaseDC"}},
        {"palette display of no colours", Start::kAPalette, OnDisplay(kPaletteOfNoColours, 0), Gives::kRemembered,
         Leaves::kWhatWas, 0,
         {"GetDC", "GetDeviceCaps RASTERCAPS", "GetDeviceCaps SIZEPALETTE", "GetDeviceCaps NUMCOLORS",
          "ReleaseDC"}},
        {"no device context", Start::kAPalette, WithoutDC(), Gives::kRemembered, Leaves::kWhatWas, 0, {"GetDC"}},
        {"no device context, nothing remembered", Start::kNothing, WithoutDC(), Gives::kRemembered,
         Leaves::kWhatWas, 0, {"GetDC"}},
        {"no memory for the block", Start::kAPalette, WithoutMemory(), Gives::kNull, Leaves::kWhatWas, 256,
         {"GetDC", "GetDeviceCaps RASTERCAPS", "GetDeviceCaps SIZEPALETTE", "GlobalAlloc", "ReleaseDC"}},
        {"CreatePalette fails", Start::kAPalette, WithoutCreation(), Gives::kNull, Leaves::kNull, 256, kWholeRoad},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A palette made, or a failed creation, sets what is remembered.
        const HPALETTE hBefore = CallWatched(c.start == Start::kAPalette ? OnDisplay(kPalette256, 0)
                                                                         : WithoutCreation());
        ASSERT_EQ(c.start == Start::kAPalette, hBefore != nullptr);
        ASSERT_EQ(hBefore, Remembered());

        HPALETTE hResult;
        {
            PaletteCalls calls(c.fakes);
            hResult = QVGetSystemPalette();
            EXPECT_EQ(c.calls, calls.names);
            EXPECT_TRUE(calls.Consistent());
            for (const PaletteCalls::Alloc& a : calls.allocs) {
                EXPECT_EQ(static_cast<UINT>(GMEM_MOVEABLE | GMEM_ZEROINIT), a.uFlags);
                EXPECT_EQ(8 + 4 * c.nColours, a.dwBytes);
            }
            for (const PaletteCalls::EntriesAsked& e : calls.entriesAsked) {
                EXPECT_EQ(0u, e.iStart);
                EXPECT_EQ(c.nColours, e.nEntries);
            }
            for (const PaletteCalls::Created& p : calls.created) {
                EXPECT_EQ(0x300, p.palVersion);
                EXPECT_EQ(c.nColours, p.palNumEntries);
            }
        }

        switch (c.gives) {
        case Gives::kNewPalette:
            ASSERT_NE(nullptr, hResult);
            EXPECT_NE(hBefore, hResult);
            EXPECT_EQ(OBJ_PAL, GetObjectType(hResult));
            EXPECT_TRUE(HoldsEntries(hResult, c.nColours, static_cast<UINT>(c.fakes.nDeliver)));
            break;
        case Gives::kRemembered:
            EXPECT_EQ(hBefore, hResult);
            break;
        case Gives::kNull:
            EXPECT_EQ(nullptr, hResult);
            break;
        }
        if (hBefore != nullptr) {
            EXPECT_EQ(OBJ_PAL, GetObjectType(hBefore)) << "a palette handed out was deleted";
        }

        const HPALETTE hAfter = Remembered();
        switch (c.leaves) {
        case Leaves::kTheResult:
            EXPECT_EQ(hResult, hAfter);
            break;
        case Leaves::kWhatWas:
            EXPECT_EQ(hBefore, hAfter);
            break;
        case Leaves::kNull:
            EXPECT_EQ(nullptr, hAfter);
            break;
        }
    }
}

// This display works without a palette: once a palette has been made
// (while a palette display was reported), the system's own answers give
// that same palette back.
TEST(SystemPalette, PaletteFreeDisplayGivesTheRememberedPalette)
{
    {
        qv::ScreenDC screen;
        ASSERT_NE(nullptr, screen.get());
        ASSERT_EQ(0, GetDeviceCaps(screen.get(), RASTERCAPS) & RC_PALETTE)
            << "this test needs a display without a palette";
    }

    const HPALETTE hMade = CallWatched(OnDisplay(kPalette256, 0));
    ASSERT_NE(nullptr, hMade);
    PaletteCalls calls;  // nothing faked
    EXPECT_EQ(hMade, QVGetSystemPalette());
    EXPECT_EQ((std::vector<std::string>{"GetDC", "GetDeviceCaps RASTERCAPS", "ReleaseDC"}), calls.names);
    EXPECT_TRUE(calls.Consistent());
    EXPECT_EQ(OBJ_PAL, GetObjectType(hMade));
}
