// The Page Setup dialog on a machine without a printer (the test prefix has
// none): refused with the system's box, or, given a host's saved names and
// mode, shown with its margins, which OK takes and Cancel leaves; and the
// printer's blocks that the Print and Page Setup dialogs
// hold: the names and mode a host gives them (as saved settings are given
// back), read through their members, GetDevMode's block held locked once
// and let go before the system is handed the blocks, and every block freed
// unlocked when the dialog goes, but one the host took.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"

namespace {

// A device names block: driver, device and port, as the system lays it out.
HGLOBAL MakeNames(const char* pszDriver, const char* pszDevice, const char* pszPort)
{
    const size_t nDriver = std::strlen(pszDriver) + 1, nDevice = std::strlen(pszDevice) + 1,
                 nPort = std::strlen(pszPort) + 1;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES) + nDriver + nDevice + nPort);
    if (h == nullptr)
        return nullptr;
    auto* pNames = static_cast<DEVNAMES*>(GlobalLock(h));
    char* pChars = reinterpret_cast<char*>(pNames);
    WORD wAt = sizeof(DEVNAMES);
    pNames->wDriverOffset = wAt;
    std::memcpy(pChars + wAt, pszDriver, nDriver);
    wAt = static_cast<WORD>(wAt + nDriver);
    pNames->wDeviceOffset = wAt;
    std::memcpy(pChars + wAt, pszDevice, nDevice);
    wAt = static_cast<WORD>(wAt + nDevice);
    pNames->wOutputOffset = wAt;
    std::memcpy(pChars + wAt, pszPort, nPort);
    GlobalUnlock(h);
    return h;
}

// A device mode block for a device of that name, with its paper.
HGLOBAL MakeMode(const char* pszDevice, short nPaper)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEA));
    if (h == nullptr)
        return nullptr;
    auto* pMode = static_cast<DEVMODEA*>(GlobalLock(h));
    lstrcpynA(reinterpret_cast<char*>(pMode->dmDeviceName), pszDevice, CCHDEVICENAME);
    pMode->dmSize = sizeof(DEVMODEA);
    pMode->dmFields = DM_PAPERSIZE;
    pMode->dmPaperSize = nPaper;
    GlobalUnlock(h);
    return h;
}

UINT LockCount(HGLOBAL h)
{
    return GlobalFlags(h) & GMEM_LOCKCOUNT;
}

// The framework's GlobalFree calls while the watch lives: each block, and
// its lock count as it went.
struct Freed {
    HGLOBAL h;
    UINT nLocks;
};
std::vector<Freed>* g_pFreed = nullptr;
HGLOBAL(WINAPI* g_pfnGlobalFree)(HGLOBAL) = nullptr;

HGLOBAL WINAPI RecordingGlobalFree(HGLOBAL h)
{
    if (g_pFreed != nullptr && h != nullptr)
        g_pFreed->push_back({h, LockCount(h)});
    return g_pfnGlobalFree(h);
}

class FreeWatch {
public:
    FreeWatch()
        : m_patch(qvtest::FrameworkModule(), "kernel32.dll", "GlobalFree",
                  reinterpret_cast<const void*>(&RecordingGlobalFree))
    {
        g_pfnGlobalFree = m_patch.Original<HGLOBAL(WINAPI*)(HGLOBAL)>();
        g_pFreed = &freed;
    }
    ~FreeWatch() { g_pFreed = nullptr; }

    std::vector<Freed> freed;

    // How the block went: "" not freed, "unlocked", "still locked".
    std::string HowFreed(HGLOBAL h) const
    {
        for (const Freed& f : freed)
            if (f.h == h)
                return f.nLocks == 0 ? "unlocked" : "still locked";
        return "";
    }

private:
    qvtest::ImportPatch m_patch;
};

// What the system's dialog call found: the lock count of the mode block it
// was handed.
UINT g_nLocksHandedOver = 99;
BOOL(WINAPI* g_pfnPrintDlg)(LPPRINTDLGA) = nullptr;
BOOL(WINAPI* g_pfnPageSetupDlg)(LPPAGESETUPDLGA) = nullptr;

BOOL WINAPI RecordingPrintDlg(LPPRINTDLGA pd)
{
    g_nLocksHandedOver = LockCount(pd->hDevMode);
    return g_pfnPrintDlg(pd);
}

