// Ledger's windows: the main frame with its status bar, the child frames,
// and the edit view of a document.
#include "ledger.h"

#include <quorvanev6.h>

#include <cstdio>
#include <cstdlib>

#include "resource.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

// The status bar is a member, and so this object's to end: a bar starts
// so (m_bAutoDelete FALSE).
CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    static const UINT kPanes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this))
        return -1;
    m_wndStatusBar.SetIndicators(kPanes, 3);
    m_wndStatusBar.SetPaneInfo(1, ID_SEPARATOR, 0, 90);
    m_wndStatusBar.SetPaneInfo(2, ID_SEPARATOR, 0, 150);
    return 0;
}

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

CChildFrame::CChildFrame() = default;
CChildFrame::~CChildFrame() = default;

IMPLEMENT_DYNCREATE(CLedgerView, CEditView)

namespace {
// The most of a Go to Line answer that its message repeats.
constexpr int kEchoedAnswer = 24;
}  // namespace

BEGIN_MESSAGE_MAP(CLedgerView, CEditView)
    ON_COMMAND(ID_EDIT_GOTO, OnEditGoTo)
    ON_COMMAND(ID_EDIT_CUT_TEXT, OnEditCut)
    ON_COMMAND(ID_EDIT_COPY_TEXT, OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE_TEXT, OnEditPaste)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnEditSelectAll)
END_MESSAGE_MAP()

CLedgerView::CLedgerView() = default;
CLedgerView::~CLedgerView() = default;

void CLedgerView::OnInitialUpdate()
{
    CEditView::OnInitialUpdate();
    CLedgerDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    SetText(pDoc->m_strText);
    // The control must give back exactly what it was given, or an edit and
    // a save would lose what it dropped (a code page without some of the
    // file's characters, text past the control's limit).
    if (!pDoc->IsReadOnly()) {
        CString shown;
        GetText(shown);
        if (shown != pDoc->m_strText)
            pDoc->MakeReadOnly(IDS_READONLY_UNSHOWN);
    }
    if (pDoc->IsReadOnly()) {
        SendMessage(EM_SETREADONLY, TRUE);
        LedgerMessage(pDoc->ReadOnlyReason(), pDoc->GetPathName(), nullptr, MB_OK | MB_ICONINFORMATION);
    }
}

void CLedgerView::OnEditGoTo()
{
    CString question;
    question.LoadString(IDS_GOTO_QUESTION);
    CString answer;
    const int nLength = QVUserAskDlg(question, answer);
    if (nLength < 0)
        return;  // cancelled
    char* end = nullptr;
    const long nLine = std::strtol(answer, &end, 10);
    const bool bNumber = nLength > 0 && end != nullptr && *end == '\0';
    if (!bNumber || !GoToLine(static_cast<int>(nLine))) {
        char count[16];
        std::snprintf(count, sizeof count, "%d", GetLineCount());
        // The answer is echoed, cut short: a box as wide as a long answer
        // would put its caption and button off the screen.
        CString echoed = answer;
        if (echoed.GetLength() > kEchoedAnswer)
            echoed = CString(answer, kEchoedAnswer) + "...";
        LedgerMessage(IDS_NOT_A_LINE, echoed, count, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    ::SetFocus(m_hWnd);
}

void CLedgerView::OnEditCut()
{
    SendMessage(WM_CUT);
}

void CLedgerView::OnEditCopy()
{
    SendMessage(WM_COPY);
}

void CLedgerView::OnEditPaste()
{
    SendMessage(WM_PASTE);
}

void CLedgerView::OnEditSelectAll()
{
    SendMessage(EM_SETSEL, 0, -1);
}
