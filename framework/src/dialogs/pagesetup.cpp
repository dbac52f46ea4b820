// The system's Page Setup dialog: comdlg32's PageSetupDlg with the
// framework's hook, and the printer's blocks it leaves to its object.
#include "afxdlgs.h"

#include "framework/src/dialogs/devblocks.h"

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)

CPageSetupDialog::CPageSetupDialog(DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_psd(), m_hLockedMode(nullptr)
{
    m_psd.lStructSize = sizeof m_psd;
    m_psd.Flags = dwFlags | PSD_ENABLEPAGESETUPHOOK;
    m_psd.lpfnPageSetupHook = HookProc;
}

CPageSetupDialog::~CPageSetupDialog()
{
    afx_dialogs::FreeBlock(m_psd.hDevMode, m_hLockedMode);
    afx_dialogs::FreeBlock(m_psd.hDevNames, m_hLockedMode);
}

INT_PTR CPageSetupDialog::DoModal()
{
    m_psd.hwndOwner = Owner();
    m_psd.lpfnPageSetupHook = HookProc;
    m_psd.Flags |= PSD_ENABLEPAGESETUPHOOK;
    // The system may reallocate or free the mode's block: it is not held.
    afx_dialogs::UnlockDevMode(m_psd.hDevMode, m_hLockedMode);
    // Wine's dialog writes the margins it shows back even when it is
    // cancelled, and a cancel changes nothing.
    const RECT rtMargin = m_psd.rtMargin, rtMinMargin = m_psd.rtMinMargin;
    const POINT ptPaperSize = m_psd.ptPaperSize;
    const INT_PTR nResult = RunModal([this] { return ::PageSetupDlgA(&m_psd); });
    if (nResult != IDOK) {
        m_psd.rtMargin = rtMargin;
        m_psd.rtMinMargin = rtMinMargin;
        m_psd.ptPaperSize = ptPaperSize;
    }
    return nResult;
}

CSize CPageSetupDialog::GetPaperSize() const
{
    return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y);
}

void CPageSetupDialog::GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const
{
    if (lpRectMargins != nullptr)
        *lpRectMargins = m_psd.rtMargin;
    if (lpRectMinMargins != nullptr)
        *lpRectMinMargins = m_psd.rtMinMargin;
}

CString CPageSetupDialog::GetDeviceName() const
{
    return afx_dialogs::DevNamesString(m_psd.hDevNames, &DEVNAMES::wDeviceOffset);
}

CString CPageSetupDialog::GetDriverName() const
{
    return afx_dialogs::DevNamesString(m_psd.hDevNames, &DEVNAMES::wDriverOffset);
}

CString CPageSetupDialog::GetPortName() const
{
    return afx_dialogs::DevNamesString(m_psd.hDevNames, &DEVNAMES::wOutputOffset);
}

LPDEVMODEA CPageSetupDialog::GetDevMode() const
{
    return afx_dialogs::LockDevMode(m_psd.hDevMode, m_hLockedMode);
}

HDC CPageSetupDialog::CreatePrinterDC()
{
    return afx_dialogs::CreateDeviceContext(m_psd.hDevNames, m_psd.hDevMode);
}
