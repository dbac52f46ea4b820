// The About box: a product's name, copyright and version, the library's
// own, the Windows platform and three memory figures.
#pragma once

#include <afxwin.h>
#include <quorvanev6.h>

class CAboutInfoDlg : public CDialog {
public:
    enum { IDD = IDD_ABOUT_BOX };

    // Composes every text of the box; no window exists yet.
    CAboutInfoDlg(QVVERSIONINFOEX versionInfo, CWnd* pParent);
    ~CAboutInfoDlg() override;

    CString m_strAboutText;
    CString m_strSystemText;
    CString m_strMemAvailPhys;
    CString m_strMemTotalPhys;
    CString m_strMemInUse;
    QVVERSIONINFOEX m_VersionInfo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Deletes the picture that the picture control loaded.
    LRESULT OnDestroy(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void ComposeAboutText();
    void ComposeSystemText();
    void ComposeMemoryTexts();
};
