// The toolbar: comctl32's toolbar control as a control bar, its buttons
// from a TOOLBAR resource, their state from the update handlers at idle
// time, their prompts shown as the mouse passes over them.
#include "afxext.h"
#include "afxmod.h"

#include "framework/src/bars/bars_logic.h"
#include "framework/src/framework_internal.h"

#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

// The toolbar resource's type; the same number Microsoft's rc gives it.
LPCSTR const kToolBarType = MAKEINTRESOURCEA(241);

// comctl32's own button for its default 16 by 15 image.
const SIZE kButtonMargin = {8, 7};

TBBUTTON Separator()
{
    // Enabled, so that its style word is TBBS_SEPARATOR alone.
    TBBUTTON button = {};
    button.fsStyle = BTNS_SEP;
    button.fsState = TBSTATE_ENABLED;
    button.iString = -1;
    return button;
}

}  // namespace

CToolBar::CToolBar()
    : m_sizeButton{16 + kButtonMargin.cx, 15 + kButtonMargin.cy}, m_sizeImage{16, 15}, m_hInstImageWell(nullptr),
      m_nIDImageWell(0)
{
}

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    afx_internal::InitCommonControlClasses(ICC_BAR_CLASSES);
    // The frame places the bar: the control neither sizes itself nor
    // moves to its parent's top, and draws no line above itself.
    DWORD dwWindow = WindowStyle(dwStyle) | WS_CHILD | WS_CLIPSIBLINGS | (dwCtrlStyle & 0xFFFF) | CCS_NORESIZE |
                     CCS_NOPARENTALIGN | CCS_NODIVIDER;
    if ((dwStyle & CBRS_TOOLTIPS) != 0)
        dwWindow |= TBSTYLE_TOOLTIPS;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, nullptr, dwWindow, 0, 0, 100, m_sizeButton.cy + 4,
                        pParentWnd->GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    SetSizes(m_sizeButton, m_sizeImage);
    JoinFrame(pParentWnd, dwStyle);
    return TRUE;
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd == nullptr)
        return;
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
}

BOOL CToolBar::LoadToolBar(UINT nIDResource)
{
    if (m_hWnd == nullptr)
        return FALSE;
    HMODULE hModule = nullptr;
    HRSRC hResource = AfxFindResource(MAKEINTRESOURCEA(nIDResource), kToolBarType, &hModule);
    if (hResource == nullptr)
        return FALSE;
    // A module's resource stays loaded with the module: nothing to free.
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    const void* pData = hData != nullptr ? ::LockResource(hData) : nullptr;
    afx_internal::ToolBarResource toolbar;
    if (!afx_internal::ReadToolBarResource(pData, pData != nullptr ? ::SizeofResource(hModule, hResource) : 0,
                                           toolbar))
        return FALSE;
    SetSizes(SIZE{toolbar.cxImage + kButtonMargin.cx, toolbar.cyImage + kButtonMargin.cy},
             SIZE{toolbar.cxImage, toolbar.cyImage});
    const std::vector<UINT> ids(toolbar.ids.begin(), toolbar.ids.end());
    if (!SetButtons(ids.data(), static_cast<int>(ids.size())))
        return FALSE;
    return LoadBitmap(nIDResource);
}

