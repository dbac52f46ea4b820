// The system's Open and Save As dialogs.
#include "afxapp.h"
#include "afxdlg.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* pszDefExt, const char* pszFileName, DWORD dwFlags,
                         const char* pszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_ofn(), m_bOpenFileDialog(bOpenFileDialog), m_szFileName(), m_szFileTitle()
{
    if (pszFileName != nullptr)
        lstrcpynA(m_szFileName, pszFileName, MAX_PATH);
    if (pszDefExt != nullptr)
        m_strDefExt = pszDefExt;
    if (pszFilter != nullptr) {
        // The system wants each part terminated, and the list ended by an
        // empty part.
        const int nLength = lstrlenA(pszFilter);
        char* p = m_strFilter.GetBuffer(nLength + 2);
        CopyMemory(p, pszFilter, static_cast<size_t>(nLength));
        p[nLength] = p[nLength + 1] = '\0';
        for (int i = 0; i < nLength; ++i)
            if (p[i] == '|')
                p[i] = '\0';
        m_strFilter.ReleaseBuffer(nLength);
    }
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal()
{
    afx_internal::ThrowHeldException();
    HWND hOwner = m_pParentWnd != nullptr ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (hOwner == nullptr) {
        CWnd* pMainWnd = AfxGetMainWnd();
        hOwner = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    }
    m_ofn.hwndOwner = hOwner;
    m_ofn.hInstance = AfxGetInstanceHandle();
    m_ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : static_cast<const char*>(m_strFilter);
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrFileTitle = m_szFileTitle;
    m_ofn.nMaxFileTitle = MAX_PATH;
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<const char*>(m_strDefExt);
    // Windows' own dialog runs its own loop: what a framework window's
    // handler threw meanwhile is held, and thrown once the dialog is gone.
    const BOOL bChosen = m_bOpenFileDialog ? GetOpenFileNameA(&m_ofn) : GetSaveFileNameA(&m_ofn);
    afx_internal::ThrowHeldException();
    return bChosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetFileName() const
{
    const char* name = m_szFileName;
    for (const char* p = m_szFileName; *p != '\0'; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    return name;
}
