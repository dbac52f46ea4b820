// Control bars: the windows a frame lays out along its sides.
//
//   CControlBar    the base of the bars: its side and styles (CBRS_), its
//                  size for the frame's layout, its state asked at idle time
//   CToolBar       a row of buttons (comctl32's toolbar) loaded from a
//                  TOOLBAR resource and its bitmap
//   CMiniFrameWnd  a small tool-window frame, in which a floating bar lives
//
// A bar is a child of its frame, which places it (CFrameWnd::RecalcLayout):
// the bars never docked (the status bar, a toolbar that DockControlBar was
// not called for) outermost, along the side of their style, in the order
// they were made, then the docked ones, in the order they were docked,
// each its own row (top, bottom) or column (left, right) across the whole
// side; the view takes the rest. A floating bar lives in a CMiniFrameWnd
// of its own, owned by the frame.
// In the application's idle time each bar that shows asks the update
// handlers (ON_UPDATE_COMMAND_UI) of its items along its frame's command
// route, as a menu asks its items' as it opens.
//
// Who deletes a bar: its owner. Bars are nearly always members of their
// frame, so m_bAutoDelete starts FALSE; a bar made with new sets it TRUE
// before Create and then goes with its window. A floating bar's frame is
// the framework's: made and deleted with the floating.
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxdoc.h"

#include <commctrl.h>

// ---- A bar's styles (CBRS_), beside the window styles of its Create ----
// The low word of the style a bar is made with is the bar's own; the
// framework takes it off before the window is made. The numbers are the
// framework's: name them.
#define CBRS_ALIGN_TOP      0x0001L  // along the top (its side while docked)
#define CBRS_ALIGN_BOTTOM   0x0002L
#define CBRS_ALIGN_LEFT     0x0004L
#define CBRS_ALIGN_RIGHT    0x0008L
#define CBRS_ALIGN_ANY      0x000FL
#define CBRS_BORDER_TOP     0x0010L
#define CBRS_BORDER_BOTTOM  0x0020L
#define CBRS_BORDER_LEFT    0x0040L
#define CBRS_BORDER_RIGHT   0x0080L
#define CBRS_BORDER_ANY     0x00F0L
#define CBRS_TOOLTIPS       0x0100L  // a toolbar's buttons show their tips
#define CBRS_FLYBY          0x0200L  // the status bar shows the prompt of the button under the mouse
#define CBRS_FLOAT_MULTI    0x0400L  // accepted; each floating bar has a frame of its own
#define CBRS_BORDER_3D      0x0800L
#define CBRS_SIZE_DYNAMIC   0x1000L  // accepted; a bar's size follows its buttons
#define CBRS_SIZE_FIXED     0x2000L
#define CBRS_FLOATING       0x4000L  // set while the bar floats
#define CBRS_GRIPPER        0x8000L  // accepted; no gripper is drawn
#define CBRS_ORIENT_HORZ    (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT    (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY     (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_ALL            0xFFFFL
#define CBRS_NOALIGN        0x0000L
#define CBRS_LEFT           (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_TOP            (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_RIGHT          (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_BOTTOM         (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)

// ---- A toolbar button's style (TBBS_) ----
// The low byte is the button's kind, the byte above its state.
#define TBBS_BUTTON         0x0000  // a push button
#define TBBS_SEPARATOR      0x0001  // a gap (ID_SEPARATOR in SetButtons)
#define TBBS_CHECKBOX       0x0002  // stays down when pressed, up when pressed again
#define TBBS_GROUP          0x0004
#define TBBS_CHECKGROUP     (TBBS_GROUP | TBBS_CHECKBOX)
#define TBBS_DROPDOWN       0x0008
#define TBBS_AUTOSIZE       0x0010
#define TBBS_NOPREFIX       0x0020
#define TBBS_CHECKED        0x0100  // down (an update handler's SetCheck(1))
#define TBBS_PRESSED        0x0200
#define TBBS_DISABLED       0x0400  // greyed (an update handler's Enable(FALSE))
#define TBBS_HIDDEN         0x0800
#define TBBS_INDETERMINATE  0x1000  // neither (SetCheck(2))
#define TBBS_WRAPPED        0x2000  // the next button starts a new line

// Sent to a frame to show a prompt in its status bar's first pane: wParam
// a string id (its text before the first "\n"; AFX_IDS_IDLEMESSAGE the
// idle message, 0 nothing), or lParam the text itself when not null.
// Answers the id shown before.
#define WM_SETMESSAGESTRING 0x0362

