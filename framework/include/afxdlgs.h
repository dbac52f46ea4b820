// Property sheets and the system's common dialogs.
//
//   CPropertyPage       one page of a property sheet, made from a dialog
//                       template of the resource chain
//   CPropertySheet      the system's property sheet (comctl32's), modal:
//                       tabbed pages with OK, Cancel and Apply, or a wizard
//                       with Back, Next and Finish
//
// The file dialog (CFileDialog) is in afxdlg.h, which this header includes.
#pragma once

#include "afxdlg.h"

#include <prsht.h>

#include <vector>

// The buttons of the system's property sheet, which its WM_COMMAND names.
#ifndef ID_APPLY_NOW
#define ID_APPLY_NOW 0x3021
#endif
#ifndef ID_WIZBACK
#define ID_WIZBACK 0x3023
#endif
#ifndef ID_WIZNEXT
#define ID_WIZNEXT 0x3024
#endif
#ifndef ID_WIZFINISH
#define ID_WIZFINISH 0x3025
#endif

class CPropertySheet;

// A page: a dialog whose window the property sheet makes the first time the
// page shows, and destroys with the sheet. Its data exchange is a dialog's
// (DoDataExchange): the controls are filled as the page is made
// (OnInitDialog), and taken back as the user leaves it (OnKillActive). A
// value refused keeps the page showing: the message is told, the focus is
// on the field, and the sheet stays on the page (the other tab, Next, OK and
// Apply are refused alike). A page that the user never opened has no
// window, and none of its handlers runs.
//
// The sheet tells each page (the defaults in brackets):
//   OnSetActive     it is about to show (TRUE: show it; FALSE: a wizard
//                   goes on to the next page in the same direction)
//   OnKillActive    the user leaves it, or presses OK or Apply (its data
//                   taken back: UpdateData; FALSE keeps the page)
//   OnApply         OK or Apply, for every page made, once each page's
//                   OnKillActive allowed it (OnOK, then TRUE; FALSE keeps
//                   the sheet open)
//   OnOK            from OnApply (nothing)
//   OnQueryCancel   Cancel, asked of the page showing (TRUE: cancel)
//   OnReset         Cancel, for every page made (OnCancel)
//   OnCancel        from OnReset (nothing)
//   OnWizardBack    Back (0: the page before; -1: stay; a page's template
//   OnWizardNext    Next    id: that page)
//   OnWizardFinish  Finish (its data taken back, as OnKillActive: TRUE
//                   ends the wizard)
class AFX_API CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // The page of template nIDTemplate (or lpszTemplateName); its tab reads
    // string nIDCaption of the resource chain, or the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(const char* lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(const char* lpszTemplateName, UINT nIDCaption = 0);

    // Marks the page changed (enabling the sheet's Apply button) or not
    // (Apply goes back to disabled once no page is changed). A page
    // without a window yet is not marked.
    void SetModified(BOOL bChanged = TRUE);
    // After a change that cannot be undone: OK reads Close and Cancel is
    // disabled.
    void CancelToClose();
    // Sends PSM_QUERYSIBLINGS: each other page made is given wParam and
    // lParam in turn (a page answers in its own ON_MESSAGE entry), until
    // one answers nonzero, which is the result.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnQueryCancel();
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    virtual BOOL OnWizardFinish();

    // What the sheet is given for this page as it runs: the framework sets
    // dwSize, hInstance, pszTemplate, pfnDlgProc, lParam, and the title;
    // a host may add flags of its own (PSP_HASHELP, an icon) before DoModal.
    PROPSHEETPAGEA m_psp;

protected:
    // The sheet's notifications (PSN_...) reach the handlers above; any
    // other notification goes on as a dialog's would.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    friend class CPropertySheet;

    static INT_PTR CALLBACK PageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // m_psp filled for the sheet; false when no module of the resource
    // chain holds the page's template.
    bool Prepare();

    CString m_strTemplateName;  // a template named by string, else empty
    UINT m_nIDCaption;
    CString m_strCaption;
};

// The system's property sheet. DoModal runs it modally over the parent (or
// the application's main window): comctl32 makes the sheet and each page
// as it first shows, and runs its own loop. While it runs the sheet is
// attached to this object, so its messages pass through the object's map
// and a page reaches the sheet as its parent (GetParent()).
//
// Pages are the caller's: the sheet never deletes them, and they must live
// as long as it runs (members of the sheet or of the caller, as a rule).
class AFX_API CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet();
    // Captioned with string nIDCaption of the resource chain (or
    // pszCaption); iSelectPage shows first.
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(const char* pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // The pages, in the order of their tabs. Added or removed while the
    // sheet runs, the sheet gains or loses the tab at once (a removed page's
    // window is destroyed).
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const;
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;  // -1 for one not added

    // The page showing (while it runs), or the one that will show first.
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // While it runs, the page showing leaves as the user would leave it
    // (its OnKillActive may refuse); false when it did not change.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);

    // The caption; with nStyle PSH_PROPTITLE it reads "Properties for" the
    // text.
    void SetTitle(const char* lpszText, UINT nStyle = 0);

    // Runs the sheet: IDOK (OK), IDCANCEL (Cancel or the close box), a
    // wizard's ID_WIZFINISH (Finish), EndDialog's value, or -1 when it
    // could not run (no page, a page's template missing, comctl32 not to
    // be had). An exception that a handler threw while it ran ends it and
    // is thrown from here (afxwnd.h).
    virtual INT_PTR DoModal();
    // Ends a running sheet, DoModal then returning nEndID; the pages are
    // told nothing (none is asked or applied). It ends once the current
    // message is handled.
    void EndDialog(int nEndID);
    // Presses one of the sheet's buttons (PSBTN_OK, PSBTN_NEXT, ...), as
    // the user would.
    BOOL PressButton(int nButton);

    // Before DoModal: the sheet is a wizard (Back, Next and Finish, no tabs).
    void SetWizardMode();
    BOOL IsWizard() const;
    // While a wizard runs: which of Back, Next and Finish are enabled
    // (PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_FINISH; PSWIZB_DISABLEDFINISH),
    // the Finish button taking Next's place when asked for. A page sets
    // them in its OnSetActive.
    void SetWizardButtons(DWORD dwFlags);
    // While a wizard runs: the Finish button reads lpszText, in Next's
    // place, and Back goes.
    void SetFinishText(const char* lpszText);

    // The sheet's window is made and attached, its first page not made
    // yet (TRUE).
    virtual BOOL OnInitDialog();

    // What comctl32 is given: the framework sets dwSize, the flags it needs
    // (PSH_PROPSHEETPAGE, PSH_USECALLBACK, PSH_WIZARD for a wizard), the
    // owner, the caption, the pages and the callback; a host may add flags
    // of its own (PSH_NOAPPLYNOW, PSH_HASHELP) before DoModal.
    PROPSHEETHEADERA m_psh;

protected:
    // A running sheet's object lives until DoModal returns: the default
    // PostNcDestroy (which deletes an object whose m_bAutoDelete is set)
    // runs then, once DoModal no longer needs the object.
    void PostNcDestroy() override;

private:
    friend class CPropertyPage;
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
    static void EndRun(HWND hWnd);

    CWnd* m_pParentWnd;
    CString m_strCaption;
    UINT m_nIDCaption;
    std::vector<CPropertyPage*> m_pages;
    bool m_bRunning;  // DoModal is under way
    bool m_bEnding;   // EndDialog or an exception ends it: pages are not asked
    int m_nEndID;
};
