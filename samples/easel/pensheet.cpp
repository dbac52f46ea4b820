// The pen sheet's page: the width of the pen, checked by the framework's
// data exchange as the page is left, and its color, chosen in the system's
// Color dialog and shown in words and as a patch of it.
#include "easel.h"

#include "resource.h"

BEGIN_MESSAGE_MAP(CPenPage, CPropertyPage)
    ON_BN_CLICKED(IDC_PEN_COLOR, OnChooseColor)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPenPage::CPenPage() : CPropertyPage(IDD_PEN_PAGE), m_nWidth(kDefaultPenWidth), m_crColor(kDefaultPenColor) {}

CPenPage::~CPenPage() = default;

BOOL CPenPage::OnInitDialog()
{
    const BOOL bResult = CPropertyPage::OnInitDialog();
    ShowColor();
    return bResult;
}

void CPenPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PEN_WIDTH, m_nWidth);
    DDV_MinMaxInt(pDX, m_nWidth, kMinPenWidth, kMaxPenWidth);
}

void CPenPage::OnChooseColor()
{
    CColorDialog dlg(m_crColor, CC_FULLOPEN, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_crColor = dlg.GetColor();
    ShowColor();
}

void CPenPage::ShowColor()
{
    CString format;
    format.LoadString(IDS_PEN_COLOR_FORMAT);
    CString text;
    text.Format(format, GetRValue(m_crColor), GetGValue(m_crColor), GetBValue(m_crColor));
    SetDlgItemText(IDC_PEN_COLOR_TEXT, text);
    // The patch is the swatch's background, painted with a brush of the
    // color (OnCtlColor), made again for each color.
    m_brushSwatch.DeleteObject();
    m_brushSwatch.CreateSolidBrush(m_crColor);
    if (CWnd* pSwatch = GetDlgItem(IDC_PEN_SWATCH))
        pSwatch->Invalidate();
}

HBRUSH CPenPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd == nullptr || pWnd->GetDlgCtrlID() != IDC_PEN_SWATCH || m_brushSwatch.GetSafeHandle() == nullptr)
        return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkColor(m_crColor);
    return static_cast<HBRUSH>(m_brushSwatch.GetSafeHandle());
}
