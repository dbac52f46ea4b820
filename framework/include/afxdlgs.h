// Property sheets and the system's common dialogs.
//
//   CPropertyPage       one page of a property sheet, made from a dialog
//                       template of the resource chain
//   CPropertySheet      the system's property sheet (comctl32's), modal or
//                       modeless: tabbed pages with OK, Cancel and Apply, or
//                       a wizard with Back, Next and Finish
//   CCommonDialog       the base of the system's common dialogs below
//   CColorDialog        the system's Color dialog
//   CFontDialog         the system's Font dialog
//   CPrintDialog        the system's Print and Print Setup dialogs (the
//                       dialog: which printer, pages and copies)
//   CPageSetupDialog    the system's Page Setup dialog: paper, orientation,
//                       margins and printer
//   CFindReplaceDialog  the system's modeless Find and Replace dialogs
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
class CTabCtrl;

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
// as it first shows, and runs its own loop. Create makes it modeless
// instead, beside its owner, the application's message loop giving it its
// keys. While it runs the sheet is attached to this object, so its
// messages pass through the object's map and a page reaches the sheet as
// its parent (GetParent()).
//
// A modeless sheet stays open after OK or Cancel: the system then has no
// current page (PropSheet_GetCurrentPageHwnd, PSM_GETCURRENTPAGEHWND, is
// null), and its owner destroys it (DestroyWindow), as a rule from its idle
// time or after each message:
//     if (m_sheet.GetSafeHwnd() != nullptr && PropSheet_GetCurrentPageHwnd(m_sheet.m_hWnd) == nullptr)
//         m_sheet.DestroyWindow();
// Apply leaves it open with its page.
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
    // Makes the sheet modeless and returns at once: owned by pParentWnd
    // (else the application's main window, else none), with dwStyle (the
    // default: a visible popup with a caption, system menu and dialog frame,
    // WS_SYSMENU | WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CONTEXTHELP |
    // WS_VISIBLE) and dwExStyle. FALSE when it could not be made (no page,
    // a page's template missing, a sheet already made); an exception that a
    // handler threw as it was made is thrown from here, and no window is
    // left. Its pages are told as in a modal sheet; its owner destroys it
    // (above).
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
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

    // While the sheet runs: its tab control (afxcmn.h's CTabCtrl), an
    // object of the sheet's own that lives as long as the sheet's window
    // (a host neither deletes nor keeps it); null when the sheet has no
    // window.
    CTabCtrl* GetTabControl() const;
    // Dialog units of the sheet's font into pixels (the system's
    // MapDialogRect); nothing while the sheet has no window.
    void MapDialogRect(LPRECT lpRect) const;

    // A modeless sheet's keyboard interface (Tab, Enter, Esc, Ctrl+Tab
    // between pages), from the application's message loop.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // What comctl32 is given: the framework sets dwSize, the flags it needs
    // (PSH_PROPSHEETPAGE, PSH_USECALLBACK, PSH_WIZARD for a wizard), the
    // owner, the caption, the pages and the callback; a host may add flags
    // of its own (PSH_NOAPPLYNOW, PSH_HASHELP) before DoModal.
    PROPSHEETHEADERA m_psh;

protected:
    // A running sheet's object lives until DoModal returns: the default
    // PostNcDestroy (which deletes an object whose m_bAutoDelete is set)
    // runs then, once DoModal no longer needs the object. A modeless
    // sheet's runs as its window goes.
    void PostNcDestroy() override;

private:
    friend class CPropertyPage;
    static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
    static void EndRun(HWND hWnd);
    // m_psh filled for the system with the pages' copies in pages; false
    // when a page's template is missing.
    bool PrepareHeader(std::vector<PROPSHEETPAGEA>& pages);
    // The style a modeless sheet's template is given as it is made.
    void StyleTemplate(void* pTemplate) const;

    CWnd* m_pParentWnd;
    CString m_strCaption;
    UINT m_nIDCaption;
    std::vector<CPropertyPage*> m_pages;
    bool m_bRunning;  // DoModal is under way
    bool m_bEnding;   // EndDialog or an exception ends it: pages are not asked
    int m_nEndID;
    bool m_bModeless;  // made by Create, its window not yet gone
    DWORD m_dwCreateStyle;
    DWORD m_dwCreateExStyle;
    mutable CTabCtrl* m_pTabCtrl;  // GetTabControl's, made when first asked for
};

// The system's common dialogs (comdlg32's). While one is open its window is
// attached to the object, which a hook of the framework's routes the
// dialog's messages through: a derived class's map and OnInitDialog see
// them, and m_hWnd is the dialog. OK and Cancel remain the system
// dialog's own (they end it with its result). An exception that a handler
// throws ends the dialog and is thrown from DoModal (or, for the modeless
// Find dialog, from the message loop), as for the framework's dialogs.
class AFX_API CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd);
    // A modeless dialog's window still open is detached and destroyed.
    ~CCommonDialog() override;

