// Views that scroll, and views made from a dialog template.
//
//   CScrollView   a view larger than its window: scroll bars that follow
//                 the window's size, a mapping mode, or its document
//                 scaled to fit the window
//   CFormView     a view whose window is a dialog template's, its controls
//                 exchanged with members as a dialog's (a CScrollView,
//                 which scrolls when its frame is smaller than the form)
//
// Units. A CScrollView's document has a logical size in the units of its
// mapping mode (MM_TEXT: pixels; MM_LOMETRIC 0.1 mm, MM_HIMETRIC 0.01 mm,
// MM_LOENGLISH 0.01 inch, MM_HIENGLISH 0.001 inch, MM_TWIPS 1/1440 inch),
// given positive; the view turns it into device units (pixels of the
// screen) once, when it is set. Scroll bars, line and page sizes and the
// device scroll position are in device units; GetScrollPosition and
// ScrollToPosition are in logical units. In the fixed modes the y axis
// points up: a document of height h lies between y = 0 and y = -h, and
// scrolled down by 1 inch in MM_LOENGLISH its position is (0, -100).
//
// What a host's view does with the mouse, as familiar code does: the
// point of a mouse message is in device units of the window; after
// OnPrepareDC on a DC of the view (a CClientDC), DPtoLP gives the point
// of the document.
#pragma once

#define __AFXVIEW_H__

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxdlg.h"
#include "afxdoc.h"
#include "afxgdi.h"

class AFX_API CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    // The line and page sizes that SetScrollSizes picks itself: a page a
    // tenth of the document, a line a tenth of the page.
    static const SIZE sizeDefault;

    CScrollView();
    ~CScrollView() override;

    // The mapping mode (MM_TEXT or a fixed one: MM_LOMETRIC, MM_HIMETRIC,
    // MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS) and the document's size, a
    // page's and a line's in its logical units (sizeDefault: the view's
    // own). A page is what the scroll bar's shaft scrolls (SB_PAGEDOWN), a
    // line what its arrows do. The view's scroll bars follow at once, and
    // whenever its window changes size; the position is kept in range. A
    // view that was scaled to fit scrolls again, from the start.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // The document of logical size sizeTotal (MM_TEXT units) drawn scaled
    // to fill the window, whatever its size (MM_ANISOTROPIC): no scroll
    // bars, no scrolling.
    void SetScaleToFitSize(SIZE sizeTotal);

    // The top left corner of what the window shows: in logical units, and
    // in device units (the scroll bars' positions).
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    // The document's logical size as given.
    CSize GetTotalSize() const { return m_totalLog; }
    // The mapping mode (MM_ANISOTROPIC when scaled to fit, 0 before any
    // size was set) and the sizes in device units.
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    // Scrolls so that the logical point pt is the window's top left corner,
    // or as near as the document allows (the position is kept in range);
    // what is shown moves with ScrollWindow and only the uncovered part is
    // drawn again.
    void ScrollToPosition(POINT pt);

    // Makes the frame the size that fits the document, so that the view
    // needs no scroll bar; with bShrinkOnly the frame only gets smaller
    // (a view smaller than its document keeps its bars). A minimised or
    // maximised frame is left as it is.
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);

    // A scroll bar's code (both bars' at once: the low byte the horizontal
    // bar's, the high byte the vertical bar's, 0xFF for no move), and the
    // thumb's position for SB_THUMBTRACK and SB_THUMBPOSITION. True when
    // the view scrolled (with bDoScroll FALSE: would scroll).
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    // Scrolls by sizeScroll device units, kept in range; true when the
    // position changed.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

    // The mapping mode, and the viewport's origin at minus the device
    // scroll position, so that OnDraw draws in document coordinates; a DC
    // that prints (IsPrinting) is not scrolled. Scaled to fit:
    // MM_ANISOTROPIC, the document's logical size to the window's client
    // area.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

protected:
    // The scroll bars shown and their ranges, pages and positions, from
    // the window's size now.
    void UpdateBars();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // The wheel scrolls the vertical bar, or the horizontal one when that is
    // the only bar: the system's lines a notch (never more than a page).
    // With Ctrl or Shift held, or no bar, it is left to the system (which
    // gives it to the parent).
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    int m_nMapMode;  // 0 until sizes are set; MM_ANISOTROPIC when scaled to fit
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bInsideUpdate;  // UpdateBars is running: the bars' own WM_SIZE changes nothing

    DECLARE_MESSAGE_MAP()

private:
    bool IsScaledToFit() const;
    // Scrolls to the device position pt, kept in range.
    void ScrollToDevicePosition(POINT pt);
    // The window's client area as it would be with no scroll bar.
    CSize RoomWithoutBars() const;
};

class AFX_API CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)
protected:
    // The template (by id or by name) is found through the resource chain
    // when the view's window is made.
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(const char* lpszTemplateName);

public:
    ~CFormView() override;

    // Data exchange between the controls and the view's members
    // (DoDataExchange), as CDialog's: false when a value was refused,
    // which the user was told of, with the focus back on its control and
    // every member the exchange would have stored into as it was.
    bool UpdateData(bool bSaveAndValidate = true);

    // The controls are filled from the members (UpdateData(false)), then
    // the view is drawn again.
    void OnInitialUpdate() override;

    // The form's keyboard interface (Tab, the arrows, mnemonics, Enter), as
    // a modeless dialog's, for keys to the form or its controls; the
    // frame's accelerators come first.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // The form's window: the template's, made a child of the frame with a
    // sunken edge, its controls made by the system's dialog manager in the
    // template's font; the view scrolls over the template's size.
    bool CreateViewWindow(CFrameWnd* pFrame) override;
    // The form's window is a dialog's, whose own procedure only erases it:
    // the form draws through OnDraw as any view does.
    afx_msg void OnPaint();

    const char* m_lpszTemplateName;  // MAKEINTRESOURCE of the id, or the name
    CString m_strTemplateName;       // the name, kept while the view lives

    DECLARE_MESSAGE_MAP()
};

#pragma pop_macro("new")
