// The common controls (afxcmn.h), the scroll bar and the list control's
// members, on real controls in a real window: what a member sets is what
// the control reports through its own messages and shows the user's keys
// and clicks; and the status bar's panes, whose update handlers the
// application's idle time asks.
#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/watchdog.h"

namespace {

std::vector<std::string> g_notified;  // what the parent's entries saw, in order

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

LPARAM Centre(const RECT& rc)
{
    return MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

const UINT IDC_SLIDER = 201;
const UINT IDC_SPIN = 202;
const UINT IDC_BUDDY = 203;
const UINT IDC_PROGRESS = 204;
const UINT IDC_TABS = 205;
const UINT IDC_TREE = 206;
const UINT IDC_LIST = 207;
const UINT IDC_SCROLL = 208;
const UINT IDC_BUTTON = 209;

// A top-level window holding one control of each kind, on the test's stack.
class CommonHost : public CWnd {
public:
    CSliderCtrl m_slider;
    CSpinButtonCtrl m_spin;
    CEdit m_buddy;
    CProgressCtrl m_progress;
    CTabCtrl m_tabs;
    CTreeCtrl m_tree;
    CListCtrl m_list;
    CScrollBar m_scroll;
    CButton m_button;

    bool Make()
    {
        return CreateEx(0, nullptr, "Common controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 640, 480, nullptr,
                        nullptr) &&
               m_slider.Create(WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS | TBS_ENABLESELRANGE, CRect(5, 5, 205, 35), this, IDC_SLIDER) &&
               m_buddy.Create(WS_VISIBLE | WS_BORDER, CRect(210, 5, 270, 25), this, IDC_BUDDY) &&
               m_spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ARROWKEYS, CRect(270, 5, 290, 25), this, IDC_SPIN) &&
               m_progress.Create(WS_VISIBLE, CRect(300, 5, 500, 25), this, IDC_PROGRESS) &&
               m_tabs.Create(WS_VISIBLE, CRect(5, 40, 305, 140), this, IDC_TABS) &&
               m_tree.Create(WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES,
                             CRect(310, 40, 620, 240), this, IDC_TREE) &&
               m_list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHAREIMAGELISTS, CRect(5, 250, 620, 440), this,
                             IDC_LIST) &&
               m_scroll.Create(WS_VISIBLE | SBS_HORZ, CRect(5, 150, 305, 170), this, IDC_SCROLL) &&
               m_button.Create("Tip", WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 180, 85, 205), this, IDC_BUTTON);
    }

protected:
    void OnTabSelChange(NMHDR*, LRESULT* pResult)
    {
        g_notified.push_back("TCN_SELCHANGE(" + std::to_string(m_tabs.GetCurSel()) + ")");
        *pResult = 0;
    }
    void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        const NMTREEVIEWA* pView = reinterpret_cast<const NMTREEVIEWA*>(pNMHDR);
        g_notified.push_back("TVN_SELCHANGED(" + std::string(m_tree.GetItemText(pView->itemNew.hItem)) + ")");
        *pResult = 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommonHost, CWnd)
    ON_NOTIFY(TCN_SELCHANGE, IDC_TABS, OnTabSelChange)
    ON_NOTIFY(TVN_SELCHANGEDA, IDC_TREE, &CommonHost::OnTreeSelChanged)
END_MESSAGE_MAP()

}  // namespace

// A slider's range runs past the 16 bits of the old packed message, and
// the user's keys move it by the line and page sizes the members set.
TEST(CommonControls, SliderRangeSizesAndKeys)
{
    qvtest::Watchdog watchdog;
    CommonHost host;
    ASSERT_TRUE(host.Make());
    CSliderCtrl& slider = host.m_slider;
    slider.SetRange(-5, 70000, TRUE);
    EXPECT_EQ(-5, slider.GetRangeMin());
    EXPECT_EQ(70000, slider.GetRangeMax());
    int nMin = 0;
    int nMax = 0;
    slider.GetRange(nMin, nMax);
    EXPECT_EQ(-5, nMin);
    EXPECT_EQ(70000, nMax);
    slider.SetPos(65600);
    EXPECT_EQ(65600, slider.GetPos());
    EXPECT_EQ(1, slider.SetLineSize(7)) << "the line size it had";
    EXPECT_EQ(7, slider.GetLineSize());
    slider.SetPageSize(1000);
    EXPECT_EQ(1000, slider.GetPageSize());
    slider.SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_EQ(65607, slider.GetPos()) << "the right arrow moves by the line size";
    slider.SendMessage(WM_KEYDOWN, VK_NEXT, 1);
    EXPECT_EQ(66607, slider.GetPos()) << "Page Down moves by the page size";
    slider.SendMessage(WM_KEYDOWN, VK_END, 1);
    EXPECT_EQ(70000, slider.GetPos());

    slider.SetRange(0, 100, TRUE);
    slider.SetTicFreq(25);
    EXPECT_EQ(5u, slider.GetNumTics()) << "0, 25, 50, 75, 100";
    slider.ClearTics(TRUE);
    EXPECT_EQ(2u, slider.GetNumTics()) << "the range's ends only";
    EXPECT_TRUE(slider.SetTic(40));
    EXPECT_EQ(3u, slider.GetNumTics());
    slider.SetSelection(20, 60);
    slider.GetSelection(nMin, nMax);
    EXPECT_EQ(20, nMin);
    EXPECT_EQ(60, nMax);
    CRect channel;
    CRect thumb;
    slider.GetChannelRect(&channel);
    slider.GetThumbRect(&thumb);
    EXPECT_GT(channel.Width(), thumb.Width());
    host.DestroyWindow();
}

