/*
 * Gives property sheet tests pages that record what the sheet tells them, and a way to drive the
 * sheet while it runs. Each logging override writes its entry before it calls the base class, so
 * the entry stays even when the base refuses or throws. Pages given the same EventLog hold it by
 * reference, so it must outlive them, and it keeps their entries in the order of the calls.
 * RunSteps works from outside, passing each step the sheet's window handle.
 */
#include "tests/framework/sheet_pages.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "tests/framework/sheet_ids.h"
#include "tests/support/modal_watch.h"

namespace qvtest::sheets {

// Compares whole entries by text: "name: apply" is counted, but "apply" alone matches no entry
// that Log made.
size_t EventLog::Count(const char* pszEvent) const
{
    return static_cast<size_t>(std::count(events.begin(), events.end(), pszEvent));
}

BEGIN_MESSAGE_MAP(LoggedPage, CPropertyPage)
    ON_MESSAGE(WM_APP, OnRefuseNextCancel)
END_MESSAGE_MAP()

LoggedPage::LoggedPage(const char* pszName, EventLog& log, UINT nIDTemplate, UINT nIDCaption, DWORD dwWizardButtons)
    : CPropertyPage(nIDTemplate, nIDCaption), m_dwWizardButtons(dwWizardButtons), m_pszName(pszName), m_log(log)
{
}

void LoggedPage::Log(const char* pszWhat)
{
    m_log.events.push_back(std::string(m_pszName) + ": " + pszWhat);
}

BOOL LoggedPage::OnInitDialog()
{
    m_bMade = true;
    const BOOL bResult = CPropertyPage::OnInitDialog();
    // Set only after the base has filled the controls. The change notices that filling raises
    // reach OnFieldChange while this is still false, so a page just shown isn't marked as
    // modified.
    m_bFilled = true;
    return bResult;
}

BOOL LoggedPage::OnSetActive()
{
    Log("set active");
    auto* pSheet = static_cast<CPropertySheet*>(GetParent());
    if (pSheet->IsWizard())
        pSheet->SetWizardButtons(m_dwWizardButtons);
    return CPropertyPage::OnSetActive();
}

BOOL LoggedPage::OnKillActive()
{
    Log("kill active");
    // Throws after the entry is logged and before the base class takes the page's data. The flag
    // isn't cleared here, so later calls throw too.
    if (m_bThrowOnKillActive)
        AfxThrowMemoryException();
    return CPropertyPage::OnKillActive();
}

BOOL LoggedPage::OnApply()
{
    Log("apply");
    return CPropertyPage::OnApply();
}

void LoggedPage::OnOK()
{
    Log("ok");
    CPropertyPage::OnOK();
}

void LoggedPage::OnReset()
{
    Log("reset");
    CPropertyPage::OnReset();
}

void LoggedPage::OnCancel()
{
    Log("cancel");
    CPropertyPage::OnCancel();
}

BOOL LoggedPage::OnQueryCancel()
{
    Log("query cancel");
    if (m_bRefuseCancel) {
        // Cleared before refusing, so one request refuses one cancel and the next goes through to
        // the base.
        m_bRefuseCancel = false;
        return FALSE;
    }
    return CPropertyPage::OnQueryCancel();
}

BOOL LoggedPage::OnWizardFinish()
{
    Log("wizard finish");
    return CPropertyPage::OnWizardFinish();
}

void LoggedPage::OnFieldChange()
{
    if (m_bFilled)
        SetModified(TRUE);
}

LRESULT LoggedPage::OnRefuseNextCancel(WPARAM, LPARAM)
{
    m_bRefuseCancel = true;
    return 0;
}

BEGIN_MESSAGE_MAP(NamePage, LoggedPage)
    ON_EN_CHANGE(IDC_SHEET_NAME, OnFieldChange)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
END_MESSAGE_MAP()

NamePage::NamePage(EventLog& log, UINT nIDCaption)
    : LoggedPage("name", log, IDD_SHEET_NAME, nIDCaption, PSWIZB_NEXT)
{
}

void NamePage::DoDataExchange(CDataExchange* pDX)
{
    // Each DDV check must directly follow the DDX call of its control, since a failure returns the
    // focus there. It also leaves by an exception, so m_nSkip keeps its old value when the name is
    // too long.
    DDX_Text(pDX, IDC_SHEET_NAME, m_name);
    DDV_MaxChars(pDX, m_name, 10);
    DDX_Check(pDX, IDC_SHEET_SKIP, m_nSkip);
}

LRESULT NamePage::OnWizardNext()
{
    // Asked before the page's data are taken: the box as it is now.
    if (::IsDlgButtonChecked(m_hWnd, IDC_SHEET_SKIP) == BST_CHECKED)
        return IDD_SHEET_LAST;
    return LoggedPage::OnWizardNext();
}

// The sheet stops asking pages at the first nonzero answer: 2 and 3 give 5 and end the query,
// while a sum of 0 counts as no answer.
LRESULT NamePage::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    return static_cast<LRESULT>(wParam + static_cast<WPARAM>(lParam));
}

BEGIN_MESSAGE_MAP(NumberPage, LoggedPage)
    ON_EN_CHANGE(IDC_SHEET_NUMBER, OnFieldChange)
END_MESSAGE_MAP()

NumberPage::NumberPage(EventLog& log, UINT nIDCaption)
    : LoggedPage("number", log, IDD_SHEET_NUMBER, nIDCaption, PSWIZB_BACK | PSWIZB_NEXT)
{
}

void NumberPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_SHEET_NUMBER, m_nNumber);
    DDV_MinMaxInt(pDX, m_nNumber, 1, 100);
}

LastPage::LastPage(EventLog& log) : LoggedPage("last", log, IDD_SHEET_LAST, 0, PSWIZB_BACK | PSWIZB_FINISH) {}

void LastPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_SHEET_NOTE, m_note);
}

HWND CurrentPage(HWND hSheet)
{
    return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

void TypeInto(HWND hPage, int nID, const char* pszText)
{
    SetDlgItemTextA(hPage, nID, pszText);
}

std::vector<std::string> TabTexts(HWND hSheet)
{
    HWND hTab = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
    std::vector<std::string> texts;
    const int nCount = static_cast<int>(SendMessageA(hTab, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char text[64] = "";
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(hTab, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.emplace_back(text);
    }
    return texts;
}

namespace {

// Runs step i and queues the next. The queued call holds the shared list, so the steps outlive
// RunSteps; a step that closes the sheet ends the chain at the IsWindow check.
void RunFrom(HWND hSheet, std::shared_ptr<std::vector<Step>> steps, size_t i)
{
    if (i >= steps->size() || !IsWindow(hSheet))
        return;
    (*steps)[i](hSheet);
    if (i + 1 < steps->size())
        RunSoon(hSheet, [hSheet, steps, i] { RunFrom(hSheet, steps, i + 1); });
}

}  // namespace

void RunSteps(HWND hSheet, std::vector<Step> steps)
{
    // The first step runs at once, inside this call; only the later ones are queued.
    RunFrom(hSheet, std::make_shared<std::vector<Step>>(std::move(steps)), 0);
}

}  // namespace qvtest::sheets
