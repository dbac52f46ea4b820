// The status bar: the line of panes along the bottom of a frame, drawn by
// the bar itself, each pane's text set by the frame or the host.
#include "afxext.h"
#include "afxmod.h"

#include "win/handles.h"

IMPLEMENT_DYNAMIC(CStatusBar, CWnd)

BEGIN_MESSAGE_MAP(CStatusBar, CWnd)
    ON_MESSAGE(WM_PAINT, OnPaint)
    ON_MESSAGE(WM_SIZE, OnSize)
END_MESSAGE_MAP()

// A bar is nearly always a member of its frame, so it starts as its
// owner's, as in the familiar framework; one made with new says so.
CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;

namespace {

HFONT StatusFont()
{
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

int TextWidth(const char* pszText)
{
    qv::ScreenDC dc;
    if (dc.get() == nullptr)
        return 0;
    qv::SelectedObject font(dc.get(), StatusFont());
    SIZE size = {};
    ::GetTextExtentPoint32A(dc.get(), pszText, lstrlenA(pszText), &size);
    return size.cx;
}

const int kBorder = 2;     // around the bar
const int kPaneGap = 2;    // between panes
const int kTextInset = 4;  // text from a pane's edge

}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CreateEx(0, nullptr, "", dwStyle | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 100, GetHeight(),
                  pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    // The frame makes room for it at once.
    RECT rc;
    ::GetClientRect(pParentWnd->GetSafeHwnd(), &rc);
    ::SendMessageA(pParentWnd->GetSafeHwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.right, rc.bottom));
    return TRUE;
}

int CStatusBar::GetHeight() const
{
    qv::ScreenDC dc;
    TEXTMETRICA tm = {};
    if (dc.get() != nullptr) {
        qv::SelectedObject font(dc.get(), StatusFont());
        ::GetTextMetricsA(dc.get(), &tm);
    }
    return (tm.tmHeight > 0 ? tm.tmHeight : 13) + 2 * kBorder + 6;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    m_panes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane = {lpIDArray[i], i == 0 ? -1 : 0, CString()};
        if (i == 0 && pane.nID == ID_SEPARATOR) {
            AfxLoadString(AFX_IDS_IDLEMESSAGE, pane.text);  // "Ready", as the host's script says it
        } else if (pane.nID != ID_SEPARATOR) {
            AfxLoadString(pane.nID, pane.text);
            pane.cxWidth = TextWidth(pane.text) + 2 * kTextInset;
        }
        m_panes.push_back(pane);
    }
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT nID) const
{
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nID)
            return static_cast<int>(i);
    return -1;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    m_panes[static_cast<size_t>(nIndex)].nID = nID;
    m_panes[static_cast<size_t>(nIndex)].cxWidth = cxWidth;
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* pszText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    const char* text = pszText != nullptr ? pszText : "";
    if (pane.text == text)
        return TRUE;
    pane.text = text;
    if (bUpdate && m_hWnd != nullptr) {
        RECT rc;
        PaneRect(nIndex, &rc);
        ::InvalidateRect(m_hWnd, &rc, TRUE);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    return m_panes[static_cast<size_t>(nIndex)].text;
}

void CStatusBar::PaneRect(int nIndex, RECT* pRect) const
{
    RECT rc = {0, 0, 0, 0};
    if (m_hWnd != nullptr)
        ::GetClientRect(m_hWnd, &rc);
    // The fixed panes sit at the right; the stretching one takes the rest.
    int nFixed = 0;
    int nStretch = 0;
    for (const Pane& pane : m_panes) {
        if (pane.cxWidth < 0)
            ++nStretch;
        else
            nFixed += pane.cxWidth + kPaneGap;
    }
    int cxLeft = rc.right - 2 * kBorder - nFixed;
    const int cxStretch = nStretch > 0 && cxLeft > 0 ? cxLeft / nStretch - kPaneGap : 0;
    int x = kBorder;
    for (int i = 0; i < GetCount(); ++i) {
        const int cx = m_panes[static_cast<size_t>(i)].cxWidth < 0 ? cxStretch : m_panes[static_cast<size_t>(i)].cxWidth;
        if (i == nIndex) {
            pRect->left = x;
            pRect->right = x + (cx > 0 ? cx : 0);
            pRect->top = rc.top + kBorder;
            pRect->bottom = rc.bottom - kBorder;
            return;
        }
        x += (cx > 0 ? cx : 0) + kPaneGap;
    }
    *pRect = RECT{0, 0, 0, 0};
}

LRESULT CStatusBar::OnPaint(WPARAM, LPARAM)
{
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (hdc == nullptr)
        return 0;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    {
        qv::SelectedObject font(hdc, StatusFont());
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
        for (int i = 0; i < GetCount(); ++i) {
            RECT pane;
            PaneRect(i, &pane);
            if (pane.right <= pane.left)
                continue;
            ::DrawEdge(hdc, &pane, BDR_SUNKENOUTER, BF_RECT);
            RECT text = pane;
            text.left += kTextInset;
            text.right -= kTextInset;
            ::DrawTextA(hdc, m_panes[static_cast<size_t>(i)].text, -1, &text,
                        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    ::EndPaint(m_hWnd, &ps);
    return 0;
}

LRESULT CStatusBar::OnSize(WPARAM, LPARAM)
{
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return 0;
}
