// The application: start-up, the recent-file list, About, the palette
// display and the status bar's texts.
//
//   ledger.exe [--key NAME] [FILE]
//     --key NAME      keeps the profile under HKCU\Software\NAME\Ledger
//                     (by default under "Quorvane Samples")
//     FILE            opens that file
#include "ledger.h"

#include <quorvanev6.h>

#include <cstdio>
#include <cstring>

#include "resource.h"

int LedgerMessage(UINT nID, const char* pszInsert1, const char* pszInsert2, UINT nType)
{
    // QVUserMessage would caption a box that has an owner with the owner's
    // window class name, which for a frame is the framework's: Ledger names
    // its boxes itself.
    CWnd* pMain = AfxGetMainWnd();
    return QVUserMessageEx(pMain != nullptr ? pMain->GetSafeHwnd() : nullptr, nID, AfxGetApp()->m_pszAppName,
                           pszInsert1, pszInsert2, nType);
}

// File New, Open and Exit are the framework's own.
BEGIN_MESSAGE_MAP(CLedgerApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_VIEW_PALETTE, OnViewPalette)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE4, OnOpenRecent)
END_MESSAGE_MAP()

namespace {

const char kRecentSection[] = "Recent File List";
const int kRecentFiles = 4;

}  // namespace

CLedgerApp::CLedgerApp() : CWinApp("Ledger"), m_nExitCode(0) {}

CLedgerApp::~CLedgerApp() = default;

CLedgerCommandLine::CLedgerCommandLine() : m_strKey("Quorvane Samples"), m_pValue(nullptr), m_bMissingValue(false)
{
}

bool CLedgerCommandLine::Option(const char* pszFlag, CString** ppValue)
{
    if (std::strcmp(pszFlag, "-key") != 0)
        return false;
    *ppValue = &m_strKey;
    return true;
}

void CLedgerCommandLine::ParseParam(const char* pszParam, BOOL bFlag, BOOL bLast)
{
    CString* pValue = nullptr;
    if (m_pValue != nullptr) {
        // An option followed by another option, rather than its value.
        if (bFlag)
            m_bMissingValue = true;
        else
            *m_pValue = pszParam;
        m_pValue = nullptr;
    } else if (bFlag && Option(pszParam, &pValue)) {
        m_pValue = pValue;
    } else if (!bFlag) {
        m_strFileName = pszParam;  // the last file named
    }
    // Ledger prints nothing and registers nothing: the framework's own
    // flags are let pass, as any other.
    ParseLast(bLast);
}

BOOL CLedgerApp::InitInstance()
{
    CLedgerCommandLine cmdInfo;
    return RequireLibrary() && ReadCommandLine(cmdInfo) && OpenMainWindow(cmdInfo);
}

bool CLedgerApp::RequireLibrary()
{
    m_nExitCode = 0;
    // A library older than the one Ledger was built against refuses with
    // its own message, and Ledger ends.
    if (QVGetVersion(kLedgerRequiredStamp) == 0) {
        m_nExitCode = 3;
        return false;
    }
    return true;
}

bool CLedgerApp::ReadCommandLine(CLedgerCommandLine& cmdInfo)
{
    ParseCommandLine(cmdInfo);
    if (!cmdInfo.IsComplete()) {
        m_nExitCode = 2;
        return false;
    }
    return true;
}

bool CLedgerApp::OpenMainWindow(CLedgerCommandLine& cmdInfo)
{
    SetRegistryKey(cmdInfo.m_strKey);
    ReadRecentFiles();

    if (GetDocTemplateCount() == 0)
        AddDocTemplate(new CMultiDocTemplate(IDR_LEDGERTYPE, RUNTIME_CLASS(CLedgerDoc), RUNTIME_CLASS(CChildFrame),
                                             RUNTIME_CLASS(CLedgerView)));
    CMainFrame* pMainFrame = new CMainFrame;
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME)) {
        delete pMainFrame;  // its window was never made
        m_nExitCode = 1;
        return false;
    }
    m_pMainWnd = pMainFrame;
    ::SetWindowPos(pMainFrame->m_hWnd, nullptr, 40, 30, 760, 540, SWP_NOZORDER);
    pMainFrame->ShowWindow(m_nCmdShow);
    pMainFrame->UpdateWindow();

    // Ledger starts with no document unless a file is named; a file that
    // cannot be read has been told of, and Ledger runs on without it.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew)
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    ProcessShellCommand(cmdInfo);
    UpdateStatus();
    return true;
}

