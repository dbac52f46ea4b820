// Print preview, read from its pixels: each page the view's OnPrint draws
// shows scaled inside its paper, at the place the preview's arithmetic
// gives, as the bar's buttons step through the pages, show two, and zoom;
// Close and Esc give the frame back its view, menu, active view and status
// text; Print closes the preview and prints. A multiple-document
// application previews in its main frame, over its hidden client, and gets
// back its active child and that child's menu; the frame's toolbars, docked
// or floating, are set aside and come back as the user had them. The
// pixels are read from the window on the screen, and Print writes to the
// prefix's printer: these tests run alone.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <dlgs.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/src/print/preview_logic.h"
#include "tests/framework/bar_ids.h"
#include "tests/framework/framework_ids.h"
#include "tests/framework/printer_output.h"
#include "tests/framework/view_frame.h"
#include "tests/support/gdi_count.h"
#include "tests/support/modal_watch.h"
#include "tests/support/take_quit.h"
#include "tests/support/watchdog.h"

namespace {

// Each page fills the top left quarter of its printable area with its own
// colour.
const COLORREF kPageColours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 160, 0)};
constexpr UINT kPages = 3;
int g_nMapMode = MM_TEXT;
int g_nBegin = 0, g_nEnd = 0;

class PreviewedView : public CView {
    DECLARE_DYNCREATE(PreviewedView)
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        pInfo->SetMaxPage(kPages);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++g_nBegin; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++g_nEnd; }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        pDC->SetMapMode(g_nMapMode);
        CView::OnPrepareDC(pDC, pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        const CRect& r = pInfo->m_rectDraw;
        CRect quarter(r.left, r.top, r.left + r.Width() / 2, r.top + r.Height() / 2);
        quarter.NormalizeRect();
        pDC->FillSolidRect(&quarter, kPageColours[(pInfo->m_nCurPage - 1) % kPages]);
    }

protected:
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(PreviewedView, CView)
BEGIN_MESSAGE_MAP(PreviewedView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

// The preview's paper as the application's printer has it.
struct Paper {
    afx_preview::Size size, dpi;
    POINT offset;
    SIZE printable;
};

Paper PrinterPaper()
{
    Paper paper = {};
    qv::UniquePrinterDC hDC(AfxGetApp()->CreatePrinterDC());
    if (!hDC)
        return paper;
    paper.size = {GetDeviceCaps(hDC.get(), PHYSICALWIDTH), GetDeviceCaps(hDC.get(), PHYSICALHEIGHT)};
    paper.dpi = {GetDeviceCaps(hDC.get(), LOGPIXELSX), GetDeviceCaps(hDC.get(), LOGPIXELSY)};
    paper.offset = {GetDeviceCaps(hDC.get(), PHYSICALOFFSETX), GetDeviceCaps(hDC.get(), PHYSICALOFFSETY)};
    paper.printable = {GetDeviceCaps(hDC.get(), HORZRES), GetDeviceCaps(hDC.get(), VERTRES)};
    return paper;
}

afx_preview::Size ScreenDpi()
{
    HDC hScreen = GetDC(nullptr);
    const afx_preview::Size dpi = {GetDeviceCaps(hScreen, LOGPIXELSX), GetDeviceCaps(hScreen, LOGPIXELSY)};
    ReleaseDC(nullptr, hScreen);
    return dpi;
}

CPreviewView* PreviewOf(HWND hFrame)
{
    return DYNAMIC_DOWNCAST(CPreviewView, CWnd::FromHandlePermanent(GetDlgItem(hFrame, AFX_IDW_PANE_FIRST)));
}

void Click(CPreviewView* pPreview, UINT nID)
{
    SendMessageA(GetDlgItem(pPreview->GetBarWindow(), static_cast<int>(nID)), BM_CLICK, 0, 0);
}

// A point of the paper (printer pixels from the paper's corner) on the
// preview's client area, the page placed at rcPage.
POINT OnScreen(const Paper& paper, const afx_preview::Rect& rcPage, double x, double y)
{
    return {rcPage.left + static_cast<long>(x * (rcPage.right - rcPage.left) / paper.size.cx),
            rcPage.top + static_cast<long>(y * (rcPage.bottom - rcPage.top) / paper.size.cy)};
}

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

}  // namespace

