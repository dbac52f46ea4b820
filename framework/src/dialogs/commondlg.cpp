// The system's common dialogs: each shown by its comdlg32 call with the
// framework's hook, which attaches the dialog's window to its object and
// routes the dialog's messages through the object's map.
#include "afxapp.h"
#include "afxdlgs.h"
#include "afxmod.h"

#include "framework/src/dialogs/devblocks.h"
#include "framework/src/framework_internal.h"

#include <cstddef>
#include <cstring>
#include <exception>

namespace {

// The object of the common dialog whose window is being made on this
// thread: the system's hook names none, and the dialog's first message to
// it (WM_INITDIALOG) attaches this one.
thread_local CCommonDialog* t_pStarting = nullptr;

// The dialog's object, for the hook; set at WM_INITDIALOG.
const char kCommonProperty[] = "QvFrameworkCommonDialog";

// Sets the object whose dialog the next call makes, and puts back the one
// before once it is made (or was not).
class StartingScope {
public:
    explicit StartingScope(CCommonDialog* pDialog) : m_pSaved(t_pStarting) { t_pStarting = pDialog; }
    ~StartingScope() { t_pStarting = m_pSaved; }
    StartingScope(const StartingScope&) = delete;
    StartingScope& operator=(const StartingScope&) = delete;

private:
    CCommonDialog* m_pSaved;
};

// The color a Color dialog shows, in the structure that its WM_INITDIALOG
// names: the caller's, or (Wine's ChooseColorA) the system's own wide copy,
// which it keeps up to date as the user chooses and copies back only after
// OK. The two structures have the color at the same place.
static_assert(offsetof(CHOOSECOLORA, rgbResult) == offsetof(CHOOSECOLORW, rgbResult),
              "the color at one place in both structures");
const COLORREF* ShownColor(LPARAM lParam)
{
    return lParam != 0 ? &reinterpret_cast<const CHOOSECOLORA*>(lParam)->rgbResult : nullptr;
}

// The Color dialog's red, green and blue fields (the system's colordlg.h,
// which mingw-w64 does not ship).
const int kColorFields[3] = {706, 707, 708};

}  // namespace

// --- CCommonDialog --------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

CCommonDialog::CCommonDialog(CWnd* pParentWnd) : CDialog(0, pParentWnd), m_bModalRun(false) {}

CCommonDialog::~CCommonDialog()
{
    if (m_hWnd != nullptr) {
        HWND hWnd = Detach();
        ::RemovePropA(hWnd, kCommonProperty);
        if (::IsWindow(hWnd))
            ::DestroyWindow(hWnd);
    }
}

HWND CCommonDialog::Owner() const
{
    return afx_internal::OwnerOrMainWindow(m_pParentWnd);
}

void CCommonDialog::EndHooked(HWND hWnd)
{
    ::RemovePropA(hWnd, kCommonProperty);
    if (m_hWnd == hWnd)
        Detach();
}

UINT_PTR CALLBACK CCommonDialog::HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CCommonDialog* pDialog = nullptr;
    if (message == WM_INITDIALOG) {
        pDialog = t_pStarting;
        t_pStarting = nullptr;
        if (pDialog == nullptr)
            return TRUE;  // the system's own initial focus
        ::SetPropA(hWnd, kCommonProperty, pDialog);
        if (afx_internal::t_pModalRun != nullptr && afx_internal::t_pModalRun->pDialog == pDialog)
            afx_internal::t_pModalRun->hWnd = hWnd;
    } else {
        pDialog = static_cast<CCommonDialog*>(::GetPropA(hWnd, kCommonProperty));
    }
    if (pDialog == nullptr)
        return FALSE;
    if (message == WM_DESTROY || message == WM_NCDESTROY) {
        // The Find dialog lets its hook see WM_DESTROY last: its object's
        // window ends there, and an object that deletes itself goes. A
        // modal dialog's last hook runs as DoModal returns.
        pDialog->EndHooked(hWnd);
        if (!pDialog->m_bModalRun) {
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
        if (afx_internal::IsExceptionHeld())
            return message == WM_INITDIALOG ? TRUE : FALSE;
        if (message == WM_INITDIALOG) {
            if (auto* pColor = DYNAMIC_DOWNCAST(CColorDialog, pDialog))
                pColor->m_pShownColor = ShownColor(lParam);
            return pDialog->OnInitDialog();
        }
        // OK and Cancel are the system dialog's: they end it with its
        // result, which a map's entry (CDialog's OnOK) must not take over.
        // The hook sees OK before the system does, and a Color dialog's
        // host may refuse the color there (nonzero: the system leaves the
        // button alone).
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) {
            if (auto* pColor = DYNAMIC_DOWNCAST(CColorDialog, pDialog))
                return pColor->RefusesOK() ? TRUE : FALSE;
        }
        if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL))
            return FALSE;
        LRESULT lResult = 0;
        if (!pDialog->OnWndMsg(message, wParam, lParam, &lResult))
            return FALSE;
        ::SetWindowLongPtrA(hWnd, DWLP_MSGRESULT, lResult);
        return TRUE;
    } catch (...) {
        afx_internal::HoldException(std::current_exception());  // ends the innermost run
        return FALSE;
    }
}

