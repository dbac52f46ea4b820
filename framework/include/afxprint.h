// Printing: what one print job or print preview is about.
//
//   CPrintInfo    the pages of a job, the page being printed, the print
//                 dialog it was chosen in, and whether it prints or previews
//   CPreviewDC    the context a preview's page is drawn on: it measures on
//                 the printer and draws on the screen, scaled to the page
//   CPreviewView  print preview: the view that takes the frame's view's
//                 place, its bar of buttons and its pages
//
// A view prints through its virtual functions (afxdoc.h): OnPreparePrinting
// (the pages, and the dialog through DoPreparePrinting), OnBeginPrinting,
// then for each page OnPrepareDC and OnPrint, and OnEndPrinting; the same
// ones draw its print preview. The application keeps the printer chosen
// last (CWinApp, afxapp.h).
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxdlgs.h"
#include "afxdoc.h"
#include "afxgdi.h"
#include "afxstr.h"
#include "afxtypes.h"

#include <vector>

// One print job or preview, made on the stack by the view's OnFilePrint
// or by the preview. It owns its print dialog (m_pPD), made with page
// numbers and without a selection or Print to File, and deletes it, with
// any device context still in it, when it goes.
struct AFX_API CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // The document's pages, first and last (SetMaxPage: how many it has;
    // without it the job goes on while OnPrepareDC leaves
    // m_bContinuePrinting true). They are the dialog's bounds
    // (m_pPD->m_pd.nMinPage, nMaxPage).
    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The pages the user asked for in the dialog (its page range), or all
    // of them.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    CPrintDialog* m_pPD;
    BOOL m_bDirect;            // printed without the dialog (ID_FILE_PRINT_DIRECT)
    BOOL m_bPreview;           // drawn in print preview, not printed
    BOOL m_bContinuePrinting;  // false: no more pages (OnPrepareDC may clear it)
    UINT m_nCurPage;           // the page OnPrepareDC and OnPrint draw now
    UINT m_nNumPreviewPages;   // pages the preview shows at once: 1 or 2
    LPVOID m_lpUserData;       // the host's own
    CRect m_rectDraw;          // the page's printable area, in logical units, for OnPrint
    // The preview's status text: "Page %u" for one page, and after "\n"
    // "Pages %u-%u" for two.
    CString m_strPageDesc;
};

// The context of a preview's page: the attribute context is the printer's
// (GetDeviceCaps, GetTextExtent, LPtoDP answer for the printer, as they do
// when printing), the output context the screen's (a memory bitmap of the
// preview), and every mapping a host sets (SetMapMode, the origins and
// extents, SaveDC/RestoreDC) is set on the printer's and mirrored on the
// screen's composed with the page's scale, so that what the host draws in
// its logical units lands where the printer would put it on the paper. A
// clip region (SelectClipRgn, OffsetClipRgn: the printer's pixels) clips
// the printer's context only; the screen's stays clipped to the page. Both
// contexts are borrowed: the object gives them back as it goes, deleting
// neither.
class AFX_API CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();
    ~CPreviewDC() override;

    // The paper of sizePaper printer pixels, its printable area ptOffset in
    // from its corner, shown in rcPage of the output context (its pixels).
    void SetPagePlace(const CRect& rcPage, CSize sizePaper, CPoint ptOffset);

    void SetAttribDC(HDC hDC) override;
    void SetOutputDC(HDC hDC) override;
    BOOL RestoreDC(int nSavedDC) override;
    int SetMapMode(int nMapMode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int nWidth, int nHeight) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CPoint SetWindowOrg(int x, int y) override;
    CPoint OffsetWindowOrg(int nWidth, int nHeight) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;
    int SelectClipRgn(CRgn* pRgn) override;
    int OffsetClipRgn(int x, int y) override;

private:
    // The output context's mapping made again from the attribute one's.
    void MirrorMapping();

    CRect m_rcPage;
    CSize m_sizePaper;
    CPoint m_ptOffset;
};