BOOL CToolBar::LoadBitmap(UINT nIDResource)
{
    if (m_hWnd == nullptr)
        return FALSE;
    HMODULE hModule = nullptr;
    HRSRC hResource = AfxFindResource(MAKEINTRESOURCEA(nIDResource), RT_BITMAP, &hModule);
    if (hResource == nullptr)
        return FALSE;
    // The strip's width, from its header, gives the number of images.
    HGLOBAL hData = ::LoadResource(hModule, hResource);
    const BITMAPINFOHEADER* pHeader =
        hData != nullptr ? static_cast<const BITMAPINFOHEADER*>(::LockResource(hData)) : nullptr;
    if (pHeader == nullptr || ::SizeofResource(hModule, hResource) < sizeof(BITMAPCOREHEADER))
        return FALSE;
    const LONG cxStrip = pHeader->biSize == sizeof(BITMAPCOREHEADER)
                             ? reinterpret_cast<const BITMAPCOREHEADER*>(pHeader)->bcWidth
                             : pHeader->biWidth;
    const int nImages = m_sizeImage.cx > 0 && cxStrip > 0 ? static_cast<int>(cxStrip / m_sizeImage.cx) : 0;
    if (nImages <= 0)
        return FALSE;
    // Given the module and id, the control loads the bitmap itself, with the
    // system's colours mapped, and frees it with itself.
    if (m_hInstImageWell == nullptr && m_nIDImageWell == 0) {
        TBADDBITMAP add = {hModule, nIDResource};
        if (SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(nImages), reinterpret_cast<LPARAM>(&add)) == -1)
            return FALSE;
    } else {
        TBREPLACEBITMAP replace = {m_hInstImageWell, m_nIDImageWell, hModule, nIDResource, nImages};
        if (!SendMessage(TB_REPLACEBITMAP, 0, reinterpret_cast<LPARAM>(&replace)))
            return FALSE;
    }
    m_hInstImageWell = hModule;
    m_nIDImageWell = nIDResource;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    if (m_hWnd == nullptr || nIDCount < 0)
        return FALSE;
    for (int n = GetCount(); n > 0; --n)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons;
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        const UINT nID = lpIDArray != nullptr ? lpIDArray[i] : ID_SEPARATOR;
        TBBUTTON button = Separator();
        if (nID != ID_SEPARATOR) {
            button.iBitmap = iImage++;
            button.idCommand = static_cast<int>(nID);
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON;
        }
        buttons.push_back(button);
    }
    if (!buttons.empty() &&
        !SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data())))
        return FALSE;
    Layout((m_dwStyle & CBRS_ORIENT_VERT) != 0 && (m_dwStyle & CBRS_ORIENT_HORZ) == 0);
    if (m_pDockSite != nullptr)
        m_pDockSite->RecalcLayout();
    return TRUE;
}

int CToolBar::GetCount() const
{
    return m_hWnd != nullptr ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : 0;
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return m_hWnd != nullptr ? static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind)) : -1;
}

namespace {

bool GetButton(const CToolBar& bar, int nIndex, TBBUTTON& rButton)
{
    rButton = TBBUTTON();
    return nIndex >= 0 && nIndex < bar.GetCount() &&
           bar.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&rButton));
}

// Puts a button in place of the one at nIndex: the control lays its row
// out again, as a change of kind or width needs.
void PutButton(CToolBar& bar, int nIndex, TBBUTTON button)
{
    bar.SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(nIndex));
    bar.SendMessage(TB_INSERTBUTTONA, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
}

}  // namespace

UINT CToolBar::GetItemID(int nIndex) const
{
    TBBUTTON button;
    if (!GetButton(*this, nIndex, button) || (button.fsStyle & BTNS_SEP) != 0)
        return ID_SEPARATOR;
    return static_cast<UINT>(button.idCommand);
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    *lpRect = RECT{0, 0, 0, 0};
    if (m_hWnd != nullptr)
        SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

UINT CToolBar::GetButtonStyle(int nIndex) const
{
    TBBUTTON button;
    if (!GetButton(*this, nIndex, button))
        return 0;
    return afx_internal::ButtonStyleWord(button.fsStyle, button.fsState);
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle)
{
    TBBUTTON button;
    if (!GetButton(*this, nIndex, button))
        return;
    BYTE fsStyle = 0;
    BYTE fsState = 0;
    afx_internal::ButtonStyleBytes(nStyle, fsStyle, fsState);
    if (fsStyle == button.fsStyle && fsState == button.fsState)
        return;
    if (fsStyle == button.fsStyle && button.idCommand != 0) {
        SendMessage(TB_SETSTATE, static_cast<WPARAM>(button.idCommand), MAKELPARAM(fsState, 0));
        return;
    }
    button.fsStyle = fsStyle;
    button.fsState = fsState;
    PutButton(*this, nIndex, button);
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const
{
    TBBUTTON button;
    if (!GetButton(*this, nIndex, button)) {
        nID = ID_SEPARATOR;
        nStyle = 0;
        iImage = 0;
        return;
    }
    nID = static_cast<UINT>(button.idCommand);
    nStyle = afx_internal::ButtonStyleWord(button.fsStyle, button.fsState);
    iImage = button.iBitmap;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage)
{
    TBBUTTON button;
    if (!GetButton(*this, nIndex, button))
        return;
    BYTE fsStyle = 0;
    BYTE fsState = 0;
    afx_internal::ButtonStyleBytes(nStyle, fsStyle, fsState);
    // A separator's image is its width.
    button.idCommand = static_cast<int>(nID);
    button.fsStyle = fsStyle;
    button.fsState = fsState;
    button.iBitmap = iImage;
    PutButton(*this, nIndex, button);
    if (m_pDockSite != nullptr && !IsFloating())
        m_pDockSite->RecalcLayout();
}

void CToolBar::Layout(bool bVertical)
{
    // Down a side, each button ends its line: one column.
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button;
        if (!GetButton(*this, i, button))
            continue;
        const BYTE fsState =
            static_cast<BYTE>(bVertical ? button.fsState | TBSTATE_WRAP : button.fsState & ~TBSTATE_WRAP);
        if (fsState == button.fsState)
            continue;
        button.fsState = fsState;
        PutButton(*this, i, button);
    }
}

void CToolBar::OnBarStyleChange(DWORD, DWORD dwNewStyle)
{
    Layout((dwNewStyle & CBRS_ORIENT_VERT) != 0 && (dwNewStyle & CBRS_ORIENT_HORZ) == 0);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // What the buttons cover, with the control's margin above and to the
    // left repeated below and to the right.
    RECT all = {0, 0, 0, 0};
    bool bAny = false;
    const int nCount = GetCount();
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON button;
        if (!GetButton(*this, i, button) || (button.fsState & TBSTATE_HIDDEN) != 0)
            continue;
        RECT rc;
        GetItemRect(i, &rc);
        if (!bAny) {
            all = rc;
            bAny = true;
            continue;
        }
        ::UnionRect(&all, &all, &rc);
    }
    int cx = bAny ? all.right + all.left : m_sizeButton.cx + 4;
    int cy = bAny ? all.bottom + all.top : m_sizeButton.cy + 4;
    if (bHorz)
        return CSize(bStretch ? 32767 : cx, cy);
    return CSize(cx, bStretch ? 32767 : cy);
}

