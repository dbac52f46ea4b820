// A dialog-based program, written as the familiar wizard writes one: the
// application's InitInstance makes its dialog the main window, runs it
// modally and returns FALSE. After the dialog the program tells the minutes
// in a message box, and its exit code is ExitInstance's: the minutes after
// OK (plus 1000 when the dialog drew its icon while minimized), 200 after
// Cancel, 300 when the main window was still set once the dialog had ended.
#include <afxwin.h>

#include "tests/framework/dialog_app/timerdlg.h"

namespace {

class CTimerApp : public CWinApp {
public:
    CTimerApp() : CWinApp("Kitchen Timer") {}

    BOOL InitInstance() override
    {
        CTimerDlg dlg;
        m_pMainWnd = &dlg;
        const INT_PTR nResponse = dlg.DoModal();
        if (m_pMainWnd != nullptr) {
            m_nExitCode = 300;
            return FALSE;
        }
        if (nResponse == IDOK) {
            CString text;
            text.Format("Timer set for %d minutes.", dlg.m_nMinutes);
            AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
            m_nExitCode = dlg.m_nMinutes + (dlg.m_bPaintedIconic ? 1000 : 0);
        } else if (nResponse == IDCANCEL) {
            m_nExitCode = 200;
        }
        // The dialog has ended: FALSE ends the program rather than run the
        // application's message loop.
        return FALSE;
    }

    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        return m_nExitCode;
    }

private:
    int m_nExitCode = 0;
};

CTimerApp theApp;

}  // namespace
