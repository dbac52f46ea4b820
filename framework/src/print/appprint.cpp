// The application's printer: the one the user chose last, or the system's
// default one.
#include "afxapp.h"
#include "afxdlgs.h"

#include <cstring>
#include <utility>

#include "framework/src/dialogs/devblocks.h"
#include "win/handles.h"

namespace {

// A global block of the same bytes, or null (for null, or without memory).
HGLOBAL CopyBlock(HGLOBAL hBlock)
{
    if (hBlock == nullptr)
        return nullptr;
    const SIZE_T cb = ::GlobalSize(hBlock);
    qv::UniqueGlobal hCopy(::GlobalAlloc(GMEM_MOVEABLE, cb));
    qv::GlobalLockGuard from(hBlock);
    // GlobalSize gives 0 for a handle it can't size, so such a block yields null rather than an
    // empty copy.
    if (!hCopy || from.get() == nullptr || cb == 0)
        return nullptr;
    qv::GlobalLockGuard to(hCopy.get());
    if (to.get() == nullptr)
        return nullptr;
    std::memcpy(to.get(), from.get(), cb);
    return hCopy.release();
}

// The caller's handle is nulled before the block goes, so no field is left naming freed memory.
void FreeBlock(HGLOBAL& hBlock)
{
    qv::UniqueGlobal block(std::exchange(hBlock, nullptr));
}

}  // namespace

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults)
{
    if (m_hDevNames != nullptr && !bForceDefaults)
        return;
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    // With this flag PrintDlgA shows no dialog and fills in the default printer's blocks; it
    // requires both handles null on entry, as the zeroed structure has them.
    pd.Flags = PD_RETURNDEFAULT;
    if (::PrintDlgA(&pd))
        SelectPrinter(pd.hDevNames, pd.hDevMode);
    else
        SelectPrinter(nullptr, nullptr);
}

// Takes over both blocks as they are, without copying, so the caller must not free them
// afterwards.
void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld)
{
    if (bFreeOld) {
        // A handle passed in again is kept, since freeing it would leave the member dangling.
        if (m_hDevNames != hDevNames)
            FreeBlock(m_hDevNames);
        if (m_hDevMode != hDevMode)
            FreeBlock(m_hDevMode);
    }
    m_hDevNames = static_cast<HGLOBAL>(hDevNames);
    m_hDevMode = static_cast<HGLOBAL>(hDevMode);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg)
{
    FreeBlock(pPrintDlg->hDevNames);
    FreeBlock(pPrintDlg->hDevMode);
    UpdatePrinterSelection(FALSE);
    if (m_hDevNames == nullptr)
        return FALSE;
    // Copies, because the dialog may free or reallocate its blocks while the application still
    // holds its own.
    pPrintDlg->hDevNames = CopyBlock(m_hDevNames);
    pPrintDlg->hDevMode = CopyBlock(m_hDevMode);
    // Only the names decide success; hDevMode may be null.
    return pPrintDlg->hDevNames != nullptr;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* pPD)
{
    GetPrinterDeviceDefaults(&pPD->m_pd);
    const INT_PTR nResult = pPD->DoModal();
    // Any result but IDOK leaves the application's selection unchanged.
    if (nResult == IDOK && pPD->m_pd.hDevNames != nullptr)
        SelectPrinter(CopyBlock(pPD->m_pd.hDevNames), CopyBlock(pPD->m_pd.hDevMode));
    return nResult;
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE);
    DoPrintDialog(&dlg);
}

HDC CWinApp::CreatePrinterDC()
{
    UpdatePrinterSelection(FALSE);
    return afx_dialogs::CreateDeviceContext(m_hDevNames, m_hDevMode);
}