bool CToolBar::HitsItem(CPoint point) const
{
    // A button's index, or a negative number for a separator or no item.
    POINT pt = {point.x, point.y};
    return m_hWnd != nullptr && SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)) >= 0;
}

namespace {

// The state of one button, as its update handler sets it.
class ToolCmdUI : public CCmdUI {
public:
    explicit ToolCmdUI(CToolBar& bar) : m_bar(bar) { m_pOther = &bar; }

    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = true;
        Change(TBSTATE_ENABLED, bOn ? TBSTATE_ENABLED : 0);
    }
    void SetCheck(int nCheck) override
    {
        Change(TBSTATE_CHECKED | TBSTATE_INDETERMINATE,
               nCheck == 1 ? TBSTATE_CHECKED : nCheck == 2 ? TBSTATE_INDETERMINATE : 0);
    }
    void SetText(const char*) override {}  // a button shows no text

private:
    // Only a change is sent, so that the idle time repaints nothing when
    // the handlers say what the buttons already show.
    void Change(BYTE fsMask, BYTE fsBits)
    {
        const LRESULT lState = m_bar.SendMessage(TB_GETSTATE, m_nID);
        if (lState == -1)
            return;
        const BYTE fsOld = static_cast<BYTE>(lState);
        const BYTE fsNew = static_cast<BYTE>((fsOld & ~fsMask) | fsBits);
        if (fsNew != fsOld)
            m_bar.SendMessage(TB_SETSTATE, m_nID, MAKELPARAM(fsNew, 0));
    }

    CToolBar& m_bar;
};

}  // namespace

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    ToolCmdUI state(*this);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = GetItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

bool CToolBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The button under the mouse changed (hot tracking, which comctl32
    // does for a flat toolbar): its prompt while it is there, the idle
    // message once the mouse has left. The parent still sees the
    // notification.
    if (message == WM_NOTIFY && (m_dwStyle & CBRS_FLYBY) != 0 && m_pDockSite != nullptr) {
        const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
        if (pHeader->code == TBN_HOTITEMCHANGE) {
            const NMTBHOTITEM* pHot = reinterpret_cast<const NMTBHOTITEM*>(lParam);
            const bool bLeaving = (pHot->dwFlags & HICF_LEAVING) != 0 || pHot->idNew == 0;
            m_pDockSite->SetMessageText(bLeaving ? static_cast<UINT>(AFX_IDS_IDLEMESSAGE)
                                                 : static_cast<UINT>(pHot->idNew));
        }
    }
    return CControlBar::OnChildNotify(message, wParam, lParam, pResult);
}
