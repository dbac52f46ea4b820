// The message-map engine: command targets, the lookup of a map entry from
// the most derived map to the root, and the state of a command's menu item.
#include "afxwnd.h"

#include "framework/src/framework_internal.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, AfxSig_end, nullptr, nullptr, nullptr, nullptr, 0, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, entries};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {

// The first entry, from the most derived map to the root, that takes the
// message (and for WM_COMMAND the id and notification code), of a command
// entry or an update entry as asked.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT nMessage, UINT nID, bool bUpdate, UINT nCode = 0)
{
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->pnRegisteredMessage != nullptr) {
                // A registered message's number is known only as the
                // program runs; 0 (a registration that failed) names none.
                if (*e->pnRegisteredMessage != 0 && *e->pnRegisteredMessage == nMessage)
                    return e;
                continue;
            }
            if (e->nMessage != nMessage)
                continue;
            if (nMessage != WM_COMMAND)
                return e;
            if (nID >= e->nID && nID <= e->nLastID && (e->nSig == AfxSig_cmdui) == bUpdate &&
                (bUpdate || e->nCode == nCode))
                return e;
        }
    }
    return nullptr;
}

}  // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindNotifyEntry(UINT nMessage, UINT nID, UINT nCode, bool bAnyID) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
            if (e->pnRegisteredMessage == nullptr && e->nMessage == nMessage && e->nCode == nCode &&
                (bAnyID || (nID >= e->nID && nID <= e->nLastID)))
                return e;
        }
    }
    return nullptr;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nID) const
{
    return FindEntry(GetMessageMap(), nMessage, nID, false);
}

bool CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == CN_UPDATE_COMMAND_UI) {
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_COMMAND, nID, true);
        if (e == nullptr || pCmdUI == nullptr)
            return false;
        pCmdUI->m_bContinueRouting = false;
        (this->*e->pfnUpdate)(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    // A command (CN_COMMAND, which a button's click is too), or another
    // notification code of a control, taken by the entry of that code.
    if (nCode < 0)
        return false;
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_COMMAND, nID, false, static_cast<UINT>(nCode));
    if (e == nullptr)
        return false;
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        return true;
    }
    const HWND hWnd = IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(this)->GetSafeHwnd() : nullptr;
    afx_internal::CommandScope command(nID, hWnd);
    if (e->nSig == AfxSig_vw)
        (this->*e->pfnRange)(nID);
    else
        (this->*e->pfn)();
    return true;
}

CCmdUI::CCmdUI()
    : m_nID(0), m_nIndex(0), m_nIndexMax(0), m_hMenu(nullptr), m_pOther(nullptr), m_bEnableChanged(false),
      m_bContinueRouting(false)
{
}

CCmdUI::~CCmdUI() = default;

void CCmdUI::Enable(BOOL bOn)
{
    if (m_hMenu != nullptr)
        ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    m_bEnableChanged = true;
}

void CCmdUI::SetCheck(int nCheck)
{
    if (m_hMenu != nullptr)
        ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck != 0 ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn)
{
    // A menu item's check mark becomes the system's bullet.
    if (m_hMenu != nullptr) {
        MENUITEMINFOA mii = {};
        mii.cbSize = sizeof mii;
        mii.fMask = MIIM_FTYPE;
        if (::GetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &mii)) {
            mii.fType |= MFT_RADIOCHECK;
            ::SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &mii);
        }
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(const char* pszText)
{
    if (m_hMenu == nullptr)
        return;
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING;
    mii.dwTypeData = const_cast<char*>(pszText);
    ::SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &mii);
}

bool CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    m_bEnableChanged = false;
    const bool bHandled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!bHandled && bDisableIfNoHandler && !m_bEnableChanged) {
        // No state handler: the item is enabled exactly when some target
        // of the route would carry the command out.
        AFX_CMDHANDLERINFO info = {nullptr};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, nullptr, &info));
    }
    return bHandled;
}
