#include "ui/userask.h"

#include <quorvanev6.h>

BEGIN_MESSAGE_MAP(CUserAskDlg, CDialog)
END_MESSAGE_MAP()

CUserAskDlg::CUserAskDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CUserAskDlg::~CUserAskDlg() = default;

void CUserAskDlg::DoDataExchange(CDataExchange* pDX)
{
    // No limit on the answer: a long one scrolls within the field.
    DDX_Text(pDX, IDC_ANSWER, m_strAnswer);
    DDX_Text(pDX, IDC_QUESTION, m_strQuestion);
}

extern "C" int QVCALL QVUserAskDlg(CString strQuestion, CString& strAnswer)
{
    // No parent: the framework makes the main window the owner. The answer
    // field always opens empty; the caller's string is never offered.
    CUserAskDlg dlg(nullptr);
    dlg.m_strQuestion = strQuestion;
    if (dlg.DoModal() != IDOK)
        return -1;
    strAnswer = dlg.m_strAnswer;
    return strAnswer.GetLength();
}