protected:
    // The framework's hook, given to the system as each dialog's lpfnHook.
    static UINT_PTR CALLBACK HookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Runs a modal common dialog: call() shows it (ChooseColorA, ...); IDOK
    // when it gives TRUE, else IDCANCEL. The owner is the parent or the
    // application's main window.
    template <typename Call>
    INT_PTR RunModal(Call call);
    HWND Owner() const;

    // The dialog's window is gone (the system's Find dialog lets its hook
    // see WM_DESTROY last): the object is let go of it.
    void EndHooked(HWND hWnd);

private:
    INT_PTR RunModalCall(BOOL (*pfnCall)(void*), void* pContext);

    bool m_bModalRun;  // DoModal is under way: PostNcDestroy waits for its end
};

template <typename Call>
INT_PTR CCommonDialog::RunModal(Call call)
{
    return RunModalCall([](void* p) { return (*static_cast<Call*>(p))(); }, &call);
}

// The system's Color dialog. m_cc.rgbResult starts as clrInit (the dialog
// shows it, CC_RGBINIT, when it is not black) and is the color chosen
// after OK; the custom colors are the process's own sixteen
// (GetSavedCustomColors), kept from one dialog to the next.
class AFX_API CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    ~CColorDialog() override;

    // IDOK with a color chosen, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    // After DoModal, the color chosen; inside OnColorOK, the color the
    // dialog shows.
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // Before DoModal: the color the dialog starts on (CC_RGBINIT, black
    // too). While it is open: the color it shows from now on, as if the
    // user had chosen it (a Cancel still gives the color it started on).
    void SetCurrentColor(COLORREF clr);
    // The sixteen custom colors that every color dialog of the process
    // shows and changes (white to start with).
    static COLORREF* GetSavedCustomColors();

    // A host may set more of it (CC_FULLOPEN, ...) before DoModal.
    CHOOSECOLORA m_cc;

protected:
    // OK was pressed: GetColor() is the color shown. Nonzero keeps the
    // dialog open (the color refused), 0 lets it end with the color (the
    // default). A host that refuses says why itself (a message box).
    virtual BOOL OnColorOK();

private:
    friend class CCommonDialog;
    // Asks OnColorOK as OK is pressed; true when the dialog stays open.
    bool RefusesOK();

    // While the dialog is open, where the system keeps the color it shows
    // (the structure it gave WM_INITDIALOG, Wine's own copy of m_cc), or
    // null.
    const COLORREF* m_pShownColor;
};

// The system's Font dialog: the font chosen is m_lf after OK, its size in
// tenths of a point GetSize(), its style's name GetStyleName(), its color
// (with CF_EFFECTS) GetColor(). lplfInitial, when given, is the font the
// dialog starts on (CF_INITTOLOGFONTSTRUCT); hdcPrinter, when given, lists
// that printer's fonts (CF_PRINTERFONTS) and stays the caller's.
class AFX_API CFontDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFontDialog)
public:
    explicit CFontDialog(const LOGFONTA* lplfInitial = nullptr, DWORD dwFlags = CF_EFFECTS | CF_SCREENFONTS,
                         HDC hdcPrinter = nullptr, CWnd* pParentWnd = nullptr);
    ~CFontDialog() override;

    // IDOK with a font chosen, IDCANCEL otherwise.
    INT_PTR DoModal() override;
    // The font the open dialog shows now (WM_CHOOSEFONT_GETLOGFONT); once
    // closed, the one chosen.
    void GetCurrentFont(LOGFONTA* lplf);

    CString GetFaceName() const { return m_lf.lfFaceName; }
    CString GetStyleName() const { return m_szStyleName; }
    int GetSize() const { return m_cf.iPointSize; }
    COLORREF GetColor() const { return m_cf.rgbColors; }
    int GetWeight() const { return m_lf.lfWeight; }
    BOOL IsStrikeOut() const { return m_lf.lfStrikeOut != 0; }
    BOOL IsUnderline() const { return m_lf.lfUnderline != 0; }
    BOOL IsBold() const { return m_lf.lfWeight >= FW_BOLD; }
    BOOL IsItalic() const { return m_lf.lfItalic != 0; }

    // A host may set more of it before DoModal; lpLogFont is m_lf.
    CHOOSEFONTA m_cf;
    LOGFONTA m_lf;

private:
    char m_szStyleName[64];
};

