// Dialogs and dialog data exchange.
//
//   CDataExchange   the direction and the dialog of one exchange
//   CDialog         a modal dialog run from a template of the resource chain
//   CFileDialog     the system's Open or Save As dialog
#pragma once

#include <commdlg.h>

#include "afxwnd.h"

class AFX_API CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, bool bSaveAndValidate);

    // The control's window; null when the dialog has no such control.
    HWND PrepareCtrl(int nIDC) const;

    bool m_bSaveAndValidate;  // true: controls to members
    CWnd* m_pDlgWnd;
};

// Text of control nIDC to or from value, by the exchange's direction.
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);

class AFX_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog modally: the template is found through the resource
    // chain and its owner is the parent, or the application's main window
    // when no parent was named. The result is what EndDialog was given
    // (IDOK, IDCANCEL, ...), or -1 when the dialog could not be created.
    // An exception that a handler threw while the dialog ran ends the
    // dialog and is thrown from here (afxwnd.h). The dialog's
    // PostNcDestroy runs as DoModal returns, once it no longer needs the
    // object: a dialog whose m_bAutoDelete was set is gone by then.
    virtual INT_PTR DoModal();

    // Data exchange between controls and members; false when it failed.
    bool UpdateData(bool bSaveAndValidate = true);
    void EndDialog(int nResult);

    // Defaults: controls are filled from the members and the first control
    // with a tab stop gets the focus; OK takes the controls' data back and
    // ends with IDOK; Cancel ends with IDCANCEL and exchanges nothing.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL HandleInitDialog();

    bool m_bCenterOnInit;  // the template asks for centring by the framework
};

class AFX_API CFileDialog : public CDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    // pszFilter pairs a name and its patterns, each followed by "|", and
    // ends with another "|": "Text files (*.txt)|*.txt|All files (*.*)|*.*||".
    // pszDefExt (without the dot) is added to a name typed without one.
    explicit CFileDialog(BOOL bOpenFileDialog, const char* pszDefExt = nullptr, const char* pszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* pszFilter = nullptr,
                         CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    // IDOK with a file chosen, IDCANCEL otherwise. The owner is the parent
    // or the application's main window. An exception that a framework
    // window's handler threw meanwhile is thrown from here (afxwnd.h).
    INT_PTR DoModal() override;

    CString GetPathName() const { return m_szFileName; }
    CString GetFileName() const;

    OPENFILENAMEA m_ofn;  // a host may set more of it before DoModal

private:
    BOOL m_bOpenFileDialog;
    char m_szFileName[MAX_PATH];
    char m_szFileTitle[MAX_PATH];
    CString m_strFilter;  // the filter with its "|" made terminators
    CString m_strDefExt;
};
