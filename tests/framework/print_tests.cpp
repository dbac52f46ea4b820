// Printing: a job's pages (CPrintInfo) and the arithmetic of pages and of
// the preview's places; the application's printer, the prefix's one (./run
// gives each prefix a printer of Wine's PostScript driver whose port is a
// file, tools/printer.sh), chosen in the Print Setup dialog.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <dlgs.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/src/print/preview_logic.h"
#include "tests/framework/printer_output.h"
#include "tests/support/modal_watch.h"
#include "win/handles.h"

namespace {


// The device name in a block of device names.
std::string DeviceOf(HGLOBAL hDevNames)
{
    qv::GlobalLockGuard names(hDevNames);
    const auto* p = static_cast<const DEVNAMES*>(names.get());
    return p != nullptr ? reinterpret_cast<const char*>(p) + p->wDeviceOffset : "";
}

// The application's protected printer selection, as a host's own
// application class sees it.
class PrinterApp : public CWinApp {
public:
    static HGLOBAL DevNames(CWinApp* pApp) { return static_cast<PrinterApp*>(pApp)->m_hDevNames; }
    static HGLOBAL DevMode(CWinApp* pApp) { return static_cast<PrinterApp*>(pApp)->m_hDevMode; }
};

}  // namespace

// A new job's pages: from 1, the count unknown until the host sets it,
// and the dialog's bounds follow the job's.
TEST(PrintInfo, PagesAreTheDialogs)
{
    CPrintInfo info;
    ASSERT_NE(nullptr, info.m_pPD);
    EXPECT_EQ(1u, info.GetMinPage());
    EXPECT_EQ(afx_preview::kUnknownMaxPage, info.GetMaxPage());
    EXPECT_EQ(1u, info.GetFromPage());
    EXPECT_EQ(1u, info.m_nCurPage);
    EXPECT_TRUE(info.m_bContinuePrinting);
    EXPECT_FALSE(info.m_bPreview);
    EXPECT_FALSE(info.m_bDirect);
    EXPECT_EQ(0u, info.m_pPD->m_pd.Flags & static_cast<DWORD>(PD_NOPAGENUMS)) << "the user may give pages";
    info.SetMinPage(2);
    info.SetMaxPage(7);
    EXPECT_EQ(2u, info.GetMinPage());
    EXPECT_EQ(7u, info.GetMaxPage());
    EXPECT_EQ(2, info.m_pPD->m_pd.nMinPage);
    EXPECT_EQ(7, info.m_pPD->m_pd.nMaxPage);
}

