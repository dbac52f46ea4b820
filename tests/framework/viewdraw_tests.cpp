// Views that draw, in real frames: OnDraw from the view's WM_PAINT with a
// prepared CPaintDC, the pixels of a scrolled or scaled drawing read back,
// scrolling that draws only what comes into sight, OnUpdate's hint that
// invalidates only part of the view, and a click turned into a document
// point. The tests of pixels and of update regions run alone (their own
// desktop): another test's window over the view would clip its drawing and
// add to its update region.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/framework_ids.h"
#include "tests/framework/view_frame.h"
#include "tests/support/take_quit.h"
#include "win/handles.h"

using qvtest::Framed;

namespace {

const COLORREF kFill = RGB(255, 0, 0);
const COLORREF kBackground = RGB(255, 255, 255);

// A document of one filled rectangle, in the logical units of its view's
// mapping mode.
class DrawDoc : public CDocument {
    DECLARE_DYNCREATE(DrawDoc)
public:
    CRect m_rcFill = CRect(40, 60, 120, 140);
};
IMPLEMENT_DYNCREATE(DrawDoc, CDocument)

// What changed, for OnUpdate: a rectangle of the document.
class RectHint : public CObject {
    DECLARE_DYNAMIC(RectHint)
public:
    explicit RectHint(const CRect& rc) : m_rc(rc) {}
    CRect m_rc;
};
IMPLEMENT_DYNAMIC(RectHint, CObject)

// A scrolling view written as familiar code writes one: its document's
// own type from GetDocument, OnDraw in document coordinates, OnUpdate that
// invalidates what a hint names, and the mouse's point turned into the
// document's.
class DrawView : public CScrollView {
    DECLARE_DYNCREATE(DrawView)
public:
    DrawDoc* GetDocument() const;

