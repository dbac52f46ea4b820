// What the property sheet tests share: pages that log what the sheet tells
// them, over the templates of sheet_resources.rc, and the steps that drive
// a running sheet.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

namespace qvtest::sheets {

// What the pages were told, in order ("name: kill active").
struct EventLog {
    std::vector<std::string> events;
    size_t Count(const char* pszEvent) const;
};

// A page that logs each of the sheet's notifications under its name, and
// in a wizard sets the buttons its place asks for.
class LoggedPage : public CPropertyPage {
public:
    LoggedPage(const char* pszName, EventLog& log, UINT nIDTemplate, UINT nIDCaption, DWORD dwWizardButtons);

    bool m_bMade = false;               // its window was made
    bool m_bThrowOnKillActive = false;  // CMemoryException from OnKillActive
    bool m_bRefuseCancel = false;       // the next cancel refused
    DWORD m_dwWizardButtons;            // what it enables in a wizard

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    void OnOK() override;
    void OnReset() override;
    void OnCancel() override;
    BOOL OnQueryCancel() override;
    BOOL OnWizardFinish() override;

    void Log(const char* pszWhat);
    // A change typed by the user (not the filling of the controls) marks
    // the page changed.
    void OnFieldChange();
    LRESULT OnRefuseNextCancel(WPARAM, LPARAM);

    const char* m_pszName;
    EventLog& m_log;
    bool m_bFilled = false;

    DECLARE_MESSAGE_MAP()
};

// The first page: a name of at most 10 characters, and a box that makes a
// wizard skip the number page. It answers its siblings' question with the
// sum of its two values.
class NamePage : public LoggedPage {
public:
    explicit NamePage(EventLog& log, UINT nIDCaption = 0);

    CString m_name = "initial";
    int m_nSkip = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT OnWizardNext() override;
    LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// A number between 1 and 100.
class NumberPage : public LoggedPage {
public:
    explicit NumberPage(EventLog& log, UINT nIDCaption = 0);

    int m_nNumber = 7;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

// A note, on a wizard's last page.
class LastPage : public LoggedPage {
public:
    explicit LastPage(EventLog& log);

    CString m_note;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The page the sheet shows.
HWND CurrentPage(HWND hSheet);
// Text typed into a control of a page, as the user changes it.
void TypeInto(HWND hPage, int nID, const char* pszText);
// The texts of the sheet's tabs.
std::vector<std::string> TabTexts(HWND hSheet);

// One step of a test's drive of a running sheet; the steps run one after
// another from the sheet's own loop, each once what the one before posted
// has been handled.
using Step = std::function<void(HWND hSheet)>;
void RunSteps(HWND hSheet, std::vector<Step> steps);

}  // namespace qvtest::sheets
