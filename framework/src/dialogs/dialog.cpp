// Dialogs made from templates of the resource chain, modal and modeless.
#include "afxapp.h"
#include "afxdlg.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"

#include <exception>

namespace {

// Whether a dialog template leaves its placement to the framework: the
// position (0, 0), no DS_CENTER and not WS_VISIBLE. Both the classic and the
// extended template are read; a template too short to hold its header is
// not centred.
bool TemplateWantsCentring(const BYTE* p, DWORD cb)
{
    DWORD style;
    short x, y;
    if (cb >= 26 && p[0] == 1 && p[1] == 0 && p[2] == 0xFF && p[3] == 0xFF) {
        // DLGTEMPLATEEX: version, signature, help id, extended style, style,
        // item count, then x and y.
        CopyMemory(&style, p + 12, sizeof style);
        CopyMemory(&x, p + 18, sizeof x);
        CopyMemory(&y, p + 20, sizeof y);
    } else if (cb >= 18) {
        // DLGTEMPLATE: style, extended style, item count, then x and y.
        CopyMemory(&style, p, sizeof style);
        CopyMemory(&x, p + 10, sizeof x);
        CopyMemory(&y, p + 12, sizeof y);
    } else {
        return false;
    }
    return x == 0 && y == 0 && (style & DS_CENTER) == 0 && (style & WS_VISIBLE) == 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd), m_bCenterOnInit(false), m_bModeless(false)
{
}

CDialog::CDialog() : CDialog(0, nullptr) {}

// The innermost modal run on this thread: the one that a held exception
// ends. Windows' own frames lie between the dialog procedure and DoModal,
// so what a handler throws is held (afxwnd.h), the dialog ends, and DoModal
// throws it again.
thread_local afx_internal::ModalRun* afx_internal::t_pModalRun = nullptr;

namespace {

using afx_internal::DialogStart;
using afx_internal::ModalRun;
using afx_internal::t_pModalRun;

// The dialog's object, for its procedure; set at WM_INITDIALOG.
const char kDialogProperty[] = "QvFrameworkDialog";

// The template's bytes, found through the resource chain, and the module
// that holds it; null when no module holds it.
const BYTE* FindTemplate(const char* lpszTemplateName, HMODULE* phModule, DWORD* pcb)
{
    HRSRC hRsrc = AfxFindResource(lpszTemplateName, MAKEINTRESOURCEA(5), phModule);
    HGLOBAL hTemplate = hRsrc != nullptr ? LoadResource(*phModule, hRsrc) : nullptr;
    const BYTE* pTemplate = hTemplate != nullptr ? static_cast<const BYTE*>(LockResource(hTemplate)) : nullptr;
    *pcb = pTemplate != nullptr ? SizeofResource(*phModule, hRsrc) : 0;
    return pTemplate;
}

}  // namespace

HWND afx_internal::OwnerOrMainWindow(CWnd* pParentWnd)
{
    HWND hOwner = pParentWnd != nullptr ? pParentWnd->GetSafeHwnd() : nullptr;
    if (hOwner == nullptr) {
        CWnd* pMainWnd = AfxGetMainWnd();
        hOwner = pMainWnd != nullptr ? pMainWnd->GetSafeHwnd() : nullptr;
    }
    return hOwner;
}

void afx_internal::ForgetMainWindow(CWnd* pWnd, bool bEndsLoop)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread == nullptr || pThread->m_pMainWnd != pWnd)
        return;
    pThread->m_pMainWnd = nullptr;
    if (bEndsLoop)
        ::PostQuitMessage(0);
}

namespace {

// The messages whose answer a dialog procedure returns itself, where the
// dialog manager takes it as the message's result; for every other
// message the procedure returns TRUE (handled) and the answer goes in
// DWLP_MSGRESULT. A brush or an icon returned through DWLP_MSGRESULT
// would be lost: the caller would get the TRUE. 0x0019 is the single
// WM_CTLCOLOR of 16-bit Windows, which the dialog manager still answers so.
bool AnswersDirectly(UINT message)
{
    const UINT kCtlColor16 = 0x0019;
    return (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) || message == kCtlColor16 ||
           message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM ||
           message == WM_QUERYDRAGICON || message == WM_INITDIALOG;
}

}  // namespace

