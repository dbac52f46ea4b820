#include "tests/framework/dialog_app/timerdlg.h"

BEGIN_MESSAGE_MAP(CTimerDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CTimerDlg::CTimerDlg(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_nMinutes(5),
      m_bPaintedIconic(false),
      m_hIcon(::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME)))
{
}

void CTimerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MINUTES, m_nMinutes);
    DDV_MinMaxInt(pDX, m_nMinutes, 1, 99);
}

BOOL CTimerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The icon of the dialog, big and small: a dialog has no class icon.
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    return TRUE;
}

// Minimized, the dialog draws its own icon, centred in its client area, and
// says so in its text.
void CTimerDlg::OnPaint()
{
    if (!::IsIconic(m_hWnd)) {
        CDialog::OnPaint();
        return;
    }
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(m_hWnd, &ps);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;
    ::DrawIcon(hdc, x, y, m_hIcon);
    ::EndPaint(m_hWnd, &ps);
    m_bPaintedIconic = true;
    SetDlgItemText(IDC_PAINTED, "painted minimized");
}
