// The system's controls as window objects.
//
//   CStatic     a label
//   CButton     a push button, check box or radio button
//   CEdit       an edit control
//   CListBox    a list box
//   CComboBox   a combo box
//   CScrollBar  a scroll bar control
//   CListCtrl   a list-view control (icons, a list, or report columns)
//   CListView   a view that is a list-view control
//
// Each is a CWnd whose members send the control's own messages. One is
// made as a child with Create, or attached to a dialog's control with
// SubclassDlgItem; either way its messages pass through its message map
// (a derived class's ON_WM_ entries, and its own notifications, reflected
// to it before its parent sees them: ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT).
// Control objects are usually members of their dialog or frame and start
// with m_bAutoDelete FALSE, as a CWnd does. The common controls of comctl32
// beyond the list control (sliders, spin buttons, progress bars, tabs,
// trees, tooltips, image lists) are afxcmn.h's.
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxcoll.h"  // POSITION, by which a list control's selection is walked
#include "afxdoc.h"

#include <commctrl.h>

class CImageList;

class AFX_API CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic();
    ~CStatic() override;

    BOOL Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
};

class AFX_API CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton();
    ~CButton() override;

    BOOL Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;
};

class AFX_API CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit();
    ~CEdit() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void GetSel(int& nStartChar, int& nEndChar) const;
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void ReplaceSel(const char* lpszNewText, BOOL bCanUndo = FALSE);
    void SetLimitText(UINT nMax);
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    BOOL Undo();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
};

// Positions are 0-based; LB_ERR (-1) says there is no such item, or no
// selection.
class AFX_API CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox();
    ~CListBox() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int AddString(const char* lpszItem);
    int InsertString(int nIndex, const char* lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int FindString(int nStartAfter, const char* lpszItem) const;
    int FindStringExact(int nIndexStart, const char* lpszFind) const;
    int SelectString(int nStartAfter, const char* lpszItem);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
};

// Positions are 0-based; CB_ERR (-1) says there is no such item, or no
// selection.
class AFX_API CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox();
    ~CComboBox() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCount() const;
    int AddString(const char* lpszString);
    int InsertString(int nIndex, const char* lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int FindStringExact(int nIndexStart, const char* lpszFind) const;
    int SelectString(int nStartAfter, const char* lpszString);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
};

// A scroll bar of its own (SBS_HORZ or SBS_VERT): its parent gets its
// moves as WM_HSCROLL or WM_VSCROLL (ON_WM_HSCROLL, ON_WM_VSCROLL) and
// sets the thumb where it wants it; the control moves nothing itself.
class AFX_API CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar();
    ~CScrollBar() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetScrollPos() const;
    // The position it had.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(BOOL bShow = TRUE);
    // ESB_ENABLE_BOTH, ESB_DISABLE_LTUP, ESB_DISABLE_RTDN, ESB_DISABLE_BOTH.
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    BOOL SetScrollInfo(SCROLLINFO* lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(SCROLLINFO* lpScrollInfo, UINT nMask = SIF_ALL) const;
    // The largest position the thumb can take, its page allowed for.
    int GetScrollLimit() const;
};

