// The common controls of comctl32, as window objects.
//
//   CImageList       a list of same-sized images, for the controls' items
//   CSliderCtrl      a slider (trackbar)
//   CSpinButtonCtrl  a pair of arrows (up-down control), often beside an
//                    edit, its buddy
//   CProgressCtrl    a progress bar
//   CTabCtrl         a row of tabs
//   CTreeCtrl        a tree of items
//   CToolTipCtrl     the little window of text a tool shows under the mouse
//
// and, from afxctl.h, the list control (CListCtrl) and the other system
// controls, as familiar code finds them here. A host includes this header
// beside afxwin.h, which does not bring it.
//
// Each control is a CWnd whose members send the control's own messages,
// made with Create as a child, or attached to a dialog's control with
// SubclassDlgItem or DDX_Control; its notifications reach its parent's map
// (ON_NOTIFY, and a slider's or spin button's moves as ON_WM_HSCROLL and
// ON_WM_VSCROLL) unless its own class takes them (ON_NOTIFY_REFLECT). The
// framework loads comctl32 and registers the control's class the first time
// one is made (hosts that make none never load it). Control objects start
// with m_bAutoDelete FALSE, as members of their dialog or frame.
#pragma once

#define __AFXCMN_H__

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxwin.h"

#include <commctrl.h>

// An image list owned by its object: the object destroys it as it goes
// (DeleteImageList), unless it was let go (Detach). Controls only borrow
// the lists they are given, except a list control without
// LVS_SHAREIMAGELISTS, which destroys its own with itself: give such a list
// control a list that no object holds (Detach it), or give the control that
// style. FromHandle gives a list that no object holds a temporary object,
// which owns nothing and lives until the thread's idle time
// (DeleteTempMap), as a window's does.
class AFX_API CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList();
    ~CImageList() override;

    // Images of cx by cy pixels; nFlags ILC_COLOR4...ILC_COLOR32, with
    // ILC_MASK for a mask; room for nInitial, growing by nGrow. False when
    // the object holds a list already or none could be made.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // The images of a bitmap of the resource chain, each cx wide; crMask
    // the colour that is see-through (CLR_NONE: none).
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Create(const char* lpszBitmapID, int cx, int nGrow, COLORREF crMask);

    HIMAGELIST m_hImageList;
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }

    // The object of a list, permanent (made or attached by an object of
    // this thread) or temporary; null for a null handle.
    static CImageList* FromHandle(HIMAGELIST hImageList);
    static CImageList* FromHandlePermanent(HIMAGELIST hImageList);
    static void DeleteTempMap();
    // False for a null handle, an object that holds a list already, or a
    // list that another object holds.
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int GetImageCount() const;
    BOOL SetImageCount(UINT uNewCount);
    // Each gives the index of the (first) image added, or -1. The bitmaps
    // are copied; they stay the caller's. An icon is copied too.
    int Add(HBITMAP hbmImage, HBITMAP hbmMask);
    int Add(HBITMAP hbmImage, COLORREF crMask);
    int Add(HICON hIcon);
    // The same with the drawing classes' bitmaps (pbmMask may be null).
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    BOOL Replace(int nImage, HBITMAP hbmImage, HBITMAP hbmMask);
    BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
    // nImage -1 adds the icon; the index, or -1.
    int Replace(int nImage, HICON hIcon);
    // nImage -1 removes every image.
    BOOL Remove(int nImage);
    BOOL SetOverlayImage(int nImage, int nOverlay);

    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    // Draws image nImage at pt (ILD_NORMAL, ILD_TRANSPARENT, ILD_SELECTED...).
    BOOL Draw(HDC hDC, int nImage, POINT pt, UINT nStyle);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    // A new icon of image nImage, the caller's to destroy (DestroyIcon);
    // null when there is no such image.
    HICON ExtractIcon(int nImage);
    BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const;
    // The size of each image.
    BOOL GetIconSize(int* cx, int* cy) const;

private:
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;
};

