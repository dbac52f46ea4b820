// The palettes over the library's lifetime, in a host that loads and
// unloads it itself: nothing is remembered after loading, and unloading
// deletes every palette handed out. Each test loads its own copy.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "tests/support/import_patch.h"
#include "tests/support/palette_calls.h"
#include "win/handles.h"

using qvtest::PaletteCalls;
using qvtest::PaletteFakes;

namespace {

using GetSystemPaletteFn = HPALETTE(WINAPI*)();

GetSystemPaletteFn GetSystemPaletteOf(HMODULE hLibrary)
{
    // Through void*: GetProcAddress's type says nothing of the function's.
    return reinterpret_cast<GetSystemPaletteFn>(
        reinterpret_cast<void*>(GetProcAddress(hLibrary, "QVGetSystemPalette")));
}

PaletteFakes PaletteDisplay()
{
    PaletteFakes fakes;
    fakes.bFakeCaps = true;
    fakes.caps = {RC_PALETTE | RC_BITBLT, 256, 20};
    fakes.nDeliver = 0;
    return fakes;
}

bool ScreenHasPalette()
{
    qv::ScreenDC screen;
    return screen.get() != nullptr && (GetDeviceCaps(screen.get(), RASTERCAPS) & RC_PALETTE) != 0;
}

void* __cdecl NoMemoryForNew(size_t)
{
    throw std::bad_alloc();
}

}  // namespace

// Freshly loaded, the library remembers no palette: on a display without
// one, the first call gives null.
TEST(PaletteLifetime, NothingIsRememberedAfterLoading)
{
    ASSERT_FALSE(ScreenHasPalette()) << "this test needs a display without a palette";
    ASSERT_EQ(nullptr, GetModuleHandleA("quorvanev6.dll")) << "this host must not import the library";
    qv::UniqueModule library(LoadLibraryA("quorvanev6.dll"));
    ASSERT_NE(nullptr, library.get());
    const GetSystemPaletteFn getSystemPalette = GetSystemPaletteOf(library.get());
    ASSERT_NE(nullptr, getSystemPalette);
    PaletteCalls calls;  // nothing faked
    EXPECT_EQ(nullptr, getSystemPalette());
    EXPECT_EQ((std::vector<std::string>{"GetDC", "GetDeviceCaps RASTERCAPS", "ReleaseDC"}), calls.names);
    EXPECT_TRUE(calls.Consistent());
}

// Every palette made stays valid while the library is loaded, and
// unloading deletes them all, the remembered one included. Loaded again,
// the library remembers none of them.
TEST(PaletteLifetime, UnloadingDeletesEveryPaletteMade)
{
    ASSERT_FALSE(ScreenHasPalette()) << "this test needs a display without a palette";
    std::vector<HPALETTE> made;
    {
        qv::UniqueModule library(LoadLibraryA("quorvanev6.dll"));
        ASSERT_NE(nullptr, library.get());
        const GetSystemPaletteFn getSystemPalette = GetSystemPaletteOf(library.get());
        ASSERT_NE(nullptr, getSystemPalette);
        for (int i = 0; i < 20; ++i) {
            PaletteCalls calls(PaletteDisplay());
            made.push_back(getSystemPalette());
            ASSERT_NE(nullptr, made.back());
        }
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "palette " << i);
            EXPECT_EQ(OBJ_PAL, GetObjectType(made[i]));
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(made[j], made[i]);
        }
        EXPECT_EQ(made.back(), getSystemPalette()) << "the last one is remembered";
    }
    ASSERT_EQ(nullptr, GetModuleHandleA("quorvanev6.dll"));
    for (size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "palette " << i);
        EXPECT_EQ(0u, GetObjectType(made[i])) << "not deleted";
    }

    qv::UniqueModule again(LoadLibraryA("quorvanev6.dll"));
    ASSERT_NE(nullptr, again.get());
    EXPECT_EQ(nullptr, GetSystemPaletteOf(again.get())());
}

// Without memory to keep a new palette's handle, no palette is made: the
// result is null, the device context is given back and what was
// remembered stays. With memory again, the next call makes one.
TEST(PaletteLifetime, NoMemoryToKeepThePalette)
{
    qv::UniqueModule library(LoadLibraryA("quorvanev6.dll"));
    ASSERT_NE(nullptr, library.get());
    const GetSystemPaletteFn getSystemPalette = GetSystemPaletteOf(library.get());
    ASSERT_NE(nullptr, getSystemPalette);
    {
        // The first palette of a freshly loaded library needs room for
        // its handle.
        PaletteCalls calls(PaletteDisplay());
        qvtest::ImportPatch noMemory(library.get(), "libstdc++-6.dll", "_Znwj",
                                     reinterpret_cast<const void*>(&NoMemoryForNew));
        ASSERT_TRUE(noMemory.IsPatched());
        EXPECT_EQ(nullptr, getSystemPalette());
        EXPECT_EQ((std::vector<std::string>{"GetDC", "GetDeviceCaps RASTERCAPS", "GetDeviceCaps SIZEPALETTE",
                                            "ReleaseDC"}),
                  calls.names);
        EXPECT_TRUE(calls.Consistent());
    }
    PaletteFakes noDC;
    noDC.bNoDC = true;
    {
        PaletteCalls calls(noDC);
        EXPECT_EQ(nullptr, getSystemPalette()) << "nothing was remembered before";
    }
    HPALETTE hMade;
    {
        PaletteCalls calls(PaletteDisplay());
        hMade = getSystemPalette();
    }
    ASSERT_NE(nullptr, hMade);
    EXPECT_EQ(OBJ_PAL, GetObjectType(hMade));
    PaletteCalls calls(noDC);
    EXPECT_EQ(hMade, getSystemPalette());
}
