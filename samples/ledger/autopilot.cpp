#include "autopilot.h"

#include <afxwin.h>
#include <quorvanev6.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "ledger.h"
#include "picture.h"
#include "resource.h"

namespace {

Autopilot* g_pAutopilot = nullptr;
const UINT_PTR kStepTimer = 0x4C01;
const UINT_PTR kActTimer = 0x4C02;
const UINT kStepMilliseconds = 400;
const UINT kDrawMilliseconds = 700;  // a dialog's time to be drawn before its picture

// The file name boxes of the system's file dialogs, old and new style.
const int kFileNameIds[] = {0x047C, 0x0480};

void WriteFile(const std::string& path, const char* pszText)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << pszText;
}

}  // namespace

Autopilot::Autopilot(const char* pszFolder) : m_folder(pszFolder)
{
    g_pAutopilot = this;
    ::CreateDirectoryA(pszFolder, nullptr);
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    m_documents = std::string(temp) + "Ledger demo";
    ::CreateDirectoryA(m_documents.c_str(), nullptr);
    m_accounts = m_documents + "\\accounts.txt";
    m_notes = m_documents + "\\notes.txt";
    m_hHook = ::SetWindowsHookExA(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
}

Autopilot::~Autopilot()
{
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
    if (m_hMain != nullptr && ::IsWindow(m_hMain))
        ::KillTimer(m_hMain, kStepTimer);
    g_pAutopilot = nullptr;
}

void Autopilot::Start(HWND hMainWnd)
{
    m_hMain = hMainWnd;
    m_hClient = ::GetDlgItem(hMainWnd, AFX_IDW_PANE_FIRST);
    WriteFile(m_accounts,
              "Ledger of the household, March 2007\r\n"
              "2007-03-01  Rent                   -650.00\r\n"
              "2007-03-02  Salary                 2100.00\r\n"
              "2007-03-09  Groceries               -84.35\r\n");
    WriteFile(m_notes, "Notes\r\n- renew the insurance\r\n");
    ::DeleteFileA((m_documents + "\\accounts.bak").c_str());
    Transcript("documents: \"%s\", \"%s\"", m_accounts.c_str(), m_notes.c_str());
    ::SetTimer(hMainWnd, kStepTimer, kStepMilliseconds, Tick);
}

void Autopilot::Expect(const char* pszPicture, int nButton, int nEditId, const std::string& typed)
{
    m_answers.push_back({pszPicture != nullptr ? pszPicture : "", nButton, nEditId, typed});
}

void Autopilot::Command(UINT nID)
{
    // As a menu or an accelerator sends it, from the message loop.
    ::PostMessageA(m_hMain, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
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

void Autopilot::Picture(HWND hWnd, const std::string& name)
{
    // The status bar follows the active document at idle time, which a
    // walk driven from one step to the next may not have given yet.
    static_cast<CLedgerApp*>(AfxGetApp())->UpdateStatus();
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    // Paint what is still waiting (the status bar's panes among it) before
    // the screen is read.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageA(&msg);
    ::GdiFlush();
    const std::string path = m_folder + "\\" + name + ".bmp";
    Transcript("  picture of \"%s\": %s", name.c_str(), SaveWindowPicture(hWnd, path.c_str()) ? path.c_str()
                                                                                          : "(could not be taken)");
}

HWND Autopilot::ActiveChild() const
{
    return reinterpret_cast<HWND>(::SendMessageA(m_hClient, WM_MDIGETACTIVE, 0, 0));
}

// One step of the walk; false once there are none left.
bool Autopilot::Step(int nStep)
{
    switch (nStep) {
    case 0:
        Transcript("File > Open: %s", m_accounts.c_str());
        Expect("open-dialog", IDOK, -1, m_accounts);
        Command(ID_FILE_OPEN);
        return true;
    case 1:
        m_hFirst = ActiveChild();
        Transcript("File > Open: %s", m_notes.c_str());
        Expect(nullptr, IDOK, -1, m_notes);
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
    case 5: {
        const std::string backup = m_documents + "\\accounts.bak";
        Transcript("QVFileExist(\"%s\", false) = %s", backup.c_str(),
                   QVFileExist(backup.c_str(), false) ? "true" : "false");
        Transcript("Edit > Go to Line: \"twelve\", then 3");
        Expect("goto-dialog", IDOK, IDC_ANSWER, "twelve");
        Expect("not-a-line-box", IDOK);
        Command(ID_EDIT_GOTO);
        return true;
    }
    case 6:
        Expect(nullptr, IDOK, IDC_ANSWER, "3");
        Command(ID_EDIT_GOTO);
        return true;
    case 7:
        Transcript("typing into notes.txt");
        ::SendMessageA(m_hClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hSecond), 0);
        Type(m_hSecond, "- call the printer on Monday\r\n");
        return true;
    case 8:
        Picture(m_hMain, "ledger-main");
        return true;
    case 9:
        Transcript("File > Close on notes.txt: No to saving");
        Expect("save-changes-box", IDNO);
        Command(ID_FILE_CLOSE);
        return true;
    case 10:
        Transcript("File > 1 (the file saved last, still open: it comes forward), then File > Close");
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

void CALLBACK Autopilot::Tick(HWND hWnd, UINT, UINT_PTR, DWORD)
{
    Autopilot* self = g_pAutopilot;
    if (self == nullptr)
        return;
    // A step waits until every dialog of the last one has gone, and until
    // the command posted by it has been carried out.
    self->m_open.erase(std::remove_if(self->m_open.begin(), self->m_open.end(),
                                      [](HWND h) { return !::IsWindow(h); }),
                       self->m_open.end());
    if (!self->m_open.empty() || !self->m_answers.empty())
        return;
    MSG msg;
    if (::PeekMessageA(&msg, hWnd, WM_COMMAND, WM_COMMAND, PM_NOREMOVE))
        return;
    if (!self->Step(self->m_nStep++))
        ::KillTimer(hWnd, kStepTimer);
}

LRESULT CALLBACK Autopilot::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    Autopilot* self = g_pAutopilot;
    if (self != nullptr && nCode == HCBT_CREATEWND) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        char cls[16] = "";
        ::GetClassNameA(hWnd, cls, sizeof cls);
        // Message boxes and dialogs (the file dialog among them).
        if ((cs->style & WS_CHILD) == 0 && lstrcmpA(cls, "#32770") == 0) {
            self->m_open.push_back(hWnd);
            ::SetTimer(hWnd, kActTimer, kDrawMilliseconds, Act);
        }
    }
    return ::CallNextHookEx(self != nullptr ? self->m_hHook : nullptr, nCode, wParam, lParam);
}

void CALLBACK Autopilot::Act(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    Autopilot* self = g_pAutopilot;
    if (self == nullptr) {
        ::KillTimer(hWnd, idEvent);
        return;
    }
    // The system's file dialogs run messages while they set up: answer
    // once the window shows (the timer comes again until then).
    if (!::IsWindowVisible(hWnd))
        return;
    ::KillTimer(hWnd, idEvent);
    if (self->m_answers.empty()) {
        // Nothing expected: the window is closed as Escape would.
        ::PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    const Answer answer = self->m_answers.front();
    self->m_answers.pop_front();
    if (answer.nEditId > 0) {
        ::SetDlgItemTextA(hWnd, answer.nEditId, answer.typed.c_str());
    } else if (answer.nEditId < 0) {
        for (int nID : kFileNameIds)
            if (::GetDlgItem(hWnd, nID) != nullptr)
                ::SetDlgItemTextA(hWnd, nID, answer.typed.c_str());
    }
    if (!answer.picture.empty())
        self->Picture(hWnd, answer.picture);
    ::PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(answer.nButton, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hWnd, answer.nButton)));
}