// A spin button with a buddy: the position shows in the edit, a text that
// is no number of the range is reported, and the 16-bit range comes back
// packed as the control packs it.
TEST(CommonControls, SpinButtonRangePositionAndBuddy)
{
    qvtest::Watchdog watchdog;
    CommonHost host;
    ASSERT_TRUE(host.Make());
    CSpinButtonCtrl& spin = host.m_spin;
    EXPECT_EQ(nullptr, spin.SetBuddy(&host.m_buddy)) << "it had no buddy";
    EXPECT_EQ(&host.m_buddy, spin.GetBuddy());

    spin.SetRange(-10, 300);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(300, -10)), static_cast<DWORD>(spin.SendMessage(UDM_GETRANGE)));
    int nLower = 0;
    int nUpper = 0;
    spin.GetRange(nLower, nUpper);
    EXPECT_EQ(-10, nLower);
    EXPECT_EQ(300, nUpper);

    spin.SetRange32(-100000, 100000);
    spin.GetRange32(nLower, nUpper);
    EXPECT_EQ(-100000, nLower);
    EXPECT_EQ(100000, nUpper);
    spin.SetPos32(-76543);
    BOOL bError = TRUE;
    EXPECT_EQ(-76543, spin.GetPos32(&bError));
    EXPECT_FALSE(bError);
    CString text;
    host.m_buddy.GetWindowText(text);
    EXPECT_STREQ("-76543", text) << "the buddy shows the position";

    host.m_buddy.SetWindowText("not a number");
    spin.GetPos32(&bError);
    EXPECT_TRUE(bError) << "the buddy's text is no position";

    EXPECT_EQ(10, spin.SetBase(16)) << "the base it had";
    EXPECT_EQ(16u, spin.GetBase());
    UDACCEL accel[2] = {{0, 1}, {2, 50}};
    EXPECT_TRUE(spin.SetAccel(2, accel));
    UDACCEL back[2] = {};
    EXPECT_EQ(2u, spin.GetAccel(2, back));
    EXPECT_EQ(50u, back[1].nInc);
    host.DestroyWindow();
}

// A progress bar: each setter gives what it replaced.
TEST(CommonControls, ProgressPositionAndStep)
{
    qvtest::Watchdog watchdog;
    CommonHost host;
    ASSERT_TRUE(host.Make());
    CProgressCtrl& progress = host.m_progress;
    progress.SetRange32(0, 100000);
    int nLower = -1;
    int nUpper = -1;
    progress.GetRange(nLower, nUpper);
    EXPECT_EQ(0, nLower);
    EXPECT_EQ(100000, nUpper);
    EXPECT_EQ(0, progress.SetPos(70000));
    EXPECT_EQ(70000, progress.OffsetPos(500));
    EXPECT_EQ(70500, progress.GetPos());
    EXPECT_EQ(10, progress.SetStep(1000)) << "the step it had";
    EXPECT_EQ(70500, progress.StepIt());
    EXPECT_EQ(71500, progress.GetPos());
    // The 16-bit range, each end a WORD.
    progress.SetRange(5, 30000);
    progress.GetRange(nLower, nUpper);
    EXPECT_EQ(5, nLower);
    EXPECT_EQ(30000, nUpper);
    host.DestroyWindow();
}