TEST(PrintLogic, PagesToPrint)
{
    struct Case {
        const char* label;
        unsigned nMin, nMax;
        bool bRange;
        unsigned nFrom, nTo, nFirst, nLast;
    };
    const Case cases[] = {
        {"all of three", 1, 3, false, 2, 2, 1, 3},
        {"a range inside", 1, 9, true, 3, 5, 3, 5},
        {"a range given backwards", 1, 9, true, 5, 3, 3, 5},
        {"a range past the end", 1, 4, true, 3, 8, 3, 4},
        {"a range before the first page", 2, 4, true, 1, 3, 2, 3},
        {"a range beyond the document: none", 1, 4, true, 6, 8, 6, 4},
        {"the count unknown", 1, afx_preview::kUnknownMaxPage, false, 0, 0, 1, afx_preview::kUnknownMaxPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const afx_preview::PageRange r = afx_preview::PagesToPrint(c.nMin, c.nMax, c.bRange, c.nFrom, c.nTo);
        EXPECT_EQ(c.nFirst, r.first);
        EXPECT_EQ(c.nLast, r.last);
    }
}

TEST(PrintLogic, PreviewPagesAndSteps)
{
    struct Case {
        const char* label;
        unsigned nFirst, nWanted, nMin, nMax;
        int nStep;
        unsigned nShownFirst, nShownLast, nStepped;
    };
    const Case cases[] = {
        {"one page of three, Next", 1, 1, 1, 3, 1, 1, 1, 2},
        {"the last page, Next stays", 3, 1, 1, 3, 1, 3, 3, 3},
        {"the first page, Prev stays", 1, 1, 1, 3, -1, 1, 1, 1},
        {"two pages from the first, Next by two", 1, 2, 1, 5, 2, 1, 2, 3},
        {"two pages at the last one: the one before shows too", 5, 2, 1, 5, 1, 4, 5, 4},
        {"two pages of a one-page document: one", 1, 2, 1, 1, 1, 1, 1, 1},
        {"before the first page", 0, 1, 2, 6, -1, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const afx_preview::PageRange r = afx_preview::ShownPages(c.nFirst, c.nWanted, c.nMin, c.nMax);
        EXPECT_EQ(c.nShownFirst, r.first);
        EXPECT_EQ(c.nShownLast, r.last);
        EXPECT_EQ(c.nStepped, afx_preview::StepPage(c.nFirst, c.nStep, c.nWanted, c.nMin, c.nMax));
    }
}

// An A4 page of a 300-pixel printer (2480 by 3508, 8.27 by 11.69 inches)
// in a window of 800 by 600 of a 96-pixel screen, whose real size is 793
// by 1122 screen pixels.
TEST(PrintLogic, PreviewPlaces)
{
    using afx_preview::Place;
    const afx_preview::Size client = {800, 600}, page = {2480, 3508}, printer = {300, 300}, screen = {96, 96};
    const long g = afx_preview::kGap;
    struct Case {
        const char* label;
        unsigned nPages;
        afx_preview::Zoom zoom;
        afx_preview::Size scroll;
        afx_preview::Rect first;
        long cxExtent, cyExtent, xScroll;
    };
    // Whole, one page is as high as the window leaves (600 - 2 gaps), and
    // two are each as wide as half the room the gaps leave. Halfway and real, it is wider and higher
    // than the window, and scrolls.
    const long cyFit = 600 - 2 * g, cxFit = 793 * cyFit / 1122;
    const long cxTwo = (800 - 3 * g) / 2, cyTwo = 1122 * cxTwo / 793;
    const long cxHalf = (cxFit + 793) / 2, cyHalf = 1122 * cxHalf / 793;
    const Case cases[] = {
        {"one page, whole: centred", 1, afx_preview::zoomFit, {0, 0},
         {(800 - cxFit) / 2, g, (800 - cxFit) / 2 + cxFit, g + cyFit}, cxFit + 2 * g, cyFit + 2 * g, 0},
        {"two pages asked, whole: two, as wide as the window leaves", 2, afx_preview::zoomFit, {0, 0},
         {g, (600 - cyTwo - 2 * g) / 2 + g, g + cxTwo, (600 - cyTwo - 2 * g) / 2 + g + cyTwo}, 800,
         cyTwo + 2 * g, 0},
        {"halfway: one page, scrolled down", 2, afx_preview::zoomHalf, {0, 100},
         {(800 - cxHalf - 2 * g) / 2 + g, g - 100, (800 - cxHalf - 2 * g) / 2 + g + cxHalf, g - 100 + cyHalf},
         cxHalf + 2 * g, cyHalf + 2 * g, 0},
        {"real size, scrolled past its end: kept in", 1, afx_preview::zoomReal, {5000, 0},
         {g - (793 + 2 * g - 800), g, g - (793 + 2 * g - 800) + 793, g + 1122},
         793 + 2 * g, 1122 + 2 * g, 793 + 2 * g - 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const afx_preview::Layout l = Place(client, page, printer, screen, c.nPages, c.zoom, c.scroll);
        EXPECT_EQ(c.zoom == afx_preview::zoomFit ? c.nPages : 1u, l.nPages);
        EXPECT_EQ(c.first.left, l.page[0].left);
        EXPECT_EQ(c.first.top, l.page[0].top);
        EXPECT_EQ(c.first.right, l.page[0].right);
        EXPECT_EQ(c.first.bottom, l.page[0].bottom);
        EXPECT_EQ(c.cxExtent, l.extent.cx);
        EXPECT_EQ(c.cyExtent, l.extent.cy);
        EXPECT_EQ(c.xScroll, l.scroll.cx);
        if (l.nPages == 2) {
            EXPECT_EQ(l.page[0].right + g, l.page[1].left) << "a gap between the two";
        }
    }
}

// The preview's screen mapping puts a logical point where the printer's
// mapping puts it on the paper, scaled: a paper of 3000 printer pixels
// shown 300 pixels long from screen pixel 10, its printable area 60
// printer pixels in.
TEST(PrintLogic, PreviewMapping)
{
    using afx_preview::Axis;
    struct Case {
        const char* label;
        Axis printer;
        long nOffset;
        long l;
        long nScreen;  // where l shows
    };
    const Case cases[] = {
        {"MM_TEXT: the printable area's corner", {0, 1, 0, 1}, 60, 0, 10 + 6},
        {"MM_TEXT: half the paper", {0, 1, 0, 1}, 0, 1500, 10 + 150},
        {"MM_LOENGLISH at 300 pixels an inch: an inch down", {0, 100, 0, -300}, 0, -100, 10 + 30},
        {"a host's window origin (a scrolled document)", {200, 1, 0, 1}, 0, 700, 10 + 50},
        {"a host's viewport origin", {0, 1, 900, 1}, 60, 0, 10 + 96},
        {"a scale the extents cannot hold exactly", {0, 40000000, 0, 3000}, 0, 40000000, 10 + 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Axis screen = afx_preview::ScreenAxis(c.printer, c.nOffset, 300, 3000, 10);
        EXPECT_NEAR(c.nScreen, afx_preview::MapPoint(screen, c.l), 1);
        EXPECT_LE(std::labs(screen.windowExt), afx_preview::kMostExtent);
        EXPECT_LE(std::labs(screen.viewportExt), afx_preview::kMostExtent);
    }
}

// The application's printer is the prefix's default one until the user
// chooses in Print Setup: Cancel keeps it as it was, OK with Landscape
// makes the printer's pages wider than high. A caller gets copies of the
// application's blocks.
TEST(ApplicationPrinter, ChosenInPrintSetup)
{
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(nullptr, pApp);
    const std::string printer = qvtest::DefaultPrinter();
    ASSERT_FALSE(printer.empty()) << "the test prefix has a default printer";

    PRINTDLGA pd = {};
    ASSERT_TRUE(pApp->GetPrinterDeviceDefaults(&pd));
    EXPECT_EQ(printer, DeviceOf(pd.hDevNames));
    EXPECT_NE(PrinterApp::DevNames(pApp), pd.hDevNames) << "a copy, the caller's";
    GlobalFree(pd.hDevNames);
    GlobalFree(pd.hDevMode);

    struct Case {
        const char* label;
        int nButton;
        bool bLandscape;
    };
    const Case cases[] = {
        {"Landscape, Cancel", IDCANCEL, false},
        {"Landscape, OK", IDOK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qvtest::ModalWatch watch([&](HWND hWnd) {
            qvtest::RunWhenShown(hWnd, [hWnd, &c] {
                SendDlgItemMessageA(hWnd, rad2, BM_CLICK, 0, 0);
                qvtest::PressButton(hWnd, c.nButton);
            });
        });
        pApp->OnFilePrintSetup();
        EXPECT_EQ(1, watch.Count());
        EXPECT_EQ(printer, DeviceOf(PrinterApp::DevNames(pApp)));
        qv::GlobalLockGuard mode(PrinterApp::DevMode(pApp));
        const auto* pMode = static_cast<const DEVMODEA*>(mode.get());
        ASSERT_NE(nullptr, pMode);
        EXPECT_EQ(c.bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT, pMode->dmOrientation);
        qv::UniquePrinterDC hDC(pApp->CreatePrinterDC());
        ASSERT_TRUE(hDC);
        EXPECT_EQ(c.bLandscape, GetDeviceCaps(hDC.get(), HORZRES) > GetDeviceCaps(hDC.get(), VERTRES));
    }
}


// The prefix's printer writes each job to its port as PostScript, page by
// page, when the job ends; a job that is aborted writes nothing. (A
// device context of the printer's, through CDC, as a host's own printing
// code would make one.) The port is one file for the prefix: these tests
// run alone.
TEST(PrefixPrinter, WritesEachJobToItsPort)
{
    const std::string printer = qvtest::DefaultPrinter();
    ASSERT_FALSE(printer.empty()) << "the test prefix has a default printer";
    const std::string port = qvtest::PrinterPort(printer);
    ASSERT_FALSE(port.empty());

    struct Case {
        const char* label;
        int nPages;
        bool bAbort;
    };
    const Case cases[] = {
        {"one page", 1, false},
        {"three pages", 3, false},
        {"aborted after two pages", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        DeleteFileA(port.c_str());
        CDC dc;
        ASSERT_TRUE(dc.CreateDC("WINSPOOL", printer.c_str(), nullptr, nullptr));
        ASSERT_GT(dc.StartDoc("Quorvane printer test"), 0);
        for (int i = 1; i <= c.nPages; ++i) {
            ASSERT_GT(dc.StartPage(), 0);
            const CString text = CString("Sheet ") + static_cast<char>('0' + i);
            dc.TextOut(300, 300, text, text.GetLength());
            ASSERT_GT(dc.EndPage(), 0);
        }
        if (c.bAbort) {
            dc.AbortDoc();
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(port.c_str())) << "nothing written";
            continue;
        }
        ASSERT_GT(dc.EndDoc(), 0);
        const qvtest::PostScript ps = qvtest::ReadPostScript(qvtest::ReadPort(port));
        EXPECT_EQ(c.nPages, ps.nPagesComment);
        EXPECT_EQ(c.nPages, ps.nShowPages);
        ASSERT_EQ(static_cast<size_t>(c.nPages), ps.pageTexts.size());
        for (int i = 1; i <= c.nPages; ++i)
            EXPECT_EQ(std::string("Sheet ") + static_cast<char>('0' + i), ps.pageTexts[static_cast<size_t>(i - 1)]);
    }
    DeleteFileA(port.c_str());
}
