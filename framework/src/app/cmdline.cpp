// The command line: what it asks for, word by word, and the application
// doing it at start-up.
#include "afxapp.h"
#include "afxres.h"

#include "framework/src/app/cmdline_logic.h"

#include <new>

CCommandLineInfo::CCommandLineInfo() : m_nShellCommand(FileNew) {}

CCommandLineInfo::~CCommandLineInfo() = default;

void CCommandLineInfo::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    if (bFlag)
        ParseParamFlag(pszParam);
    else
        ParseParamNotFlag(pszParam);
    ParseLast(bLast);
}

void CCommandLineInfo::ParseParamFlag(const char* pszParam)
{
    // The shell's verbs name these flags in any case (/p, /PT...).
    const struct {
        const char* pszFlag;
        ShellCommand nCommand;
    } flags[] = {
        {"p", FilePrint},           {"pt", FilePrintTo},       {"dde", FileDDE},
        {"Register", AppRegister},  {"Regserver", AppRegister}, {"Unregister", AppUnregister},
        {"Unregserver", AppUnregister},
    };
    for (const auto& f : flags)
        if (lstrcmpiA(pszParam, f.pszFlag) == 0) {
            m_nShellCommand = f.nCommand;
            return;
        }
}

void CCommandLineInfo::ParseParamNotFlag(const char* pszParam)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = pszParam;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = pszParam;
}

void CCommandLineInfo::ParseLast(BOOL bLast)
{
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    std::vector<afx_internal::CommandParam> params;
    try {
        params = afx_internal::CommandParams(m_lpCmdLine);
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
    for (size_t i = 0; i < params.size(); ++i)
        rCmdInfo.ParseParam(params[i].text.c_str(), params[i].bFlag, i + 1 == params.size());
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNothing:
        return TRUE;
    case CCommandLineInfo::FileNew:
        // As the menu's File New would: a host's own handler first.
        OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    default:
        return FALSE;
    }
}
