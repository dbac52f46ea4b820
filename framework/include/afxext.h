// Windows that frames hold besides their own.
//
//   CStatusBar   the line of panes along the bottom of a frame (a control
//                bar, afxbars.h, with the toolbar)
//   CEditView    a view that is an edit control: plain text, edited in place
#pragma once

#define __AFXEXT_H__

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include <vector>

#include "afxwin.h"
#include "afxbars.h"

// A status bar pane's styles (SetPaneInfo, SetPaneStyle).
#define SBPS_NORMAL    0x0000
#define SBPS_NOBORDERS 0x0100      // no sunken edge
#define SBPS_POPOUT    0x0200      // a raised edge (an update handler's SetCheck)
#define SBPS_DISABLED  0x04000000  // its text not shown (an update handler's Enable(FALSE))
#define SBPS_STRETCH   0x08000000  // it takes what the other panes leave

class AFX_API CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    // A child of the frame, as AFX_IDW_STATUS_BAR; the frame's layout
    // (RecalcLayout) places it along its bottom. The usual bar is a member
    // of its frame and is left to it (m_bAutoDelete starts FALSE,
    // afxwnd.h); a bar made with new sets m_bAutoDelete to TRUE before
    // Create, and then deletes itself with its window.
    // Its first pane shows the frame's prompts (CFrameWnd::SetMessageText).
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per id. The first pane stretches over what the others leave,
    // and as an ID_SEPARATOR starts with the idle message (the string
    // AFX_IDS_IDLEMESSAGE, "Ready" in the familiar scripts); a pane of an id
    // other than ID_SEPARATOR shows the string of that id (ID_INDICATOR_CAPS
    // "CAP", say) and is as wide as it. The strings come through the resource
    // chain, from the host's script: the framework has none of its own.
    //
    // In the application's idle time (WM_IDLEUPDATECMDUI, while the bar
    // shows) each pane of an id other than ID_SEPARATOR is asked its state
    // along the frame's command route, as a menu item is as its menu
    // opens: the ON_UPDATE_COMMAND_UI handler of the pane's id sets its
    // text (SetText), shows or hides it (Enable) and raises it (SetCheck).
    // A pane that no handler answers keeps what it shows.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT nID) const;
    UINT GetItemID(int nIndex) const;
    // A pane's id, styles (SBPS_) and width in pixels; a width of -1, or
    // SBPS_STRETCH, makes it stretch.
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);

    BOOL SetPaneText(int nIndex, const char* pszText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;

    // Its height: the status font's and a border.
    int GetHeight() const;

    // Asks each pane's update handler through pTarget's command route;
    // bDisableIfNoHndler is not used: a pane without one keeps its state.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Its height, across the whole width.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnSize(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT nID;
        UINT nStyle;  // SBPS_
        int cxWidth;  // -1: stretches
        CString text;
    };
    static bool Stretches(const Pane& pane);
    void PaneRect(int nIndex, RECT* pRect) const;

    std::vector<Pane> m_panes;
};

class AFX_API CEditView : public CView {
    DECLARE_DYNCREATE(CEditView)
public:
    CEditView();
    ~CEditView() override;

    // The text, whole; setting it does not mark the document modified.
    void GetText(CString& rText) const;
    void SetText(const char* pszText);
    // The line that holds the caret (1 the first), and the line count.
    int GetCurrentLine() const;
    int GetLineCount() const;
    // Puts the caret at the start of line nLine (1 the first) and scrolls
    // it into view; false when there is no such line.
    bool GoToLine(int nLine);

protected:
    // The window is an EDIT control: multi-line, with scroll bars, in the
    // system's fixed-pitch font once the document is shown.
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    // A change of the text marks the document modified.
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnInitialUpdate() override;

private:
    bool m_bSettingText;
};

#pragma pop_macro("new")