// Tabs: inserted, read back, selected by code and by the user's click,
// which the parent hears of (TCN_SELCHANGE); the page's part of the
// control lies inside it.
TEST(CommonControls, TabsItemsSelectionAndClick)
{
    qvtest::Watchdog watchdog;
    CommonHost host;
    ASSERT_TRUE(host.Make());
    CTabCtrl& tabs = host.m_tabs;
    EXPECT_EQ(0, tabs.InsertItem(0, "First"));
    EXPECT_EQ(1, tabs.InsertItem(1, "Second"));
    TCITEMA item = {};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>("Third");
    item.lParam = 33;
    EXPECT_EQ(2, tabs.InsertItem(2, &item));
    EXPECT_EQ(3, tabs.GetItemCount());

    char text[32] = "junk";
    TCITEMA read = {};
    read.mask = TCIF_TEXT | TCIF_PARAM;
    read.pszText = text;
    read.cchTextMax = sizeof text;
    ASSERT_TRUE(tabs.GetItem(2, &read));
    EXPECT_STREQ("Third", text);
    EXPECT_EQ(33, read.lParam);

    tabs.SetCurSel(2);
    EXPECT_EQ(2, tabs.GetCurSel());
    EXPECT_EQ(2, tabs.SetCurSel(0)) << "the tab it replaced";

    Pump();
    g_notified.clear();
    CRect rcTab;
    ASSERT_TRUE(tabs.GetItemRect(1, &rcTab));
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, Centre(rcTab));
    tabs.SendMessage(WM_LBUTTONUP, 0, Centre(rcTab));
    Pump();
    EXPECT_EQ(1, tabs.GetCurSel());
    EXPECT_EQ(std::vector<std::string>{"TCN_SELCHANGE(1)"}, g_notified);

    TCHITTESTINFO hit = {};
    hit.pt = CPoint(Centre(rcTab));
    EXPECT_EQ(1, tabs.HitTest(&hit));

    CRect rcPage;
    tabs.GetClientRect(&rcPage);
    const CRect rcWhole = rcPage;
    tabs.AdjustRect(FALSE, &rcPage);
    EXPECT_GE(rcPage.top, rcTab.bottom) << "the page lies below the tabs";
    EXPECT_TRUE(rcWhole.PtInRect(rcPage.TopLeft()));

    EXPECT_TRUE(tabs.DeleteItem(0));
    EXPECT_EQ(2, tabs.GetItemCount());
    read.cchTextMax = sizeof text;
    ASSERT_TRUE(tabs.GetItem(0, &read));
    EXPECT_STREQ("Second", text);
    EXPECT_TRUE(tabs.DeleteAllItems());
    EXPECT_EQ(0, tabs.GetItemCount());
    host.DestroyWindow();
}

