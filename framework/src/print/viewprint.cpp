// A view's print job: the Print dialog or the application's printer, the
// pages drawn through the view's virtual functions, and the abort dialog
// that lets the user stop the job while it prints.
#include "afxapp.h"
#include "afxdlg.h"
#include "afxdoc.h"
#include "afxgdi.h"
#include "afxmod.h"
#include "afxprint.h"

#include <vector>

#include "framework/src/print/preview_logic.h"
#include "win/handles.h"

namespace {

// ---- The abort dialog ----

// The items of the dialog: the document's name, the page, Cancel.
constexpr int kDocumentText = 100;
constexpr int kPageText = 101;

// The job this thread is printing: its dialog, and whether the user asked
// to stop (Cancel, or the end of the program's message loop).
struct Job {
    HWND hDialog = nullptr;
    bool bUserAbort = false;
};
thread_local Job* t_pJob = nullptr;

// A dialog template, written item by item as the system reads one: WORDs,
// each item on a DWORD boundary, strings as UTF-16 (ASCII here).
class Template {
public:
    Template(DWORD dwStyle, short cx, short cy, const char* pszCaption, WORD nItems)
    {
        Dword(dwStyle | DS_SETFONT);
        Dword(0);  // extended style
        m_words.push_back(nItems);
        Short(0);
        Short(0);
        Short(cx);
        Short(cy);
        m_words.push_back(0);  // no menu
        m_words.push_back(0);  // the dialog class
        Text(pszCaption);
        m_words.push_back(8);  // point size of the font
        Text("MS Shell Dlg");
    }