// Items are 0-based, and so are columns (subitem 0 is the item's own
// text); -1 says there is no such item.
class AFX_API CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl();
    ~CListCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A column of the report style; nWidth -1 fits the heading.
    int InsertColumn(int nCol, const char* lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int InsertItem(int nItem, const char* lpszItem);
    int InsertItem(const LVITEMA* pItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int nItem, int nSubItem, const char* lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    UINT GetItemState(int nItem, UINT nMask) const;
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // The next item after nItem (-1: from the start) with the state
    // nFlags asks for (LVNI_SELECTED, LVNI_FOCUSED, LVNI_ALL ...).
    int GetNextItem(int nItem, int nFlags) const;
    UINT GetSelectedCount() const;
    // The selected items, walked in order:
    //     POSITION pos = list.GetFirstSelectedItemPosition();
    //     while (pos != nullptr) { int nItem = list.GetNextSelectedItem(pos); ... }
    // A position is an item's index plus one; null when no selected item is
    // left. The walk asks the control at each step, so an item selected or
    // removed on the way is seen as the control then has it.
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    DWORD GetExtendedStyle() const;
    // LVS_EX_FULLROWSELECT, LVS_EX_GRIDLINES, LVS_EX_CHECKBOXES...; the
    // styles it had.
    DWORD SetExtendedStyle(DWORD dwNewStyle);

    // Columns: what pColumn->mask asks for (LVCF_TEXT fills pszText up to
    // cchTextMax); false for no such column.
    BOOL GetColumn(int nCol, LVCOLUMNA* pColumn) const;
    BOOL SetColumn(int nCol, const LVCOLUMNA* pColumn);
    int GetColumnWidth(int nCol) const;
    // nWidth in pixels, or LVSCW_AUTOSIZE (the widest text),
    // LVSCW_AUTOSIZE_USEHEADER (the heading too).
    BOOL SetColumnWidth(int nCol, int nWidth);

    // Items: what pItem->mask asks for, of pItem->iItem and iSubItem.
    BOOL GetItem(LVITEMA* pItem) const;
    BOOL SetItem(const LVITEMA* pItem);
    BOOL SetItem(int nItem, int nSubItem, UINT nMask, const char* lpszItem, int nImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    // An item with its image (of the image list of the view's kind).
    int InsertItem(int nItem, const char* lpszItem, int nImage);
    BOOL SetItemState(int nItem, const LVITEMA* pItem);
    // The text into a buffer of nLen characters, cut to fit and always
    // terminated; its length.
    int GetItemText(int nItem, int nSubItem, char* lpszText, int nLen) const;
    // Where item nItem lies in the client area: nCode LVIR_BOUNDS (the
    // whole item), LVIR_ICON, LVIR_LABEL, LVIR_SELECTBOUNDS.
    BOOL GetItemRect(int nItem, RECT* lpRect, UINT nCode) const;
    // A report column's part of item nItem (nArea LVIR_BOUNDS, LVIR_ICON,
    // LVIR_LABEL); subitem 0 is the whole item, as the control gives it.
    BOOL GetSubItemRect(int nItem, int nSubItem, int nArea, RECT& rect) const;
    BOOL GetItemPosition(int nItem, POINT* lpPoint) const;
    // The item under a client point, or -1; pFlags, when given, says
    // where (LVHT_ONITEMLABEL, LVHT_NOWHERE...). The LVHITTESTINFO form
    // also gives the report column (iSubItem) when asked with it.
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int HitTest(LVHITTESTINFO* pHitTestInfo) const;
    int SubItemHitTest(LVHITTESTINFO* pInfo);
    int GetTopIndex() const;
    int GetCountPerPage() const;
    int GetSelectionMark() const;
    int SetSelectionMark(int iIndex);
    // The next item from nStart (-1: the first) that pFindInfo describes
    // (LVFI_STRING, LVFI_PARAM...), or -1.
    int FindItem(LVFINDINFOA* pFindInfo, int nStart = -1) const;
    int GetStringWidth(const char* lpsz) const;
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem);
    BOOL Arrange(UINT nCode);
    BOOL SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    BOOL SetTextColor(COLORREF cr);
    COLORREF GetTextColor() const;
    BOOL SetTextBkColor(COLORREF cr);
    COLORREF GetTextBkColor() const;

    // Sorts the items by pfnCompare(lParam1, lParam2, dwData), which is
    // given two items' data (SetItemData) and answers as strcmp does.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData);

    // The image list of kind nImageList (LVSIL_NORMAL, LVSIL_SMALL,
    // LVSIL_STATE), or null; Set gives the one it had. A list control
    // destroys its image lists with itself unless it has
    // LVS_SHAREIMAGELISTS: one that a CImageList object also owns (a
    // member, say) needs that style.
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
};

// A view whose window is the list-view control itself. A derived view
// chooses the look in PreCreateWindow (cs.style |= LVS_REPORT, say), fills
// it through GetListCtrl(), and takes the control's notifications, which
// go to the frame first, with ON_NOTIFY_REFLECT.
class AFX_API CListView : public CView {
    DECLARE_DYNCREATE(CListView)
public:
    CListView();
    ~CListView() override;

    // The control: the view's own window, through CListCtrl's members.
    CListCtrl& GetListCtrl() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

private:
    // A window object that borrows the view's handle (it is never the
    // handle's object, and never destroys it).
    mutable CListCtrl m_listCtrl;
};

#pragma pop_macro("new")
