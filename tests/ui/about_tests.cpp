// The About box, read from its controls once it has opened: the composed
// text for each kind of record, the platform line and the memory figures
// (with the system's figures replaced in the library's imports).
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <string>

#include "res/qvversion.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"
#include "tests/support/own_version_texts.h"
#include "win/handles.h"

using qvtest::Filled;
using qvtest::ImportPatch;
using qvtest::ModalWatch;

namespace {

// What the box showed.
struct AboutShown {
    int nCount = 0;
    std::string caption;
    std::string about;
    std::string system;
    std::string totalPhys;
    std::string availPhys;
    std::string inUse;
};

// Runs `show` under a watch that reads the box once it shows and presses
// Ok.
template <typename F>
AboutShown ShowAbout(F show)
{
    AboutShown s;
    // Read once the box shows: its setting up is done then, on a busy
    // machine too.
    ModalWatch watch([&](HWND hDlg) {
        qvtest::RunWhenShown(hDlg, [&, hDlg] {
            s.caption = qvtest::WindowText(hDlg);
            s.about = qvtest::ItemText(hDlg, IDC_ABOUT_TEXT);
            s.system = qvtest::ItemText(hDlg, IDC_SYSTEM_TEXT);
            s.totalPhys = qvtest::ItemText(hDlg, IDC_MEM_TOTAL_PHYS);
            s.availPhys = qvtest::ItemText(hDlg, IDC_MEM_AVAIL_PHYS);
            s.inUse = qvtest::ItemText(hDlg, IDC_MEM_IN_USE);
            qvtest::PressButton(hDlg, IDOK);
        });
    });
    show();
    s.nCount = watch.Count();
    return s;
}

// A record's part of the About text: its product name and copyright, then
// its version pair and build, or without a build its version text as a
// release.
std::string RecordLines(const std::string& product, const std::string& copyright, const std::string& version,
                        const std::string& build = "")
{
    return Filled(qvtest::kAboutTitleFormat, product, copyright) +
           (build.empty() ? Filled(qvtest::kAboutReleaseFormat, version)
                          : Filled(qvtest::kAboutVersionFormat, version, build));
}

// The library's own part, last: its name, its version pair and its build.
const std::string kLibraryLines =
    QV_PRODUCT_NAME + Filled(qvtest::kAboutLibraryFormat, qvtest::OwnVersionText(), qvtest::OwnBuildText());

// The system's figures as the tests set them.
DWORD g_dwVersion = 0;
MEMORYSTATUS g_memory = {};

DWORD WINAPI FakeGetVersion()
{
    return g_dwVersion;
}

void WINAPI FakeGlobalMemoryStatus(LPMEMORYSTATUS pStatus)
{
    *pStatus = g_memory;
}

}  // namespace

// The example product: name, copyright, its version pair and build, then
// the library's own name, version and build.
TEST(About, ModuleRecordShowsVersionAndBuild)
{
    qv::UniqueModule ledger(LoadLibraryA("fx_ledger.dll"));
    ASSERT_NE(nullptr, ledger.get());
    AboutShown s = ShowAbout([&] { QVAboutDlgEx(ledger.get(), nullptr); });
    ASSERT_EQ(1, s.nCount);
    EXPECT_EQ("Quorvane", s.caption);
    EXPECT_EQ(RecordLines("Ledger", "(C) 2005", "03.10", "213.07") + kLibraryLines, s.about);
}

// The short record has no numbers: its version text shows as a release.
TEST(About, ShortRecordShowsRelease)
{
    QVVERSIONINFO info = {};
    lstrcpyA(info.szInternalName, "ledger");
    lstrcpyA(info.szProductName, "Ledger");
    lstrcpyA(info.szLegalCopyright, "(C) 2005");
    lstrcpyA(info.szProductVersion, "3.10");
    AboutShown s = ShowAbout([&] { QVAboutDlg(info, nullptr); });
    ASSERT_EQ(1, s.nCount);
    EXPECT_EQ(RecordLines("Ledger", "(C) 2005", "3.10") + kLibraryLines, s.about);
}

// A short record whose texts fill their fields without a terminator is
// read no further than each field.
TEST(About, ShortRecordWithoutTerminatorsIsCut)
{
    QVVERSIONINFO info;
    memset(&info, 'x', sizeof info);
    AboutShown s = ShowAbout([&] { QVAboutDlg(info, nullptr); });
    ASSERT_EQ(1, s.nCount);
    EXPECT_EQ(RecordLines(std::string(260, 'x'), std::string(64, 'x'), std::string(8, 'x')) + kLibraryLines, s.about);
}

