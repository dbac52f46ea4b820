// The members hosts reach for: a window's capture, painting, state,
// icons, controls by id, coordinates, frame and scroll bars; the
// application's icons and cursors; points, sizes and rectangles, also
// through archives.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/watchdog.h"

namespace {

// The three radio ids must stay consecutive and in order: the radio calls below take a first and a
// last id and treat what lies between as the group.
const UINT IDC_NUMBER = 101;
const UINT IDC_CHECK = 102;
const UINT IDC_RADIO1 = 103;
const UINT IDC_RADIO2 = 104;
const UINT IDC_RADIO3 = 105;
const UINT IDC_INNER = 106;

// A top-level window with its own scroll bars and a few controls, which
// counts its paintings.
class MemberWnd : public CWnd {
public:
    // Creation may paint too, so a test sets this back to 0 before it counts.
    int m_nPainted = 0;
    CEdit m_number;
    CButton m_check;
    CButton m_radios[3];
    CWnd m_inner;  // a child with a child of its own

    // Makes the top-level window first, as the controls need it for a parent. After a failure the
    // && chains create nothing more and the result is false, so callers assert on it before they
    // touch a control.
    bool Make()
    {
        if (!CreateEx(0, nullptr, "Members", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 30, 30, 400,
                      300, nullptr, nullptr))
            return false;
        bool bMade = m_number.Create(WS_VISIBLE | WS_BORDER, CRect(5, 5, 105, 25), this, IDC_NUMBER) &&
                     m_check.Create("Check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(5, 30, 105, 50), this, IDC_CHECK);
        const UINT ids[] = {IDC_RADIO1, IDC_RADIO2, IDC_RADIO3};
        // Only the first button has WS_GROUP, which makes the three one group. Each is 20 high
        // with a step of 22, so their tops are at 55, 77 and 99.
        for (int i = 0; i < 3; ++i)
            bMade = bMade && m_radios[i].Create("Radio", WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
                                                CRect(5, 55 + 22 * i, 105, 75 + 22 * i), this, ids[i]);
        // For a child window the menu argument carries the control id, hence the casts. Place and
        // size (150, 40, 100, 80) give the client rectangle (150, 40, 250, 120) that the
        // coordinate test expects; change them together.
        return bMade && m_inner.CreateEx(0, nullptr, "inner", WS_CHILD | WS_VISIBLE, 150, 40, 100, 80, m_hWnd,
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDC_INNER)));
    }

protected:
    // Counts, then lets the base class do the painting. The update region must be validated there,
    // or the system would go on sending WM_PAINT.
    afx_msg void OnPaint()
    {
        ++m_nPainted;
        CWnd::OnPaint();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MemberWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

// The mouse's capture, taken and released; painting now or later, or not
// at all for a part made valid.
TEST(WindowMembers, CaptureAndPainting)
{
    qvtest::Watchdog watchdog;
    MemberWnd wnd;
    ASSERT_TRUE(wnd.Make());
    EXPECT_EQ(nullptr, wnd.SetCapture()) << "no window held it";
    EXPECT_EQ(&wnd, CWnd::GetCapture());
    // Capture passes straight from the parent to its edit control. The result is compared by
    // address: it must be the very object, not another wrapper for the same handle.
    EXPECT_EQ(&wnd, wnd.m_number.SetCapture()) << "the window that held it";
    EXPECT_EQ(&wnd.m_number, CWnd::GetCapture());
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(nullptr, CWnd::GetCapture());

    // Carries out any painting still due from creation, so that it cannot add to the count started
    // on the next line.
    wnd.UpdateWindow();
    wnd.m_nPainted = 0;
    EXPECT_TRUE(wnd.RedrawWindow());
    EXPECT_EQ(1, wnd.m_nPainted) << "RedrawWindow paints at once";
    CRect rcPart(0, 0, 20, 20);
    EXPECT_TRUE(wnd.RedrawWindow(&rcPart, nullptr, RDW_INVALIDATE));
    EXPECT_EQ(1, wnd.m_nPainted) << "without RDW_UPDATENOW it waits";
    CRect rcUpdate;
    // The window was wholly valid before, so the update region is just the part invalidated above.
    EXPECT_TRUE(wnd.GetUpdateRect(&rcUpdate));
    EXPECT_EQ(rcPart, rcUpdate);
    // Null validates the whole client area, which drops the pending paint.
    wnd.ValidateRect(nullptr);
    EXPECT_FALSE(wnd.GetUpdateRect(&rcUpdate));
    wnd.UpdateWindow();
    EXPECT_EQ(1, wnd.m_nPainted) << "a valid window is not painted";
    // Invalidate only marks the window; UpdateWindow then sends WM_PAINT at once, without a
    // message loop.
    wnd.Invalidate();
    wnd.UpdateWindow();
    EXPECT_EQ(2, wnd.m_nPainted);
    wnd.DestroyWindow();
}

// A window's state, styles, icons and place.
TEST(WindowMembers, StateStylesIconsAndCoordinates)
{
    qvtest::Watchdog watchdog;
    MemberWnd wnd;
    ASSERT_TRUE(wnd.Make());
    EXPECT_FALSE(wnd.IsIconic());
    EXPECT_FALSE(wnd.IsZoomed());
    wnd.ShowWindow(SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(wnd.IsIconic());
    wnd.ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_FALSE(wnd.IsIconic());
    EXPECT_TRUE(wnd.IsZoomed());
    // Back to a normal window, since the placing and coordinate checks below need one that is
    // neither minimized nor maximized.
    wnd.ShowWindow(SW_RESTORE);

    EXPECT_NE(0u, wnd.GetStyle() & WS_HSCROLL);
    // The first argument is the styles to remove, the second those to add. The result tells
    // whether anything changed, so the same call repeated below gives FALSE.
    EXPECT_TRUE(wnd.ModifyStyle(WS_MAXIMIZEBOX, 0, SWP_FRAMECHANGED));
    EXPECT_EQ(0u, wnd.GetStyle() & WS_MAXIMIZEBOX);
    EXPECT_FALSE(wnd.ModifyStyle(WS_MAXIMIZEBOX, 0)) << "already so";
    EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_NE(0u, wnd.GetExStyle() & WS_EX_TOOLWINDOW);

    // Both icons are shared ones, so the test destroys neither.
    HICON hBig = AfxGetApp()->LoadIcon(IDI_PROBE_ICON);
    HICON hSmall = AfxGetApp()->LoadStandardIcon(IDI_APPLICATION);
    ASSERT_NE(nullptr, hBig);
    // SetIcon returns the icon it replaces. The big and the small icon are held apart, so each
    // first call finds none.
    EXPECT_EQ(nullptr, wnd.SetIcon(hBig, TRUE)) << "it had none";
    EXPECT_EQ(nullptr, wnd.SetIcon(hSmall, FALSE));
    EXPECT_EQ(hBig, wnd.GetIcon(TRUE));
    EXPECT_EQ(hSmall, wnd.GetIcon(FALSE));
    EXPECT_EQ(hBig, wnd.SetIcon(hSmall, TRUE)) << "the icon it had";

    // The familiar places of SetWindowPos: above every window that is not
    // topmost, and back.
    ASSERT_TRUE(wnd.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    // The system keeps this style bit in step with the window's place in the order, so reading it
    // shows that the move took effect.
    EXPECT_NE(0u, wnd.GetExStyle() & WS_EX_TOPMOST);
    ASSERT_TRUE(wnd.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
    EXPECT_EQ(0u, wnd.GetExStyle() & WS_EX_TOPMOST);

    // A child's window rectangle is its client place made the screen's.
    ASSERT_TRUE(wnd.SetWindowPos(nullptr, 40, 50, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE));
    CRect rcScreen;
    wnd.m_inner.GetWindowRect(&rcScreen);
    // Left 150 and top 40, with right 150 + 100 = 250 and bottom 40 + 80 = 120, from the place and
    // size given in Make.
    CRect rcPlace(150, 40, 250, 120);
    wnd.ClientToScreen(&rcPlace);
    EXPECT_EQ(rcScreen, rcPlace);
    wnd.ScreenToClient(&rcPlace);
    EXPECT_EQ(CRect(150, 40, 250, 120), rcPlace);
    // The inner window has no border, so its client origin is also its window's top left corner.
    // Going out through the child and back in through the parent gives its place in the parent.
    CPoint pt(0, 0);
    wnd.m_inner.ClientToScreen(&pt);
    EXPECT_EQ(rcScreen.TopLeft(), pt);
    wnd.ScreenToClient(&pt);
    EXPECT_EQ(CPoint(150, 40), pt);
    wnd.DestroyWindow();
}

// A parent's controls by id: numbers signed and not, a text that is no
// number, a check box's state, a group of radio buttons.
TEST(WindowMembers, ControlsById)
{
    qvtest::Watchdog watchdog;
    MemberWnd wnd;
    ASSERT_TRUE(wnd.Make());
    // The number travels as a UINT; by default it is taken as signed, so the control shows "-42"
    // and not 4294967254.
    wnd.SetDlgItemInt(IDC_NUMBER, static_cast<UINT>(-42));
    CString text;
    wnd.m_number.GetWindowText(text);
    EXPECT_STREQ("-42", text);
    BOOL bTranslated = FALSE;
    EXPECT_EQ(-42, static_cast<int>(wnd.GetDlgItemInt(IDC_NUMBER, &bTranslated)));
    EXPECT_TRUE(bTranslated);
    // 4000000000 is above the largest signed int, 2147483647, so both the writing and the reading
    // have to ask for unsigned.
    wnd.SetDlgItemInt(IDC_NUMBER, 4000000000u, FALSE);
    EXPECT_EQ(4000000000u, wnd.GetDlgItemInt(IDC_NUMBER, &bTranslated, FALSE));
    EXPECT_TRUE(bTranslated);
    wnd.m_number.SetWindowText("twelve");
    // Zero is also a valid number, so only bTranslated tells a failed reading from a real 0.
    EXPECT_EQ(0u, wnd.GetDlgItemInt(IDC_NUMBER, &bTranslated));
    EXPECT_FALSE(bTranslated);

    EXPECT_EQ(static_cast<UINT>(BST_UNCHECKED), wnd.IsDlgButtonChecked(IDC_CHECK));
    wnd.CheckDlgButton(IDC_CHECK, BST_CHECKED);
    EXPECT_EQ(static_cast<UINT>(BST_CHECKED), wnd.IsDlgButtonChecked(IDC_CHECK));
    EXPECT_EQ(BST_CHECKED, wnd.m_check.GetCheck());

    EXPECT_EQ(0, wnd.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3)) << "none checked";
    // Checks one button and clears the others from the first id to the last; the next call shows
    // this by clearing the second button.
    wnd.CheckRadioButton(IDC_RADIO1, IDC_RADIO3, IDC_RADIO2);
    EXPECT_EQ(static_cast<int>(IDC_RADIO2), wnd.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3));
    wnd.CheckRadioButton(IDC_RADIO1, IDC_RADIO3, IDC_RADIO3);
    EXPECT_EQ(BST_UNCHECKED, wnd.m_radios[1].GetCheck());
    EXPECT_EQ(static_cast<int>(IDC_RADIO3), wnd.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3));
    EXPECT_EQ(static_cast<LRESULT>(BST_CHECKED), wnd.SendDlgItemMessage(IDC_RADIO3, BM_GETCHECK));
    wnd.DestroyWindow();
}

// A window's own scroll bars: range, position, page and the limit the page
// leaves.
TEST(WindowMembers, OwnScrollBars)
{
    qvtest::Watchdog watchdog;
    MemberWnd wnd;
    ASSERT_TRUE(wnd.Make());
    wnd.SetScrollRange(SB_HORZ, 10, 500);
    int nMin = 0;
    int nMax = 0;
    wnd.GetScrollRange(SB_HORZ, &nMin, &nMax);
    EXPECT_EQ(10, nMin);
    EXPECT_EQ(500, nMax);
    // No position was set before: it started at 0, and the range from 10 raised it to 10.
    EXPECT_EQ(10, wnd.SetScrollPos(SB_HORZ, 321)) << "the position it had";
    EXPECT_EQ(321, wnd.GetScrollPos(SB_HORZ));
    EXPECT_EQ(0, wnd.GetScrollPos(SB_VERT)) << "the other bar is its own";
    // Only SIF_PAGE is in the mask, so the range and the position stay as they were. The size
    // field is left zero here, and the call is expected to succeed all the same.
    SCROLLINFO info = {};
    info.fMask = SIF_PAGE;
    info.nPage = 100;
    EXPECT_TRUE(wnd.SetScrollInfo(SB_HORZ, &info));
    // The limit is the maximum less the page plus one: 500 - 100 + 1 = 401. The position 321 is
    // below it and so does not move.
    EXPECT_EQ(401, wnd.GetScrollLimit(SB_HORZ));
    EXPECT_EQ(321, wnd.GetScrollPos(SB_HORZ));
    SCROLLINFO back = {};
    // What to fetch is given by the last argument; the mask in the structure is left zero.
    EXPECT_TRUE(wnd.GetScrollInfo(SB_HORZ, &back, SIF_PAGE | SIF_POS));
    EXPECT_EQ(100u, back.nPage);
    EXPECT_EQ(321, back.nPos);
    wnd.SetScrollPos(SB_HORZ, 1000);
    EXPECT_EQ(401, wnd.GetScrollPos(SB_HORZ)) << "held to the limit";
    wnd.DestroyWindow();
}

namespace {

// Counts the messages it gets, for SendMessageToDescendants.
class CountingWnd : public CWnd {
public:
    int m_nGot = 0;

protected:
    // Only counts; the tests send the message directly, so the count is complete when the sending
    // call returns.
    LRESULT OnProbe(WPARAM, LPARAM)
    {
        ++m_nGot;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
// Numbers from WM_APP up are left to applications, so no system message can be counted by mistake.
const UINT WM_PROBE_DESCEND = WM_APP + 50;
BEGIN_MESSAGE_MAP(CountingWnd, CWnd)
    ON_MESSAGE(WM_PROBE_DESCEND, OnProbe)
END_MESSAGE_MAP()

}  // namespace

// The frame above a window, its top-level parent, and a message sent to
// every descendant or to those with objects only, near or deep.
TEST(WindowMembers, ParentFrameAndDescendants)
{
    qvtest::Watchdog watchdog;
    CFrameWnd frame;
    // The object would otherwise delete itself when its window ends, which must not happen to a
    // local variable.
    frame.m_bAutoDelete = FALSE;  // on the stack
    ASSERT_TRUE(frame.Create("Frame"));
    CountingWnd child;
    CountingWnd grandchild;
    // The children are not visible; sent messages and parent lookups do not depend on that.
    ASSERT_TRUE(child.CreateEx(0, nullptr, "child", WS_CHILD, 0, 0, 50, 50, frame.m_hWnd, nullptr));
    ASSERT_TRUE(grandchild.CreateEx(0, nullptr, "grandchild", WS_CHILD, 0, 0, 20, 20, child.m_hWnd, nullptr));
    // The search has to pass over child, which is a window but no frame.
    EXPECT_EQ(&frame, grandchild.GetParentFrame());
    EXPECT_EQ(&frame, child.GetParentFrame());
    EXPECT_EQ(nullptr, frame.GetParentFrame()) << "a top-level frame has none above it";
    EXPECT_EQ(&frame, grandchild.GetTopLevelParent());

    frame.SendMessageToDescendants(WM_PROBE_DESCEND, 0, 0, FALSE);
    EXPECT_EQ(1, child.m_nGot);
    EXPECT_EQ(0, grandchild.m_nGot) << "not deep";
    // The first TRUE goes to every depth, the second keeps to windows that have objects. Both
    // windows have one, so each count rises by one.
    frame.SendMessageToDescendants(WM_PROBE_DESCEND, 0, 0, TRUE, TRUE);
    EXPECT_EQ(2, child.m_nGot);
    EXPECT_EQ(1, grandchild.m_nGot);
    // Destroying the frame's window takes both child windows with it, while all three objects
    // still exist.
    frame.DestroyWindow();
}

// The application's icons and cursors: its own through the resource chain,
// the system's by name, none for an id no module holds.
TEST(AppResources, IconsAndCursors)
{
    CWinApp* pApp = AfxGetApp();
    HICON hOwn = pApp->LoadIcon(IDI_PROBE_ICON);
    ASSERT_NE(nullptr, hOwn);
    EXPECT_EQ(hOwn, pApp->LoadIcon(MAKEINTRESOURCEA(IDI_PROBE_ICON))) << "shared: the same icon by name";
    ICONINFO info = {};
    // GetIconInfo makes new bitmaps for the caller, so they are deleted below; the icon itself is
    // shared and is left alone.
    ASSERT_TRUE(GetIconInfo(hOwn, &info));
    EXPECT_TRUE(info.fIcon);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(nullptr, pApp->LoadIcon(31999u));
    EXPECT_EQ(nullptr, pApp->LoadCursor(31999u));
    EXPECT_EQ(LoadIconA(nullptr, IDI_QUESTION), pApp->LoadStandardIcon(IDI_QUESTION));
    EXPECT_EQ(LoadCursorA(nullptr, IDC_WAIT), pApp->LoadStandardCursor(IDC_WAIT));
    // Shows that the two cursors differ, so the equality above could not hold for just any cursor.
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), pApp->LoadStandardCursor(IDC_WAIT));
    EXPECT_NE(nullptr, pApp->LoadOEMCursor(32512)) << "OCR_NORMAL";
    EXPECT_NE(nullptr, pApp->LoadOEMIcon(32516)) << "OIC_NOTE";
}

namespace {

struct RectCase {
    const char* label;
    // A callable, so that each row works on its own copy and base stays the same for all.
    std::function<CRect()> make;
    CRect expected;
};

}  // namespace

// Rectangles inflated and deflated by sizes and by each side, normalized,
// intersected, joined, moved; points and sizes added and taken away.
TEST(Rect, InflateDeflateAndOperators)
{
    const CRect base(10, 20, 110, 220);
    // Inflating moves left and top down and right and bottom up: by (2, 3), 10, 20, 110, 220
    // become 8, 17, 112, 223. An intersection takes the larger left and top and the smaller right
    // and bottom; with nothing in common it is all zeros.
    const RectCase cases[] = {
        {"inflated by a size", [&] { CRect r(base); r.InflateRect(CSize(2, 3)); return r; }, CRect(8, 17, 112, 223)},
        {"deflated by a size", [&] { CRect r(base); r.DeflateRect(CSize(2, 3)); return r; }, CRect(12, 23, 108, 217)},
        {"inflated by each side", [&] { CRect r(base); r.InflateRect(1, 2, 3, 4); return r; }, CRect(9, 18, 113, 224)},
        {"deflated by each side", [&] { CRect r(base); r.DeflateRect(1, 2, 3, 4); return r; }, CRect(11, 22, 107, 216)},
        {"inflated by a rectangle's sides",
         [&] {
             CRect r(base);
             // These are four distances, one for each side, and not a place: 10 - 1, 20 - 2, 110 +
             // 3, 220 + 4.
             const RECT sides = {1, 2, 3, 4};
             r.InflateRect(&sides);
             return r;
         },
         CRect(9, 18, 113, 224)},
        {"normalized", [] { CRect r(50, 60, 10, 20); r.NormalizeRect(); return r; }, CRect(10, 20, 50, 60)},
        {"intersected", [&] { return base & CRect(100, 200, 300, 300); }, CRect(100, 200, 110, 220)},
        {"intersected with nothing in common", [&] { return base & CRect(500, 500, 600, 600); }, CRect()},
        {"joined", [&] { return base | CRect(100, 200, 300, 300); }, CRect(10, 20, 300, 300)},
        {"moved by a point", [&] { return base + CPoint(5, -5); }, CRect(15, 15, 115, 215)},
        {"moved back by a size", [&] { return base - CSize(10, 20); }, CRect(0, 0, 100, 200)},
        {"from two points", [] { return CRect(CPoint(1, 2), CPoint(3, 4)); }, CRect(1, 2, 3, 4)},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(c.expected, c.make()) << c.label;

    // x goes 3 + 10 - 1 = 12 and y goes 4 + 20 - 1 = 23.
    CPoint pt(3, 4);
    pt += CSize(10, 20);
    pt -= CPoint(1, 1);
    EXPECT_EQ(CPoint(12, 23), pt);
    EXPECT_EQ(CPoint(-12, -23), -pt);
    CSize size(5, 6);
    size += CSize(1, 1);
    size -= CSize(2, 3);
    EXPECT_EQ(CSize(4, 4), size);
    // The union is the smallest rectangle around both, with the gap between them included.
    CRect joined;
    EXPECT_TRUE(joined.UnionRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6)));
    EXPECT_EQ(CRect(0, 0, 6, 6), joined);
    CRect none;
    EXPECT_FALSE(none.IntersectRect(CRect(0, 0, 1, 1), CRect(5, 5, 6, 6)));
    EXPECT_TRUE(none.IsRectEmpty());
}

// Points, sizes and rectangles through an archive: written as their LONGs
// in order, little-endian, and read back.
TEST(Rect, ThroughAnArchive)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test processes that run at the same time from sharing a file.
    const std::string path = std::string(temp) + "qvrects" + std::to_string(GetCurrentProcessId()) + ".bin";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        // The negative numbers show the sign bytes, and 0x12345678 has four different bytes, so a
        // wrong byte order cannot pass unseen.
        ar << CPoint(1, -2) << CSize(3, 4) << CRect(-5, 6, 0x12345678, 8);
        const POINT pt = {9, 10};
        ar << pt;
        // Closing the archive writes out what it still buffers, so it has to come before the file
        // closes at the end of the block.
        ar.Close();
    }
    {
        CFile file(path.c_str(), CFile::modeRead);
        // Two for the point, two for the size, four for the rectangle and two for the plain POINT,
        // at 4 bytes each.
        EXPECT_EQ(40u, file.GetLength()) << "ten LONGs";
        BYTE bytes[40] = {};
        ASSERT_EQ(40u, file.Read(bytes, sizeof bytes));
        // The point and the size: -2 is stored as FE FF FF FF.
        const BYTE expectedStart[] = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 4, 0, 0, 0};
        EXPECT_EQ(0, memcmp(expectedStart, bytes, sizeof expectedStart));
        const BYTE expectedRight[] = {0x78, 0x56, 0x34, 0x12};
        // The point and the size take 16 bytes, and the rectangle's left and top 8 more, so its
        // right edge starts at byte 24.
        EXPECT_EQ(0, memcmp(expectedRight, bytes + 24, sizeof expectedRight)) << "the right edge, little-endian";
        // The raw read left the position at the end, where the archive would find nothing to load.
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CPoint pt;
        CSize size;
        CRect rect;
        POINT plain = {};
        ar >> pt >> size >> rect >> plain;
        EXPECT_EQ(CPoint(1, -2), pt);
        EXPECT_EQ(CSize(3, 4), size);
        EXPECT_EQ(CRect(-5, 6, 0x12345678, 8), rect);
        EXPECT_EQ(9, plain.x);
        EXPECT_EQ(10, plain.y);
        ar.Close();
    }
    // Both files are closed by the ends of their blocks, as Windows may refuse to delete one that
    // is still open.
    DeleteFileA(path.c_str());
}
