// Windows that frames hold besides their own.
//
//   CStatusBar   the line of panes along the bottom of a frame
//   CEditView    a view that is an edit control: plain text, edited in place
#pragma once

#define __AFXEXT_H__

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include <vector>

#include "afxwin.h"

class AFX_API CStatusBar : public CWnd {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    ~CStatusBar() override;

    // A child of the frame, as AFX_IDW_STATUS_BAR; the frame's layout
    // (RecalcLayout) places it along its bottom. The usual bar is a member
    // of its frame and is left to it (m_bAutoDelete starts FALSE,
    // afxwnd.h); a bar made with new sets m_bAutoDelete to TRUE before
    // Create, and then deletes itself with its window.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = AFX_IDW_STATUS_BAR);

    // One pane per id. The first pane stretches over what the others leave,
    // and as an ID_SEPARATOR starts with the idle message (the string
    // AFX_IDS_IDLEMESSAGE, "Ready" in the familiar scripts); a pane of an id
    // other than ID_SEPARATOR shows the string of that id (ID_INDICATOR_CAPS
    // "CAP", say) and is as wide as it. The strings come through the resource
    // chain, from the host's script: the framework has none of its own.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT nID) const;
    // A pane's width in pixels; -1 makes it stretch.
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);

    BOOL SetPaneText(int nIndex, const char* pszText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;

    // Its height: the status font's and a border.
    int GetHeight() const;

protected:
    LRESULT OnPaint(WPARAM, LPARAM);
    LRESULT OnSize(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT nID;
        int cxWidth;  // -1: stretches
        CString text;
    };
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
