// The About box, read from its controls once it has opened: the composed
// text for each kind of record, the platform line and the memory figures
// (with the system's figures replaced in the library's imports).
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstring>
#include <functional>
#include <string>

#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"
#include "win/handles.h"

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

// The library's own part, last in every About text: its name, its version
// pair and its build, the year restored.
const char kLibraryLines[] = "Quorvane Utilities DLL V6 - MFC 32\r\nVersion 06.75\tBuild 2007.22";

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

// What the text area shows for each kind of record: the product's name and
// copyright, then the line its version gets by its wVersion alone (a pair
// and a build, or without a version pair its version text as a release),
// then the library's own lines.
TEST(About, TextOfEachRecord)
{
    // QVAboutDlgEx on a module of the test's folder; null: the host executable.
    auto ofModule = [](const char* pszModule) {
        return [pszModule] {
            qv::UniqueModule module(pszModule != nullptr ? LoadLibraryA(pszModule) : nullptr);
            ASSERT_TRUE(pszModule == nullptr || module.get() != nullptr) << pszModule;
            QVAboutDlgEx(module.get(), nullptr);
        };
    };
    // QVAboutDlg on a short record.
    auto ofRecord = [](const QVVERSIONINFO& info) { return [info] { QVAboutDlg(info, nullptr); }; };
    QVVERSIONINFO ledger = {};
    lstrcpyA(ledger.szInternalName, "ledger");
    lstrcpyA(ledger.szProductName, "Ledger");
    lstrcpyA(ledger.szLegalCopyright, "(C) 2005");
    lstrcpyA(ledger.szProductVersion, "3.10");
    // Texts that fill their fields without a terminator are read no
    // further than each field.
    QVVERSIONINFO unterminated;
    memset(&unterminated, 'x', sizeof unterminated);

    const struct {
        const char* label;
        std::function<void()> show;
        std::string text;
    } cases[] = {
        {"the example product, 3.10.2005.7", ofModule("fx_ledger.dll"),
         "Ledger\r\n(C) 2005\r\nVersion 03.10\tBuild 213.07\r\n\r\n"},
        {"its short record: no numbers, a release", ofRecord(ledger), "Ledger\r\n(C) 2005\r\nRelease 3.10 \r\n\r\n"},
        {"a short record without terminators", ofRecord(unterminated),
         std::string(260, 'x') + "\r\n" + std::string(64, 'x') + "\r\nRelease xxxxxxxx \r\n\r\n"},
        {"0.0.2005.3: no version pair, a release", ofModule("fx_release.dll"),
         "Fixture fx_release\r\n(C) Fixture\r\nRelease 0.0.2005.3 \r\n\r\n"},
        {"0.5.2005.3", ofModule("fx_minor_only.dll"),
         "Fixture fx_minor_only\r\n(C) Fixture\r\nVersion 00.05\tBuild 213.03\r\n\r\n"},
        {"300.1.2007.7: each number modulo 256", ofModule("fx_large_number.dll"),
         "Fixture fx_large_number\r\n(C) Fixture\r\nVersion 44.01\tBuild 215.07\r\n\r\n"},
        // The low byte of a pair: padded to two digits, or cut to its last two.
        {"12.5.2006.105", ofModule("fx_pair_12_5.dll"),
         "Fixture fx_pair_12_5\r\n(C) Fixture\r\nVersion 12.05\tBuild 214.05\r\n\r\n"},
        {"1.123.2005.250", ofModule("fx_pair_1_123.dll"),
         "Fixture fx_pair_1_123\r\n(C) Fixture\r\nVersion 01.23\tBuild 213.50\r\n\r\n"},
        {"2.250.0.0", ofModule("fx_pair_2_250.dll"),
         "Fixture fx_pair_2_250\r\n(C) Fixture\r\nVersion 02.50\tBuild 00.00\r\n\r\n"},
        {"no version resource: the all-zero record", ofModule("fx_no_version.dll"), "\r\n\r\nRelease  \r\n\r\n"},
        // Its build shown as any module's, then as its own.
        {"the library itself", ofModule("quorvanev6.dll"),
         "Quorvane Utilities DLL V6 - MFC 32\r\nCopyright (C) 2007 Quorvane. All rights reserved.\r\n"
         "Version 06.75\tBuild 215.22\r\n\r\n"},
        {"a null module: the host executable", ofModule(nullptr),
         "Quorvane Test Host\r\n(C) Test Host\r\nVersion 02.05\tBuild 214.09\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        AboutShown s = ShowAbout(c.show);
        ASSERT_EQ(1, s.nCount);
        EXPECT_EQ("Quorvane", s.caption);
        EXPECT_EQ(c.text + kLibraryLines, s.about);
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