// A tree: items inserted under their parents and walked, their data, text,
// check boxes, expansion and selection (which the parent hears of), sorted
// and hit by a point; an item deleted takes its children.
TEST(CommonControls, TreeItemsWalkedChangedAndSorted)
{
    qvtest::Watchdog watchdog;
    CommonHost host;
    ASSERT_TRUE(host.Make());
    CTreeCtrl& tree = host.m_tree;
    HTREEITEM hVeg = tree.InsertItem("Veg");
    HTREEITEM hFruit = tree.InsertItem("Fruit");
    HTREEITEM hPear = tree.InsertItem("pear", hFruit);
    HTREEITEM hApple = tree.InsertItem("apple", hFruit, TVI_FIRST);
    HTREEITEM hLeek = tree.InsertItem("leek", 0, 0, hVeg);
    ASSERT_NE(nullptr, hLeek);
    EXPECT_EQ(5u, tree.GetCount());

    EXPECT_EQ(hVeg, tree.GetRootItem());
    EXPECT_EQ(hFruit, tree.GetNextSiblingItem(hVeg));
    EXPECT_EQ(hApple, tree.GetChildItem(hFruit)) << "TVI_FIRST put it first";
    EXPECT_EQ(hPear, tree.GetNextSiblingItem(hApple));
    EXPECT_EQ(hApple, tree.GetPrevSiblingItem(hPear));
    EXPECT_EQ(nullptr, tree.GetNextSiblingItem(hPear));
    EXPECT_EQ(hFruit, tree.GetParentItem(hPear));
    EXPECT_EQ(nullptr, tree.GetParentItem(hFruit));
    EXPECT_TRUE(tree.ItemHasChildren(hFruit));
    EXPECT_FALSE(tree.ItemHasChildren(hPear));

    EXPECT_TRUE(tree.SetItemData(hPear, 4711));
    EXPECT_EQ(4711u, tree.GetItemData(hPear));
    EXPECT_TRUE(tree.SetItemText(hPear, "conference pear"));
    EXPECT_STREQ("conference pear", tree.GetItemText(hPear));
    const std::string longText(700, 'x');
    EXPECT_TRUE(tree.SetItemText(hApple, longText.c_str()));
    EXPECT_EQ(longText, static_cast<const char*>(tree.GetItemText(hApple))) << "a text past the first buffer";
    tree.SetItemText(hApple, "apple");
    EXPECT_TRUE(tree.SetItemImage(hApple, 2, 3));
    int nImage = -1;
    int nSelected = -1;
    EXPECT_TRUE(tree.GetItemImage(hApple, nImage, nSelected));
    EXPECT_EQ(2, nImage);
    EXPECT_EQ(3, nSelected);

    EXPECT_FALSE(tree.GetCheck(hPear));
    EXPECT_TRUE(tree.SetCheck(hPear));
    EXPECT_TRUE(tree.GetCheck(hPear));

    CRect rc;
    EXPECT_FALSE(tree.GetItemRect(hPear, &rc, TRUE)) << "under a collapsed parent";
    EXPECT_TRUE(tree.Expand(hFruit, TVE_EXPAND));
    EXPECT_NE(0u, tree.GetItemState(hFruit, TVIS_EXPANDED));
    ASSERT_TRUE(tree.GetItemRect(hPear, &rc, TRUE));
    UINT nFlags = 0;
    EXPECT_EQ(hPear, tree.HitTest(CPoint(Centre(rc)), &nFlags));
    EXPECT_NE(0u, nFlags & TVHT_ONITEMLABEL);

    Pump();
    g_notified.clear();
    EXPECT_TRUE(tree.SelectItem(hPear));
    Pump();
    EXPECT_EQ(hPear, tree.GetSelectedItem());
    EXPECT_EQ(std::vector<std::string>{"TVN_SELCHANGED(conference pear)"}, g_notified);

    EXPECT_TRUE(tree.SortChildren(TVI_ROOT));
    EXPECT_EQ(hFruit, tree.GetRootItem()) << "the top level sorted by text";
    EXPECT_TRUE(tree.DeleteItem(hFruit));
    EXPECT_EQ(2u, tree.GetCount()) << "the item went with its children";
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(0u, tree.GetCount());
    host.DestroyWindow();
}

// A scroll bar control: its range, position and page, and the largest
// position the page leaves the thumb.
TEST(CommonControls, ScrollBarRangePositionAndLimit)
{
    qvtest::Watchdog watchdog;
    CommonHost host;
    ASSERT_TRUE(host.Make());
    CScrollBar& bar = host.m_scroll;
    bar.SetScrollRange(0, 200);
    int nMin = -1;
    int nMax = -1;
    bar.GetScrollRange(&nMin, &nMax);
    EXPECT_EQ(0, nMin);
    EXPECT_EQ(200, nMax);
    EXPECT_EQ(0, bar.SetScrollPos(50)) << "the position it had";
    EXPECT_EQ(50, bar.GetScrollPos());
    EXPECT_EQ(200, bar.GetScrollLimit()) << "no page";
    SCROLLINFO info = {};
    info.fMask = SIF_PAGE;
    info.nPage = 20;
    EXPECT_TRUE(bar.SetScrollInfo(&info));
    EXPECT_EQ(181, bar.GetScrollLimit());
    SCROLLINFO back = {};
    EXPECT_TRUE(bar.GetScrollInfo(&back));
    EXPECT_EQ(20u, back.nPage);
    EXPECT_EQ(50, back.nPos);
    EXPECT_TRUE(bar.EnableScrollBar(ESB_DISABLE_BOTH));
    host.DestroyWindow();
}

namespace {

int CALLBACK ByData(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
{
    const int nOrder = static_cast<int>(lParamSort);  // 1 ascending, -1 descending
    return lParam1 < lParam2 ? -nOrder : lParam1 > lParam2 ? nOrder : 0;
}

std::vector<std::string> Texts(const CListCtrl& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetItemCount(); ++i)
        texts.emplace_back(list.GetItemText(i, 0));
    return texts;
}

}  // namespace

