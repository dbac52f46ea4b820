// Printing: what one print job or print preview is about.
//
//   CPrintInfo  the pages of a job, the page being printed, the print
//               dialog it was chosen in, and whether it prints or previews
//
// A view prints through its virtual functions (afxdoc.h): OnPreparePrinting
// (the pages, and the dialog through DoPreparePrinting), OnBeginPrinting,
// then for each page OnPrepareDC and OnPrint, and OnEndPrinting; the same
// ones draw its print preview. The application keeps the printer chosen
// last (CWinApp, afxapp.h).
#pragma once

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxdlgs.h"
#include "afxstr.h"
#include "afxtypes.h"

// One print job or preview, made on the stack by the view's OnFilePrint
// or by the preview. It owns its print dialog (m_pPD), made with page
// numbers and without a selection or Print to File, and deletes it, with
// any device context still in it, when it goes.
struct AFX_API CPrintInfo {
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // The document's pages, first and last (SetMaxPage: how many it has;
    // without it the job goes on while OnPrepareDC leaves
    // m_bContinuePrinting true). They are the dialog's bounds
    // (m_pPD->m_pd.nMinPage, nMaxPage).
    void SetMinPage(UINT nMinPage);
    void SetMaxPage(UINT nMaxPage);
    UINT GetMinPage() const;
    UINT GetMaxPage() const;
    // The pages the user asked for in the dialog (its page range), or all
    // of them.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    CPrintDialog* m_pPD;
    BOOL m_bDirect;            // printed without the dialog (ID_FILE_PRINT_DIRECT)
    BOOL m_bPreview;           // drawn in print preview, not printed
    BOOL m_bContinuePrinting;  // false: no more pages (OnPrepareDC may clear it)
    UINT m_nCurPage;           // the page OnPrepareDC and OnPrint draw now
    UINT m_nNumPreviewPages;   // pages the preview shows at once: 1 or 2
    LPVOID m_lpUserData;       // the host's own
    CRect m_rectDraw;          // the page's printable area, in logical units, for OnPrint
    // The preview's status text: "Page %u" for one page, and after "\n"
    // "Pages %u-%u" for two.
    CString m_strPageDesc;
};

#pragma pop_macro("new")
