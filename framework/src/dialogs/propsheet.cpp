// Property sheets: comctl32's sheet made from the pages' templates of the
// resource chain, its notifications to each page turned into the page's
// handlers, and the sheet's window attached to its object while it runs.
#include "afxapp.h"
#include "afxcmn.h"
#include "afxdlgs.h"
#include "afxmod.h"

#include "framework/src/framework_internal.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <new>

namespace {

// comctl32's sheet functions, with its tab control's class registered the
// first time a sheet needs them (hosts that show no sheet never load it).
const afx_internal::PropertySheetCalls& Sheets()
{
    static const bool s_bTabs = (afx_internal::InitCommonControlClasses(ICC_TAB_CLASSES), true);
    (void)s_bTabs;
    return afx_internal::PropertySheets();
}

// The sheet being made on this thread: its callback, which names no sheet,
// attaches this one. A sheet opened from inside another's handler is made
// while the outer one runs, so each keeps the one it was started in.
struct SheetStart {
    CPropertySheet* pSheet;
    afx_internal::ModalRun* pRun;
    SheetStart* pOuter;
};
thread_local SheetStart* t_pSheetStart = nullptr;

CPropertySheet* SheetOf(HWND hPage)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(::GetParent(hPage));
    return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)) ? static_cast<CPropertySheet*>(pWnd)
                                                                             : nullptr;
}

}  // namespace

// --- CPropertyPage ------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate), m_psp(), m_nIDCaption(0)
{
    Construct(nIDTemplate, nIDCaption);
}

CPropertyPage::CPropertyPage(const char* lpszTemplateName, UINT nIDCaption) : CDialog(0), m_psp(), m_nIDCaption(0)
{
    Construct(lpszTemplateName, nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

void CPropertyPage::Construct(UINT nIDTemplate, UINT nIDCaption)
{
    m_nIDTemplate = nIDTemplate;
    m_strTemplateName.Empty();
    m_nIDCaption = nIDCaption;
}

void CPropertyPage::Construct(const char* lpszTemplateName, UINT nIDCaption)
{
    if (IS_INTRESOURCE(lpszTemplateName)) {
        Construct(static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName)), nIDCaption);
        return;
    }
    m_nIDTemplate = 0;
    m_strTemplateName = lpszTemplateName;
    m_nIDCaption = nIDCaption;
}