BOOL WINAPI RecordingPageSetupDlg(LPPAGESETUPDLGA psd)
{
    g_nLocksHandedOver = LockCount(psd->hDevMode);
    return g_pfnPageSetupDlg(psd);
}

// One of the two dialogs, as the tests see them: its blocks' fields and
// its members.
struct Dialog {
    virtual ~Dialog() = default;
    virtual HGLOBAL& Names() = 0;
    virtual HGLOBAL& Mode() = 0;
    virtual CString Device() const = 0;
    virtual CString Driver() const = 0;
    virtual CString Port() const = 0;
    virtual LPDEVMODEA DevMode() const = 0;
    virtual INT_PTR Run() = 0;
};

struct PrintDialog : Dialog {
    CPrintDialog dlg{TRUE};
    HGLOBAL& Names() override { return dlg.m_pd.hDevNames; }
    HGLOBAL& Mode() override { return dlg.m_pd.hDevMode; }
    CString Device() const override { return dlg.GetDeviceName(); }
    CString Driver() const override { return dlg.GetDriverName(); }
    CString Port() const override { return dlg.GetPortName(); }
    LPDEVMODEA DevMode() const override { return dlg.GetDevMode(); }
    INT_PTR Run() override
    {
        qvtest::ImportPatch patch(qvtest::FrameworkModule(), "comdlg32.dll", "PrintDlgA",
                                  reinterpret_cast<const void*>(&RecordingPrintDlg));
        g_pfnPrintDlg = patch.Original<BOOL(WINAPI*)(LPPRINTDLGA)>();
        return dlg.DoModal();
    }
};

struct PageSetupDialog : Dialog {
    CPageSetupDialog dlg;
    HGLOBAL& Names() override { return dlg.m_psd.hDevNames; }
    HGLOBAL& Mode() override { return dlg.m_psd.hDevMode; }
    CString Device() const override { return dlg.GetDeviceName(); }
    CString Driver() const override { return dlg.GetDriverName(); }
    CString Port() const override { return dlg.GetPortName(); }
    LPDEVMODEA DevMode() const override { return dlg.GetDevMode(); }
    INT_PTR Run() override
    {
        qvtest::ImportPatch patch(qvtest::FrameworkModule(), "comdlg32.dll", "PageSetupDlgA",
                                  reinterpret_cast<const void*>(&RecordingPageSetupDlg));
        g_pfnPageSetupDlg = patch.Original<BOOL(WINAPI*)(LPPAGESETUPDLGA)>();
        return dlg.DoModal();
    }
};

Dialog* MakeDialog(bool bPageSetup)
{
    if (bPageSetup)
        return new PageSetupDialog;
    return new PrintDialog;
}

}  // namespace