// The bar's buttons step through the pages, show two, and zoom in and out;
// each page shows where the preview's arithmetic places it, the view's
// drawing of it scaled within it (the quarter it filled in its own colour,
// the rest of the paper white), in MM_TEXT and in a host's MM_LOENGLISH
// alike; the status bar names the pages. Close gives the frame back all it
// had, and leaves no GDI object behind.
TEST(PrintPreview, PagesStepAndZoom)
{
    ASSERT_TRUE(qvtest::GdiObjectCountMoves());
    const Paper paper = PrinterPaper();
    ASSERT_GT(paper.size.cx, 0) << "the prefix has a printer";
    qvtest::Framed<PreviewedView> framed;
    ASSERT_TRUE(framed.Made());
    CStatusBar status;
    ASSERT_TRUE(status.Create(CWnd::FromHandle(framed.Frame())));
    const UINT indicators[] = {ID_SEPARATOR};
    status.SetIndicators(indicators, 1);
    CMenu menu;
    ASSERT_TRUE(menu.CreateMenu());
    menu.AppendMenu(MF_STRING, ID_FILE_PRINT_PREVIEW, "Pre&view");
    SetMenu(framed.Frame(), menu.Detach());  // the frame's from now on
    const HMENU hMenu = GetMenu(framed.Frame());
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(CWnd::FromHandlePermanent(framed.Frame()));
    pFrame->RecalcLayout();

    struct Step {
        const char* label;
        UINT nButton;  // 0: as the preview opens
        UINT nFirst;
        unsigned nWanted;
        afx_preview::Zoom zoom;
        const char* pszStatus;
    };
    const Step steps[] = {
        {"opened: page 1, whole", 0, 1, 1, afx_preview::zoomFit, "Page 1"},
        {"Next Page: page 2", AFX_ID_PREVIEW_NEXT, 2, 1, afx_preview::zoomFit, "Page 2"},
        {"Two Page: pages 2 and 3", AFX_ID_PREVIEW_NUMPAGE, 2, 2, afx_preview::zoomFit, "Pages 2-3"},
        {"Next Page at the end: stays", AFX_ID_PREVIEW_NEXT, 2, 2, afx_preview::zoomFit, "Pages 2-3"},
        {"Prev Page: pages 1 and 2", AFX_ID_PREVIEW_PREV, 1, 2, afx_preview::zoomFit, "Pages 1-2"},
        {"Zoom In: halfway, one page", AFX_ID_PREVIEW_ZOOMIN, 1, 1, afx_preview::zoomHalf, "Page 1"},
        {"Zoom In: the real size", AFX_ID_PREVIEW_ZOOMIN, 1, 1, afx_preview::zoomReal, "Page 1"},
        {"Zoom Out: halfway", AFX_ID_PREVIEW_ZOOMOUT, 1, 1, afx_preview::zoomHalf, "Page 1"},
        {"Zoom Out: whole, two pages again", AFX_ID_PREVIEW_ZOOMOUT, 1, 2, afx_preview::zoomFit, "Pages 1-2"},
    };
    const int modes[] = {MM_TEXT, MM_LOENGLISH, MM_TEXT};  // the last with the objects counted
    for (int nMode : modes) {
        SCOPED_TRACE(nMode == MM_TEXT ? "MM_TEXT" : "MM_LOENGLISH");
        g_nMapMode = nMode;
        g_nBegin = g_nEnd = 0;
        status.SetPaneText(0, "Before the preview");
        const DWORD dwObjects = qvtest::GdiObjectCount();
        SendMessageA(framed.Frame(), WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
        CPreviewView* pPreview = PreviewOf(framed.Frame());
        ASSERT_NE(nullptr, pPreview);
        EXPECT_EQ(pPreview, pFrame->GetActiveView());
        EXPECT_FALSE(IsWindowVisible(framed.Hwnd()));
        EXPECT_EQ(AFX_IDW_PANE_SAVE, GetDlgCtrlID(framed.Hwnd()));
        EXPECT_EQ(nullptr, GetMenu(framed.Frame())) << "no menu while previewing";
        EXPECT_EQ(1, g_nBegin);

        for (const Step& s : steps) {
            SCOPED_TRACE(s.label);
            if (s.nButton != 0)
                Click(pPreview, s.nButton);
            ASSERT_EQ(pPreview, PreviewOf(framed.Frame()));
            EXPECT_EQ(s.nFirst, pPreview->GetCurrentPage());
            EXPECT_EQ(s.pszStatus, std::string(status.GetPaneText(0)));
            UpdateWindow(pPreview->GetSafeHwnd());
            RECT rcClient, rcBar;
            GetClientRect(pPreview->GetSafeHwnd(), &rcClient);
            GetWindowRect(pPreview->GetBarWindow(), &rcBar);
            const long cyBar = rcBar.bottom - rcBar.top;
            const afx_preview::Layout layout =
                afx_preview::Place({rcClient.right, rcClient.bottom - cyBar}, paper.size, paper.dpi, ScreenDpi(),
                                   s.nWanted, s.zoom, {0, 0});
            ASSERT_EQ(s.zoom == afx_preview::zoomFit ? s.nWanted : 1u, layout.nPages);
            HDC hDC = GetDC(pPreview->GetSafeHwnd());
            for (unsigned i = 0; i < layout.nPages; ++i) {
                afx_preview::Rect r = layout.page[i];
                r.top += cyBar;
                r.bottom += cyBar;
                const double x0 = paper.offset.x, y0 = paper.offset.y;
                const double cx = paper.printable.cx, cy = paper.printable.cy;
                struct Probe {
                    const char* what;
                    POINT pt;
                    COLORREF cr;
                };
                const Probe probes[] = {
                    {"inside the page's drawing", OnScreen(paper, r, x0 + cx * 0.4, y0 + cy * 0.4),
                     kPageColours[(s.nFirst + i - 1) % kPages]},
                    {"right of the drawing: the paper", OnScreen(paper, r, x0 + cx * 0.6, y0 + cy * 0.4),
                     RGB(255, 255, 255)},
                    {"below the drawing: the paper", OnScreen(paper, r, x0 + cx * 0.4, y0 + cy * 0.6),
                     RGB(255, 255, 255)},
                    {"left of the page: the background", {r.left - 4, r.top + 20}, GetSysColor(COLOR_APPWORKSPACE)},
                };
                for (const Probe& p : probes) {
                    if (p.pt.x < 0 || p.pt.x >= rcClient.right || p.pt.y < cyBar || p.pt.y >= rcClient.bottom)
                        continue;  // scrolled out of sight
                    EXPECT_EQ(p.cr, GetPixel(hDC, p.pt.x, p.pt.y))
                        << "page " << i << ", " << p.what << " at " << p.pt.x << "," << p.pt.y;
                }
            }
            ReleaseDC(pPreview->GetSafeHwnd(), hDC);
        }

        Click(pPreview, AFX_ID_PREVIEW_CLOSE);
        EXPECT_EQ(nullptr, PreviewOf(framed.Frame()));
        EXPECT_EQ(framed.Hwnd(), GetDlgItem(framed.Frame(), AFX_IDW_PANE_FIRST));
        EXPECT_TRUE(IsWindowVisible(framed.Hwnd()));
        EXPECT_EQ(static_cast<CView*>(framed.View()), pFrame->GetActiveView());
        EXPECT_EQ(hMenu, GetMenu(framed.Frame()));
        EXPECT_EQ("Before the preview", std::string(status.GetPaneText(0)));
        EXPECT_EQ(1, g_nEnd);
        if (&nMode == &modes[2]) {
            EXPECT_EQ(dwObjects, qvtest::GdiObjectCount());
        }
    }
}

// Esc closes the preview as Close does; Print closes it and prints the
// document through the Print dialog, every page.
TEST(PrintPreview, EscapeAndPrint)
{
    qvtest::Framed<PreviewedView> framed;
    ASSERT_TRUE(framed.Made());
    g_nMapMode = MM_TEXT;
    struct Case {
        const char* label;
        bool bPrint;
    };
    const Case cases[] = {{"Esc", false}, {"Print", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string port = qvtest::PrinterPort(qvtest::DefaultPrinter());
        DeleteFileA(port.c_str());
        g_nBegin = g_nEnd = 0;
        SendMessageA(framed.Frame(), WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
        CPreviewView* pPreview = PreviewOf(framed.Frame());
        ASSERT_NE(nullptr, pPreview);
        int nDialogs = 0;
        qvtest::ModalWatch watch([&](HWND hWnd) {
            if (GetDlgItem(hWnd, edt1) == nullptr)
                return;
            ++nDialogs;
            qvtest::RunWhenShown(hWnd, [hWnd] { qvtest::PressButton(hWnd, IDOK); });
        });
        if (c.bPrint)
            Click(pPreview, AFX_ID_PREVIEW_PRINT);
        else
            SendMessageA(pPreview->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        EXPECT_EQ(nullptr, PreviewOf(framed.Frame()));
        EXPECT_TRUE(IsWindowVisible(framed.Hwnd()));
        PumpMessages();  // the frame's Print, posted as the preview closed
        EXPECT_EQ(c.bPrint ? 1 : 0, nDialogs);
        EXPECT_EQ(c.bPrint ? 2 : 1, g_nBegin) << "the preview's, and the job's";
        EXPECT_EQ(g_nBegin, g_nEnd);
        const bool bWritten = GetFileAttributesA(port.c_str()) != INVALID_FILE_ATTRIBUTES;
        ASSERT_EQ(c.bPrint, bWritten);
        if (bWritten) {
            EXPECT_EQ(static_cast<int>(kPages), qvtest::ReadPostScript(qvtest::ReadPort(port)).nShowPages);
        }
        DeleteFileA(port.c_str());
    }
}

namespace {

class PreviewDoc : public CDocument {
    DECLARE_DYNCREATE(PreviewDoc)
};
IMPLEMENT_DYNCREATE(PreviewDoc, CDocument)

class PreviewChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(PreviewChild)
};
IMPLEMENT_DYNCREATE(PreviewChild, CMDIChildWnd)

// The application's main frame, of either kind, as the familiar wizard
// makes it: the test's menu (its Window popup lists child frames), a
// toolbar docked along its top and a status bar. A single-document frame
// holds a PreviewedView of its own; a multiple-document one two documents,
// each shown by a PreviewedView in a child frame.
class MainFrame {
public:
    explicit MainFrame(bool bMDI) : m_pSaved(AfxGetApp()->m_pMainWnd)
    {
        m_doc.m_bAutoDelete = FALSE;
        CCreateContext context = {RUNTIME_CLASS(PreviewedView), &m_doc, nullptr};
        CFrameWnd* pFrame = bMDI ? new CMDIFrameWnd : new CFrameWnd;
        if (!pFrame->LoadFrame(IDR_PROBE_FRAME, WS_OVERLAPPEDWINDOW, nullptr, bMDI ? nullptr : &context)) {
            delete pFrame;
            return;
        }
        m_pFrame = pFrame;
        m_hFrame = pFrame->GetSafeHwnd();
        if (bMDI)
            m_hClient = static_cast<CMDIFrameWnd*>(pFrame)->m_hWndMDIClient;
        AfxGetApp()->m_pMainWnd = pFrame;
        const UINT indicators[] = {ID_SEPARATOR};
        if (!toolBar.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
            !toolBar.LoadToolBar(IDR_BAR_TOOLS) || !status.Create(pFrame) || !status.SetIndicators(indicators, 1))
            return;
        toolBar.EnableDocking(CBRS_ALIGN_ANY);
        pFrame->EnableDocking(CBRS_ALIGN_ANY);
        pFrame->DockControlBar(&toolBar);
        SetWindowPos(m_hFrame, nullptr, 20, 20, 600, 460, SWP_NOZORDER);
        pFrame->ShowWindow(SW_SHOW);
        if (bMDI) {
            m_template = std::make_unique<CMultiDocTemplate>(IDR_PROBE_TYPE, RUNTIME_CLASS(PreviewDoc),
                                                             RUNTIME_CLASS(PreviewChild), RUNTIME_CLASS(PreviewedView));
            for (int i = 0; i < 2; ++i)
                if (m_template->OpenDocumentFile(nullptr) == nullptr)
                    return;
        }
        m_bMade = true;
    }
    ~MainFrame()
    {
        if (m_hFrame != nullptr && IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);  // deletes the frame
        AfxGetApp()->m_pMainWnd = m_pSaved;
        m_template.reset();
        qvtest::TakeQuit();
    }
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    bool Made() const { return m_bMade; }
    CFrameWnd* Frame() const { return m_pFrame; }
    HWND Hwnd() const { return m_hFrame; }
    HWND Client() const { return m_hClient; }
    // The child frames, first made first.
    std::vector<HWND> Children() const
    {
        std::vector<HWND> children;
        for (HWND h = GetWindow(m_hClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
            if ((GetWindowLongA(h, GWL_EXSTYLE) & WS_EX_MDICHILD) != 0)
                children.insert(children.begin(), h);
        return children;
    }
    HWND ActiveChild() const
    {
        return reinterpret_cast<HWND>(SendMessageA(m_hClient, WM_MDIGETACTIVE, 0, 0));
    }

    CToolBar toolBar;
    CStatusBar status;

private:
    qvtest::Watchdog m_watchdog;
    CWnd* m_pSaved;
    CDocument m_doc;
    std::unique_ptr<CMultiDocTemplate> m_template;
    CFrameWnd* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    HWND m_hClient = nullptr;
    bool m_bMade = false;
};

// The child frames a Window popup lists: each item's text, "*" after the
// checked one.
std::vector<std::string> WindowList(HMENU hMenu)
{
    std::vector<std::string> items;
    HMENU hPopup = CMDIFrameWnd::FindWindowMenu(hMenu);
    for (int i = 0; hPopup != nullptr && i < GetMenuItemCount(hPopup); ++i) {
        const UINT nID = GetMenuItemID(hPopup, i);
        if (nID < AFX_IDM_FIRST_MDICHILD || nID == static_cast<UINT>(-1))
            continue;
        char text[64] = "";
        GetMenuStringA(hPopup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        items.push_back(std::string(text) + ((GetMenuState(hPopup, nID, MF_BYCOMMAND) & MF_CHECKED) ? "*" : ""));
    }
    return items;
}

// What the loop does with each message: the application's PreTranslateMessage
// (the frames' accelerators, the preview's Esc), then the window's.
void PumpAsTheLoop()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT || AfxGetApp()->PreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

RECT InFrame(HWND hWnd, HWND hFrame)
{
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    MapWindowPoints(nullptr, hFrame, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// A child frame as it lies: its place, whether it shows and is maximized.
struct ChildState {
    RECT rc;
    bool bVisible, bZoomed;
    bool operator==(const ChildState& o) const
    {
        return EqualRect(&rc, &o.rc) && bVisible == o.bVisible && bZoomed == o.bZoomed;
    }
};

ChildState StateOf(HWND hChild)
{
    return {InFrame(hChild, GetParent(hChild)), (GetWindowLongA(hChild, GWL_STYLE) & WS_VISIBLE) != 0,
            IsZoomed(hChild) != FALSE};
}

}  // namespace

// The preview shows in the application's main frame: a single-document
// frame's, over its view, and a multiple-document frame's, over its MDI
// client, its child frames left as they lie. It fills the frame's client
// area above the status bar, the toolbar's room given to the pages, and
// the page is drawn there; the menu and the toolbar are put aside, and
// commands go to the preview. Close or Esc (through the message loop)
// gives back the view or the client, the active child and its view with
// the focus, the menu (a maximized child's buttons on it; a child's menu
// that a host set while the preview showed, with the window list moved to
// it), the window list, the toolbar and the status text.
TEST(PrintPreview, ShowsInTheMainFrame)
{
    const Paper paper = PrinterPaper();
    ASSERT_GT(paper.size.cx, 0) << "the prefix has a printer";
    g_nMapMode = MM_TEXT;
    struct Case {
        const char* label;
        bool bMDI;
        bool bMaximized;  // the active child maximized
        bool bMenuSet;    // a child's menu set through WM_MDISETMENU while previewing
        bool bEscape;     // closed by Esc, else by the Close button
    };
    const Case cases[] = {
        {"single-document frame, Close", false, false, false, false},
        {"single-document frame, Esc", false, false, false, true},
        {"two child frames, the first active, Close", true, false, false, false},
        {"two child frames, Esc", true, false, false, true},
        {"the active child maximized", true, true, false, false},
        {"a child's menu set while previewing", true, false, true, false},
        {"the active child maximized, a child's menu set while previewing, Esc", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MainFrame main(c.bMDI);
        ASSERT_TRUE(main.Made());
        const HWND hFrame = main.Hwnd();
        CFrameWnd* pFrame = main.Frame();
        const HMENU hMenu = GetMenu(hFrame);
        ASSERT_NE(nullptr, hMenu);
        const int nPlainItems = GetMenuItemCount(hMenu);
        CView* pPrintView = pFrame->GetActiveView();
        std::vector<HWND> children;
        std::vector<ChildState> childStates;
        HWND hActive = nullptr;
        if (c.bMDI) {
            children = main.Children();
            ASSERT_EQ(2u, children.size());
            hActive = children[0];
            SendMessageA(main.Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hActive), 0);
            if (c.bMaximized)
                SendMessageA(main.Client(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hActive), 0);
            // The client's scroll bars follow its children from a message
            // it posts itself: the children lie as they stay once it ran.
            PumpAsTheLoop();
            ASSERT_EQ(hActive, main.ActiveChild());
            CFrameWnd* pChild = static_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hActive));
            ASSERT_EQ(pChild, pFrame->GetActiveFrame());
            pPrintView = pChild->GetActiveView();
            for (HWND h : children)
                childStates.push_back(StateOf(h));
        }
        ASSERT_NE(nullptr, pPrintView);
        SetFocus(pPrintView->GetSafeHwnd());
        const int nItems = GetMenuItemCount(hMenu);
        EXPECT_EQ(c.bMaximized, nItems > nPlainItems) << "a maximized child's buttons on the menu";
        const std::vector<std::string> windowList = WindowList(hMenu);
        EXPECT_EQ(c.bMDI ? 2u : 0u, windowList.size());
        const RECT rcToolBar = InFrame(main.toolBar.GetSafeHwnd(), hFrame);
        main.status.SetPaneText(0, "Before the preview");

        SendMessageA(hFrame, WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
        CPreviewView* pPreview = PreviewOf(hFrame);
        ASSERT_NE(nullptr, pPreview);
        const HWND hPreview = pPreview->GetSafeHwnd();
        EXPECT_EQ(hFrame, GetParent(hPreview));
        EXPECT_EQ(pPrintView, pPreview->GetPrintView());
        EXPECT_EQ(pPreview, pFrame->GetActiveView());
        EXPECT_EQ(pFrame, pFrame->GetActiveFrame()) << "commands go to the preview";
        EXPECT_EQ(hPreview, GetFocus());
        EXPECT_EQ(nullptr, GetMenu(hFrame));
        EXPECT_FALSE(IsWindowVisible(main.toolBar.GetSafeHwnd()));
        EXPECT_TRUE(IsWindowVisible(main.status.GetSafeHwnd()));
        EXPECT_EQ("Page 1", std::string(main.status.GetPaneText(0)));
        const HWND hCovered = c.bMDI ? main.Client() : pPrintView->GetSafeHwnd();
        EXPECT_FALSE(IsWindowVisible(hCovered));
        EXPECT_EQ(AFX_IDW_PANE_SAVE, GetDlgCtrlID(hCovered));
        for (size_t i = 0; i < children.size(); ++i)
            EXPECT_TRUE(childStates[i] == StateOf(children[i])) << "child " << i << " as it lay";
        if (c.bMDI) {
            EXPECT_EQ(hActive, main.ActiveChild());
        }

        // Where it lies: all the frame's client area above the status bar.
        RECT rcClient, rcStatus = InFrame(main.status.GetSafeHwnd(), hFrame);
        GetClientRect(hFrame, &rcClient);
        const RECT rcPreview = InFrame(hPreview, hFrame);
        const RECT rcWanted = {0, 0, rcClient.right, rcStatus.top};
        EXPECT_TRUE(EqualRect(&rcWanted, &rcPreview))
            << rcPreview.left << "," << rcPreview.top << "-" << rcPreview.right << "," << rcPreview.bottom;

        // The first page, read from the main frame's own context.
        UpdateWindow(hPreview);
        RECT rcPages, rcBar;
        GetClientRect(hPreview, &rcPages);
        GetWindowRect(pPreview->GetBarWindow(), &rcBar);
        const long cyBar = rcBar.bottom - rcBar.top;
        const afx_preview::Layout layout = afx_preview::Place({rcPages.right, rcPages.bottom - cyBar}, paper.size,
                                                              paper.dpi, ScreenDpi(), 1, afx_preview::zoomFit, {0, 0});
        ASSERT_EQ(1u, layout.nPages);
        afx_preview::Rect r = layout.page[0];
        r.top += cyBar;
        r.bottom += cyBar;
        const double x0 = paper.offset.x, y0 = paper.offset.y;
        struct Probe {
            const char* what;
            POINT pt;
            COLORREF cr;
        };
        Probe probes[] = {
            {"inside the page's drawing", OnScreen(paper, r, x0 + paper.printable.cx * 0.4, y0 + paper.printable.cy * 0.4),
             kPageColours[0]},
            {"below the drawing: the paper",
             OnScreen(paper, r, x0 + paper.printable.cx * 0.4, y0 + paper.printable.cy * 0.6), RGB(255, 255, 255)},
            {"left of the page: the background", {r.left - 4, r.top + 20}, GetSysColor(COLOR_APPWORKSPACE)},
        };
        HDC hDC = GetDC(hFrame);
        for (Probe& p : probes) {
            MapWindowPoints(hPreview, hFrame, &p.pt, 1);
            EXPECT_EQ(p.cr, GetPixel(hDC, p.pt.x, p.pt.y)) << p.what << " at " << p.pt.x << "," << p.pt.y;
        }
        ReleaseDC(hFrame, hDC);

        HMENU hChildMenu = nullptr;
        if (c.bMenuSet) {
            // A host's own menu for the active child, as a child frame of
            // another document type brings.
            hChildMenu = CreateMenu();
            HMENU hWindowPopup = CreatePopupMenu();
            AppendMenuA(hWindowPopup, MF_STRING, ID_WINDOW_CASCADE, "&Cascade");
            AppendMenuA(hChildMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindowPopup), "&Window");
            SendMessageA(main.Client(), WM_MDISETMENU, reinterpret_cast<WPARAM>(hChildMenu),
                         reinterpret_cast<LPARAM>(hWindowPopup));
            EXPECT_EQ(nullptr, GetMenu(hFrame)) << "still no menu while previewing";
            EXPECT_EQ(nPlainItems, GetMenuItemCount(hMenu)) << "the maximized child's buttons left the old menu";
            EXPECT_EQ(1 + nItems - nPlainItems, GetMenuItemCount(hChildMenu)) << "and came onto the new one";
        }

        if (c.bEscape) {
            PostMessageA(hPreview, WM_KEYDOWN, VK_ESCAPE, 0);
            PumpAsTheLoop();
        } else {
            Click(pPreview, AFX_ID_PREVIEW_CLOSE);
        }
        ASSERT_EQ(nullptr, PreviewOf(hFrame));
        const HMENU hMenuAfter = c.bMenuSet ? hChildMenu : hMenu;
        EXPECT_EQ(hMenuAfter, GetMenu(hFrame));
        EXPECT_EQ(c.bMenuSet ? 1 + nItems - nPlainItems : nItems, GetMenuItemCount(hMenuAfter));
        EXPECT_EQ(windowList, WindowList(hMenuAfter));
        EXPECT_TRUE(IsWindowVisible(hCovered));
        EXPECT_EQ(AFX_IDW_PANE_FIRST, GetDlgCtrlID(hCovered));
        EXPECT_TRUE(IsWindowVisible(main.toolBar.GetSafeHwnd()));
        const RECT rcToolBarAfter = InFrame(main.toolBar.GetSafeHwnd(), hFrame);
        EXPECT_TRUE(EqualRect(&rcToolBar, &rcToolBarAfter));
        EXPECT_EQ("Before the preview", std::string(main.status.GetPaneText(0)));
        EXPECT_EQ(pPrintView->GetSafeHwnd(), GetFocus());
        if (c.bMDI) {
            EXPECT_EQ(nullptr, pFrame->GetActiveView());
            EXPECT_EQ(hActive, main.ActiveChild());
            EXPECT_EQ(CWnd::FromHandlePermanent(hActive), pFrame->GetActiveFrame());
            for (size_t i = 0; i < children.size(); ++i)
                EXPECT_TRUE(childStates[i] == StateOf(children[i])) << "child " << i << " as it lay";
        } else {
            EXPECT_EQ(pPrintView, pFrame->GetActiveView());
        }
        if (hChildMenu != nullptr) {
            SendMessageA(main.Client(), WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenu),
                         reinterpret_cast<LPARAM>(CMDIFrameWnd::FindWindowMenu(hMenu)));
            DestroyMenu(hChildMenu);
        }
    }
}

// A preview whose view goes (its document closed by the host, and with it
// the child frame) ends by itself: the idle time's command updates, which
// pass through the preview, reach no document that is gone, and the frame
// gets back its client, its menu and the other child.
TEST(PrintPreview, EndsWhenItsViewGoes)
{
    g_nMapMode = MM_TEXT;
    MainFrame main(true);
    ASSERT_TRUE(main.Made());
    const HWND hFrame = main.Hwnd();
    const HMENU hMenu = GetMenu(hFrame);
    const std::vector<HWND> children = main.Children();
    ASSERT_EQ(2u, children.size());
    SendMessageA(main.Client(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(children[0]), 0);
    CFrameWnd* pChild = static_cast<CFrameWnd*>(CWnd::FromHandlePermanent(children[0]));
    CDocument* pDoc = pChild->GetActiveDocument();
    ASSERT_NE(nullptr, pDoc);
    SendMessageA(hFrame, WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
    ASSERT_NE(nullptr, PreviewOf(hFrame));
    pDoc->OnCloseDocument();
    EXPECT_FALSE(IsWindow(children[0]));
    AfxGetApp()->OnIdle(0);
    PumpAsTheLoop();
    EXPECT_EQ(nullptr, PreviewOf(hFrame));
    EXPECT_TRUE(IsWindowVisible(main.Client()));
    EXPECT_EQ(main.Client(), GetDlgItem(hFrame, AFX_IDW_PANE_FIRST));
    EXPECT_EQ(hMenu, GetMenu(hFrame));
    EXPECT_EQ(children[1], main.ActiveChild());
    EXPECT_EQ(1u, WindowList(hMenu).size());
}

// The frame's toolbars are set aside while the preview shows, docked or
// floating (its small frame hidden too); Close shows again those that
// showed, each where it was, and leaves hidden those the user had hidden.
TEST(PrintPreview, SetsTheToolbarsAside)
{
    g_nMapMode = MM_TEXT;
    qvtest::Framed<PreviewedView> framed;
    ASSERT_TRUE(framed.Made());
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(CWnd::FromHandlePermanent(framed.Frame()));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    struct Bar {
        const char* label;
        UINT nDockBar;  // 0: floating
        bool bShown;
    };
    const Bar bars[] = {
        {"docked along the top, shown", AFX_IDW_DOCKBAR_TOP, true},
        {"docked along the left, shown", AFX_IDW_DOCKBAR_LEFT, true},
        {"docked along the bottom, hidden by the user", AFX_IDW_DOCKBAR_BOTTOM, false},
        {"floating, shown", 0, true},
        {"floating, hidden by the user", 0, false},
    };
    constexpr size_t kBars = sizeof bars / sizeof bars[0];
    CToolBar toolBars[kBars];
    RECT rcBefore[kBars];
    for (size_t i = 0; i < kBars; ++i) {
        SCOPED_TRACE(bars[i].label);
        CToolBar& bar = toolBars[i];
        ASSERT_TRUE(bar.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(0, 0, 0, 0),
                                 AFX_IDW_TOOLBAR + 2 + static_cast<UINT>(i)));
        ASSERT_TRUE(bar.LoadToolBar(IDR_BAR_TOOLS));
        bar.EnableDocking(CBRS_ALIGN_ANY);
        if (bars[i].nDockBar != 0)
            pFrame->DockControlBar(&bar, bars[i].nDockBar);
        else
            pFrame->FloatControlBar(&bar, CPoint(560 + 40 * static_cast<int>(i), 60));
        if (!bars[i].bShown)
            pFrame->ShowControlBar(&bar, FALSE, FALSE);
        ASSERT_EQ(bars[i].nDockBar == 0, bar.IsFloating() != FALSE);
    }
    for (size_t i = 0; i < kBars; ++i)
        GetWindowRect(toolBars[i].GetSafeHwnd(), &rcBefore[i]);

    for (const bool bEscape : {false, true}) {
        SCOPED_TRACE(bEscape ? "closed by Esc" : "closed by Close");
        SendMessageA(framed.Frame(), WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
        CPreviewView* pPreview = PreviewOf(framed.Frame());
        ASSERT_NE(nullptr, pPreview);
        for (size_t i = 0; i < kBars; ++i) {
            SCOPED_TRACE(bars[i].label);
            const HWND hBar = toolBars[i].GetSafeHwnd();
            EXPECT_FALSE(IsWindowVisible(hBar));
            if (bars[i].nDockBar == 0) {
                EXPECT_FALSE(IsWindowVisible(GetParent(hBar))) << "its small frame";
            }
        }
        if (bEscape)
            SendMessageA(pPreview->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0);
        else
            Click(pPreview, AFX_ID_PREVIEW_CLOSE);
        ASSERT_EQ(nullptr, PreviewOf(framed.Frame()));
        for (size_t i = 0; i < kBars; ++i) {
            SCOPED_TRACE(bars[i].label);
            const HWND hBar = toolBars[i].GetSafeHwnd();
            EXPECT_EQ(bars[i].bShown, IsWindowVisible(hBar) != FALSE);
            EXPECT_EQ(bars[i].bShown, toolBars[i].IsVisible() != FALSE);
            if (bars[i].nDockBar == 0) {
                EXPECT_EQ(bars[i].bShown, IsWindowVisible(GetParent(hBar)) != FALSE) << "its small frame";
            }
            RECT rc;
            GetWindowRect(hBar, &rc);
            if (bars[i].bShown) {
                EXPECT_TRUE(EqualRect(&rcBefore[i], &rc)) << "where it was";
            }
        }
    }
}
