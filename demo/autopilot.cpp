#include "demo/autopilot.h"

#include <cstdio>

#include "demo/screenshot.h"

namespace {
Autopilot* g_pAutopilot = nullptr;
const UINT_PTR kActTimer = 0x4150;
}  // namespace

Autopilot::Autopilot(const char* pszFolder)
    : m_folder(pszFolder), m_hHook(SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId()))
{
    g_pAutopilot = this;
    CreateDirectoryA(pszFolder, nullptr);
}

Autopilot::~Autopilot()
{
    if (m_hHook != nullptr)
        UnhookWindowsHookEx(m_hHook);
    g_pAutopilot = nullptr;
}

void Autopilot::Expect(const char* pszName, int nButtonId, int nEditId, const char* pszTyped)
{
    m_name = pszName;
    m_nButtonId = nButtonId;
    m_nEditId = nEditId;
    m_typed = pszTyped != nullptr ? pszTyped : "";
}

LRESULT CALLBACK Autopilot::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    Autopilot* self = g_pAutopilot;
    if (self != nullptr && nCode == HCBT_CREATEWND) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        char cls[16] = "";
        GetClassNameA(hWnd, cls, sizeof cls);
        // Message boxes and dialogs: give them time to be drawn first.
        if ((cs->style & WS_CHILD) == 0 && lstrcmpA(cls, "#32770") == 0)
            SetTimer(hWnd, kActTimer, 700, Act);
    }
    return CallNextHookEx(self != nullptr ? self->m_hHook : nullptr, nCode, wParam, lParam);
}

void CALLBACK Autopilot::Act(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    KillTimer(hWnd, idEvent);
    Autopilot* self = g_pAutopilot;
    if (self == nullptr)
        return;
    if (self->m_nEditId != 0)
        SetDlgItemTextA(hWnd, self->m_nEditId, self->m_typed.c_str());
    RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    const std::string path = self->m_folder + "\\" + self->m_name + ".bmp";
    std::printf("  picture of \"%s\": %s\n", self->m_name.c_str(),
                SaveWindowPicture(hWnd, path.c_str()) ? path.c_str() : "(could not be taken)");
    PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(self->m_nButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hWnd, self->m_nButtonId)));
}