// Over the prefix's printer (the default one) the Page Setup dialog shows:
// cancelled, it leaves the margins it was given and holds no names or mode;
// with OK, it holds the printer's names and mode, its paper (the printer's
// page, portrait), a device context of the printer, and the margins shown.
TEST(PageSetupDialog, OverThePrintersPage)
{
    char szDefault[256] = "";
    DWORD cch = sizeof szDefault;
    ASSERT_TRUE(GetDefaultPrinterA(szDefault, &cch)) << "the test prefix has a default printer";
    const struct {
        const char* label;
        int nButton;
    } cases[] = {
        {"cancelled", IDCANCEL},
        {"chosen", IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CPageSetupDialog dlg(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
        dlg.m_psd.rtMargin = {1000, 1500, 2000, 2500};
        qvtest::ModalWatch watch([&](HWND hWnd) {
            qvtest::RunWhenShown(hWnd, [&, hWnd] { qvtest::PressButton(hWnd, c.nButton); });
        });
        EXPECT_EQ(c.nButton, dlg.DoModal());
        EXPECT_EQ(1, watch.Count());
        EXPECT_EQ(nullptr, dlg.m_hWnd);
        RECT margins = {}, minimum = {-1, -1, -1, -1};
        dlg.GetMargins(&margins, &minimum);
        EXPECT_EQ(1000, margins.left);
        EXPECT_EQ(1500, margins.top);
        EXPECT_EQ(2000, margins.right);
        EXPECT_EQ(2500, margins.bottom);
        if (c.nButton == IDCANCEL) {
            EXPECT_EQ(CSize(0, 0), dlg.GetPaperSize()) << "nothing chosen";
            continue;
        }
        EXPECT_STREQ(szDefault, dlg.GetDeviceName());
        LPDEVMODEA pMode = dlg.GetDevMode();
        ASSERT_NE(nullptr, pMode);
        EXPECT_STREQ(szDefault, reinterpret_cast<const char*>(pMode->dmDeviceName));
        HDC hdc = dlg.CreatePrinterDC();
        ASSERT_NE(nullptr, hdc);
        qv::UniquePrinterDC printer(hdc);
        // The paper, in hundredths of a millimetre, is the printer's page
        // (its physical size at its resolution) to within a millimetre.
        const CSize paper = dlg.GetPaperSize();
        const int nWidth = MulDiv(GetDeviceCaps(hdc, PHYSICALWIDTH), 2540, GetDeviceCaps(hdc, LOGPIXELSX));
        const int nHeight = MulDiv(GetDeviceCaps(hdc, PHYSICALHEIGHT), 2540, GetDeviceCaps(hdc, LOGPIXELSY));
        EXPECT_NEAR(nWidth, paper.cx, 100);
        EXPECT_NEAR(nHeight, paper.cy, 100);
        EXPECT_LT(paper.cx, paper.cy) << "portrait";
    }
}

// The names and mode a host gives a dialog are what its members read;
// GetDevMode is the mode's block, the same each time and locked once; the
// system is handed it unlocked; and when the dialog goes each of its
// blocks is freed, unlocked, but a mode the host took out of it (undoing
// the lock), which stays the host's.
TEST(PrinterBlocks, ReadAndReleasedOnEveryPath)
{
    const struct {
        const char* label;
        bool bPageSetup;
        int nAsks;      // GetDevMode calls
        bool bRun;      // DoModal between, cancelled
        bool bHostTakes;  // the host takes the mode out of the dialog
    } cases[] = {
        {"print: never asked", false, 0, false, false},
        {"print: asked twice", false, 2, false, false},
        {"print: asked, then run", false, 1, true, false},
        {"print: the host takes the mode", false, 1, false, true},
        {"page setup: never asked", true, 0, false, false},
        {"page setup: asked twice", true, 2, false, false},
        {"page setup: asked, then run", true, 1, true, false},
        {"page setup: the host takes the mode", true, 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        HGLOBAL hNames = MakeNames("winspool", "Probe Printer", "LPT1:");
        HGLOBAL hMode = MakeMode("Probe Printer", DMPAPER_A4);
        ASSERT_NE(nullptr, hNames);
        ASSERT_NE(nullptr, hMode);
        FreeWatch frees;
        HGLOBAL hTaken = nullptr;
        {
            std::unique_ptr<Dialog> pDialog(MakeDialog(c.bPageSetup));
            pDialog->Names() = hNames;
            pDialog->Mode() = hMode;
            EXPECT_STREQ("Probe Printer", pDialog->Device());
            EXPECT_STREQ("winspool", pDialog->Driver());
            EXPECT_STREQ("LPT1:", pDialog->Port());
            LPDEVMODEA pFirst = nullptr;
            for (int i = 0; i < c.nAsks; ++i) {
                LPDEVMODEA pMode = pDialog->DevMode();
                ASSERT_NE(nullptr, pMode);
                EXPECT_STREQ("Probe Printer", reinterpret_cast<const char*>(pMode->dmDeviceName));
                EXPECT_EQ(DMPAPER_A4, pMode->dmPaperSize);
                if (pFirst == nullptr)
                    pFirst = pMode;
                EXPECT_EQ(pFirst, pMode);
                EXPECT_EQ(1u, LockCount(hMode)) << "held locked once";
            }
            if (c.bRun) {
                // The dialog over the host's printer, which the prefix has
                // not (or the system's box that says so), is cancelled.
                qvtest::ModalWatch watch([](HWND hWnd) {
                    qvtest::RunWhenShown(hWnd, [hWnd] { qvtest::PressButton(hWnd, IDCANCEL); });
                });
                g_nLocksHandedOver = 99;
                EXPECT_EQ(IDCANCEL, pDialog->Run());
                EXPECT_GE(watch.Count(), 1);
                EXPECT_EQ(0u, g_nLocksHandedOver) << "handed to the system unlocked";
            }
            if (c.bHostTakes) {
                hTaken = pDialog->Mode();
                pDialog->Mode() = nullptr;
                GlobalUnlock(hTaken);
            }
        }
        // What the system's call left in the fields may be other blocks
        // than the ones given (it may free and replace them): the ones
        // given are freed by it or by the dialog, unlocked either way.
        EXPECT_EQ("unlocked", frees.HowFreed(hNames)) << "the names";
        if (c.bHostTakes) {
            EXPECT_EQ("", frees.HowFreed(hMode)) << "the host's now";
            EXPECT_EQ(0u, LockCount(hTaken));
            GlobalFree(hTaken);
        } else if (!c.bRun) {
            EXPECT_EQ("unlocked", frees.HowFreed(hMode)) << "the mode";
        }
        for (const Freed& f : frees.freed)
            EXPECT_EQ(0u, f.nLocks) << "every block freed unlocked";
    }
}

namespace {

// The Page Setup dialog's margin fields (dlgs.h's edt4...edt7).
const int kLeft = 0x0483, kTop = 0x0484, kRight = 0x0485, kBottom = 0x0486;

// A Page Setup dialog that records the window it was attached to.
class ProbePageSetupDialog : public CPageSetupDialog {
public:
    using CPageSetupDialog::CPageSetupDialog;
    HWND m_hWndAtInit = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        m_hWndAtInit = m_hWnd;
        return CPageSetupDialog::OnInitDialog();
    }
};

}  // namespace

// Given the names and mode a host saved, the dialog shows without a
// printer: its margins fields show the margins given (in millimetres, for
// hundredths of one), OK takes those typed, Cancel leaves the margins as
// they were; the names and mode stay the host's printer's. The dialog is
// attached to its object while it shows.
TEST(PageSetupDialog, ShowsTheMarginsOfTheHostsPrinter)
{
    const struct {
        const char* label;
        int nButton;
        RECT expected;
    } cases[] = {
        {"OK", IDOK, {1200, 1500, 2000, 3000}},
        {"Cancel", IDCANCEL, {1000, 1500, 2000, 2500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProbePageSetupDialog dlg(PSD_MARGINS | PSD_INHUNDREDTHSOFMILLIMETERS);
        dlg.m_psd.rtMargin = {1000, 1500, 2000, 2500};
        dlg.m_psd.hDevNames = MakeNames("winspool", "Probe Printer", "LPT1:");
        dlg.m_psd.hDevMode = MakeMode("Probe Printer", DMPAPER_A4);
        std::vector<std::string> shown;
        HWND hShown = nullptr;
        qvtest::ModalWatch watch([&](HWND hWnd) {
            qvtest::RunWhenShown(hWnd, [&, hWnd] {
                hShown = hWnd;
                for (int nID : {kLeft, kTop, kRight, kBottom})
                    shown.push_back(qvtest::ItemText(hWnd, nID));
                SetDlgItemTextA(hWnd, kLeft, "12");
                SetDlgItemTextA(hWnd, kBottom, "30");
                qvtest::PressButton(hWnd, c.nButton);
            });
        });
        EXPECT_EQ(c.nButton, dlg.DoModal());
        EXPECT_EQ(1, watch.Count());
        EXPECT_EQ((std::vector<std::string>{"10", "15", "20", "25"}), shown);
        EXPECT_EQ(hShown, dlg.m_hWndAtInit);
        EXPECT_EQ(nullptr, dlg.m_hWnd) << "let go once it ends";
        RECT margins = {};
        dlg.GetMargins(&margins, nullptr);
        EXPECT_EQ(c.expected.left, margins.left);
        EXPECT_EQ(c.expected.top, margins.top);
        EXPECT_EQ(c.expected.right, margins.right);
        EXPECT_EQ(c.expected.bottom, margins.bottom);
        EXPECT_STREQ("Probe Printer", dlg.GetDeviceName());
        LPDEVMODEA pMode = dlg.GetDevMode();
        ASSERT_NE(nullptr, pMode);
        EXPECT_STREQ("Probe Printer", reinterpret_cast<const char*>(pMode->dmDeviceName));
        EXPECT_EQ(DMPAPER_A4, pMode->dmPaperSize);
    }
}