// A slider: its position runs between the range's ends (0 to 100 by
// default), moved by the mouse, the arrows (the line size) and Page Up and
// Down (the page size). Its parent gets each move as WM_HSCROLL (or
// WM_VSCROLL for TBS_VERT), the TB_ code as nSBCode.
class AFX_API CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    CSliderCtrl();
    ~CSliderCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetPos() const;
    void SetPos(int nPos);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void GetRange(int& nMin, int& nMax) const;
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    // Each setter gives the size it had.
    int GetLineSize() const;
    int SetLineSize(int nSize);
    int GetPageSize() const;
    int SetPageSize(int nSize);
    // Tick marks (TBS_AUTOTICKS): one every nFreq positions, or one at nTic.
    void SetTicFreq(int nFreq);
    BOOL SetTic(int nTic);
    void ClearTics(BOOL bRedraw = FALSE);
    // The marks, the first and last of the range included.
    UINT GetNumTics() const;
    // The selected part of the range (TBS_ENABLESELRANGE).
    void GetSelection(int& nMin, int& nMax) const;
    void SetSelection(int nMin, int nMax);
    void ClearSel(BOOL bRedraw = FALSE);
    void GetChannelRect(RECT* lprc) const;
    void GetThumbRect(RECT* lprc) const;
};

// A spin button: its position runs between the range's ends, and an edit
// set as its buddy (SetBuddy, or UDS_AUTOBUDDY with the control before it)
// shows the position when it has UDS_SETBUDDYINT. Its parent gets each
// change as WM_VSCROLL (WM_HSCROLL for UDS_HORZ), SB_THUMBPOSITION with the
// new position, and an ON_NOTIFY of UDN_DELTAPOS before it.
class AFX_API CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl();
    ~CSpinButtonCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The 16-bit range and position, as the first controls had them;
    // GetPos gives the position in its low word and a nonzero high word
    // when the buddy's text is no number of the range.
    void SetRange(short nLower, short nUpper);
    DWORD GetRange() const;  // MAKELONG(nUpper, nLower)
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos);
    int GetPos() const;
    // The same over the whole int range.
    void SetRange32(int nLower, int nUpper);
    void GetRange32(int& nLower, int& nUpper) const;
    int SetPos32(int nPos);
    // *lpbError TRUE when the buddy's text is no number of the range.
    int GetPos32(BOOL* lpbError = nullptr) const;

    // The buddy: the window that shows the position; the one it had.
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // 10 or 16: how the buddy shows the number; the base it had.
    int SetBase(int nBase);
    UINT GetBase() const;
    // The steps after the arrow has been held nSec seconds.
    BOOL SetAccel(int nAccel, UDACCEL* pAccel);
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const;
};

// A progress bar: its position within the range (0 to 100 by default).
// Each setter gives the position or value it had.
class AFX_API CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    CProgressCtrl();
    ~CProgressCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetRange(short nLower, short nUpper);
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const;
    int SetPos(int nPos);
    int OffsetPos(int nPos);
    // StepIt moves the position by the step (10 by default), wrapping to
    // the start past the end.
    int SetStep(int nStep);
    int StepIt();
    COLORREF SetBarColor(COLORREF clrBar);
    COLORREF SetBkColor(COLORREF clrBk);
};

// A row of tabs; a tab's number (0 the first) is its item. The host shows
// the page of the selected tab itself: the parent gets TCN_SELCHANGING
// (*pResult TRUE keeps the tab) and TCN_SELCHANGE by ON_NOTIFY as the user
// changes it (SetCurSel sends neither).
class AFX_API CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
public:
    CTabCtrl();
    ~CTabCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The new tab's item, or -1.
    LONG InsertItem(int nItem, TCITEMA* pTabCtrlItem);
    LONG InsertItem(int nItem, const char* lpszItem);
    LONG InsertItem(int nItem, const char* lpszItem, int nImage);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    // What pTabCtrlItem->mask asks for (TCIF_TEXT fills pszText up to
    // cchTextMax, TCIF_IMAGE, TCIF_PARAM).
    BOOL GetItem(int nItem, TCITEMA* pTabCtrlItem) const;
    BOOL SetItem(int nItem, TCITEMA* pTabCtrlItem);
    BOOL GetItemRect(int nItem, RECT* lpRect) const;
    // The selected tab, or -1; SetCurSel gives the one it replaced.
    int GetCurSel() const;
    int SetCurSel(int nItem);
    int GetCurFocus() const;
    void SetCurFocus(int nItem);
    int GetRowCount() const;
    // bLarger FALSE: the page's part of a rectangle of the control's size;
    // TRUE: the control's size around a page of that rectangle.
    void AdjustRect(BOOL bLarger, RECT* lpRect);
    // The tab under a client point, or -1 (pHitTestInfo->flags where).
    int HitTest(TCHITTESTINFO* pHitTestInfo) const;
    CSize SetItemSize(CSize size);
    void SetPadding(CSize size);

    CImageList* GetImageList() const;
    // The control borrows the list; the one it had.
    CImageList* SetImageList(CImageList* pImageList);
};