// The system's Print dialog, or with bPrintSetupOnly its Print Setup
// dialog: which printer, which pages and how many copies (printing itself
// is the host's, with the device context the dialog gives). The dialog's
// device names and mode (m_pd.hDevNames, m_pd.hDevMode) are global blocks
// it owns and frees when it goes; so is a device context (PD_RETURNDC)
// that no one took with GetPrinterDC. A host that keeps a block takes it
// out of m_pd and sets the field to null (after GetDevMode, it unlocks the
// mode's block once: GlobalUnlock).
class AFX_API CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    ~CPrintDialog() override;

    // IDOK when the user chose OK (Print), IDCANCEL when not, or when there
    // is no printer (the system says so in a box of its own).
    INT_PTR DoModal() override;
    // The default printer's names and mode, without a dialog; false with
    // no default printer (CommDlgExtendedError() says why).
    BOOL GetDefaults();

    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    // The printer's mode (paper, orientation, copies...), in the dialog's
    // own block (m_pd.hDevMode), held locked until the dialog runs again or
    // goes; null without one. The caller neither frees nor keeps it.
    LPDEVMODEA GetDevMode() const;
    // The device context the dialog made (PD_RETURNDC), now the caller's
    // to delete (DeleteDC); null when there is none or it was taken.
    HDC GetPrinterDC();
    // A new device context for the printer chosen, the caller's to delete;
    // null without a printer.
    HDC CreatePrinterDC();

    int GetCopies() const;
    BOOL PrintCollate() const { return (m_pd.Flags & PD_COLLATE) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }

    // A host may set more of it (nMinPage, nMaxPage, ...) before DoModal.
    PRINTDLGA m_pd;

private:
    // The string at one offset of the device names block.
    CString DevName(WORD DEVNAMES::*pOffset) const;

    mutable HGLOBAL m_hLockedMode;  // the mode's block GetDevMode locked, or null
};

// The system's Page Setup dialog: the paper and its size, the orientation,
// the margins, and the printer (its Printer... button). Sizes and margins
// are in the units m_psd.Flags names (PSD_INHUNDREDTHSOFMILLIMETERS or
// PSD_INTHOUSANDTHSOFINCHES; by default the user's: PSD_INWININIINTLMEASURE);
// with PSD_MARGINS the margins in m_psd.rtMargin are the ones it starts
// with. The dialog's device names and mode (m_psd.hDevNames,
// m_psd.hDevMode) are global blocks it owns and frees when it goes, as
// CPrintDialog's: a host that keeps one takes it out of m_psd (after
// GetDevMode, unlocking the mode's block once).
class AFX_API CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD dwFlags = PSD_MARGINS | PSD_INWININIINTLMEASURE, CWnd* pParentWnd = nullptr);
    ~CPageSetupDialog() override;

    // IDOK when the user chose OK, IDCANCEL when not (the margins and the
    // paper's size as they were), or when there is no printer and no
    // names and mode were given (the system says so in a box of its own,
    // unless PSD_NOWARNING).
    INT_PTR DoModal() override;

    // The paper's width and height (m_psd.ptPaperSize).
    CSize GetPaperSize() const;
    // The margins chosen (m_psd.rtMargin) and the least the printer allows
    // (m_psd.rtMinMargin); either pointer may be null.
    void GetMargins(LPRECT lpRectMargins, LPRECT lpRectMinMargins) const;
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    // The printer's mode, in the dialog's own block (m_psd.hDevMode), held
    // locked until the dialog runs again or goes; null without one.
    LPDEVMODEA GetDevMode() const;
    // A new device context for the printer chosen, the caller's to delete;
    // null without a printer.
    HDC CreatePrinterDC();

    // A host may set more of it before DoModal (rtMargin with PSD_MARGINS,
    // rtMinMargin with PSD_MINMARGINS, PSD_DISABLE... flags).
    PAGESETUPDLGA m_psd;

private:
    mutable HGLOBAL m_hLockedMode;
};

// The system's Find or Replace dialog, modeless: made with new, it lives
// until its window goes, and deletes itself then (m_bAutoDelete starts
// TRUE; one kept elsewhere sets it FALSE before Create). It tells the
// window given to Create (else the application's main window) of each
// button pressed with the registered message FINDMSGSTRING
// (RegisterWindowMessage(FINDMSGSTRING)), whose lParam GetNotifier turns
// back into the dialog; the notice that the dialog closes (IsTerminating)
// comes before its window goes. The message loop gives it its keyboard
// interface (Tab, Enter, Esc).
class AFX_API CFindReplaceDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();
    ~CFindReplaceDialog() override;

    // A Find dialog (bFindDialogOnly) or a Replace dialog, showing
    // lpszFindWhat and lpszReplaceWith (each cut to 127 characters), with
    // dwFlags (FR_DOWN, FR_MATCHCASE, FR_WHOLEWORD, FR_HIDE..., FR_NO...);
    // false when it could not be made, or there is no window to tell.
    BOOL Create(BOOL bFindDialogOnly, const char* lpszFindWhat, const char* lpszReplaceWith = nullptr,
                DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);

    // The dialog a FINDMSGSTRING message came from.
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    CString GetFindString() const { return m_szFindWhat; }
    CString GetReplaceString() const { return m_szReplaceWith; }
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    // The keyboard interface of a modeless dialog (IsDialogMessage).
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A host may set more of it before Create.
    FINDREPLACEA m_fr;

private:
    char m_szFindWhat[128];
    char m_szReplaceWith[128];
};