class AFX_API CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    // A bar destroyed while its window lives leaves its frame first.
    ~CControlBar() override;

    // The bar's styles (CBRS_); SetBarStyle lays the frame out again when
    // the side changes.
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // The sides the bar may be docked along (CBRS_ALIGN_ bits; 0: it
    // stays where its frame laid it, never docked nor floated).
    void EnableDocking(DWORD dwDockStyle);
    BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    // The frame the bar belongs to, floating or not.
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    // Whether the bar shows: its window, and when floating its frame.
    BOOL IsVisible() const;

    // The size the bar wants: bHorz along the top or bottom (its height
    // counts), else along a side (its width counts). bStretch: the other
    // way it takes the whole side (32767).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);

    // The idle time: the state of each of the bar's items from the update
    // handlers along pTarget's command route; bDisableIfNoHndler disables
    // an item whose command has no handler at all.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    DWORD m_dwStyle;      // CBRS_
    DWORD m_dwDockStyle;  // the sides it may dock on
    CFrameWnd* m_pDockSite;

protected:
    // Made as a child of pParentWnd: a frame takes the bar into its
    // layout. The style's low word is the bar's own (m_dwStyle).
    static DWORD WindowStyle(DWORD dwStyle) { return dwStyle & 0xFFFF0000UL; }
    void JoinFrame(CWnd* pParentWnd, DWORD dwStyle);
    // The bar's orientation changed (docked along another side, floated).
    virtual void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle);

    // Whether point (in the bar's client coordinates) lies on one of the
    // bar's items, which take the mouse themselves. Elsewhere on a bar
    // that may dock, the left button drags the bar: let go near an edge
    // of its frame's client area (20 pixels), inside or out, it docks
    // along that side when both allow it; elsewhere it floats there.
    virtual bool HitsItem(CPoint point) const;

    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroyBar(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnBarCaptureChanged(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

    DECLARE_MESSAGE_MAP()

private:
    friend class CFrameWnd;
    void LeaveFrame();

    bool m_bDocked;    // placed by DockControlBar (or floated) rather than where it was made
    bool m_bDragging;  // the left button holds the bar
    POINT m_ptGrab;    // where it was taken, from its window's top left
};

class AFX_API CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    // comctl32's toolbar as a child of pParentWnd: dwStyle its window
    // styles and the bar's (CBRS_), dwCtrlStyle the control's (TBSTYLE_).
    // CBRS_TOOLTIPS gives the buttons tips: the text after the "\n" of the
    // string of the button's id, which the frame finds; CBRS_FLYBY shows
    // the text before it in the frame's status bar while the mouse is over
    // the button. rcBorders is accepted and unused.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);

    // The buttons of the TOOLBAR resource nIDResource and their picture,
    // the bitmap of the same id, both found through the resource chain.
    // False when either is missing or the resource is not a toolbar's.
    BOOL LoadToolBar(UINT nIDResource);
    // The strip of button images, one image per button in the order of
    // the buttons that are not separators, of the size SetSizes gives
    // (16 by 15 until then), from bitmap nIDResource; comctl32 keeps its
    // own copy, the system's grey, silver, white and black mapped to the
    // buttons' colours. A second strip replaces the first.
    BOOL LoadBitmap(UINT nIDResource);
    // sizeButton the button, sizeImage its picture.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    // One button per id, its image the next of the strip; ID_SEPARATOR a
    // gap. Null ids: nIDCount separators, for SetButtonInfo to fill.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    int GetCount() const;
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    // The button's kind and state (TBBS_).
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // A button (not a separator) lies under the point.
    bool HitsItem(CPoint point) const override;
    // Each button's Enable and SetCheck from its update handler; a button
    // without one is enabled exactly when something on the route handles
    // its command (bDisableIfNoHndler).
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    // Down the side (CBRS_ORIENT_VERT) the buttons stand in one column.
    void OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle) override;
    // The prompt of the button under the mouse (CBRS_FLYBY).
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void Layout(bool bVertical);

    SIZE m_sizeButton;
    SIZE m_sizeImage;
    HINSTANCE m_hInstImageWell;  // the strip's module and id; the control keeps the bitmap
    UINT_PTR m_nIDImageWell;
};

class AFX_API CMiniFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMiniFrameWnd)
public:
    CMiniFrameWnd();
    ~CMiniFrameWnd() override;

    // A tool window (small caption) owned by pParentWnd: dwStyle its
    // window styles (WS_POPUP | WS_CAPTION | WS_SYSMENU, say), rect its
    // place on the screen. It deletes itself with its window, as a frame.
    BOOL Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd = nullptr, UINT nID = 0);
};

#pragma pop_macro("new")
