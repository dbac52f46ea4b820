// The application's message boxes.
#include "afxapp.h"
#include "afxdlg.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"

namespace {

struct FindEnabledPopup {
    HWND hOwner;
    HWND hFound;
};

bool IsOwnedBy(HWND hWnd, HWND hOwner)
{
    for (HWND h = ::GetWindow(hWnd, GW_OWNER); h != nullptr; h = ::GetWindow(h, GW_OWNER))
        if (h == hOwner)
            return true;
    return false;
}

BOOL CALLBACK FindEnabledPopupProc(HWND hWnd, LPARAM lParam)
{
    auto* pFind = reinterpret_cast<FindEnabledPopup*>(lParam);
    if (::IsWindowVisible(hWnd) && ::IsWindowEnabled(hWnd) && IsOwnedBy(hWnd, pFind->hOwner)) {
        pFind->hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The window a box of the application belongs to: what the user sees in
// front of the main window. A modal dialog over the main window has
// disabled it, and a box owned by the main window would enable it again as
// it closes, under the dialog; so the box goes to the popup in front. The
// system knows it as the last active popup; a popup that never became
// active (the display decides) is found as the topmost enabled, visible
// window of the thread that the main window owns.
HWND SafeOwner()
{
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hMain = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    if (hMain == nullptr || !::IsWindow(hMain))
        return ::GetActiveWindow();
    HWND hPopup = ::GetLastActivePopup(hMain);
    if (hPopup != nullptr && hPopup != hMain && ::IsWindowEnabled(hPopup))
        return hPopup;
    if (!::IsWindowEnabled(hMain)) {
        FindEnabledPopup find = {hMain, nullptr};
        ::EnumThreadWindows(::GetWindowThreadProcessId(hMain, nullptr), FindEnabledPopupProc,
                            reinterpret_cast<LPARAM>(&find));
        if (find.hFound != nullptr)
            return find.hFound;
    }
    return hMain;
}

// The application's name, or with no application the executable's name
// without its folder and extension.
CString Caption()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pszAppName != nullptr)
        return pApp->m_pszAppName;
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, szPath, MAX_PATH);
    CString name(szPath);
    name = name.Mid(name.ReverseFind('\\') + 1);
    const int nDot = name.ReverseFind('.');
    return nDot > 0 ? name.Left(nDot) : name;
}

}  // namespace

int AfxMessageBox(const char* lpszText, UINT nType, UINT nIDHelp)
{
    afx_internal::ThrowHeldException();
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        default:
            break;
        }
    }
    const CString caption = Caption();
    MSGBOXPARAMSA params = {};
    params.cbSize = sizeof params;
    params.hwndOwner = SafeOwner();
    params.hInstance = AfxGetInstanceHandle();
    params.lpszText = lpszText != nullptr ? lpszText : "";
    params.lpszCaption = caption;
    params.dwStyle = nType;
    params.dwContextHelpId = nIDHelp;
    // The box runs its own loop: what a framework window's handler threw
    // meanwhile is held, and thrown once the box is gone.
    const int nResult = ::MessageBoxIndirectA(&params);
    afx_internal::ThrowHeldException();
    return nResult;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString prompt;
    AfxLoadString(nIDPrompt, prompt);
    return AfxMessageBox(prompt, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