INT_PTR CCommonDialog::RunModalCall(BOOL (*pfnCall)(void*), void* pContext)
{
    afx_internal::ThrowHeldException();
    afx_internal::ModalRun run = {this, nullptr, afx_internal::t_pModalRun, nullptr};
    afx_internal::t_pModalRun = &run;
    m_bModalRun = true;
    BOOL bChosen = FALSE;
    {
        StartingScope starting(this);
        // The system's dialog runs its own loop; nothing is thrown through
        // it: the hook holds it.
        bChosen = pfnCall(pContext);
    }
    afx_internal::t_pModalRun = run.pOuter;
    m_bModalRun = false;
    if (m_hWnd != nullptr)
        EndHooked(m_hWnd);
    const INT_PTR nResult = bChosen ? IDOK : IDCANCEL;
    // The dialog's last hook runs once DoModal no longer needs the object.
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

// --- CColorDialog ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CColorDialog, CCommonDialog)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cc(), m_pShownColor(nullptr)
{
    m_cc.lStructSize = sizeof m_cc;
    m_cc.rgbResult = clrInit;
    m_cc.Flags = dwFlags | CC_ENABLEHOOK | (clrInit != 0 ? CC_RGBINIT : 0);
    m_cc.lpCustColors = GetSavedCustomColors();
    m_cc.lpfnHook = HookProc;
}

CColorDialog::~CColorDialog() = default;

COLORREF* CColorDialog::GetSavedCustomColors()
{
    static COLORREF s_colors[16] = {
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
        RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    };
    return s_colors;
}

INT_PTR CColorDialog::DoModal()
{
    m_cc.hwndOwner = Owner();
    m_cc.lpfnHook = HookProc;
    m_cc.Flags |= CC_ENABLEHOOK;
    const INT_PTR nResult = RunModal([this] { return ::ChooseColorA(&m_cc); });
    m_pShownColor = nullptr;
    return nResult;
}

void CColorDialog::SetCurrentColor(COLORREF clr)
{
    if (m_hWnd == nullptr || m_pShownColor == nullptr) {
        m_cc.rgbResult = clr;
        m_cc.Flags |= CC_RGBINIT;
        return;
    }
    // The system's own way to set the color shown. Wine's dialog registers
    // the message but takes no notice of it; it follows its red, green and
    // blue fields instead (each change of one is a change of the color,
    // whether the fields show or not), so a color it did not take is typed
    // there.
    static const UINT s_nSetRGB = ::RegisterWindowMessageA(SETRGBSTRINGA);
    SendMessage(s_nSetRGB, 0, static_cast<LPARAM>(clr));
    if (*m_pShownColor == clr)
        return;
    const BYTE parts[3] = {GetRValue(clr), GetGValue(clr), GetBValue(clr)};
    for (int i = 0; i < 3; ++i)
        ::SetDlgItemInt(m_hWnd, kColorFields[i], parts[i], FALSE);
}

BOOL CColorDialog::OnColorOK()
{
    return FALSE;
}

bool CColorDialog::RefusesOK()
{
    // m_cc is the color the dialog started on until the system writes the
    // one chosen back after OK; inside OnColorOK it is the one shown.
    const COLORREF clrBefore = m_cc.rgbResult;
    if (m_pShownColor != nullptr)
        m_cc.rgbResult = *m_pShownColor;
    const BOOL bRefused = OnColorOK();
    m_cc.rgbResult = clrBefore;
    return bRefused != FALSE;
}

// --- CFontDialog ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CFontDialog, CCommonDialog)

CFontDialog::CFontDialog(const LOGFONTA* lplfInitial, DWORD dwFlags, HDC hdcPrinter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_cf(), m_lf(), m_szStyleName()
{
    m_cf.lStructSize = sizeof m_cf;
    m_cf.lpLogFont = &m_lf;
    m_cf.Flags = dwFlags | CF_ENABLEHOOK;
    if (lplfInitial != nullptr) {
        m_lf = *lplfInitial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    }
    if (hdcPrinter != nullptr) {
        m_cf.hDC = hdcPrinter;
        m_cf.Flags |= CF_PRINTERFONTS;
    }
    m_cf.lpszStyle = m_szStyleName;
    m_cf.lpfnHook = HookProc;
}

CFontDialog::~CFontDialog() = default;

INT_PTR CFontDialog::DoModal()
{
    m_cf.hwndOwner = Owner();
    m_cf.lpLogFont = &m_lf;
    m_cf.lpszStyle = m_szStyleName;
    m_cf.lpfnHook = HookProc;
    m_cf.Flags |= CF_ENABLEHOOK;
    // What the font was before: Wine's dialog writes the font it shows
    // back even when it is cancelled, and a cancel changes nothing.
    const LOGFONTA lfBefore = m_lf;
    const CHOOSEFONTA cfBefore = m_cf;
    char szStyleBefore[sizeof m_szStyleName];
    CopyMemory(szStyleBefore, m_szStyleName, sizeof m_szStyleName);
    const INT_PTR nResult = RunModal([this] { return ::ChooseFontA(&m_cf); });
    if (nResult != IDOK) {
        m_lf = lfBefore;
        m_cf = cfBefore;
        CopyMemory(m_szStyleName, szStyleBefore, sizeof m_szStyleName);
    }
    return nResult;
}

void CFontDialog::GetCurrentFont(LOGFONTA* lplf)
{
    if (lplf == nullptr)
        return;
    if (m_hWnd != nullptr)
        SendMessage(WM_CHOOSEFONT_GETLOGFONT, 0, reinterpret_cast<LPARAM>(lplf));
    else
        *lplf = m_lf;
}

// --- CPrintDialog ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_pd(), m_hLockedMode(nullptr)
{
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    if (bPrintSetupOnly)
        m_pd.Flags |= PD_PRINTSETUP;
    else
        m_pd.Flags |= PD_RETURNDC;
    m_pd.nCopies = 1;
    m_pd.nFromPage = m_pd.nToPage = 1;
    m_pd.nMinPage = m_pd.nMaxPage = 1;
    m_pd.lpfnPrintHook = HookProc;
    m_pd.lpfnSetupHook = HookProc;
}

CPrintDialog::~CPrintDialog()
{
    if (m_pd.hDC != nullptr)
        ::DeleteDC(m_pd.hDC);
    afx_dialogs::FreeBlock(m_pd.hDevMode, m_hLockedMode);
    afx_dialogs::FreeBlock(m_pd.hDevNames, m_hLockedMode);
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = Owner();
    m_pd.lpfnPrintHook = HookProc;
    m_pd.lpfnSetupHook = HookProc;
    m_pd.Flags |= PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK;
    // A device context from an earlier run that no one took goes first.
    if (m_pd.hDC != nullptr) {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
    // The system may reallocate or free the mode's block: it is not held.
    afx_dialogs::UnlockDevMode(m_pd.hDevMode, m_hLockedMode);
    return RunModal([this] { return ::PrintDlgA(&m_pd); });
}

BOOL CPrintDialog::GetDefaults()
{
    // The system refuses to give the defaults into blocks it already has.
    afx_dialogs::FreeBlock(m_pd.hDevMode, m_hLockedMode);
    afx_dialogs::FreeBlock(m_pd.hDevNames, m_hLockedMode);
    if (m_pd.hDC != nullptr) {
        ::DeleteDC(m_pd.hDC);
        m_pd.hDC = nullptr;
    }
    const DWORD dwFlags = m_pd.Flags;
    m_pd.Flags = (dwFlags | PD_RETURNDEFAULT) & ~static_cast<DWORD>(PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK);
    m_pd.hwndOwner = nullptr;
    const BOOL bGot = ::PrintDlgA(&m_pd);
    m_pd.Flags = dwFlags;
    return bGot;
}

CString CPrintDialog::DevName(WORD DEVNAMES::*pOffset) const
{
    return afx_dialogs::DevNamesString(m_pd.hDevNames, pOffset);
}

LPDEVMODEA CPrintDialog::GetDevMode() const
{
    return afx_dialogs::LockDevMode(m_pd.hDevMode, m_hLockedMode);
}

CString CPrintDialog::GetDeviceName() const
{
    return DevName(&DEVNAMES::wDeviceOffset);
}

CString CPrintDialog::GetDriverName() const
{
    return DevName(&DEVNAMES::wDriverOffset);
}

CString CPrintDialog::GetPortName() const
{
    return DevName(&DEVNAMES::wOutputOffset);
}

HDC CPrintDialog::GetPrinterDC()
{
    HDC hDC = m_pd.hDC;
    m_pd.hDC = nullptr;
    return hDC;
}

HDC CPrintDialog::CreatePrinterDC()
{
    return afx_dialogs::CreateDeviceContext(m_pd.hDevNames, m_pd.hDevMode);
}

int CPrintDialog::GetCopies() const
{
    if ((m_pd.Flags & PD_USEDEVMODECOPIES) && m_pd.hDevMode != nullptr) {
        if (const auto* pMode = static_cast<const DEVMODEA*>(::GlobalLock(m_pd.hDevMode))) {
            const int nCopies = pMode->dmCopies;
            ::GlobalUnlock(m_pd.hDevMode);
            return nCopies;
        }
    }
    return m_pd.nCopies;
}

// --- CFindReplaceDialog ---------------------------------------------------------

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CCommonDialog)

CFindReplaceDialog::CFindReplaceDialog() : CCommonDialog(nullptr), m_fr(), m_szFindWhat(), m_szReplaceWith()
{
    // Made with new by its host and never deleted by it: it goes with its
    // window.
    m_bAutoDelete = TRUE;
    m_fr.lStructSize = sizeof m_fr;
}

CFindReplaceDialog::~CFindReplaceDialog() = default;

BOOL CFindReplaceDialog::Create(BOOL bFindDialogOnly, const char* lpszFindWhat, const char* lpszReplaceWith,
                                DWORD dwFlags, CWnd* pParentWnd)
{
    afx_internal::ThrowHeldException();
    if (m_hWnd != nullptr)
        return FALSE;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    m_fr.hwndOwner = Owner();
    if (m_fr.hwndOwner == nullptr)
        return FALSE;
    lstrcpynA(m_szFindWhat, lpszFindWhat != nullptr ? lpszFindWhat : "", sizeof m_szFindWhat);
    lstrcpynA(m_szReplaceWith, lpszReplaceWith != nullptr ? lpszReplaceWith : "", sizeof m_szReplaceWith);
    m_fr.Flags |= dwFlags | FR_ENABLEHOOK;
    m_fr.lpstrFindWhat = m_szFindWhat;
    m_fr.wFindWhatLen = sizeof m_szFindWhat;
    m_fr.lpstrReplaceWith = m_szReplaceWith;
    m_fr.wReplaceWithLen = sizeof m_szReplaceWith;
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
    m_fr.lpfnHook = HookProc;

    // While it is made the object is not deleted with a window that fails.
    afx_internal::CreationGuard creating(m_nCreating);
    HWND hWnd = nullptr;
    {
        StartingScope starting(this);
        hWnd = bFindDialogOnly ? ::FindTextA(&m_fr) : ::ReplaceTextA(&m_fr);
    }
    if (hWnd != nullptr && afx_internal::IsExceptionHeld()) {
        ::DestroyWindow(hWnd);
        hWnd = nullptr;
    }
    if (hWnd == nullptr && m_hWnd != nullptr)
        EndHooked(m_hWnd);
    afx_internal::ThrowHeldException();
    return hWnd != nullptr;
}

CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam)
{
    const auto* pfr = reinterpret_cast<const FINDREPLACEA*>(lParam);
    return pfr != nullptr ? reinterpret_cast<CFindReplaceDialog*>(pfr->lCustData) : nullptr;
}

BOOL CFindReplaceDialog::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == nullptr || pMsg->hwnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}
