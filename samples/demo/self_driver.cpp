#include "self_driver.h"

#include <algorithm>

#include "picture.h"
#include "transcript.h"

namespace {

SelfDriver* g_pDriver = nullptr;
const UINT_PTR kStepTimer = 0x4C01;
const UINT_PTR kActTimer = 0x4C02;
const UINT kStepMilliseconds = 400;
const UINT kDrawMilliseconds = 700;  // a dialog's time to be drawn before its picture

// The file name boxes of the system's file dialogs, old and new style.
const int kFileNameIds[] = {0x047C, 0x0480};
// The static control that holds a message box's text; a dialog's labels
// have it too.
const int kMessageBoxText = 0xFFFF;

// A control of the dialog, or of one of the dialogs inside it (a property
// sheet's page showing), or null.
HWND Field(HWND hDlg, int nID)
{
    if (HWND hField = ::GetDlgItem(hDlg, nID))
        return hField;
    for (HWND hChild = ::GetWindow(hDlg, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char cls[16] = "";
        ::GetClassNameA(hChild, cls, sizeof cls);
        if (lstrcmpA(cls, "#32770") != 0 || !::IsWindowVisible(hChild))
            continue;
        if (HWND hField = ::GetDlgItem(hChild, nID))
            return hField;
    }
    return nullptr;
}

}  // namespace

SelfDriver::SelfDriver(const char* pszFolder) : m_folder(pszFolder)
{
    g_pDriver = this;
    ::CreateDirectoryA(pszFolder, nullptr);
    m_hHook = ::SetWindowsHookExA(WH_CBT, CbtProc, nullptr, ::GetCurrentThreadId());
}

SelfDriver::~SelfDriver()
{
    if (m_hHook != nullptr)
        ::UnhookWindowsHookEx(m_hHook);
    if (m_hMain != nullptr && ::IsWindow(m_hMain))
        ::KillTimer(m_hMain, kStepTimer);
    g_pDriver = nullptr;
}

void SelfDriver::Drive(HWND hMainWnd)
{
    m_hMain = hMainWnd;
    ::SetTimer(hMainWnd, kStepTimer, kStepMilliseconds, Tick);
}

void SelfDriver::Expect(const char* pszPicture, int nButton, Typed typed, bool bAgain)
{
    m_answers.push_back({pszPicture != nullptr ? pszPicture : "", nButton, std::move(typed), bAgain});
}

void SelfDriver::Command(UINT nID)
{
    // As a menu or an accelerator sends it, from the message loop.
    ::PostMessageA(m_hMain, WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

void SelfDriver::Picture(HWND hWnd, const std::string& name)
{
    BeforePicture();
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    // Paint what is still waiting (a status bar's panes among it) before
    // the screen is read.
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageA(&msg);
    ::GdiFlush();
    const std::string path = m_folder + "\\" + name + ".bmp";
    Transcript("  picture of \"%s\": %s", name.c_str(), SaveWindowPicture(hWnd, path.c_str()) ? path.c_str()
                                                                                          : "(could not be taken)");
}

void CALLBACK SelfDriver::Tick(HWND hWnd, UINT, UINT_PTR, DWORD)
{
    SelfDriver* self = g_pDriver;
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

LRESULT CALLBACK SelfDriver::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    SelfDriver* self = g_pDriver;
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

void CALLBACK SelfDriver::Act(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    SelfDriver* self = g_pDriver;
    if (self == nullptr) {
        ::KillTimer(hWnd, idEvent);
        return;
    }
    // The system's file dialogs run messages while they set up, and a
    // dialog is disabled while a box of its own is up: answer once the
    // window shows and takes input (the timer comes again until then).
    if (!::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd))
        return;
    ::KillTimer(hWnd, idEvent);
    if (self->m_answers.empty()) {
        // Nothing expected: the window is closed as Escape would.
        ::PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    const Answer answer = self->m_answers.front();
    self->m_answers.pop_front();
    for (const auto& typed : answer.typed) {
        if (typed.first != kFileName) {
            ::SetWindowTextA(Field(hWnd, typed.first), typed.second.c_str());
            continue;
        }
        for (int nID : kFileNameIds)
            if (::GetDlgItem(hWnd, nID) != nullptr)
                ::SetDlgItemTextA(hWnd, nID, typed.second.c_str());
    }
    // What the window says, as the user reads it: its caption, and a
    // message box's text (or a dialog's first label, whose id is the same).
    char caption[128] = "";
    char text[512] = "";
    ::GetWindowTextA(hWnd, caption, sizeof caption);
    if (::GetDlgItemTextA(hWnd, kMessageBoxText, text, sizeof text) > 0)
        Transcript("  \"%s\": %s", caption, text);
    else
        Transcript("  \"%s\"", caption);
    if (!answer.picture.empty())
        self->Picture(hWnd, answer.picture);
    if (answer.bAgain) {
        HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
        char cls[16] = "";
        if (hOwner != nullptr && ::GetClassNameA(hOwner, cls, sizeof cls) > 0 && lstrcmpA(cls, "#32770") == 0)
            ::SetTimer(hOwner, kActTimer, kDrawMilliseconds, Act);
    }
    // A button of a property sheet's page tells the page.
    HWND hButton = Field(hWnd, answer.nButton);
    ::PostMessageA(hButton != nullptr ? ::GetParent(hButton) : hWnd, WM_COMMAND, MAKEWPARAM(answer.nButton, BN_CLICKED),
                   reinterpret_cast<LPARAM>(hButton));
}