// The list control's members as its users reach for them: columns read and
// changed, items' rectangles and what a point hits, the report column a
// point hits, sorting by the items' data, finding, and its image list.
TEST(ListControl, ColumnsRectanglesHitsSortingAndImages)
{
    qvtest::Watchdog watchdog;
    CommonHost host;
    ASSERT_TRUE(host.Make());
    CListCtrl& list = host.m_list;
    EXPECT_EQ(0, list.InsertColumn(0, "Fruit", LVCFMT_LEFT, 100));
    EXPECT_EQ(1, list.InsertColumn(1, "Colour", LVCFMT_LEFT, 80));
    const char* const rows[][2] = {{"plum", "purple"}, {"apple", "red"}, {"pear", "green"}};
    const DWORD_PTR data[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i, list.InsertItem(i, rows[i][0]));
        list.SetItemText(i, 1, rows[i][1]);
        list.SetItemData(i, data[i]);
    }

    char heading[32] = "junk";
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = heading;
    column.cchTextMax = sizeof heading;
    ASSERT_TRUE(list.GetColumn(1, &column));
    EXPECT_STREQ("Colour", heading);
    EXPECT_EQ(80, column.cx);
    LVCOLUMNA renamed = {};
    renamed.mask = LVCF_TEXT;
    renamed.pszText = const_cast<char*>("Hue");
    EXPECT_TRUE(list.SetColumn(1, &renamed));
    column.cchTextMax = sizeof heading;
    list.GetColumn(1, &column);
    EXPECT_STREQ("Hue", heading);
    EXPECT_TRUE(list.SetColumnWidth(0, 120));
    EXPECT_EQ(120, list.GetColumnWidth(0));
    EXPECT_FALSE(list.GetColumn(5, &column)) << "no such column";

    // The item a point hits, and the report column.
    CRect rcItem;
    ASSERT_TRUE(list.GetItemRect(1, &rcItem, LVIR_BOUNDS));
    UINT nFlags = 0;
    EXPECT_EQ(1, list.HitTest(rcItem.CenterPoint(), &nFlags));
    EXPECT_NE(0u, nFlags & LVHT_ONITEM);
    EXPECT_EQ(-1, list.HitTest(CPoint(rcItem.left + 5, rcItem.bottom + 200)));
    CRect rcSub;
    ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, rcSub));
    EXPECT_EQ(rcItem.left + 120, rcSub.left) << "the second column starts after the first";
    EXPECT_EQ(80, rcSub.Width());
    LVHITTESTINFO hit = {};
    hit.pt = rcSub.CenterPoint();
    EXPECT_EQ(1, list.SubItemHitTest(&hit));
    EXPECT_EQ(1, hit.iSubItem);
    EXPECT_EQ(0, list.GetTopIndex());
    EXPECT_GE(list.GetCountPerPage(), 3);

    // Items: one set whole, read back whole and by a buffer.
    EXPECT_TRUE(list.SetItem(2, 1, LVIF_TEXT, "golden", 0, 0, 0, 0));
    char sz[4] = "";
    EXPECT_EQ(3, list.GetItemText(2, 1, sz, sizeof sz)) << "cut to the buffer";
    EXPECT_STREQ("gol", sz);
    LVITEMA state = {};
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    EXPECT_TRUE(list.SetItemState(2, &state));
    EXPECT_EQ(static_cast<UINT>(LVIS_SELECTED), list.GetItemState(2, LVIS_SELECTED));
    EXPECT_EQ(2, list.GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(2, list.GetNextItem(-1, LVNI_FOCUSED));
    EXPECT_EQ(-1, list.GetNextItem(2, LVNI_SELECTED));

    LVFINDINFOA find = {};
    find.flags = LVFI_STRING;
    find.psz = "pear";
    EXPECT_EQ(2, list.FindItem(&find));
    find.flags = LVFI_PARAM;
    find.lParam = 3;
    EXPECT_EQ(0, list.FindItem(&find));

    // Sorting by the items' data, both ways.
    EXPECT_TRUE(list.SortItems(ByData, 1));
    EXPECT_EQ((std::vector<std::string>{"apple", "pear", "plum"}), Texts(list));
    EXPECT_TRUE(list.SortItems(ByData, static_cast<DWORD_PTR>(-1)));
    EXPECT_EQ((std::vector<std::string>{"plum", "pear", "apple"}), Texts(list));
    EXPECT_STREQ("purple", list.GetItemText(0, 1)) << "the subitems moved with their items";

    EXPECT_EQ(0u, list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES) &
                      (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_EQ(static_cast<DWORD>(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
              list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
    EXPECT_TRUE(list.EnsureVisible(2, FALSE));

    // An image list the control borrows (LVS_SHAREIMAGELISTS), and an item
    // with an image.
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
    EXPECT_EQ(0, images.Add(AfxGetApp()->LoadStandardIcon(IDI_APPLICATION)));
    EXPECT_EQ(nullptr, list.SetImageList(&images, LVSIL_SMALL)) << "it had none";
    EXPECT_EQ(&images, list.GetImageList(LVSIL_SMALL));
    EXPECT_EQ(nullptr, list.GetImageList(LVSIL_NORMAL));
    EXPECT_EQ(3, list.InsertItem(3, "fig", 0));
    LVITEMA read = {};
    read.mask = LVIF_IMAGE;
    read.iItem = 3;
    read.iImage = -7;
    ASSERT_TRUE(list.GetItem(&read));
    EXPECT_EQ(0, read.iImage);
    host.DestroyWindow();
    EXPECT_EQ(1, images.GetImageCount()) << "the control did not destroy a list it borrowed";
}

namespace {

struct SelectionCase {
    const char* label;
    std::vector<int> selected;  // the items selected, in order
};

}  // namespace

// The selection walked by POSITION as familiar code walks it: exactly the
// items selected, in order, and a null position when none is.
TEST(ListControl, SelectionWalkedByPosition)
{
    qvtest::Watchdog watchdog;
    CommonHost host;
    ASSERT_TRUE(host.Make());
    CListCtrl& list = host.m_list;
    list.InsertColumn(0, "Item", LVCFMT_LEFT, 100);
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(i, list.InsertItem(i, ("item " + std::to_string(i)).c_str()));
    const SelectionCase cases[] = {
        {"none", {}},
        {"the first only", {0}},
        {"the last only", {4}},
        {"first and last", {0, 4}},
        {"a run in the middle", {1, 2, 3}},
        {"all", {0, 1, 2, 3, 4}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The states set by the control's own message, not the member.
        LVITEMA state = {};
        state.stateMask = LVIS_SELECTED;
        list.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&state));
        state.state = LVIS_SELECTED;
        for (int nItem : c.selected)
            list.SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&state));
        ASSERT_EQ(c.selected.size(), list.GetSelectedCount());

        POSITION pos = list.GetFirstSelectedItemPosition();
        EXPECT_EQ(c.selected.empty(), pos == nullptr);
        std::vector<int> walked;
        while (pos != nullptr && walked.size() <= c.selected.size())
            walked.push_back(list.GetNextSelectedItem(pos));
        EXPECT_EQ(c.selected, walked);
        EXPECT_EQ(nullptr, pos) << "the walk ends on a null position";
    }
    host.DestroyWindow();
}