    void OnDraw(CDC* pDC) override
    {
        ++nDraws;
        bPaintDC = pDC->IsKindOf(RUNTIME_CLASS(CPaintDC)) != FALSE;
        if (bPaintDC)
            rcPaint = static_cast<CPaintDC*>(pDC)->m_ps.rcPaint;
        nDrawnMode = ::GetMapMode(pDC->m_hDC);
        ::GetViewportOrgEx(pDC->m_hDC, &ptDrawnOrigin);
        CBrush brush(kFill);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
        pDC->Rectangle(&GetDocument()->m_rcFill);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override
    {
        if (pHint != nullptr && pHint->IsKindOf(RUNTIME_CLASS(RectHint))) {
            CRect rc = static_cast<RectHint*>(pHint)->m_rc;
            CClientDC dc(this);
            OnPrepareDC(&dc);
            dc.LPtoDP(&rc);
            rc.NormalizeRect();
            InvalidateRect(&rc);
            return;
        }
        CScrollView::OnUpdate(pSender, lHint, pHint);
    }

    int nDraws = 0;
    bool bPaintDC = false;
    CRect rcPaint;
    int nDrawnMode = 0;
    POINT ptDrawnOrigin = {};
    CPoint ptClicked = CPoint(-1, -1);

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        CClientDC dc(this);
        OnPrepareDC(&dc);
        dc.DPtoLP(&point);
        ptClicked = point;
        CScrollView::OnLButtonDown(nFlags, point);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(DrawView, CScrollView)
BEGIN_MESSAGE_MAP(DrawView, CScrollView)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

DrawDoc* DrawView::GetDocument() const
{
#ifdef _DEBUG
    ASSERT_KINDOF(DrawDoc, m_pDocument);
#endif
    return static_cast<DrawDoc*>(m_pDocument);
}

using DrawFrame = Framed<DrawView, DrawDoc>;

// An edit view that would draw if it were asked to.
class DrawingEditView : public CEditView {
    DECLARE_DYNCREATE(DrawingEditView)
public:
    void OnDraw(CDC*) override { ++nDraws; }
    int nDraws = 0;
};
IMPLEMENT_DYNCREATE(DrawingEditView, CEditView)

class DrawChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(DrawChild)
};
IMPLEMENT_DYNCREATE(DrawChild, CMDIChildWnd)

// The view's scroll position as its scroll bars hold it.
CPoint BarPosition(HWND hWnd)
{
    return CPoint(::GetScrollPos(hWnd, SB_HORZ), ::GetScrollPos(hWnd, SB_VERT));
}

// A rectangle or point of the document in the view's device units, as the
// system maps it on a DC of the view's own in the view's mode, scrolled to
// ptScroll (device units).
class Mapping {
public:
    Mapping(HWND hWnd, int nMapMode, CPoint ptScroll) : m_hWnd(hWnd), m_hdc(::GetDC(hWnd))
    {
        ::SetMapMode(m_hdc, nMapMode);
        ::SetViewportOrgEx(m_hdc, -ptScroll.x, -ptScroll.y, nullptr);
    }
    ~Mapping() { ::ReleaseDC(m_hWnd, m_hdc); }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    CRect ToDevice(CRect rc) const
    {
        ::LPtoDP(m_hdc, reinterpret_cast<POINT*>(&rc), 2);
        rc.NormalizeRect();
        return rc;
    }
    CPoint ToLogical(CPoint pt) const
    {
        ::DPtoLP(m_hdc, &pt, 1);
        return pt;
    }

private:
    HWND m_hWnd;
    HDC m_hdc;
};

COLORREF PixelAt(HWND hWnd, CPoint pt)
{
    HDC hdc = ::GetDC(hWnd);
    const COLORREF cr = ::GetPixel(hdc, pt.x, pt.y);
    ::ReleaseDC(hWnd, hdc);
    return cr;
}

CRect ClientRect(HWND hWnd)
{
    CRect rc;
    ::GetClientRect(hWnd, &rc);
    return rc;
}

// How a case scrolls its view.
enum class Scroll { none, toPosition, message, scaleToFit };

}  // namespace

// WM_PAINT calls OnDraw once with a CPaintDC that OnPrepareDC set up: the
// view's mapping mode, its origin at minus the scroll position.
TEST(View, OnDrawGetsAPreparedPaintDC)
{
    DrawFrame f;
    ASSERT_TRUE(f.Made());
    const struct {
        const char* label;
        int nMapMode;
        CSize total;
        CPoint to;
    } cases[] = {
        {"MM_TEXT, not scrolled", MM_TEXT, {1000, 1000}, {0, 0}},
        {"MM_TEXT, scrolled", MM_TEXT, {1000, 1000}, {30, 200}},
        {"MM_LOENGLISH, scrolled 2 inches down", MM_LOENGLISH, {1000, 1000}, {0, -200}},
        {"MM_TWIPS, scrolled right and down", MM_TWIPS, {14400, 14400}, {1440, -2880}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        f.View()->SetScrollSizes(c.nMapMode, c.total);
        f.View()->ScrollToPosition(c.to);
        const CPoint pos = BarPosition(f.Hwnd());
        f.View()->Invalidate();
        f.View()->nDraws = 0;
        f.View()->UpdateWindow();
        EXPECT_EQ(1, f.View()->nDraws);
        EXPECT_TRUE(f.View()->bPaintDC);
        EXPECT_EQ(c.nMapMode, f.View()->nDrawnMode);
        EXPECT_EQ(-pos.x, f.View()->ptDrawnOrigin.x);
        EXPECT_EQ(-pos.y, f.View()->ptDrawnOrigin.y);
    }
    // Scaled to fit, the document's size maps to the window's.
    f.View()->SetScaleToFitSize(CSize(400, 300));
    f.View()->Invalidate();
    f.View()->UpdateWindow();
    EXPECT_EQ(MM_ANISOTROPIC, f.View()->nDrawnMode);
    EXPECT_EQ(0, f.View()->ptDrawnOrigin.x);
    EXPECT_EQ(0, f.View()->ptDrawnOrigin.y);
}

// A DC that prints is given the view's mapping mode but not its scroll: a
// page is laid out from its own top left corner. The same view's screen DC
// is scrolled.
TEST(View, PrintingIsNotScrolled)
{
    DrawFrame f;
    ASSERT_TRUE(f.Made());
    f.View()->SetScrollSizes(MM_LOENGLISH, CSize(1000, 2000));
    f.View()->ScrollToPosition(CPoint(100, -300));
    const CPoint pos = BarPosition(f.Hwnd());
    ASSERT_NE(0, pos.x);
    ASSERT_NE(0, pos.y);
    const struct {
        const char* label;
        BOOL bPrinting;
        POINT origin;
    } cases[] = {
        {"the screen: scrolled", FALSE, {-pos.x, -pos.y}},
        {"printing: not scrolled", TRUE, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        dc.m_bPrinting = c.bPrinting;
        f.View()->OnPrepareDC(&dc);
        EXPECT_EQ(MM_LOENGLISH, ::GetMapMode(dc.m_hDC));
        POINT origin = {99, 99};
        ::GetViewportOrgEx(dc.m_hDC, &origin);
        EXPECT_EQ(c.origin.x, origin.x);
        EXPECT_EQ(c.origin.y, origin.y);
    }
}

// A click's point after OnPrepareDC and DPtoLP is the document's point
// under the mouse, scrolled and in the view's units.
TEST(View, ClickGivesTheDocumentsPoint)
{
    DrawFrame f;
    ASSERT_TRUE(f.Made());
    const struct {
        const char* label;
        int nMapMode;
        CSize total;
        CPoint to;
        CPoint click;  // device units in the window
    } cases[] = {
        {"MM_TEXT, not scrolled", MM_TEXT, {1000, 1000}, {0, 0}, {10, 20}},
        {"MM_TEXT, scrolled", MM_TEXT, {1000, 1000}, {30, 400}, {10, 20}},
        {"MM_LOENGLISH, scrolled 2 inches down", MM_LOENGLISH, {1000, 1000}, {0, -200}, {96, 48}},
        {"MM_HIMETRIC, scrolled right", MM_HIMETRIC, {30000, 30000}, {2000, 0}, {50, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        f.View()->SetScrollSizes(c.nMapMode, c.total);
        f.View()->ScrollToPosition(c.to);
        f.View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.click.x, c.click.y));
        const Mapping mapping(f.Hwnd(), c.nMapMode, BarPosition(f.Hwnd()));
        EXPECT_EQ(mapping.ToLogical(c.click), f.View()->ptClicked);
    }
    // MM_TEXT checked in plain numbers too: the scroll added.
    f.View()->SetScrollSizes(MM_TEXT, CSize(1000, 1000));
    f.View()->ScrollToPosition(CPoint(30, 400));
    f.View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
    EXPECT_EQ(CPoint(40, 420), f.View()->ptClicked);
}

// A view whose window is a control's is painted by the control; OnDraw is
// not asked.
TEST(View, ControlViewsPaintThemselves)
{
    Framed<DrawingEditView> f;
    ASSERT_TRUE(f.Made());
    ::SetWindowTextA(f.Hwnd(), "text of the edit view");
    f.View()->Invalidate();
    f.View()->UpdateWindow();
    EXPECT_EQ(0, f.View()->nDraws);
    CRect rc;
    EXPECT_FALSE(::GetUpdateRect(f.Hwnd(), &rc, FALSE)) << "the control painted and validated it";
}

// The filled rectangle of the document lies where its device place is
// once scrolled (by ScrollToPosition or the scroll bars' messages) or
// scaled, in each mapping mode.
TEST(ViewDrawing, ScrolledDrawingLandsWhereExpected)
{
    const struct {
        const char* label;
        int nMapMode;
        CSize total;
        CSize page, line;
        CRect fill;  // logical
        Scroll how;
        CPoint to;       // Scroll::toPosition
        UINT message;    // Scroll::message
        UINT nCode;
        int nTimes;
    } cases[] = {
        {"MM_TEXT, not scrolled", MM_TEXT, {1000, 2000}, {0, 0}, {0, 0}, {40, 60, 120, 140}, Scroll::none, {},
         0, 0, 0},
        {"MM_TEXT, scrolled to (0, 400)", MM_TEXT, {1000, 2000}, {0, 0}, {0, 0}, {100, 500, 180, 580},
         Scroll::toPosition, {0, 400}, 0, 0, 0},
        {"MM_TEXT, two pages down", MM_TEXT, {1000, 2000}, {0, 150}, {0, 0}, {100, 350, 180, 430}, Scroll::message,
         {}, WM_VSCROLL, SB_PAGEDOWN, 2},
        {"MM_TEXT, three lines right", MM_TEXT, {1000, 2000}, {0, 0}, {20, 0}, {300, 20, 380, 100}, Scroll::message,
         {}, WM_HSCROLL, SB_LINERIGHT, 3},
        {"MM_LOENGLISH, y up, 2 inches down", MM_LOENGLISH, {1000, 2000}, {0, 0}, {0, 0}, {100, -300, 200, -400},
         Scroll::toPosition, {0, -200}, 0, 0, 0},
        {"MM_LOENGLISH, a page down", MM_LOENGLISH, {1000, 2000}, {0, 100}, {0, 0}, {100, -150, 200, -250},
         Scroll::message, {}, WM_VSCROLL, SB_PAGEDOWN, 1},
        {"MM_HIMETRIC, y up, right and down", MM_HIMETRIC, {30000, 30000}, {0, 0}, {0, 0},
         {4000, -5000, 6000, -7000}, Scroll::toPosition, {2000, -3000}, 0, 0, 0},
        {"scaled to fit: the bottom right quarter", MM_TEXT, {1000, 1000}, {0, 0}, {0, 0}, {500, 500, 1000, 1000},
         Scroll::scaleToFit, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DrawFrame f;
        ASSERT_TRUE(f.Made());
        f.SetRoom(400, 300);
        f.Doc().m_rcFill = c.fill;
        if (c.how == Scroll::scaleToFit)
            f.View()->SetScaleToFitSize(c.total);
        else
            f.View()->SetScrollSizes(c.nMapMode, c.total, c.page, c.line);
        f.View()->UpdateWindow();
        if (c.how == Scroll::toPosition)
            f.View()->ScrollToPosition(c.to);
        for (int i = 0; i < c.nTimes; ++i)
            f.View()->SendMessage(c.message, c.nCode);
        f.View()->UpdateWindow();
        const CPoint pos = BarPosition(f.Hwnd());
        if (c.how == Scroll::toPosition || c.how == Scroll::message) {
            ASSERT_NE(CPoint(0, 0), pos) << "the case scrolls";
        }
        CRect expected;
        if (c.how == Scroll::scaleToFit) {
            const CRect client = ClientRect(f.Hwnd());
            expected = CRect(client.right / 2, client.bottom / 2, client.right, client.bottom);
        } else {
            expected = Mapping(f.Hwnd(), c.nMapMode, pos).ToDevice(c.fill);
        }
        ASSERT_TRUE(ClientRect(f.Hwnd()).PtInRect(expected.CenterPoint())) << "the case's rectangle is in sight";
        EXPECT_EQ(kFill, PixelAt(f.Hwnd(), expected.CenterPoint())) << "inside the rectangle";
        // Just outside it, on the side that is in sight.
        const CPoint outside = expected.top > 4 ? CPoint(expected.CenterPoint().x, expected.top - 3)
                                                : CPoint(expected.CenterPoint().x, expected.bottom + 3);
        EXPECT_EQ(kBackground, PixelAt(f.Hwnd(), outside)) << "outside the rectangle";
        // Without the scroll, the rectangle would be elsewhere: where it is
        // not, the background shows.
        if (pos != CPoint(0, 0)) {
            const CRect unscrolled = Mapping(f.Hwnd(), c.nMapMode, CPoint(0, 0)).ToDevice(c.fill);
            if (ClientRect(f.Hwnd()).PtInRect(unscrolled.CenterPoint()) &&
                !expected.PtInRect(unscrolled.CenterPoint())) {
                EXPECT_EQ(kBackground, PixelAt(f.Hwnd(), unscrolled.CenterPoint())) << "not where it was";
            }
        }
    }
}

// A line's scroll moves what stays in sight and draws only the strip that
// comes into sight.
TEST(ViewDrawing, ScrollingDrawsOnlyTheUncoveredStrip)
{
    DrawFrame f;
    ASSERT_TRUE(f.Made());
    f.SetRoom(400, 300);
    f.Doc().m_rcFill = CRect(50, 100, 130, 180);
    f.View()->SetScrollSizes(MM_TEXT, CSize(1000, 2000), CSize(0, 0), CSize(10, 15));
    f.View()->UpdateWindow();
    ASSERT_EQ(kFill, PixelAt(f.Hwnd(), CPoint(90, 170)));
    const CRect client = ClientRect(f.Hwnd());
    f.View()->nDraws = 0;
    f.View()->SendMessage(WM_VSCROLL, SB_LINEDOWN);
    f.View()->UpdateWindow();
    EXPECT_EQ(1, f.View()->nDraws);
    EXPECT_EQ(CRect(0, client.bottom - 15, client.right, client.bottom), f.View()->rcPaint);
    // The rectangle's pixels were moved up by the scroll, not drawn again.
    EXPECT_EQ(kFill, PixelAt(f.Hwnd(), CPoint(90, 90)));
    EXPECT_EQ(kBackground, PixelAt(f.Hwnd(), CPoint(90, 170)));
}

// OnUpdate with a hint invalidates only the hint's rectangle, in device
// units of the scrolled view; without a hint, the whole view.
TEST(ViewDrawing, HintInvalidatesOnlyPart)
{
    const struct {
        const char* label;
        int nMapMode;
        CPoint to;
        bool bHint;
        CRect changed;  // logical
    } cases[] = {
        {"MM_TEXT, not scrolled", MM_TEXT, {0, 0}, true, {40, 60, 120, 140}},
        {"MM_TEXT, scrolled", MM_TEXT, {0, 400}, true, {100, 500, 180, 580}},
        {"MM_LOENGLISH, y up, scrolled", MM_LOENGLISH, {0, -200}, true, {100, -300, 200, -400}},
        {"no hint: the whole view", MM_TEXT, {0, 400}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DrawFrame f;
        ASSERT_TRUE(f.Made());
        f.SetRoom(400, 300);
        f.View()->SetScrollSizes(c.nMapMode, CSize(1000, 2000));
        f.View()->ScrollToPosition(c.to);
        f.View()->UpdateWindow();
        CRect rc;
        ASSERT_FALSE(::GetUpdateRect(f.Hwnd(), &rc, FALSE)) << "all painted before the change";
        RectHint hint(c.changed);
        f.Doc().UpdateAllViews(nullptr, 0, c.bHint ? &hint : nullptr);
        const CRect expected =
            c.bHint ? Mapping(f.Hwnd(), c.nMapMode, BarPosition(f.Hwnd())).ToDevice(c.changed) : ClientRect(f.Hwnd());
        ASSERT_TRUE(::GetUpdateRect(f.Hwnd(), &rc, FALSE));
        EXPECT_EQ(expected, rc);
        qv::UniqueGdiObject region(::CreateRectRgn(0, 0, 0, 0));
        ASSERT_TRUE(region);
        EXPECT_EQ(SIMPLEREGION, ::GetUpdateRgn(f.Hwnd(), static_cast<HRGN>(region.get()), FALSE))
            << "one rectangle, nothing else";
        CRect box;
        ::GetRgnBox(static_cast<HRGN>(region.get()), &box);
        EXPECT_EQ(expected, box);
        f.View()->nDraws = 0;
        f.View()->UpdateWindow();
        EXPECT_EQ(1, f.View()->nDraws);
        EXPECT_EQ(expected, f.View()->rcPaint);
    }
}

// In a multiple-document application, a child frame's scrolling view made
// by the document type draws where its scroll puts the document, and
// follows its child frame's size.
TEST(ViewDrawing, ChildFrameViewScrollsAndDraws)
{
    qvtest::Watchdog watchdog;
    CMultiDocTemplate docType(IDR_PROBE_TYPE, RUNTIME_CLASS(DrawDoc), RUNTIME_CLASS(DrawChild),
                              RUNTIME_CLASS(DrawView));
    CMDIFrameWnd* pMain = new CMDIFrameWnd;
    ASSERT_TRUE(pMain->LoadFrame(IDR_PROBE_FRAME));
    AfxGetApp()->m_pMainWnd = pMain;
    ::SetWindowPos(pMain->GetSafeHwnd(), nullptr, 10, 10, 700, 560, SWP_NOZORDER);
    pMain->ShowWindow(SW_SHOW);
    DrawDoc* pDoc = static_cast<DrawDoc*>(docType.OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, pDoc);
    ASSERT_EQ(1, pDoc->GetViewCount());
    DrawView* pView = static_cast<DrawView*>(pDoc->GetView(0));
    CFrameWnd* pChild = pView->GetParentFrame();
    ASSERT_NE(static_cast<CFrameWnd*>(pMain), pChild);
    ::SetWindowPos(pChild->GetSafeHwnd(), nullptr, 0, 0, 420, 340, SWP_NOMOVE | SWP_NOZORDER);

    pDoc->m_rcFill = CRect(100, 500, 180, 580);
    pView->SetScrollSizes(MM_TEXT, CSize(1000, 2000));
    const HWND hView = pView->GetSafeHwnd();
    EXPECT_NE(0, ::GetWindowLongA(hView, GWL_STYLE) & WS_VSCROLL);
    pView->ScrollToPosition(CPoint(0, 400));
    pView->UpdateWindow();
    EXPECT_EQ(CPoint(0, 400), BarPosition(hView));
    EXPECT_EQ(kFill, PixelAt(hView, CPoint(140, 140))) << "the rectangle 400 pixels higher";
    EXPECT_EQ(kBackground, PixelAt(hView, CPoint(140, 95)));

    // A document that fits the child frame: no bar, no scroll, and the
    // rectangle where the document has it.
    pView->SetScrollSizes(MM_TEXT, CSize(300, 240));
    pDoc->m_rcFill = CRect(100, 150, 180, 230);
    pView->Invalidate();
    pView->UpdateWindow();
    EXPECT_EQ(0, ::GetWindowLongA(hView, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL));
    EXPECT_EQ(CPoint(0, 0), pView->GetDeviceScrollPosition());
    EXPECT_EQ(kFill, PixelAt(hView, CPoint(140, 190)));

    pMain->DestroyWindow();
    AfxGetApp()->m_pMainWnd = nullptr;
    qvtest::TakeQuit();
}