    // A control of a system class given by its atom (0x0080 button, 0x0082
    // static).
    void Item(DWORD dwStyle, short x, short y, short cx, short cy, WORD nID, WORD nClass, const char* pszText)
    {
        if (m_words.size() % 2 != 0)
            m_words.push_back(0);
        Dword(dwStyle | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Short(x);
        Short(y);
        Short(cx);
        Short(cy);
        m_words.push_back(nID);
        m_words.push_back(0xFFFF);
        m_words.push_back(nClass);
        Text(pszText);
        m_words.push_back(0);  // no creation data
    }

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Dword(DWORD dw)
    {
        m_words.push_back(LOWORD(dw));
        m_words.push_back(HIWORD(dw));
    }
    void Short(short n) { m_words.push_back(static_cast<WORD>(n)); }
    void Text(const char* psz)
    {
        for (; *psz != '\0'; ++psz)
            m_words.push_back(static_cast<unsigned char>(*psz));
        m_words.push_back(0);
    }

    std::vector<WORD> m_words;  // a vector's block is aligned for DWORDs
};

INT_PTR CALLBACK AbortDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        ::SetDlgItemTextA(hDlg, kDocumentText, reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            if (t_pJob != nullptr)
                t_pJob->bUserAbort = true;
            ::EnableWindow(::GetDlgItem(hDlg, IDCANCEL), FALSE);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

// The system calls it while it prints (SetAbortProc), and the job between
// pages: the messages waiting are handled (the abort dialog's Cancel among
// them); false stops the job.
BOOL CALLBACK PumpWhilePrinting(HDC, int)
{
    Job* pJob = t_pJob;
    MSG msg;
    while ((pJob == nullptr || !pJob->bUserAbort) && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The program is ending: the job stops, and the loop that
            // waits for the quit gets it still.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            if (pJob != nullptr)
                pJob->bUserAbort = true;
            break;
        }
        if (pJob != nullptr && pJob->hDialog != nullptr && ::IsDialogMessageA(pJob->hDialog, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return pJob == nullptr || !pJob->bUserAbort;
}

// The modeless dialog of one job, shown while it prints, its owner (the
// view's top-level window) disabled meanwhile; both as they were when it
// goes, on every path. The job's state is the thread's while it lives.
class AbortDialog {
public:
    AbortDialog(HWND hOwner, const CString& strDocument) : m_hOwner(hOwner), m_pOuter(t_pJob)
    {
        t_pJob = &m_job;
        Template dlg(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 160, 70, "Printing", 3);
        dlg.Item(SS_CENTER | SS_NOPREFIX, 5, 8, 150, 10, kDocumentText, 0x0082, "");
        dlg.Item(SS_CENTER, 5, 22, 150, 10, kPageText, 0x0082, "");
        dlg.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 55, 44, 50, 14, IDCANCEL, 0x0080, "Cancel");
        m_job.hDialog = ::CreateDialogIndirectParamA(::AfxGetInstanceHandle(), dlg.Get(), hOwner, AbortDialogProc,
                                                     reinterpret_cast<LPARAM>(static_cast<const char*>(strDocument)));
        if (m_job.hDialog != nullptr) {
            ::ShowWindow(m_job.hDialog, SW_SHOW);
            ::UpdateWindow(m_job.hDialog);
        }
        if (m_hOwner != nullptr)
            m_bOwnerWasEnabled = !::EnableWindow(m_hOwner, FALSE);
    }
    ~AbortDialog()
    {
        // The owner first, so that the system activates it as the dialog
        // goes, not another program's window.
        if (m_hOwner != nullptr && m_bOwnerWasEnabled)
            ::EnableWindow(m_hOwner, TRUE);
        if (m_job.hDialog != nullptr)
            ::DestroyWindow(m_job.hDialog);
        t_pJob = m_pOuter;
    }
    AbortDialog(const AbortDialog&) = delete;
    AbortDialog& operator=(const AbortDialog&) = delete;

    void ShowPage(UINT nPage)
    {
        CString text;
        text.Format("Page %u", nPage);
        if (m_job.hDialog != nullptr)
            ::SetDlgItemTextA(m_job.hDialog, kPageText, text);
    }
    bool UserAborted() const { return m_job.bUserAbort; }

private:
    Job m_job;
    HWND m_hOwner;
    Job* m_pOuter;
    bool m_bOwnerWasEnabled = false;
};

// The name a job is spooled under: the document's title, else the
// view's frame's caption.
CString JobName(CView* pView)
{
    CString name;
    if (CDocument* pDoc = pView->GetDocument())
        name = pDoc->GetTitle();
    if (name.IsEmpty() && pView->GetParentFrame() != nullptr)
        pView->GetParentFrame()->GetWindowText(name);
    return name;
}

}  // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    CPrintDialog* pPD = pInfo->m_pPD;
    PRINTDLGA& pd = pPD->m_pd;
    // The dialog refuses pages outside its bounds: the range it starts
    // with is kept within the document's.
    if (pd.nMaxPage < pd.nMinPage)
        pd.nMaxPage = pd.nMinPage;
    if (pd.nFromPage < pd.nMinPage || pd.nFromPage > pd.nMaxPage)
        pd.nFromPage = pd.nMinPage;
    if (pd.nToPage < pd.nFromPage || pd.nToPage > pd.nMaxPage)
        pd.nToPage = pd.nMaxPage;

    CWinApp* pApp = AfxGetApp();
    bool bDialog = !pInfo->m_bPreview && !pInfo->m_bDirect;
    if (!bDialog) {
        const BOOL bPrinter = pApp != nullptr ? pApp->GetPrinterDeviceDefaults(&pd) : pPD->GetDefaults();
        // A direct job without a printer chosen asks for one; a preview
        // has nothing to show.
        if (!bPrinter && pInfo->m_bPreview)
            return FALSE;
        bDialog = !bPrinter;
    }
    pd.Flags &= ~static_cast<DWORD>(PD_PRINTSETUP | PD_PAGENUMS | PD_SELECTION);
    if (bDialog) {
        pd.Flags |= PD_RETURNDC;
        const INT_PTR nResult = pApp != nullptr ? pApp->DoPrintDialog(pPD) : pPD->DoModal();
        if (nResult != IDOK)
            return FALSE;
    }
    if (pd.hDC == nullptr)
        pd.hDC = pPD->CreatePrinterDC();
    if (pd.hDC == nullptr)
        return FALSE;
    const afx_preview::PageRange pages =
        afx_preview::PagesToPrint(pd.nMinPage, pd.nMaxPage, pPD->PrintRange() != FALSE, pd.nFromPage, pd.nToPage);
    pd.nFromPage = static_cast<WORD>(pages.first);
    pd.nToPage = static_cast<WORD>(pages.last);
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnFilePrint()
{
    CPrintInfo info;
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        info.m_bDirect = TRUE;
    if (!OnPreparePrinting(&info))
        return;

    // The printer's context is the job's from here: deleted as dc goes.
    CDC dc;
    qv::UniquePrinterDC printer(info.m_pPD->GetPrinterDC());
    if (!printer || !dc.Attach(printer.get()))
        return;
    printer.release();
    dc.m_bPrinting = TRUE;
    const CString name = JobName(this);
    DOCINFOA di = {};
    di.cbSize = sizeof di;
    di.lpszDocName = name;

    OnBeginPrinting(&dc, &info);
    bool bStarted = false;
    bool bFailed = false;
    try {
        CWnd* pFrame = GetParentFrame();
        AbortDialog abort(pFrame != nullptr ? ::GetAncestor(pFrame->GetSafeHwnd(), GA_ROOT) : nullptr, name);
        dc.SetAbortProc(PumpWhilePrinting);
        bStarted = dc.StartDoc(&di) > 0;
        bFailed = !bStarted;
        for (info.m_nCurPage = info.GetFromPage(); bStarted && !bFailed && info.m_nCurPage <= info.GetToPage();
             ++info.m_nCurPage) {
            abort.ShowPage(info.m_nCurPage);
            if (!PumpWhilePrinting(dc.m_hDC, 0))
                break;
            // Each page from the context as the job started it: what a
            // page's OnPrepareDC and OnPrint set goes with the page.
            const int nSaved = dc.SaveDC();
            OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting) {
                dc.RestoreDC(nSaved);
                break;
            }
            if (dc.StartPage() <= 0) {
                bFailed = true;
                dc.RestoreDC(nSaved);
                break;
            }
            info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
            dc.DPtoLP(&info.m_rectDraw);
            OnPrint(&dc, &info);
            dc.RestoreDC(nSaved);
            if (dc.EndPage() <= 0)
                bFailed = true;
        }
        if (bStarted) {
            if (bFailed || abort.UserAborted() || !PumpWhilePrinting(dc.m_hDC, 0))
                dc.AbortDoc();
            else
                bFailed = dc.EndDoc() <= 0;
        }
    } catch (...) {
        // Nothing of a job that a handler's exception ended is printed.
        if (bStarted)
            dc.AbortDoc();
        try {
            OnEndPrinting(&dc, &info);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        throw;
    }
    OnEndPrinting(&dc, &info);
    if (bFailed)
        AfxMessageBox("The document could not be printed.", MB_OK | MB_ICONEXCLAMATION);
}