// Image lists: made empty or from a strip of the host's resources, images
// added, replaced and removed; an object owns its list and lets it go when
// it is detached; a list no object holds gets a temporary object until the
// idle time.
TEST(CommonControls, ImageListsTheirImagesAndOwners)
{
    CImageList strip;
    ASSERT_TRUE(strip.Create(IDB_PROBE_STRIP, 8, 1, CLR_NONE));
    EXPECT_EQ(5, strip.GetImageCount()) << "a strip 40 pixels wide, of images 8 wide";
    int cx = 0;
    int cy = 0;
    EXPECT_TRUE(strip.GetIconSize(&cx, &cy));
    EXPECT_EQ(8, cx);
    IMAGEINFO info = {};
    ASSERT_TRUE(strip.GetImageInfo(4, &info));
    EXPECT_EQ(8, info.rcImage.right - info.rcImage.left);
    EXPECT_FALSE(strip.Create(16, 16, ILC_COLOR24, 1, 1)) << "the object holds a list already";
    CImageList missing;
    EXPECT_FALSE(missing.Create(31999u, 8, 1, CLR_NONE)) << "no such bitmap";
    EXPECT_EQ(nullptr, missing.GetSafeHandle());

    CImageList icons;
    ASSERT_TRUE(icons.Create(32, 32, ILC_COLOR24 | ILC_MASK, 0, 4));
    EXPECT_EQ(0, icons.GetImageCount());
    HICON hIcon = AfxGetApp()->LoadIcon(IDI_PROBE_ICON);
    ASSERT_NE(nullptr, hIcon);
    EXPECT_EQ(0, icons.Add(hIcon));
    EXPECT_EQ(1, icons.Add(AfxGetApp()->LoadStandardIcon(IDI_APPLICATION)));
    EXPECT_EQ(1, icons.Replace(1, hIcon));
    EXPECT_EQ(2, icons.GetImageCount());
    HICON hExtracted = icons.ExtractIcon(1);
    ASSERT_NE(nullptr, hExtracted);
    DestroyIcon(hExtracted);
    EXPECT_EQ(nullptr, icons.ExtractIcon(7));
    EXPECT_EQ(CLR_NONE, icons.SetBkColor(RGB(1, 2, 3)));
    EXPECT_EQ(RGB(1, 2, 3), icons.GetBkColor());
    EXPECT_TRUE(icons.Remove(0));
    EXPECT_EQ(1, icons.GetImageCount());

    // The thread's map: an object's list finds it; a list no object holds
    // gets a temporary, which owns nothing.
    HIMAGELIST hIcons = icons.GetSafeHandle();
    EXPECT_EQ(&icons, CImageList::FromHandlePermanent(hIcons));
    EXPECT_EQ(&icons, CImageList::FromHandle(hIcons));
    CImageList other;
    EXPECT_FALSE(other.Attach(hIcons)) << "another object holds it";
    EXPECT_EQ(hIcons, icons.Detach());
    EXPECT_EQ(nullptr, CImageList::FromHandlePermanent(hIcons));
    CImageList* pTemp = CImageList::FromHandle(hIcons);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(pTemp, CImageList::FromHandle(hIcons)) << "one temporary per list";
    CImageList::DeleteTempMap();
    ASSERT_TRUE(other.Attach(hIcons)) << "a detached list is free to take";
    EXPECT_EQ(1, other.GetImageCount()) << "the temporary's end left the list alone";
    EXPECT_TRUE(other.DeleteImageList());
    EXPECT_EQ(nullptr, other.GetSafeHandle());
    EXPECT_FALSE(other.DeleteImageList()) << "nothing left to delete";
}

