// The status bar: the line of panes along the bottom of a frame, drawn by
// the bar itself, each pane's text set by the frame or the host, or by the
// update handlers of the panes' ids in the application's idle time.
#include "afxext.h"
#include "afxmod.h"

#include "win/handles.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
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

bool CStatusBar::Stretches(const Pane& pane)
{
    return pane.cxWidth < 0 || (pane.nStyle & SBPS_STRETCH) != 0;
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (!CreateEx(0, nullptr, "", WindowStyle(dwStyle) | WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 100, GetHeight(),
                  pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    // The frame makes room for it at once; it stays along the bottom.
    JoinFrame(pParentWnd, (dwStyle & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_BOTTOM);
    return TRUE;
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    return CSize(32767, GetHeight());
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
        Pane pane = {lpIDArray[i], SBPS_NORMAL, i == 0 ? -1 : 0, CString()};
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

UINT CStatusBar::GetItemID(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return ID_SEPARATOR;
    return m_panes[static_cast<size_t>(nIndex)].nID;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxWidth = cxWidth;
    if (m_hWnd != nullptr)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = ID_SEPARATOR;
        nStyle = SBPS_NORMAL;
        cxWidth = 0;
        return;
    }
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxWidth;
}

UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return SBPS_NORMAL;
    return m_panes[static_cast<size_t>(nIndex)].nStyle;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    if (pane.nStyle == nStyle)
        return;
    // A stretch changes every pane's place; any other style only its own.
    const bool bLayout = ((pane.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    pane.nStyle = nStyle;
    if (m_hWnd == nullptr)
        return;
    RECT rc;
    PaneRect(nIndex, &rc);
    ::InvalidateRect(m_hWnd, bLayout ? nullptr : &rc, TRUE);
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
        if (Stretches(pane))
            ++nStretch;
        else
            nFixed += pane.cxWidth + kPaneGap;
    }
    int cxLeft = rc.right - 2 * kBorder - nFixed;
    const int cxStretch = nStretch > 0 && cxLeft > 0 ? cxLeft / nStretch - kPaneGap : 0;
    int x = kBorder;
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[static_cast<size_t>(i)];
        const int cx = Stretches(pane) ? cxStretch : pane.cxWidth;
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
            const UINT nStyle = m_panes[static_cast<size_t>(i)].nStyle;
            if ((nStyle & SBPS_NOBORDERS) == 0)
                ::DrawEdge(hdc, &pane, (nStyle & SBPS_POPOUT) != 0 ? BDR_RAISEDINNER : BDR_SUNKENOUTER, BF_RECT);
            // A disabled pane keeps its text but shows none, as a key's
            // indicator does while the key is off.
            if ((nStyle & SBPS_DISABLED) != 0)
                continue;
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

namespace {

// The state of one pane, as its update handler sets it.
class StatusCmdUI : public CCmdUI {
public:
    explicit StatusCmdUI(CStatusBar& bar) : m_bar(bar) { m_pOther = &bar; }

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = true;
        const UINT nStyle = m_bar.GetPaneStyle(static_cast<int>(m_nIndex));
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), bOn ? nStyle & ~SBPS_DISABLED : nStyle | SBPS_DISABLED);
    }
    void SetCheck(int nCheck) override
    {
        const UINT nStyle = m_bar.GetPaneStyle(static_cast<int>(m_nIndex));
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), nCheck != 0 ? nStyle | SBPS_POPOUT : nStyle & ~SBPS_POPOUT);
    }
    void SetText(const char* pszText) override { m_bar.SetPaneText(static_cast<int>(m_nIndex), pszText); }

private:
    CStatusBar& m_bar;
};

}  // namespace

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    StatusCmdUI state(*this);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // SetText changes only what differs, so a handler that sets the
        // same text at every idle time paints nothing.
        state.DoUpdate(pTarget, FALSE);
    }
}
