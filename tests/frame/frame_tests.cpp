// The library as a host sees it once it is loaded: its exports, its place
// in the resource chain, and framework objects that cross between modules.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/exports_table.h"
#include "tests/support/host_state.h"
#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"
#include "tests/support/palette_calls.h"
#include "tests/support/test_host.h"
#include "win/handles.h"

using qvtest::ChainLength;
using qvtest::InChain;

// Every export of the .def is found by its name and by its ordinal, at one
// address: the export check of the built file, seen from inside a process.
TEST(Exports, NameAndOrdinalGiveTheSameFunction)
{
    HMODULE h = GetModuleHandleA("quorvanev6.dll");
    ASSERT_NE(nullptr, h);
    for (const QvDefExport& e : kQvDefExports) {
        SCOPED_TRACE(std::string(e.name) + "@" + std::to_string(e.argumentBytes) + " @" +
                     std::to_string(e.ordinal));
        FARPROC byName = GetProcAddress(h, e.name);
        FARPROC byOrdinal = GetProcAddress(h, MAKEINTRESOURCEA(e.ordinal));
        EXPECT_NE(nullptr, byName);
        EXPECT_EQ(byName, byOrdinal);
    }
}

// The library loaded with the host has joined the chain, its own record
// was filled as it loaded, and its version resource holds what a host, an
// installer or the shell reads of it.
TEST(Frame, LoadedLibraryIsInTheChainWithItsVersion)
{
    HMODULE h = GetModuleHandleA("quorvanev6.dll");
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(InChain(h));
    EXPECT_EQ(GetModuleHandleA(nullptr), AfxGetResourceHandle()) << "the host's module comes first";
    // The own record's build stamp, 2007.22.
    EXPECT_EQ(55062, QVGetVersion(0));

    QVVERSIONINFOEX info;
    ASSERT_EQ(1, QVGetVersionInfoEx(h, &info));
    EXPECT_STREQ("quorvane", info.szInternalName);
    EXPECT_STREQ("Quorvane Utilities DLL V6 - MFC 32", info.szProductName);
    EXPECT_STREQ("Copyright (C) 2007 Quorvane. All rights reserved.", info.szLegalCopyright);
    EXPECT_STREQ("6.75.2007.22", info.szProductVersion);
    EXPECT_EQ(0x064B, info.wVersion);
    EXPECT_EQ(0xD716, info.wBuild);
    EXPECT_EQ(0xD716064Bu, QVGetVersionWord(h));

    char path[MAX_PATH] = "";
    ASSERT_NE(0u, GetModuleFileNameA(h, path, MAX_PATH));
    DWORD dwHandle = 0;
    std::vector<char> block(GetFileVersionInfoSizeA(path, &dwHandle));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, static_cast<DWORD>(block.size()), block.data()));
    const struct {
        const char* key;
        const char* value;
    } keys[] = {
        {"Comments", ""},
        {"CompanyName", "Quorvane"},
        {"FileDescription", "quorvane DLL"},
        {"FileVersion", "6.75.2007.22"},
        {"InternalName", "quorvane"},
        {"LegalCopyright", "Copyright (C) 2007 Quorvane. All rights reserved."},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "quorvanev6.DLL"},
        {"PrivateBuild", ""},
        {"ProductName", "Quorvane Utilities DLL V6 - MFC 32"},
        {"ProductVersion", "6.75.2007.22"},
        {"SpecialBuild", ""},
    };
    for (const auto& k : keys) {
        void* pValue = nullptr;
        UINT cch = 0;
        const std::string query = std::string("\\StringFileInfo\\040904E4\\") + k.key;
        ASSERT_TRUE(VerQueryValueA(block.data(), query.c_str(), &pValue, &cch)) << k.key;
        const char* pszValue = static_cast<const char*>(pValue);
        EXPECT_EQ(k.value, std::string(pszValue, strnlen(pszValue, cch))) << k.key;
    }
    void* pValue = nullptr;
    UINT cb = 0;
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &pValue, &cb));
    ASSERT_EQ(4u, cb);
    WORD translation[2];
    std::memcpy(translation, pValue, sizeof translation);
    EXPECT_EQ(0x0409, translation[0]) << "English (United States)";
    EXPECT_EQ(0x04E4, translation[1]) << "code page 1252";
    ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &pValue, &cb));
    ASSERT_EQ(sizeof(VS_FIXEDFILEINFO), cb);
    VS_FIXEDFILEINFO fixed;
    std::memcpy(&fixed, pValue, sizeof fixed);
    EXPECT_EQ(0xFEEF04BDu, fixed.dwSignature);
    EXPECT_EQ(0x0006004Bu, fixed.dwFileVersionMS) << "6.75";
    EXPECT_EQ(0x07D70016u, fixed.dwFileVersionLS) << "2007.22";
    EXPECT_EQ(0x0006004Bu, fixed.dwProductVersionMS);
    EXPECT_EQ(0x07D70016u, fixed.dwProductVersionLS);
    EXPECT_EQ(0x3Fu, fixed.dwFileFlagsMask);
    EXPECT_EQ(0u, fixed.dwFileFlags);
    EXPECT_EQ(static_cast<DWORD>(VOS__WINDOWS32), fixed.dwFileOS);
    EXPECT_EQ(static_cast<DWORD>(VFT_DLL), fixed.dwFileType);
    EXPECT_EQ(0u, fixed.dwFileSubtype);
    EXPECT_EQ(0u, fixed.dwFileDateMS);
    EXPECT_EQ(0u, fixed.dwFileDateLS);
}

