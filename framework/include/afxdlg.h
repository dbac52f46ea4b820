// Dialogs and dialog data exchange.
//
//   CDataExchange   the direction and the dialog of one exchange
//   CUserException  an exchange that failed, already told to the user
//   CDialog         a dialog made from a template of the resource chain:
//                   modal (DoModal) or modeless (Create)
//   CFileDialog     the system's Open or Save As dialog
//   AfxMessageBox   a message box captioned with the application's name
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxwnd.h"  // first: it brings <windows.h>, which <commdlg.h> needs

#include <commdlg.h>

// An exchange that failed: the user has been told why (a message box), and
// the focus is on the control at fault. UpdateData catches it.
class AFX_API CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    using CException::CException;
};

[[noreturn]] AFX_API void AfxThrowUserException();

// One exchange between a dialog's controls and its members. The DDX_
// functions move one control's value; the DDV_ functions, called right
// after the DDX_ function of the same control, check the value it stored.
// A value that cannot be taken is told to the user, the focus goes back
// to its control (an edit control's text selected), and Fail() throws
// CUserException. Every member that a DDX_ function stored into during the
// exchange then gets its former value back: a failed UpdateData(TRUE)
// stores nothing. (Members that a host's own DoDataExchange code assigns
// are its own business.)
class AFX_API CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, bool bSaveAndValidate);
    ~CDataExchange();

    // The control's window, remembered as the one a failure points at;
    // null when the dialog has no such control (the DDX_ functions then do
    // nothing). PrepareEditCtrl marks it as an edit control, whose text a
    // failure selects.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);

    // Puts the focus on the last prepared control (selecting an edit
    // control's text) while saving, and throws CUserException.
    [[noreturn]] void Fail();

    // Called by a DDX_ function (a host's own too) before it stores into a
    // member: the member's value is kept, and given back if the exchange
    // fails. CMemoryException when there is no room to keep it.
    void KeepOldValue(CString& rValue);
    template <typename T>
    void KeepOldValue(T& rValue)
    {
        static_assert(__is_trivially_copyable(T), "a plain value; CString has its own overload");
        KeepOldBytes(&rValue, sizeof(T));
    }

    // Not in the familiar framework. A DDX_ function that reads a number
    // too large for its member stores the member's nearest limit and calls
    // this rather than refusing it at once: the DDV_MinMax check right
    // after it then tells the range the dialog allows (TakeNumberTooLarge);
    // when none comes (another control is prepared, or the exchange ends),
    // pszRefusal is shown, as for no number at all.
    void NoteNumberTooLarge(const char* pszRefusal);
    // Whether the last control's number was too large for its member; the
    // check that asks refuses it itself.
    bool TakeNumberTooLarge();

    bool m_bSaveAndValidate;  // true: controls to members
    CWnd* m_pDlgWnd;
    UINT m_idLastControl;     // the control a failure points at
    bool m_bEditLastControl;  // it is an edit control

private:
    friend class CDialog;
    friend class CFormView;  // exchanges with its controls as a dialog does
    struct OldValue;

    // A dialog's or a form's UpdateData: exchange(pDX) runs the window's
    // DoDataExchange; a refused value (told to the user already, the focus
    // on its field) gives false, and every member is left as it was.
    template <typename Exchange>
    static bool Run(CWnd* pWnd, bool bSaveAndValidate, Exchange exchange)
    {
        CDataExchange dx(pWnd, bSaveAndValidate);
        try {
            exchange(&dx);
            dx.RefuseNumberTooLarge();  // the last field's, when no check took it
        } catch (CUserException* e) {
            e->Delete();
            dx.RestoreOldValues();
            return false;
        } catch (...) {
            dx.RestoreOldValues();
            throw;
        }
        return true;
    }

    // The refusal of a number too large for its member that no range check
    // took over (see NoteNumberTooLarge).
    void RefuseNumberTooLarge();
    UINT m_idTooLarge = 0;                // the control, or 0 for none
    const char* m_pszTooLarge = nullptr;  // its message

    void KeepOldBytes(void* pValue, size_t cb);
    // The members back as they were, newest stored first; or the kept
    // values dropped, once the exchange succeeded.
    void RestoreOldValues();
    void ForgetOldValues();

    CDataExchange(const CDataExchange&) = delete;
    CDataExchange& operator=(const CDataExchange&) = delete;

    OldValue* m_pOldValues;  // newest first
};