int CLedgerApp::ExitInstance()
{
    CWinApp::ExitInstance();  // the recent-file list goes back to the profile
    return m_nExitCode;
}

void CLedgerApp::ReadRecentFiles()
{
    delete m_pRecentFileList;
    m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, kRecentSection, "File%d", kRecentFiles);
    for (int i = 0; i < kRecentFiles; ++i) {
        char entry[16];
        std::snprintf(entry, sizeof entry, "File%d", i + 1);
        char path[MAX_PATH] = "";
        QVGetProfileString(kRecentSection, entry, "", path, sizeof path);
        (*m_pRecentFileList)[i] = path;
    }
}

void CLedgerApp::OnOpenRecent(UINT nID)
{
    const int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (m_pRecentFileList == nullptr || nIndex >= m_pRecentFileList->GetSize())
        return;
    const CString path = (*m_pRecentFileList)[nIndex];
    if (path.IsEmpty())
        return;
    // A file that has gone since is told of, and leaves the list.
    if (!QVFileExist(path, true)) {
        m_pRecentFileList->Remove(nIndex);
        m_pRecentFileList->WriteList();
        return;
    }
    OpenDocumentFile(path);
}

void CLedgerApp::OnAppAbout()
{
    QVAboutDlgEx(nullptr, m_pMainWnd);
}

void CLedgerApp::OnViewPalette()
{
    HPALETTE hPalette = QVGetSystemPalette();
    if (hPalette == nullptr) {
        LedgerMessage(IDS_NO_PALETTE, nullptr, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    PALETTEENTRY entries[4] = {};
    const UINT nEntries = ::GetPaletteEntries(hPalette, 0, 0, nullptr);
    ::GetPaletteEntries(hPalette, 0, 4, entries);
    char count[16];
    char first[128];
    std::snprintf(count, sizeof count, "%u", nEntries);
    std::snprintf(first, sizeof first, "(%u,%u,%u) (%u,%u,%u) (%u,%u,%u) (%u,%u,%u)", entries[0].peRed,
                  entries[0].peGreen, entries[0].peBlue, entries[1].peRed, entries[1].peGreen, entries[1].peBlue,
                  entries[2].peRed, entries[2].peGreen, entries[2].peBlue, entries[3].peRed, entries[3].peGreen,
                  entries[3].peBlue);
    LedgerMessage(IDS_PALETTE_INFO, count, first, MB_OK | MB_ICONINFORMATION);
}

BOOL CLedgerApp::OnIdle(LONG lCount)
{
    CWinApp::OnIdle(lCount);
    UpdateStatus();
    return FALSE;
}

void CLedgerApp::UpdateStatus()
{
    CMainFrame* pFrame = static_cast<CMainFrame*>(m_pMainWnd);
    if (pFrame == nullptr || pFrame->m_wndStatusBar.GetSafeHwnd() == nullptr)
        return;
    CStatusBar& bar = pFrame->m_wndStatusBar;
    CDocument* pDoc = QVGetActiveDoc();
    CString path;
    CString size;
    CString written;
    if (pDoc == nullptr) {
        path.LoadString(IDS_STATUS_READY);
    } else if (pDoc->GetPathName().IsEmpty()) {
        AfxFormatString1(path, IDS_STATUS_UNSAVED, pDoc->GetTitle());
    } else {
        path = pDoc->GetPathName();
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (::GetFileAttributesExA(path, GetFileExInfoStandard, &data)) {
            char bytes[16];
            QVFormatBytes(data.nFileSizeLow, "B", bytes);
            size = bytes;
            // The file's time as a calendar time, in seconds since 1970.
            ULARGE_INTEGER ticks;
            ticks.LowPart = data.ftLastWriteTime.dwLowDateTime;
            ticks.HighPart = data.ftLastWriteTime.dwHighDateTime;
            const __time32_t tWritten = static_cast<__time32_t>((ticks.QuadPart - 116444736000000000ULL) / 10000000ULL);
            QVPrintLocalDateTime(tWritten, written, false);
        }
    }
    if (bar.GetPaneText(0) != path || bar.GetPaneText(1) != size || bar.GetPaneText(2) != written) {
        bar.SetPaneText(0, path);
        bar.SetPaneText(1, size);
        bar.SetPaneText(2, written);
    }
}
