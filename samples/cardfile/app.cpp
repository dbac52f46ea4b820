// The application object: start-up, the command line, About.
//
//   cardfile.exe [--key NAME] [--auto FOLDER] [FILE]
//     --key NAME      keeps the profile under HKCU\Software\NAME\Cardfile
//                     (by default under "Quorvane Samples")
//     --auto FOLDER   drives itself through the menus as a user would,
//                     saving pictures into FOLDER, then exits
//     FILE            opens that card file
#include "cardfile.h"

#include <quorvanev6.h>

#include "autopilot.h"
#include "resource.h"

CCardfileApp theApp;

// File New, Open, Save, Save As, the recent files and Exit are the
// framework's own.
BEGIN_MESSAGE_MAP(CCardfileApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
END_MESSAGE_MAP()

namespace {

// The framework's reading of the command line, with Cardfile's two flags
// that take a value ("--key" reaches ParseParam as the flag "-key").
class CCardfileCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast) override
    {
        if (m_pValue != nullptr && !bFlag) {
            *m_pValue = pszParam;
            m_pValue = nullptr;
            ParseLast(bLast);
            return;
        }
        m_pValue = nullptr;
        if (bFlag && lstrcmpA(pszParam, "-key") == 0) {
            m_pValue = &m_strKey;
        } else if (bFlag && lstrcmpA(pszParam, "-auto") == 0) {
            m_pValue = &m_strAutoFolder;
        } else {
            CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
            return;
        }
        if (bLast)
            m_bMissingValue = true;
        ParseLast(bLast);
    }

    CString m_strKey = "Quorvane Samples";
    CString m_strAutoFolder;
    bool m_bMissingValue = false;

private:
    CString* m_pValue = nullptr;
};

}  // namespace

CCardfileApp::CCardfileApp() : CWinApp("Cardfile"), m_nExitCode(0), m_pAutopilot(nullptr) {}

CCardfileApp::~CCardfileApp()
{
    delete m_pAutopilot;
}

BOOL CCardfileApp::InitInstance()
{
    m_nExitCode = 0;
    // A library older than the one Cardfile was built against refuses with
    // its own message, and Cardfile ends.
    const int nStamp = QVGetVersion(kCardfileRequiredStamp);
    Transcript("QVGetVersion(0x%04lX) = 0x%04X", kCardfileRequiredStamp, nStamp);
    if (nStamp == 0) {
        m_nExitCode = 3;
        return FALSE;
    }

    CCardfileCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bMissingValue) {
        m_nExitCode = 2;
        return FALSE;
    }
    m_strAutoFolder = cmdInfo.m_strAutoFolder;
    SetRegistryKey(cmdInfo.m_strKey);
    LoadStdProfileSettings(4);

    if (GetDocTemplateCount() == 0)
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CCardfileDoc), RUNTIME_CLASS(CMainFrame),
                                              RUNTIME_CLASS(CCardfileView)));
    // A file that cannot be read leaves no window: Cardfile then starts
    // with a new card file instead, as the shell's double click expects a
    // window to come.
    if (!ProcessShellCommand(cmdInfo)) {
        if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen) {
            m_nExitCode = 1;
            return FALSE;
        }
        OnFileNew();
    }
    if (m_pMainWnd == nullptr) {
        m_nExitCode = 1;
        return FALSE;
    }
    ::SetWindowPos(m_pMainWnd->m_hWnd, nullptr, 60, 40, 440, 360, SWP_NOZORDER);
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();

    if (!m_strAutoFolder.IsEmpty()) {
        delete m_pAutopilot;
        m_pAutopilot = new CardfileAutopilot(m_strAutoFolder);
        m_pAutopilot->Start(m_pMainWnd->m_hWnd);
    }
    return TRUE;
}

int CCardfileApp::ExitInstance()
{
    CWinApp::ExitInstance();  // the recent-file list goes back to the profile
    delete m_pAutopilot;
    m_pAutopilot = nullptr;
    return m_nExitCode;
}

void CCardfileApp::OnAppAbout()
{
    Transcript("QVAboutDlgEx(Cardfile's own version record)");
    QVAboutDlgEx(nullptr, m_pMainWnd);
}
