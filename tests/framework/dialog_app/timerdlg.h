// The dialog of the dialog-based program: its main window, as the familiar
// wizard writes one. It sets its icon, draws it while minimized, and takes
// a number of minutes.
#pragma once

#include <afxwin.h>

#include "tests/framework/dialog_app/resource.h"

class CTimerDlg : public CDialog {
public:
    enum { IDD = IDD_TIMER_DIALOG };

    explicit CTimerDlg(CWnd* pParent = nullptr);

    int m_nMinutes;
    bool m_bPaintedIconic;  // OnPaint drew the icon while the dialog was minimized
    HICON m_hIcon;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};