CDialog::~CDialog()
{
    // The application forgets a main window whose object goes: a modeless
    // one's window goes with it and ends the loop, as its end would.
    afx_internal::ForgetMainWindow(this, m_bModeless && m_hWnd != nullptr);
    // A modeless dialog's window outlives an object deleted by code: the
    // procedure must find no object from here on.
    if (m_bModeless && m_hWnd != nullptr) {
        HWND hWnd = Detach();
        ::RemovePropA(hWnd, kDialogProperty);
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
}

void afx_internal::EndModalRun()
{
    if (t_pModalRun == nullptr || t_pModalRun->hWnd == nullptr)
        return;
    if (t_pModalRun->pfnEnd != nullptr)
        t_pModalRun->pfnEnd(t_pModalRun->hWnd);
    else
        ::EndDialog(t_pModalRun->hWnd, -1);
}

INT_PTR CDialog::DoModal()
{
    afx_internal::ThrowHeldException();
    HMODULE hModule = nullptr;
    DWORD cbTemplate = 0;
    const BYTE* pTemplate = FindTemplate(MAKEINTRESOURCEA(m_nIDTemplate), &hModule, &cbTemplate);
    if (pTemplate == nullptr)
        return -1;
    m_bCenterOnInit = TemplateWantsCentring(pTemplate, cbTemplate);
    m_bModeless = false;

    HWND hOwner = afx_internal::OwnerOrMainWindow(m_pParentWnd);

    ModalRun run = {this, nullptr, t_pModalRun, nullptr};
    DialogStart start = {this, &run};
    t_pModalRun = &run;
    // The template's module also holds what its controls name (bitmaps,
    // icons), so it is the instance the dialog is made for. Nothing is
    // thrown through the call: the dialog procedure holds it.
    const INT_PTR nResult = DialogBoxIndirectParamA(
        hModule, reinterpret_cast<LPCDLGTEMPLATEA>(pTemplate), hOwner, DialogProc,
        reinterpret_cast<LPARAM>(&start));
    t_pModalRun = run.pOuter;
    if (m_hWnd != nullptr)
        Detach();
    // A dialog that was the main window (a dialog-based application's)
    // is so no more; the application's loop was not running under it.
    afx_internal::ForgetMainWindow(this, false);
    // The dialog's last hook runs once DoModal no longer needs the object,
    // which may delete itself there (m_bAutoDelete).
    if (run.hWnd != nullptr) {
        try {
            PostNcDestroy();
        } catch (...) {
            afx_internal::HoldException(std::current_exception());
        }
    }
    afx_internal::ThrowHeldException();
    return nResult;
}

bool CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    return CreateModeless(MAKEINTRESOURCEA(nIDTemplate), pParentWnd);
}

bool CDialog::Create(const char* lpszTemplateName, CWnd* pParentWnd)
{
    return CreateModeless(lpszTemplateName, pParentWnd);
}