// A tooltip's tools: a window and rectangles of a window, by id, each with
// its text (one from the resource chain); texts changed and tools removed.
TEST(CommonControls, ToolTipToolsAndTheirTexts)
{
    qvtest::Watchdog watchdog;
    CommonHost host;
    ASSERT_TRUE(host.Make());
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host, TTS_ALWAYSTIP));
    EXPECT_EQ(host.m_hWnd, GetWindow(tip.m_hWnd, GW_OWNER));
    EXPECT_TRUE(tip.AddTool(&host.m_button, "Push me"));
    const CRect rcArea(300, 300, 400, 400);
    EXPECT_TRUE(tip.AddTool(&host, "An area", &rcArea, 5));
    EXPECT_TRUE(tip.AddTool(&host, IDS_PROBE_INDICATOR, nullptr, 6));
    EXPECT_EQ(3, tip.GetToolCount());

    CString text;
    tip.GetText(text, &host.m_button);
    EXPECT_STREQ("Push me", text);
    tip.GetText(text, &host, 5);
    EXPECT_STREQ("An area", text);
    tip.GetText(text, &host, 6);
    EXPECT_STREQ("INDICATOR", text);
    tip.UpdateTipText("Pushed", &host.m_button);
    tip.GetText(text, &host.m_button);
    EXPECT_STREQ("Pushed", text);

    tip.SetDelayTime(TTDT_INITIAL, 250);
    EXPECT_EQ(250, tip.GetDelayTime(TTDT_INITIAL));
    tip.DelTool(&host.m_button);
    EXPECT_EQ(2, tip.GetToolCount());
    tip.GetText(text, &host, 5);
    EXPECT_STREQ("An area", text) << "the other tools stay";
    tip.DestroyWindow();
    host.DestroyWindow();
}

