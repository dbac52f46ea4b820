// Menus: each owned by its object, and the thread's map from a menu to its
// object.
#include "afxgdi.h"
#include "afxmod.h"

#include "framework/src/handlemap.h"

namespace {

// Forget nulls m_hMenu before the map deletes a temporary, so that ~CMenu does not destroy a menu
// that was merely borrowed.
struct MenuTraits {
    static void Lend(CMenu* p, HMENU h) { p->m_hMenu = h; }
    static void Forget(CMenu* p) { p->m_hMenu = nullptr; }
};

using MenuMap = afx_internal::HandleMap<HMENU, CMenu, MenuTraits>;

MenuMap& Map()
{
    // Belongs to the thread: a menu attached on another thread is not found as permanent here.
    thread_local MenuMap map;
    return map;
}

}  // namespace

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::CMenu() : m_hMenu(nullptr) {}

// Destroys the menu if one is still held. To let the menu outlive the object, call Detach first.
CMenu::~CMenu()
{
    DestroyMenu();
}

// Menus have one class, so unlike CGdiObject::FromHandle no check of the kind is needed. A null
// handle gives null, which lets callers pass on the result of a failed system call.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    return Map().Lookup(hMenu, [] { return new CMenu; });
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return hMenu != nullptr ? Map().Permanent(hMenu) : nullptr;
}

void CMenu::DeleteTempMap()
{
    Map().DeleteTemporaries();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    return Map().Attach(m_hMenu, hMenu, this);
}

HMENU CMenu::Detach()
{
    return Map().Detach(m_hMenu, this);
}

// A menu that Attach refuses, or throws on, is destroyed here, so the callers have nothing to
// release on failure.
BOOL CMenu::Adopt(HMENU hMade)
{
    return afx_internal::AdoptMade(*this, hMade, [](HMENU h) { ::DestroyMenu(h); });
}

BOOL CMenu::CreateMenu()
{
    return m_hMenu == nullptr && Adopt(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return m_hMenu == nullptr && Adopt(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName)
{
    if (m_hMenu != nullptr)
        return FALSE;
    // The module of the resource chain that holds the menu.
    HMODULE hModule = nullptr;
    // Finds the module; LoadMenuA then loads the menu from it. If no module has the resource,
    // nothing is loaded.
    if (AfxFindResource(lpszResourceName, MAKEINTRESOURCEA(4), &hModule) == nullptr)
        return FALSE;
    return Adopt(::LoadMenuA(hModule, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEA(nIDResource));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    return m_hMenu == nullptr && lpMenuTemplate != nullptr && Adopt(::LoadMenuIndirectA(lpMenuTemplate));
}

BOOL CMenu::DestroyMenu()
{
    // Detached first, so that the map has no entry for a handle the system may reuse. The system
    // destroys the submenus along with the menu.
    HMENU hMenu = Detach();
    return hMenu != nullptr && ::DestroyMenu(hMenu);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    // No test of m_hMenu here or in most of the item members below: the system call itself fails
    // on a null menu.
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    // The menu shows the bitmap but does not own it: it stays its object's.
    return pBmp != nullptr &&
           ::AppendMenuA(m_hMenu, nFlags | MF_BITMAP, nIDNewItem, reinterpret_cast<LPCSTR>(pBmp->m_hObject));
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem)
{
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

// Takes the item out but leaves its popup alive, unlike DeleteMenu, so the popup still needs an
// owner to destroy it.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    // A popup destroyed with its item must not stay in a map: its handle
    // may be given to another menu.
    if (nFlags & MF_BYPOSITION) {
        // Must be asked before the deletion, while the item still leads to its popup.
        HMENU hSub = ::GetSubMenu(m_hMenu, static_cast<int>(nPosition));
        if (hSub != nullptr) {
            // The owner lets go without destroying, as the system is about to do that; its
            // destructor then finds nothing. A temporary is deleted outright, so pointers to it
            // from GetSubMenu end here.
            if (CMenu* pSub = FromHandlePermanent(hSub))
                pSub->Detach();
            Map().DropTemporary(hSub);
        }
    }
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // The previous state, or 0xFFFFFFFF (the system's -1) when there is no such item.
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}

UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos)
{
    // The system call takes these two arguments in the opposite order.
    return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags);
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    // An item that opens a popup has no command and gives 0xFFFFFFFF.
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // The length first (a null buffer), then the text.
    const int nLength = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    // Covers a missing item as well as one without text; rString is emptied in both cases.
    if (nLength <= 0) {
        rString.Empty();
        return 0;
    }
    // One more than the length, for the terminating null: "Open" has length 4 and needs a buffer
    // of 5.
    const int nCopied = ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(nLength + 1), nLength + 1, nFlags);
    // The count is clamped, so that a failed second call leaves an empty string.
    rString.ReleaseBuffer(nCopied > 0 ? nCopied : 0);
    return nCopied;
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFOA lpMenuItemInfo, BOOL fByPos)
{
    return ::GetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFOA lpMenuItemInfo, BOOL fByPos)
{
    return ::SetMenuItemInfoA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::InsertMenuItem(UINT uItem, LPMENUITEMINFOA lpMenuItemInfo, BOOL fByPos)
{
    return ::InsertMenuItemA(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

// The popup belongs to this menu, so without an owner object the result is a temporary, not to be
// kept past DeleteTempMap.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // The 0 is a reserved argument. With TPM_RETURNCMD in nFlags the result is the chosen
    // command's identifier, not a success flag.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr, lpRect);
}