// Print preview, in the frame of the view it previews, or in a
// multiple-document application in the main frame, over its MDI client
// (CView's OnFilePrintPreview makes it): the frame's view (or client), its
// other children but the status bar, its floating bars, its menu and
// accelerators are put aside, this view takes the view's place
// (AFX_IDW_PANE_FIRST; the view or client waits hidden as
// AFX_IDW_PANE_SAVE) and becomes the frame's active view, with a bar of
// buttons along its top (AFX_ID_PREVIEW_PRINT, _NEXT, _PREV, _NUMPAGE,
// _ZOOMIN, _ZOOMOUT, _CLOSE) and the pages under it, each drawn by the
// previewed view's OnPrepareDC and OnPrint through a CPreviewDC. The
// status bar's first pane shows the pages (m_strPageDesc). Close, Esc and
// Print end it through the previewed view's OnEndPrintPreview, which puts
// everything back as it was (Close): the child frames stay as they were,
// the active one active again, and the main frame's menu is the one its
// client holds then (a host's WM_MDISETMENU while previewing is kept for
// that moment); Print then sends the frame ID_FILE_PRINT. A preview whose
// view is gone (its child frame closed) ends by itself. The object deletes
// itself with its window; a frame destroyed while it previews gets its
// menu back first, and goes with it.
class AFX_API CPreviewView : public CView {
    DECLARE_DYNAMIC(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // Starts the preview of pPrintView in pFrame; pInfo (made with new,
    // OnPreparePrinting done, its printer's context in m_pPD) is this
    // object's from now on, whatever the result. False when the window
    // could not be made: the frame is as it was, and the caller deletes
    // the object.
    BOOL Start(CFrameWnd* pFrame, CView* pPrintView, CPrintInfo* pInfo);
    // Puts the frame back as it was and destroys the preview (and with it
    // this object).
    void Close();

    CView* GetPrintView() const { return m_pPrintView; }
    // The first page shown, how many are shown (1 or 2), the zoom (0 whole
    // pages, 1 halfway to the real size, 2 the real size).
    UINT GetCurrentPage() const { return m_nFirstPage; }
    UINT GetShownPageCount() const;
    int GetZoomState() const { return m_nZoom; }
    // The bar of buttons (a child of this window).
    HWND GetBarWindow() const { return m_hBar; }

    void OnDraw(CDC* pDC) override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPreviewClose();
    afx_msg void OnPreviewPrint();
    afx_msg void OnNextPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNumPageChange();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Commands and their update go to the previewed view's document, while
    // the view is there.
    bool OnCmdMsg(UINT nID, int nCode = CN_COMMAND, void* pExtra = nullptr,
                  AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;

    DECLARE_MESSAGE_MAP()

private:
    // The frame as it was before the preview.
    void SaveFrame();
    // bFrameStays false: the frame is being destroyed, and only takes back
    // what must go with it (its menu).
    void RestoreFrame(bool bFrameStays);
    // The buttons' states, the scroll bars and the status text from the
    // pages and zoom now.
    void UpdateControls();
    void Step(int nStep);
    void ScrollTo(int nBar, int nPos);
    // Whether the previewed view is still there; once it is gone the
    // preview forgets its document and closes (posted, once).
    bool PrintViewLives();
    // The area of the pages: the client area under the bar.
    CRect PagesArea() const;
    // Draws the shown pages on pDC, whose origin is the pages area's.
    void DrawPages(CDC* pDC, const CRect& rcArea);

    CView* m_pPrintView;
    HWND m_hPrintView;
    bool m_bClosePosted;
    CPrintInfo* m_pInfo;
    CDC m_printerDC;       // the printer's context of m_pInfo, borrowed
    CFrameWnd* m_pFrame;
    HWND m_hBar;
    CSize m_sizePaper;     // printer pixels
    CPoint m_ptOffset;     // the printable area's corner on the paper
    CSize m_dpiPrinter;
    CSize m_dpiScreen;     // the screen's, read as the preview starts
    UINT m_nFirstPage;
    UINT m_nWanted;        // pages asked to show: 1 or 2
    int m_nZoom;
    CSize m_scroll;

    // What the frame had.
    bool m_bSaved;
    HMENU m_hMenu;
    HACCEL m_hAccel;
    CView* m_pViewBefore;
    HWND m_hViewBefore;
    HWND m_hFocusBefore;
    CString m_strStatusBefore;
    std::vector<HWND> m_hidden;  // shown before, hidden while previewing
    HWND m_hMDIClient;           // a multiple-document frame's client, or null
    HWND m_hActiveChild;         // and its active child frame
};

#pragma pop_macro("new")
