// The library as a host sees it once it is loaded: its exports, its place
// in the resource chain, and framework objects that cross between modules.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <string>

#include "tests/exports_table.h"
#include "tests/support/host_state.h"
#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"
#include "res/qvversion.h"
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

// The library loaded with the host has joined the chain, and its own
// version resource reads as it was built.
TEST(Frame, LoadedLibraryIsInTheChainWithItsVersion)
{
    HMODULE h = GetModuleHandleA("quorvanev6.dll");
    ASSERT_NE(nullptr, h);
    EXPECT_TRUE(InChain(h));
    EXPECT_EQ(GetModuleHandleA(nullptr), AfxGetResourceHandle()) << "the host's module comes first";

    QVVERSIONINFOEX info;
    ASSERT_EQ(1, QVGetVersionInfoEx(h, &info));
    EXPECT_STREQ(QV_INTERNAL_NAME, info.szInternalName);
    EXPECT_STREQ(QV_PRODUCT_NAME, info.szProductName);
    EXPECT_STREQ(QV_LEGAL_COPYRIGHT, info.szLegalCopyright);
    EXPECT_STREQ(QV_VERSION_TEXT, info.szProductVersion);
    EXPECT_EQ(QV_VERSION_PAIR, info.wVersion);
    EXPECT_EQ(QV_BUILD_STAMP, info.wBuild);
    EXPECT_EQ(QV_VERSION_WORD, QVGetVersionWord(h));
}

namespace {
DWORD WINAPI IdleThread(LPVOID)
{
    return 0;
}
}  // namespace

// Thread attach and detach: the chain and the catalogue stay as they are.
TEST(Frame, ThreadAttachAndDetachChangeNothing)
{
    const int before = ChainLength();
    CString text;
    ASSERT_TRUE(text.LoadString(IDS_FILE_NOT_FOUND));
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
    CString again;
    ASSERT_TRUE(again.LoadString(IDS_FILE_NOT_FOUND));
    EXPECT_EQ(text, again);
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
