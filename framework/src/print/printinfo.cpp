// CPrintInfo: one print job's or preview's pages and dialog.
#include "afxprint.h"

#include "framework/src/print/preview_logic.h"

CPrintInfo::CPrintInfo()
    : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_HIDEPRINTTOFILE)),
      m_bDirect(FALSE), m_bPreview(FALSE), m_bContinuePrinting(TRUE), m_nCurPage(1), m_nNumPreviewPages(0),
      m_lpUserData(nullptr), m_rectDraw(0, 0, 0, 0), m_strPageDesc("Page %u\nPages %u-%u\n")
{
    SetMinPage(1);
    SetMaxPage(afx_preview::kUnknownMaxPage);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = afx_preview::kUnknownMaxPage;
}

CPrintInfo::~CPrintInfo()
{
    delete m_pPD;  // with its device context, names and mode
}

void CPrintInfo::SetMinPage(UINT nMinPage)
{
    m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage);
}

void CPrintInfo::SetMaxPage(UINT nMaxPage)
{
    m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage);
}

UINT CPrintInfo::GetMinPage() const
{
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetMaxPage() const
{
    return m_pPD->m_pd.nMaxPage;
}

UINT CPrintInfo::GetFromPage() const
{
    return m_pPD->m_pd.nFromPage;
}

UINT CPrintInfo::GetToPage() const
{
    return m_pPD->m_pd.nToPage;
}