namespace {
DWORD WINAPI IdleThread(LPVOID)
{
    return 0;
}
}  // namespace

// A thread of the host that starts and ends undoes nothing of the load:
// the library stays in the chain once, its catalogue is found, and the
// palette it handed out stays the host's and the one it remembers.
TEST(Frame, ThreadAttachAndDetachChangeNothing)
{
    HPALETTE hPalette = nullptr;
    {
        qvtest::PaletteFakes fakes;
        fakes.bFakeCaps = true;
        fakes.caps = {RC_PALETTE | RC_BITBLT, 256, 20};
        qvtest::PaletteCalls calls(fakes);
        hPalette = QVGetSystemPalette();
    }
    ASSERT_EQ(static_cast<DWORD>(OBJ_PAL), GetObjectType(hPalette));
    const int before = ChainLength();
    for (int i = 0; i < 3; ++i) {
        qv::UniqueKernelObject thread(CreateThread(nullptr, 0, IdleThread, nullptr, 0, nullptr));
        ASSERT_TRUE(thread);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.get(), 10000));
        DWORD dwExit = 1;
        GetExitCodeThread(thread.get(), &dwExit);
        EXPECT_EQ(0u, dwExit);
    }
    EXPECT_EQ(before, ChainLength());
    EXPECT_TRUE(InChain(GetModuleHandleA("quorvanev6.dll")));
    CString text;
    EXPECT_TRUE(text.LoadString(IDS_FILE_NOT_FOUND));
    EXPECT_STREQ("Unable to find file %1.", text);
    EXPECT_EQ(static_cast<DWORD>(OBJ_PAL), GetObjectType(hPalette)) << "the palette handed out was deleted";
    // A display without a palette gets the remembered one.
    qvtest::PaletteFakes noPalette;
    noPalette.bFakeCaps = true;
    noPalette.caps = {RC_BITBLT, 0, -1};
    qvtest::PaletteCalls calls(noPalette);
    EXPECT_EQ(hPalette, QVGetSystemPalette());
}

namespace {
void* __cdecl NoMemory(size_t)
{
    return nullptr;
}
}  // namespace

// An exception that the framework throws inside a library call (here: no
// memory for a string) reaches the host, and no box is shown.
TEST(FrameworkException, ReachesTheHostThroughALibraryCall)
{
    int nBoxes = 0;
    qvtest::ModalWatch watch([&](HWND hBox) {
        ++nBoxes;
        qvtest::PressButton(hBox, IDOK);
    });
    bool bCaught = false;
    try {
        qvtest::ImportPatch patch(qvtest::FrameworkModule(), "msvcrt.dll", "malloc",
                                  reinterpret_cast<const void*>(&NoMemory));
        ASSERT_TRUE(patch.IsPatched());
        QVUserMessageEx(nullptr, IDS_FILE_NOT_FOUND, "caption", "C:\\file.txt", nullptr, MB_OK);
    } catch (CMemoryException* e) {
        bCaught = true;
        e->Delete();
    }
    EXPECT_TRUE(bCaught);
    EXPECT_EQ(0, nBoxes);
    // Memory again: the same call works.
    EXPECT_EQ(IDOK, QVUserMessageEx(nullptr, IDS_FILE_NOT_FOUND, "caption", "C:\\file.txt", nullptr, MB_OK));
    EXPECT_EQ(1, nBoxes);
}