// Text of control nIDC to or from value, by the exchange's direction. The
// numbers are written as printf's %d, %u, %ld, %lu and %.15g write them;
// read back, the text may have blanks around it and a sign (no minus for
// the unsigned ones), and must fit the type: "Please enter an integer.",
// "Please enter a positive integer." or "Please enter a number." otherwise
// (an empty field too).
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
AFX_API void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// A check box's state: 0 unchecked, 1 checked, 2 indeterminate.
AFX_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The radio buttons of the group that starts at nIDC (the first button,
// WS_GROUP; the group runs to the next control with WS_GROUP): the index of
// the checked one, -1 for none.
AFX_API void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// A combo box's or list box's selected index, -1 for none.
AFX_API void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
AFX_API void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// A combo box's text: read, the edit's text (a drop-down list's selected
// item, empty for none); written, the first item that starts with value
// is selected, or, with none, value becomes the edit's text.
AFX_API void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
// Attaches control nIDC to rControl and routes its messages through
// rControl's map (SubclassWindow), once: while rControl has no window. A
// control missing from the dialog, or attached to another object already,
// leaves rControl without a window.
AFX_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Checks, while saving, of the value the DDX_ call before stored:
// "Please enter an integer between %1 and %2." or "Please enter no more
// than %1 characters.". While loading DDV_MaxChars limits the edit control
// to nChars (EM_LIMITTEXT).
AFX_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
AFX_API void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
AFX_API void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

class AFX_API CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // For a modeless dialog, whose template Create names.
    CDialog();
    // A modeless dialog whose window still lives is detached and its window
    // destroyed first (afxwnd.h): no handler runs on a half-destroyed object.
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

    // Makes the dialog modeless from template nIDTemplate (or the template
    // named lpszTemplateName) of the resource chain, owned by pParentWnd,
    // else by the parent given to the constructor, else by the
    // application's main window; false when there is no such template or
    // no window could be made. The dialog shows when its template has
    // WS_VISIBLE, else when the host calls ShowWindow. It lives until
    // DestroyWindow: a modeless dialog overrides OnOK and OnCancel to call
    // DestroyWindow (after UpdateData for OK) and not the defaults, whose
    // EndDialog belongs to a modal run and would only hide it. Made with
    // new and m_bAutoDelete set TRUE, it deletes itself in PostNcDestroy
    // once its window is gone. An exception a handler threw while the
    // window was made (OnInitDialog, say) is thrown from here, and no window
    // is left.
    bool Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    bool Create(const char* lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Data exchange between controls and members (DoDataExchange); false
    // when a value was refused (CUserException), which leaves every member
    // the DDX_ functions would store into as it was.
    bool UpdateData(bool bSaveAndValidate = true);
    // Ends a modal run with nResult (DoModal's result).
    void EndDialog(int nResult);

    // Defaults: controls are filled from the members and the first control
    // with a tab stop gets the focus; OK takes the controls' data back and
    // ends with IDOK, unless a value was refused: the dialog then stays
    // open; Cancel ends with IDCANCEL and exchanges nothing.
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    // A modeless dialog's keyboard interface (Tab, the arrows, Enter,
    // Esc): for a message to the dialog or one of its controls, true when
    // the dialog took it (IsDialogMessage). A modal dialog's own loop does
    // this for it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

    // A dialog's default processing is the dialog manager's
    // (DefDlgProc), as for a dialog whose procedure does not handle the
    // message: a handler's Default() (the base OnCtlColor, OnClose...)
    // gives what the system gives a dialog, its themed page background and
    // Esc's Cancel among it, not a plain window's.
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    // A property sheet's page runs through the same procedure.
    friend class CPropertyPage;

    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL HandleInitDialog();
    bool CreateModeless(const char* lpszTemplateName, CWnd* pParentWnd);

    bool m_bCenterOnInit;  // the template asks for centring by the framework
    bool m_bModeless;      // made by Create: its window ends by DestroyWindow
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

// Message boxes of the application: captioned with its name, owned by its
// main window or by the window of the main window that is in front of it
// (its last active popup: a modal dialog over it, say), so that the box is
// modal to what the user sees; with no main window, by the thread's active
// window. Without an icon in nType, MB_OK and MB_OKCANCEL boxes show the
// exclamation mark, MB_YESNO and MB_YESNOCANCEL boxes the question mark.
// The result is MessageBox's (IDOK, IDYES, ...); 0 when no box could be
// shown. nIDHelp is the box's help context (the prompt's id by default for
// a prompt given by id). The prompt nIDPrompt is loaded through the
// resource chain; one that no module holds shows an empty box. An
// exception that a framework window's handler threw while the box was up
// is thrown from here once it has closed (afxwnd.h).
AFX_API int AfxMessageBox(const char* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
AFX_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

#pragma pop_macro("new")