// A tree of items, each an HTREEITEM: TVI_ROOT above the top level, and
// TVI_FIRST, TVI_LAST, TVI_SORT where an item is inserted among its
// siblings. Items' data (SetItemData) are the host's. The parent gets
// TVN_SELCHANGED, TVN_ITEMEXPANDING and the like by ON_NOTIFY.
class AFX_API CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl();
    ~CTreeCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The new item, or null.
    HTREEITEM InsertItem(TVINSERTSTRUCTA* lpInsertStruct);
    HTREEITEM InsertItem(UINT nMask, const char* lpszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM InsertItem(const char* lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(const char* lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    // The item and everything under it.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;

    // Walking the tree: null when there is no such item.
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetSelectedItem() const;
    HTREEITEM GetDropHilightItem() const;
    // nCode TVGN_NEXT, TVGN_CHILD, TVGN_PARENT, TVGN_CARET...
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;

    // An item's parts.
    BOOL GetItem(TVITEMA* pItem) const;
    BOOL SetItem(TVITEMA* pItem);
    BOOL SetItem(HTREEITEM hItem, UINT nMask, const char* lpszItem, int nImage, int nSelectedImage, UINT nState,
                 UINT nStateMask, LPARAM lParam);
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, const char* lpszItem);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    // A check box's state (TVS_CHECKBOXES).
    BOOL GetCheck(HTREEITEM hItem) const;
    BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE);
    // Where the item lies in the client area: its whole line, or only its
    // text; false when it is not shown (under a collapsed parent).
    BOOL GetItemRect(HTREEITEM hItem, RECT* lpRect, BOOL bTextOnly) const;

    // nCode TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE.
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    // nCode TVGN_CARET (selects), TVGN_DROPHILITE, TVGN_FIRSTVISIBLE.
    BOOL Select(HTREEITEM hItem, UINT nCode);
    BOOL SelectItem(HTREEITEM hItem);
    BOOL SelectDropTarget(HTREEITEM hItem);
    BOOL SelectSetFirstVisible(HTREEITEM hItem);
    BOOL EnsureVisible(HTREEITEM hItem);
    // Sorts an item's children by their text (null: the top level); the
    // callback form by pSort->lpfnCompare, given the items' data.
    BOOL SortChildren(HTREEITEM hItem);
    BOOL SortChildrenCB(TVSORTCB* pSort);
    // The item under a client point, or null; pFlags, when given, says
    // where (TVHT_ONITEMLABEL, TVHT_NOWHERE...).
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;

    UINT GetVisibleCount() const;
    UINT GetIndent() const;
    void SetIndent(UINT nIndent);
    // nImageList TVSIL_NORMAL or TVSIL_STATE; the control borrows the
    // list; Set gives the one it had.
    CImageList* GetImageList(int nImageList) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
};

// The tooltip of a window and its tools: a tool is a window (its whole
// area, with nIDTool 0) or a rectangle of a window (with an id of the
// host's: lpRectTool, else the window's client area). The tooltip watches each tool's mouse messages
// itself, in any message loop, modal dialogs' included; RelayEvent is for
// a host that passes it messages of windows that are no tools.
class AFX_API CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;

    // A popup owned by pParentWnd (TTS_ALWAYSTIP, TTS_NOPREFIX...).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);

    // The text of a tool: lpszText, or the string nIDText of the resource
    // chain; false when the tool could not be added.
    BOOL AddTool(CWnd* pWnd, const char* lpszText = LPSTR_TEXTCALLBACKA, const RECT* lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, UINT nIDText, const RECT* lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    int GetToolCount() const;
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void UpdateTipText(const char* lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, const RECT* lpRect);

    void Activate(BOOL bActivate);
    // The delay before a tip shows, in milliseconds; the DWORD form names
    // which delay (TTDT_AUTOPOP, TTDT_INITIAL, TTDT_RESHOW).
    void SetDelayTime(UINT nDelay);
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;
    // A tip wider than this breaks into lines; the width it had.
    int SetMaxTipWidth(int iWidth);
    void SetTipBkColor(COLORREF clr);
    void SetTipTextColor(COLORREF clr);
    void RelayEvent(MSG* lpMsg);
    void Pop();

private:
    // The record that names a tool to the control.
    void FillInToolInfo(TTTOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};

#pragma pop_macro("new")