bool CDialog::CreateModeless(const char* lpszTemplateName, CWnd* pParentWnd)
{
    afx_internal::ThrowHeldException();
    if (m_hWnd != nullptr)
        return false;
    HMODULE hModule = nullptr;
    DWORD cbTemplate = 0;
    const BYTE* pTemplate = FindTemplate(lpszTemplateName, &hModule, &cbTemplate);
    if (pTemplate == nullptr)
        return false;
    m_bCenterOnInit = TemplateWantsCentring(pTemplate, cbTemplate);
    m_bModeless = true;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;

    // The dialog's procedure attaches it, at WM_INITDIALOG.
    DialogStart start = {this, nullptr};
    HWND hWnd = afx_internal::MakeWindow(
        *this, m_nCreating, afx_internal::AttachBy::ownProcedure,
        [&] {
            return CreateDialogIndirectParamA(hModule, reinterpret_cast<LPCDLGTEMPLATEA>(pTemplate),
                                              afx_internal::OwnerOrMainWindow(m_pParentWnd), DialogProc,
                                              reinterpret_cast<LPARAM>(&start));
        },
        [](HWND hMade) { ::DestroyWindow(hMade); });
    return hWnd != nullptr;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_bModeless || m_hWnd == nullptr || pMsg->hwnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

namespace {

// The message that a dialog's DefaultProc hands to the dialog manager.
// DefDlgProc asks the dialog procedure first; that one question is
// answered "not handled", so that the manager does its own part and the
// message map does not see the message twice.
struct PassedOn {
    HWND hWnd;
    UINT message;
};
thread_local PassedOn t_passedOn = {nullptr, 0};

}  // namespace

LRESULT CDialog::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr || m_hWnd == nullptr)
        return CWnd::DefaultProc(message, wParam, lParam);
    const PassedOn outer = t_passedOn;
    t_passedOn = PassedOn{m_hWnd, message};
    const LRESULT lResult = ::DefDlgProcA(m_hWnd, message, wParam, lParam);
    t_passedOn = outer;
    return lResult;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (t_passedOn.hWnd == hWnd && t_passedOn.message == message) {
        t_passedOn = PassedOn{nullptr, 0};
        return FALSE;
    }
    CDialog* pDialog = nullptr;
    ModalRun* run = nullptr;
    if (message == WM_INITDIALOG) {
        const DialogStart* start = reinterpret_cast<const DialogStart*>(lParam);
        pDialog = start->pDialog;
        run = start->pRun;
        if (run != nullptr)
            run->hWnd = hWnd;
        SetPropA(hWnd, kDialogProperty, pDialog);
    } else {
        pDialog = static_cast<CDialog*>(GetPropA(hWnd, kDialogProperty));
    }
    if (pDialog == nullptr)
        return FALSE;  // messages before WM_INITDIALOG, such as WM_SETFONT
    if (message == WM_NCDESTROY) {
        RemovePropA(hWnd, kDialogProperty);
        pDialog->Detach();
        // DoModal calls a modal dialog's PostNcDestroy once the dialog box
        // has returned; a modeless dialog's runs now, even while an
        // exception is held, so that the object is freed. A modeless main
        // window's end ends the message loop, as a frame's does.
        if (pDialog->m_bModeless) {
            afx_internal::ForgetMainWindow(pDialog, true);
            try {
                pDialog->PostNcDestroy();
            } catch (...) {
                afx_internal::HoldException(std::current_exception());
            }
        }
        return FALSE;
    }

    try {
        if (message == WM_INITDIALOG)
            pDialog->Attach(hWnd);
        if (afx_internal::IsExceptionHeld()) {
            // Ending already, or one was held before the dialog could be
            // ended: handle nothing more. A modeless dialog's Create
            // destroys its window.
            if (message == WM_INITDIALOG && run != nullptr)
                ::EndDialog(hWnd, -1);
            return FALSE;
        }
        if (message == WM_INITDIALOG)
            return pDialog->HandleInitDialog();
        LRESULT lResult = 0;
        if (!pDialog->OnWndMsg(message, wParam, lParam, &lResult))
            return FALSE;
        if (AnswersDirectly(message))
            return static_cast<INT_PTR>(lResult);
        SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, lResult);
        return TRUE;
    } catch (...) {
        afx_internal::HoldException(std::current_exception());  // ends the innermost run
        return TRUE;
    }
}

BOOL CDialog::HandleInitDialog()
{
    if (m_bCenterOnInit)
        CenterWindow();
    return OnInitDialog();
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    return CDataExchange::Run(this, bSaveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CDialog::EndDialog(int nResult)
{
    ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(false);
    return TRUE;  // the system gives the focus to the first tab stop
}

void CDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}
