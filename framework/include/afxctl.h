// The system's controls as window objects.
//
//   CStatic     a label
//   CButton     a push button, check box or radio button
//   CEdit       an edit control
//   CListBox    a list box
//   CComboBox   a combo box
//   CListCtrl   a list-view control (icons, a list, or report columns)
//   CListView   a view that is a list-view control
//
// Each is a CWnd whose members send the control's own messages. One is
// made as a child with Create, or attached to a dialog's control with
// SubclassDlgItem; either way its messages pass through its message map
// (a derived class's ON_WM_ entries, and its own notifications, reflected
// to it before its parent sees them: ON_CONTROL_REFLECT, ON_NOTIFY_REFLECT).
// Control objects are usually members of their dialog or frame and start
// with m_bAutoDelete FALSE, as a CWnd does.
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxdoc.h"

#include <commctrl.h>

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
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    DWORD GetExtendedStyle() const;
    DWORD SetExtendedStyle(DWORD dwNewStyle);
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
