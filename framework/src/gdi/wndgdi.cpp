// A window's members that take or give the drawing classes' objects: its
// contexts, font, menus and regions, and the base handlers of the message
// entries that hand them over.
#include "afxgdi.h"

namespace {

// A window's context as a temporary object; the context is given back when
// no object can be made for it, so that a failed call holds none.
CDC* WrapWindowDC(HWND hWnd, HDC hDC)
{
    try {
        return CDC::FromHandle(hDC);
    } catch (...) {
        ::ReleaseDC(hWnd, hDC);  // only a handle's object can fail to be made
        throw;
    }
}

}  // namespace

CDC* CWnd::GetDC()
{
    return WrapWindowDC(m_hWnd, ::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC()
{
    return WrapWindowDC(m_hWnd, ::GetWindowDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    // The temporary object stays until the idle time; it no longer names
    // a context of this window, and deletes nothing.
    return pDC != nullptr ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    SetFont(pFont != nullptr ? static_cast<HFONT>(pFont->m_hObject) : nullptr, bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

CMenu* CWnd::GetMenu() const
{
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu)
{
    return ::SetMenu(m_hWnd, pMenu != nullptr ? pMenu->m_hMenu : nullptr);
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

BOOL CWnd::RedrawWindow(const RECT* lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate != nullptr ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr,
                          flags);
}

void CWnd::InvalidateRgn(CRgn* pRgn, BOOL bErase)
{
    ::InvalidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr, bErase);
}

void CWnd::ValidateRgn(CRgn* pRgn)
{
    ::ValidateRgn(m_hWnd, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}

int CWnd::GetUpdateRgn(CRgn* pRgn, BOOL bErase) const
{
    if (pRgn == nullptr || pRgn->m_hObject == nullptr)
        return ERROR;
    return ::GetUpdateRgn(m_hWnd, static_cast<HRGN>(pRgn->m_hObject), bErase);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL)
{
    Default();
}
