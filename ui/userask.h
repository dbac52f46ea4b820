// The question dialog: one question, a one-line answer.
#pragma once

#include <afxwin.h>
#include <quorvanev6_ids.h>

class CUserAskDlg : public CDialog {
public:
    enum { IDD = IDD_USER_ASK };

    explicit CUserAskDlg(CWnd* pParent = nullptr);
    ~CUserAskDlg() override;

    CString m_strAnswer;
    CString m_strQuestion;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
