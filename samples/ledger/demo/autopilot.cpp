#include "autopilot.h"

#include <afxwin.h>
#include <quorvanev6.h>

#include <cstdio>
#include <fstream>

#include "ledger.h"
#include "resource.h"
#include "transcript.h"

namespace {

void WriteFile(const std::string& path, const char* pszText)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << pszText;
}

}  // namespace

Autopilot::Autopilot(const char* pszFolder) : SelfDriver(pszFolder)
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    m_documents = std::string(temp) + "Ledger demo";
    ::CreateDirectoryA(m_documents.c_str(), nullptr);
    m_accounts = m_documents + "\\accounts.txt";
    m_notes = m_documents + "\\notes.txt";
}

Autopilot::~Autopilot() = default;

void Autopilot::Start(HWND hMainWnd)
{
    m_hClient = ::GetDlgItem(hMainWnd, AFX_IDW_PANE_FIRST);
    WriteFile(m_accounts,
              "Ledger of the household, March 2007\r\n"
              "2007-03-01  Rent                   -650.00\r\n"
              "2007-03-02  Salary                 2100.00\r\n"
              "2007-03-09  Groceries               -84.35\r\n");
    WriteFile(m_notes, "Notes\r\n- renew the insurance\r\n");
    ::DeleteFileA((m_documents + "\\accounts.bak").c_str());
    Transcript("documents: \"%s\", \"%s\"", m_accounts.c_str(), m_notes.c_str());
    Drive(hMainWnd);
}

void Autopilot::Type(HWND hChild, const char* pszText)
{
    HWND hEdit = ::GetDlgItem(hChild, AFX_IDW_PANE_FIRST);
    ::SetFocus(hEdit);
    const LRESULT nLength = ::GetWindowTextLengthA(hEdit);
    ::SendMessageA(hEdit, EM_SETSEL, static_cast<WPARAM>(nLength), nLength);
    for (const char* p = pszText; *p != '\0'; ++p)
        ::SendMessageA(hEdit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 1);
}

void Autopilot::BeforePicture()
{
    // The status bar follows the active document at idle time, which a
    // walk driven from one step to the next may not have given yet.
    static_cast<CLedgerApp*>(AfxGetApp())->UpdateStatus();
}

HWND Autopilot::ActiveChild() const
{
    return reinterpret_cast<HWND>(::SendMessageA(m_hClient, WM_MDIGETACTIVE, 0, 0));
}

bool Autopilot::Step(int nStep)
{
    switch (nStep) {
    case 0:
        Transcript("File > Open: %s", m_accounts.c_str());
        Expect("open-dialog", IDOK, {{kFileName, m_accounts}});
        Command(ID_FILE_OPEN);
        return true;
    case 1:
        m_hFirst = ActiveChild();
        Transcript("File > Open: %s", m_notes.c_str());
        Expect(nullptr, IDOK, {{kFileName, m_notes}});
        Command(ID_FILE_OPEN);
        return true;
    case 2:
        m_hSecond = ActiveChild();
        Transcript("Window > Tile");
        Command(ID_WINDOW_TILE_VERT);
        return true;
    case 3:
        Transcript("typing into accounts.txt");
        ::SendMessageA(m_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hFirst), 0);
        Type(m_hFirst, "2007-03-14  Paper and ink            -12.40\r");
        return true;
    case 4:
        Transcript("File > Save");
        Command(ID_FILE_SAVE);
        return true;
    case 5:
        Transcript("the backup of the earlier text is there:");
        QVFileExist((m_documents + "\\accounts.bak").c_str(), false);
        Transcript("Edit > Go to Line: \"twelve\", then 3");
        Expect("goto-dialog", IDOK, {{IDC_ANSWER, "twelve"}});
        Expect("not-a-line-box", IDOK);
        Command(ID_EDIT_GOTO);
        return true;
    case 6:
        Expect(nullptr, IDOK, {{IDC_ANSWER, "3"}});
        Command(ID_EDIT_GOTO);
        return true;
    case 7:
        Transcript("typing into notes.txt");
        ::SendMessageA(m_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hSecond), 0);
        Type(m_hSecond, "- call the printer on Monday\r\n");
        return true;
    case 8: {
        Picture(m_hMain, "ledger-main");
        CStatusBar& bar = static_cast<CMainFrame*>(AfxGetMainWnd())->m_wndStatusBar;
        Transcript("status bar: \"%s\" | \"%s\" | \"%s\"",
                   static_cast<const char*>(bar.GetPaneText(0)), static_cast<const char*>(bar.GetPaneText(1)),
                   static_cast<const char*>(bar.GetPaneText(2)));
        return true;
    }
    case 9:
        Transcript("File > Close on notes.txt: No to saving");
        Expect("save-changes-box", IDNO);
        Command(ID_FILE_CLOSE);
        return true;
    case 10:
        Transcript("File > 1, \"%s\" (the file saved last, still open: it comes forward), then File > Close",
                   static_cast<const char*>((*AfxGetApp()->m_pRecentFileList)[0]));
        Command(ID_FILE_MRU_FILE1);
        Command(ID_FILE_CLOSE);
        return true;
    case 11:
        Transcript("Help > About");
        Expect("about-box", IDOK);
        Command(ID_APP_ABOUT);
        return true;
    case 12:
        Transcript("View > System Palette");
        Expect("palette-box", IDOK);
        Command(ID_VIEW_PALETTE);
        return true;
    case 13:
        Transcript("File > Exit");
        Command(ID_APP_EXIT);
        return true;
    default:
        return false;
    }
}
