// The application: start-up, the command line, About.
//
//   easel.exe [--key NAME] [FILE]
//     --key NAME      keeps the profile under HKCU\Software\NAME\Easel
//                     (by default under "Quorvane Samples")
//     FILE            opens that drawing
#include "easel.h"

#include <quorvanev6.h>

#include "resource.h"

// File New, Open, Save, Save As, the recent files, Print Setup and Exit
// are the framework's own.
BEGIN_MESSAGE_MAP(CEaselApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_PRINT_SETUP, CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

bool CEaselCommandLine::Option(const char* pszFlag, CString** ppValue)
{
    if (lstrcmpA(pszFlag, "-key") != 0)
        return false;
    *ppValue = &m_strKey;
    return true;
}

void CEaselCommandLine::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (m_pValue != nullptr && !bFlag) {
        *m_pValue = pszParam;
        m_pValue = nullptr;
        ParseLast(bLast);
        return;
    }
    m_pValue = nullptr;
    CString* pValue = nullptr;
    if (!bFlag || !Option(pszParam, &pValue)) {
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
        return;
    }
    m_pValue = pValue;
    if (bLast && m_pValue != nullptr)
        m_bMissingValue = true;
    ParseLast(bLast);
}

CEaselApp::CEaselApp() : CWinApp("Easel"), m_nExitCode(0) {}

CEaselApp::~CEaselApp() = default;

BOOL CEaselApp::InitInstance()
{
    CEaselCommandLine cmdInfo;
    return RequireLibrary() && ReadCommandLine(cmdInfo) && OpenMainWindow(cmdInfo);
}

bool CEaselApp::RequireLibrary()
{
    m_nExitCode = 0;
    // A library older than the one Easel was built against refuses with
    // its own message, and Easel ends.
    if (QVGetVersion(kEaselRequiredStamp) == 0) {
        m_nExitCode = 3;
        return false;
    }
    return true;
}

bool CEaselApp::ReadCommandLine(CEaselCommandLine& cmdInfo)
{
    ParseCommandLine(cmdInfo);
    if (cmdInfo.m_bMissingValue) {
        m_nExitCode = 2;
        return false;
    }
    return true;
}

bool CEaselApp::OpenMainWindow(CEaselCommandLine& cmdInfo)
{
    SetRegistryKey(cmdInfo.m_strKey);
    LoadStdProfileSettings(4);

    if (GetDocTemplateCount() == 0)
        AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CEaselDoc), RUNTIME_CLASS(CMainFrame),
                                              RUNTIME_CLASS(CEaselView)));
    // A file that cannot be read leaves no window: Easel then starts with
    // a new drawing instead, as the shell's double click expects a window
    // to come.
    if (!ProcessShellCommand(cmdInfo)) {
        if (cmdInfo.m_nShellCommand != CCommandLineInfo::FileOpen) {
            m_nExitCode = 1;
            return false;
        }
        OnFileNew();
    }
    if (m_pMainWnd == nullptr) {
        m_nExitCode = 1;
        return false;
    }
    ::SetWindowPos(m_pMainWnd->m_hWnd, nullptr, 40, 30, 640, 520, SWP_NOZORDER);
    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    return true;
}

int CEaselApp::ExitInstance()
{
    CWinApp::ExitInstance();  // the recent-file list goes back to the profile
    return m_nExitCode;
}

void CEaselApp::OnAppAbout()
{
    QVAboutDlgEx(nullptr, m_pMainWnd);
}
