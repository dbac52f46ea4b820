// The edit view: a view whose window is the system's edit control, its
// document's plain text edited in place.
#include "afxext.h"

// Leaves the text in the edit control itself, so the methods read and change it through window
// calls. The user's edits come back as notifications to OnChildNotify, which marks the document
// modified unless SetText is at work.
IMPLEMENT_DYNCREATE(CEditView, CView)

CEditView::CEditView() : m_bSettingText(false) {}
CEditView::~CEditView() = default;

BOOL CEditView::PreCreateWindow(CREATESTRUCTA& cs)
{
    cs.lpszClass = "EDIT";
    cs.style |= WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL;
    return TRUE;
}

void CEditView::OnInitialUpdate()
{
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(ANSI_FIXED_FONT)), FALSE);
    // No limit but the system's: text files may be long.
    ::SendMessageA(m_hWnd, EM_SETLIMITTEXT, 0, 0);
    CView::OnInitialUpdate();
}

bool CEditView::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* pResult)
{
    if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE)
        return false;
    if (!m_bSettingText && m_pDocument != nullptr)
        m_pDocument->SetModifiedFlag(TRUE);
    *pResult = 0;
    return true;
}

void CEditView::GetText(CString& rText) const
{
    GetWindowText(rText);
}

void CEditView::SetText(const char* pszText)
{
    // A change reported while the text is being replaced is not the user's, so it must not mark
    // the document modified.
    m_bSettingText = true;
    ::SetWindowTextA(m_hWnd, pszText);
    m_bSettingText = false;
}

int CEditView::GetCurrentLine() const
{
    // With -1 the control gives the line of the caret, or the one where the selection starts,
    // counted from 0.
    return static_cast<int>(::SendMessageA(m_hWnd, EM_LINEFROMCHAR, static_cast<WPARAM>(-1), 0)) + 1;
}

int CEditView::GetLineCount() const
{
    return static_cast<int>(::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0));
}

bool CEditView::GoToLine(int nLine)
{
    if (nLine < 1 || nLine > GetLineCount())
        return false;
    const LRESULT nChar = ::SendMessageA(m_hWnd, EM_LINEINDEX, static_cast<WPARAM>(nLine - 1), 0);
    if (nChar < 0)
        return false;
    ::SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(nChar), nChar);
    ::SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
    return true;
}
