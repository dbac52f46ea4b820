// The document that the user is working on, as the host's frames know it.
#include <afxwin.h>
#include <quorvanev6.h>

extern "C" CDocument* QVCALL QVGetActiveDoc()
{
    CWinThread* pThread = AfxGetThread();
    CWnd* pMainWnd = pThread != nullptr ? pThread->GetMainWnd() : nullptr;
    if (pMainWnd == nullptr || !pMainWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        return nullptr;  // no main window yet, or a dialog as main window
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pMainWnd)->GetActiveFrame();
    return pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
}