// Which line the record's version gets, by its wVersion alone.
TEST(About, VersionLineOfEachRecord)
{
    struct Case {
        const char* module;  // null: the host executable
        std::string product, copyright;
        std::string version, build;  // without a build, a release
    };
    const Case cases[] = {
        {"fx_release.dll", "Fixture fx_release", "(C) Fixture", "0.0.2005.3", ""},
        {"fx_minor_only.dll", "Fixture fx_minor_only", "(C) Fixture", "00.05", "213.03"},
        {"fx_large_number.dll", "Fixture fx_large_number", "(C) Fixture", "44.01", "215.07"},
        // The low byte of a pair: padded to two digits, or cut to its last two.
        {"fx_pair_12_5.dll", "Fixture fx_pair_12_5", "(C) Fixture", "12.05", "214.05"},
        {"fx_pair_1_123.dll", "Fixture fx_pair_1_123", "(C) Fixture", "01.23", "213.50"},
        {"fx_pair_2_250.dll", "Fixture fx_pair_2_250", "(C) Fixture", "02.50", "00.00"},
        // No version resource: the all-zero record.
        {"fx_no_version.dll", "", "", "", ""},
        // The library itself: its build shown as a record's, then as its own.
        {"quorvanev6.dll", QV_PRODUCT_NAME, QV_LEGAL_COPYRIGHT, qvtest::OwnVersionText(), qvtest::OwnStampText()},
        {nullptr, "Quorvane Test Host", "(C) Test Host", "02.05", "214.09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module != nullptr ? c.module : "(host executable)");
        qv::UniqueModule module(c.module != nullptr ? LoadLibraryA(c.module) : nullptr);
        ASSERT_TRUE(c.module == nullptr || module.get() != nullptr);
        AboutShown s = ShowAbout([&] { QVAboutDlgEx(module.get(), nullptr); });
        ASSERT_EQ(1, s.nCount);
        EXPECT_EQ(RecordLines(c.product, c.copyright, c.version, c.build) + kLibraryLines, s.about);
    }
}

// The platform word and the version numbers from GetVersion.
TEST(About, SystemLine)
{
    struct Case {
        DWORD version;
        const char* line;
    };
    const Case cases[] = {
        {0x00000105, "MsWindows NT version 5.1"},
        {0x80000A04, "MsWindows 9x version 4.10"},
        {0x80000A03, "MsWindows 32s version 3.10"},
        {0x80000004, "MsWindows 9x version 4.0"},
        {0x1DB10106, "MsWindows NT version 6.1"},  // the build number is not shown
    };
    ImportPatch patch(qvtest::LibraryModule(), "kernel32.dll", "GetVersion",
                      reinterpret_cast<const void*>(&FakeGetVersion));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        g_dwVersion = c.version;
        AboutShown s = ShowAbout([] { QVAboutDlgEx(nullptr, nullptr); });
        ASSERT_EQ(1, s.nCount);
        EXPECT_EQ(c.line, s.system);
    }
}

// The three figures: total and available physical memory, and memory in
// use, whose 32-bit sum wraps.
TEST(About, MemoryFigures)
{
    ImportPatch patch(qvtest::LibraryModule(), "kernel32.dll", "GlobalMemoryStatus",
                      reinterpret_cast<const void*>(&FakeGlobalMemoryStatus));
    struct Case {
        const char* label;
        DWORD totalPhys, availPhys, totalPage, availPage;
        const char *total, *avail, *inUse;
    };
    const Case cases[] = {
        {"512 MiB", 0x20000000, 100000, 0x30000000, 0x28000000, "512 MB", "97 KB", "639 MB"},
        // 0xF0000000 + 0x20000000 wraps to 0x10000000; less 0x01100000 is 239 MiB.
        {"wrapping", 0x20000000, 0x00100000, 0xF0000000, 0x01000000, "512 MB", "1024 KB", "239 MB"},
        {"small", 65536, 4096, 65536, 65536, "65536  B", "4096  B", "61440  B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        g_memory = {};
        g_memory.dwLength = sizeof g_memory;
        g_memory.dwTotalPhys = c.totalPhys;
        g_memory.dwAvailPhys = c.availPhys;
        g_memory.dwTotalPageFile = c.totalPage;
        g_memory.dwAvailPageFile = c.availPage;
        AboutShown s = ShowAbout([] { QVAboutDlgEx(nullptr, nullptr); });
        ASSERT_EQ(1, s.nCount);
        EXPECT_EQ(c.total, s.totalPhys);
        EXPECT_EQ(c.avail, s.availPhys);
        EXPECT_EQ(c.inUse, s.inUse);
    }
}

// With a parent, the box is owned by it.
TEST(About, ParentOwnsTheBox)
{
    CWnd parent;
    HWND hParent = CreateWindowA("STATIC", "parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_TRUE(parent.Attach(hParent));
    HWND hOwner = nullptr;
    ModalWatch watch([&](HWND hDlg) {
        hOwner = GetWindow(hDlg, GW_OWNER);
        qvtest::PressButton(hDlg, IDOK);
    });
    QVAboutDlgEx(nullptr, &parent);
    ASSERT_EQ(1, watch.Count());
    EXPECT_EQ(hParent, hOwner);
    parent.DestroyWindow();
}

// The box shows the library's picture while it is open, and the picture
// goes with the box: a host that shows the box again and again must not
// pile up bitmaps.
TEST(About, PictureGoesWithTheBox)
{
    HBITMAP hPicture = nullptr;
    DWORD dwTypeOpen = 0;
    BITMAP bm = {};
    ModalWatch watch([&](HWND hDlg) {
        qvtest::RunSoon(hDlg, [&, hDlg] {
            hPicture = reinterpret_cast<HBITMAP>(
                SendDlgItemMessageA(hDlg, IDC_ABOUT_PICTURE, STM_GETIMAGE, IMAGE_BITMAP, 0));
            dwTypeOpen = GetObjectType(hPicture);
            GetObjectA(hPicture, sizeof bm, &bm);
            qvtest::PressButton(hDlg, IDOK);
        });
    });
    QVAboutDlgEx(nullptr, nullptr);
    ASSERT_EQ(1, watch.Count());
    ASSERT_NE(nullptr, hPicture) << "the box showed no picture";
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), dwTypeOpen);
    EXPECT_EQ(40, bm.bmWidth);
    EXPECT_EQ(136, bm.bmHeight);
    EXPECT_EQ(0u, GetObjectType(hPicture)) << "the picture outlived the box";
}