bool CPropertyPage::Prepare()
{
    const char* pszTemplate =
        m_strTemplateName.IsEmpty() ? MAKEINTRESOURCEA(m_nIDTemplate) : static_cast<const char*>(m_strTemplateName);
    HMODULE hModule = nullptr;
    if (AfxFindResource(pszTemplate, MAKEINTRESOURCEA(5), &hModule) == nullptr)
        return false;
    // comctl32 finds the template in the module that holds it, and knows
    // the page by that id: a wizard page's OnWizardNext may name it.
    m_psp.dwSize = sizeof m_psp;
    m_psp.dwFlags &= ~static_cast<DWORD>(PSP_DLGINDIRECT);
    m_psp.hInstance = hModule;
    m_psp.pszTemplate = pszTemplate;
    m_psp.pfnDlgProc = PageProc;
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    if (m_nIDCaption != 0 && AfxLoadString(m_nIDCaption, m_strCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
    return true;
}

INT_PTR CALLBACK CPropertyPage::PageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The page's own start: comctl32 gives it (its copy of) the page's
    // PROPSHEETPAGE, whose lParam is the page. From then on the page runs
    // as any framework dialog does.
    if (message == WM_INITDIALOG) {
        const auto* psp = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
        afx_internal::DialogStart start = {reinterpret_cast<CPropertyPage*>(psp->lParam), nullptr};
        return CDialog::DialogProc(hWnd, message, wParam, reinterpret_cast<LPARAM>(&start));
    }
    return CDialog::DialogProc(hWnd, message, wParam, lParam);
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    if (m_hWnd == nullptr)
        return;
    ::SendMessageA(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

void CPropertyPage::CancelToClose()
{
    if (m_hWnd != nullptr)
        ::SendMessageA(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    return m_hWnd != nullptr ? ::SendMessageA(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam) : 0;
}

BOOL CPropertyPage::OnSetActive()
{
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    return UpdateData(true) ? TRUE : FALSE;
}

BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

LRESULT CPropertyPage::OnWizardBack()
{
    return 0;
}

LRESULT CPropertyPage::OnWizardNext()
{
    return 0;
}

BOOL CPropertyPage::OnWizardFinish()
{
    return UpdateData(true) ? TRUE : FALSE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* pnmh = reinterpret_cast<const NMHDR*>(lParam);
    if (pnmh == nullptr || pnmh->hwndFrom != ::GetParent(m_hWnd))
        return CDialog::OnNotify(wParam, lParam, pResult);
    // A sheet that EndDialog or an exception ends asks nothing of its pages.
    const CPropertySheet* pSheet = SheetOf(m_hWnd);
    const bool bEnding = pSheet != nullptr && pSheet->m_bEnding;
    switch (pnmh->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    case PSN_KILLACTIVE:
        // Nonzero keeps the page.
        *pResult = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        if (!bEnding)
            OnReset();
        *pResult = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        // Nonzero refuses the cancel.
        *pResult = bEnding || OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    case PSN_WIZBACK:
        *pResult = OnWizardBack();
        return TRUE;
    case PSN_WIZNEXT:
        *pResult = OnWizardNext();
        return TRUE;
    case PSN_WIZFINISH:
        // Nonzero keeps the wizard open.
        *pResult = OnWizardFinish() ? FALSE : TRUE;
        return TRUE;
    default:
        break;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// --- CPropertySheet -------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

CPropertySheet::CPropertySheet()
    : m_psh(), m_pParentWnd(nullptr), m_nIDCaption(0), m_bRunning(false), m_bEnding(false), m_nEndID(IDCANCEL),
      m_bModeless(false), m_dwCreateStyle(0), m_dwCreateExStyle(0), m_pTabCtrl(nullptr)
{
}

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet()
{
    Construct(nIDCaption, pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage) : CPropertySheet()
{
    Construct(pszCaption, pParentWnd, iSelectPage);
}

CPropertySheet::~CPropertySheet()
{
    // The tab control is the sheet's window's, never the wrapper's to
    // destroy.
    if (m_pTabCtrl != nullptr) {
        m_pTabCtrl->m_hWnd = nullptr;
        delete m_pTabCtrl;
    }
}

void CPropertySheet::Construct(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_nIDCaption = nIDCaption;
    m_strCaption.Empty();
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::Construct(const char* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_nIDCaption = 0;
    m_strCaption = pszCaption;
    m_pParentWnd = pParentWnd;
    m_psh.nStartPage = iSelectPage;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (pPage == nullptr)
        return;
    try {
        m_pages.push_back(pPage);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    if (m_hWnd == nullptr)
        return;
    // A page added while the sheet runs gets its tab at once.
    auto* pfnCreate = Sheets().pfnCreatePage;
    auto* pfnDestroy = Sheets().pfnDestroyPage;
    HPROPSHEETPAGE hPage = pPage->Prepare() && pfnCreate != nullptr ? pfnCreate(&pPage->m_psp) : nullptr;
    if (hPage == nullptr || !SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage))) {
        if (hPage != nullptr && pfnDestroy != nullptr)
            pfnDestroy(hPage);
        m_pages.pop_back();
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    const int nPage = GetPageIndex(pPage);
    if (nPage >= 0)
        RemovePage(nPage);
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    if (m_hWnd != nullptr)
        SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), 0);
    m_pages.erase(m_pages.begin() + nPage);
}

int CPropertySheet::GetPageCount() const
{
    return static_cast<int>(m_pages.size());
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    return GetPage(GetActiveIndex());
}

int CPropertySheet::GetActiveIndex() const
{
    if (m_hWnd == nullptr)
        return static_cast<int>(m_psh.nStartPage);
    HWND hPage = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (hPage != nullptr && m_pages[i]->m_hWnd == hPage)
            return static_cast<int>(i);
    return -1;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return FALSE;
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0) != 0 ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(const char* lpszText, UINT nStyle)
{
    if (m_hWnd != nullptr) {
        SendMessage(PSM_SETTITLEA, nStyle, reinterpret_cast<LPARAM>(lpszText));
        return;
    }
    m_nIDCaption = 0;
    m_strCaption = lpszText;
    if (nStyle & PSH_PROPTITLE)
        m_psh.dwFlags |= PSH_PROPTITLE;
    else
        m_psh.dwFlags &= ~static_cast<DWORD>(PSH_PROPTITLE);
}

void CPropertySheet::SetWizardMode()
{
    m_psh.dwFlags |= PSH_WIZARD;
}

BOOL CPropertySheet::IsWizard() const
{
    return (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD_LITE)) != 0 ? TRUE : FALSE;
}

void CPropertySheet::SetWizardButtons(DWORD dwFlags)
{
    if (m_hWnd != nullptr)
        SendMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
}

void CPropertySheet::SetFinishText(const char* lpszText)
{
    if (m_hWnd != nullptr)
        SendMessage(PSM_SETFINISHTEXTA, 0, reinterpret_cast<LPARAM>(lpszText));
}

BOOL CPropertySheet::PressButton(int nButton)
{
    if (m_hWnd == nullptr)
        return FALSE;
    SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
    return TRUE;
}

void CPropertySheet::EndDialog(int nEndID)
{
    if (m_hWnd == nullptr)
        return;
    m_nEndID = nEndID;
    m_bEnding = true;
    // The sheet's loop is comctl32's: it ends by its own Cancel, from the
    // queue so that no handler of the sheet is under way when it does.
    // The pages, told that the sheet is ending, let it go unasked.
    PostMessage(PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

void CPropertySheet::EndRun(HWND hWnd)
{
    // A held exception ends the sheet: no handler runs meanwhile, so the
    // pages let the Cancel pass.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)))
        static_cast<CPropertySheet*>(pWnd)->m_bEnding = true;
    ::PostMessageA(hWnd, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

void CPropertySheet::StyleTemplate(void* pTemplate) const
{
    // The template is a DLGTEMPLATE, or a DLGTEMPLATEEX (its second word
    // 0xFFFF), whose style follows its help id and extended style. The
    // font's bits stay the template's: they say how the rest of it reads.
    const DWORD dwKept = DS_SETFONT | DS_FIXEDSYS;
    auto* pWords = static_cast<WORD*>(pTemplate);
    DWORD* pdwStyle = nullptr;
    DWORD* pdwExStyle = nullptr;
    if (pWords[1] == 0xFFFF) {
        auto* pEx = reinterpret_cast<DWORD*>(pWords + 2);  // helpID, exStyle, style
        pdwExStyle = pEx + 1;
        pdwStyle = pEx + 2;
    } else {
        auto* pTemplateStyle = reinterpret_cast<DWORD*>(pWords);  // style, dwExtendedStyle
        pdwStyle = pTemplateStyle;
        pdwExStyle = pTemplateStyle + 1;
    }
    DWORD dwStyle = 0, dwExStyle = 0;
    CopyMemory(&dwStyle, pdwStyle, sizeof dwStyle);
    dwStyle = (dwStyle & dwKept) | (m_dwCreateStyle & ~dwKept);
    dwExStyle = m_dwCreateExStyle;
    CopyMemory(pdwStyle, &dwStyle, sizeof dwStyle);
    CopyMemory(pdwExStyle, &dwExStyle, sizeof dwExStyle);
}

int CALLBACK CPropertySheet::SheetCallback(HWND hWnd, UINT message, LPARAM lParam)
{
    SheetStart* pStart = t_pSheetStart;
    if (pStart == nullptr)
        return 0;
    // A modeless sheet's style is its template's, which the system hands
    // over before it makes the window.
    if (message == PSCB_PRECREATE && pStart->pSheet->m_bModeless && lParam != 0) {
        pStart->pSheet->StyleTemplate(reinterpret_cast<void*>(lParam));
        return 0;
    }
    if (message != PSCB_INITIALIZED)
        return 0;
    t_pSheetStart = pStart->pOuter;
    if (pStart->pRun != nullptr)
        pStart->pRun->hWnd = hWnd;
    CPropertySheet* pSheet = pStart->pSheet;
    try {
        if (!pSheet->SubclassWindow(hWnd))
            AfxThrowMemoryException();
        if (!afx_internal::IsExceptionHeld())
            pSheet->OnInitDialog();
    } catch (...) {
        afx_internal::HoldException(std::current_exception());  // ends this run
    }
    return 0;
}

bool CPropertySheet::PrepareHeader(std::vector<PROPSHEETPAGEA>& pages)
{
    try {
        pages.reserve(m_pages.size());
        for (CPropertyPage* pPage : m_pages) {
            if (!pPage->Prepare())
                return false;
            pages.push_back(pPage->m_psp);
        }
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    if (m_nIDCaption != 0)
        AfxLoadString(m_nIDCaption, m_strCaption);

    m_psh.dwSize = sizeof m_psh;
    m_psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_USECALLBACK;
    m_psh.hwndParent = afx_internal::OwnerOrMainWindow(m_pParentWnd);
    m_psh.hInstance = AfxGetResourceHandle();
    m_psh.pszCaption = m_strCaption;
    m_psh.nPages = static_cast<UINT>(pages.size());
    m_psh.ppsp = pages.data();
    m_psh.pfnCallback = SheetCallback;
    if (m_psh.nStartPage >= m_psh.nPages)
        m_psh.nStartPage = 0;
    return true;
}

INT_PTR CPropertySheet::DoModal()
{
    afx_internal::ThrowHeldException();
    if (m_hWnd != nullptr || m_pages.empty())
        return -1;
    auto* pfnPropertySheet = Sheets().pfnPropertySheet;
    if (pfnPropertySheet == nullptr)
        return -1;
    std::vector<PROPSHEETPAGEA> pages;
    if (!PrepareHeader(pages))
        return -1;
    m_psh.dwFlags &= ~static_cast<DWORD>(PSH_MODELESS);

    afx_internal::ModalRun run = {nullptr, nullptr, afx_internal::t_pModalRun, EndRun};
    SheetStart start = {this, &run, t_pSheetStart};
    afx_internal::t_pModalRun = &run;
    t_pSheetStart = &start;
    m_bRunning = true;
    m_bEnding = false;
    m_nEndID = IDCANCEL;
    // Nothing is thrown through the call: the procedures hold it.
    const INT_PTR nSheet = pfnPropertySheet(&m_psh);
    t_pSheetStart = start.pOuter;
    afx_internal::t_pModalRun = run.pOuter;
    m_bRunning = false;
    m_psh.ppsp = nullptr;
    if (m_hWnd != nullptr)
        Detach();
    afx_internal::ForgetMainWindow(this, false);

    INT_PTR nResult = -1;
    if (m_bEnding)
        nResult = m_nEndID;
    else if (nSheet > 0)
        nResult = IsWizard() ? ID_WIZFINISH : IDOK;
    else if (nSheet == 0)
        nResult = IDCANCEL;
    // The sheet's last hook runs once DoModal no longer needs the object.
    if (run.hWnd != nullptr) {
        try {
            CWnd::PostNcDestroy();
        } catch (...) {
            afx_internal::HoldException(std::current_exception());
        }
    }
    afx_internal::ThrowHeldException();
    return nResult;
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    afx_internal::ThrowHeldException();
    if (m_hWnd != nullptr || m_pages.empty())
        return FALSE;
    auto* pfnPropertySheet = Sheets().pfnPropertySheet;
    if (pfnPropertySheet == nullptr)
        return FALSE;
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    // The system copies the pages as it makes the sheet: their copies here
    // need not outlive the call.
    std::vector<PROPSHEETPAGEA> pages;
    if (!PrepareHeader(pages))
        return FALSE;
    m_psh.dwFlags |= PSH_MODELESS;
    m_dwCreateStyle = dwStyle != static_cast<DWORD>(-1)
                          ? dwStyle
                          : WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CONTEXTHELP | WS_VISIBLE;
    m_dwCreateExStyle = dwExStyle;
    m_bModeless = true;
    m_bEnding = false;
    m_nEndID = IDCANCEL;

    SheetStart start = {this, nullptr, t_pSheetStart};
    t_pSheetStart = &start;
    HWND hWnd = reinterpret_cast<HWND>(pfnPropertySheet(&m_psh));
    t_pSheetStart = start.pOuter;
    m_psh.ppsp = nullptr;
    m_psh.dwFlags &= ~static_cast<DWORD>(PSH_MODELESS);
    // The sheet was made but a handler failed as it was (its OnInitDialog,
    // a first page's): no window is left, and the exception goes on.
    if (hWnd != nullptr && (afx_internal::IsExceptionHeld() || m_hWnd != hWnd)) {
        if (m_hWnd != nullptr)
            Detach();
        ::DestroyWindow(hWnd);
        hWnd = nullptr;
    }
    if (hWnd == nullptr) {
        if (m_hWnd != nullptr)
            Detach();
        m_bModeless = false;
        afx_internal::ThrowHeldException();
        return FALSE;
    }
    if ((m_dwCreateStyle & WS_VISIBLE) != 0 && !::IsWindowVisible(hWnd))
        ::ShowWindow(hWnd, SW_SHOWNORMAL);
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (!m_bModeless || m_hWnd == nullptr || pMsg->hwnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)) != 0 ? TRUE : FALSE;
}

CTabCtrl* CPropertySheet::GetTabControl() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hTab = reinterpret_cast<HWND>(SendMessage(PSM_GETTABCONTROL));
    if (hTab == nullptr)
        return nullptr;
    // The wrapper borrows the handle: it is not the tab control's object
    // (the system's window has none), and never destroys it.
    if (m_pTabCtrl == nullptr) {
        try {
            m_pTabCtrl = new CTabCtrl;
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
    }
    m_pTabCtrl->m_hWnd = hTab;
    return m_pTabCtrl;
}

void CPropertySheet::MapDialogRect(LPRECT lpRect) const
{
    if (m_hWnd != nullptr && lpRect != nullptr)
        ::MapDialogRect(m_hWnd, lpRect);
}

void CPropertySheet::PostNcDestroy()
{
    // The window is gone, the tab control with it.
    m_bModeless = false;
    if (m_pTabCtrl != nullptr)
        m_pTabCtrl->m_hWnd = nullptr;
    if (!m_bRunning)
        CWnd::PostNcDestroy();
}