namespace {

// A frame whose status bar's panes answer to update handlers: the frame's
// own, the view's (the frame's route passes the question on), and a range.
class PaneView : public CView {
public:
    PaneView() { m_bAutoDelete = FALSE; }  // on the test's stack

protected:
    void OnUpdateViewPane(CCmdUI* pCmdUI) { pCmdUI->SetText("from the view"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PaneView, CView)
    ON_UPDATE_COMMAND_UI(IDS_PROBE_PANE_VIEW, OnUpdateViewPane)
END_MESSAGE_MAP()

class PaneFrame : public CFrameWnd {
public:
    PaneFrame() { m_bAutoDelete = FALSE; }

    CStatusBar m_bar;
    int m_nAsked = 0;
    CWnd* m_pOtherSeen = nullptr;

protected:
    void OnUpdateFramePane(CCmdUI* pCmdUI)
    {
        ++m_nAsked;
        m_pOtherSeen = pCmdUI->m_pOther;
        pCmdUI->SetText("from the frame");
    }
    void OnUpdateOffPane(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnUpdateCheckPane(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    void OnUpdateRange(CCmdUI* pCmdUI)
    {
        pCmdUI->SetText(pCmdUI->m_nID == IDS_PROBE_PANE_RANGE1 ? "range: one" : "range: two");
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PaneFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(IDS_PROBE_PANE_FRAME, OnUpdateFramePane)
    ON_UPDATE_COMMAND_UI(IDS_PROBE_PANE_OFF, &PaneFrame::OnUpdateOffPane)
    ON_UPDATE_COMMAND_UI(IDS_PROBE_PANE_CHECK, OnUpdateCheckPane)
    ON_UPDATE_COMMAND_UI_RANGE(IDS_PROBE_PANE_RANGE1, IDS_PROBE_PANE_RANGE2, OnUpdateRange)
END_MESSAGE_MAP()

// The frame as the application's main window for as long as it lives.
class MainPaneFrame {
public:
    MainPaneFrame() : m_pSaved(AfxGetApp()->m_pMainWnd) {}
    ~MainPaneFrame()
    {
        AfxGetApp()->m_pMainWnd = m_pSaved;
        frame.DestroyWindow();
    }
    MainPaneFrame(const MainPaneFrame&) = delete;
    MainPaneFrame& operator=(const MainPaneFrame&) = delete;

    bool Make()
    {
        static const UINT kPanes[] = {ID_SEPARATOR,         IDS_PROBE_PANE_FRAME,  IDS_PROBE_PANE_VIEW,
                                      IDS_PROBE_PANE_OFF,   IDS_PROBE_PANE_CHECK,  IDS_PROBE_INDICATOR,
                                      IDS_PROBE_PANE_RANGE1, IDS_PROBE_PANE_RANGE2};
        if (!frame.Create("Panes") || !view.Create(&frame, nullptr) || !frame.m_bar.Create(&frame) ||
            !frame.m_bar.SetIndicators(kPanes, sizeof kPanes / sizeof kPanes[0]))
            return false;
        frame.SetActiveView(&view);
        AfxGetApp()->m_pMainWnd = &frame;
        frame.ShowWindow(SW_SHOWNOACTIVATE);
        return true;
    }

    PaneFrame frame;
    PaneView view;

private:
    CWnd* m_pSaved;
};

struct PaneCase {
    const char* label;
    UINT nID;
    const char* text;  // what the pane holds after the idle time
    UINT nStyle;       // its styles of SBPS_DISABLED and SBPS_POPOUT
};

}  // namespace

// ON_UPDATE_COMMAND_UI on a status bar pane's id: the application's idle
// time asks each pane's handler along the frame's route, as a menu asks
// its items' when it opens. A pane that no handler answers, and the
// separator panes, keep what they show; a hidden bar is asked nothing.
TEST(StatusBar, PaneUpdateHandlersRunInTheIdleTime)
{
    qvtest::Watchdog watchdog;
    MainPaneFrame main;
    ASSERT_TRUE(main.Make());
    CStatusBar& bar = main.frame.m_bar;
    bar.SetPaneText(0, "the separator's own");
    EXPECT_STREQ("FRAME PANE", bar.GetPaneText(bar.CommandToIndex(IDS_PROBE_PANE_FRAME)))
        << "before the idle time, the pane shows its string";

    AfxGetApp()->OnIdle(0);  // what the message loop does once its queue is empty

    const PaneCase cases[] = {
        {"the frame's handler", IDS_PROBE_PANE_FRAME, "from the frame", 0},
        {"the view's handler, on the frame's route", IDS_PROBE_PANE_VIEW, "from the view", 0},
        {"disabled by its handler", IDS_PROBE_PANE_OFF, "OFF PANE", SBPS_DISABLED},
        {"checked by its handler", IDS_PROBE_PANE_CHECK, "CHECK PANE", SBPS_POPOUT},
        {"no handler", IDS_PROBE_INDICATOR, "INDICATOR", 0},
        {"a range's handler, first id", IDS_PROBE_PANE_RANGE1, "range: one", 0},
        {"a range's handler, last id", IDS_PROBE_PANE_RANGE2, "range: two", 0},
    };
    for (const PaneCase& c : cases) {
        const int nIndex = bar.CommandToIndex(c.nID);
        ASSERT_GE(nIndex, 0) << c.label;
        EXPECT_STREQ(c.text, bar.GetPaneText(nIndex)) << c.label;
        EXPECT_EQ(c.nStyle, bar.GetPaneStyle(nIndex) & (SBPS_DISABLED | SBPS_POPOUT)) << c.label;
    }
    EXPECT_STREQ("the separator's own", bar.GetPaneText(0));
    EXPECT_EQ(&bar, main.frame.m_pOtherSeen) << "the pane's state names its bar";

    // Each idle time asks again; a hidden bar is not asked.
    const int nAsked = main.frame.m_nAsked;
    AfxGetApp()->OnIdle(0);
    EXPECT_EQ(nAsked + 1, main.frame.m_nAsked);
    bar.ShowWindow(SW_HIDE);
    AfxGetApp()->OnIdle(0);
    EXPECT_EQ(nAsked + 1, main.frame.m_nAsked);
}
