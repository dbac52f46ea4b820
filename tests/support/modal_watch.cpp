#include "tests/support/modal_watch.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace qvtest {

namespace {

// The watch of this thread; one at a time.
ModalWatch* g_pWatch = nullptr;

std::map<UINT_PTR, std::function<void()>>& SoonCalls()
{
    static std::map<UINT_PTR, std::function<void()>> calls;
    return calls;
}

void CALLBACK SoonTimer(HWND hWnd, UINT, UINT_PTR idEvent, DWORD)
{
    KillTimer(hWnd, idEvent);
    auto it = SoonCalls().find(idEvent);
    if (it == SoonCalls().end())
        return;
    std::function<void()> fn = std::move(it->second);
    SoonCalls().erase(it);
    fn();
}

}  // namespace

ModalWatch::ModalWatch(Handler handler, DWORD dwTimeout)
    : m_handler(std::move(handler)), m_watchdog(dwTimeout), m_hHook(nullptr), m_nCount(0)
{
    g_pWatch = this;
    m_hHook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, GetCurrentThreadId());
    m_hInitHook = SetWindowsHookExA(WH_CALLWNDPROCRET, InitDoneProc, nullptr, GetCurrentThreadId());
}

ModalWatch::~ModalWatch()
{
    if (m_hInitHook != nullptr)
        UnhookWindowsHookEx(m_hInitHook);
    if (m_hHook != nullptr)
        UnhookWindowsHookEx(m_hHook);
    g_pWatch = nullptr;
}

// A dialog is handed to the handler once its WM_INITDIALOG has returned:
// a timer set as the window is made may otherwise run while the dialog is
// still being set up (Wine may pump messages while it makes the first
// window of a process), and the handler would read controls not yet
// filled.
LRESULT CALLBACK ModalWatch::InitDoneProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    ModalWatch* self = g_pWatch;
    if (self != nullptr && nCode == HC_ACTION) {
        const CWPRETSTRUCT* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (ret->message == WM_INITDIALOG) {
            auto it = std::find(self->m_pending.begin(), self->m_pending.end(), ret->hwnd);
            if (it != self->m_pending.end()) {
                self->m_pending.erase(it);
                HWND hWnd = ret->hwnd;
                if (self->m_handler)
                    RunSoon(hWnd, [self, hWnd] { self->m_handler(hWnd); });
            }
        }
    }
    return CallNextHookEx(self != nullptr ? self->m_hInitHook : nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK ModalWatch::CbtProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    ModalWatch* self = g_pWatch;
    // Message boxes and dialogs are top-level windows of the dialog class,
    // made on this thread. They are caught as they are made, which does not
    // depend on which window of the display is active; the handler runs
    // from the window's own modal loop once it has opened.
    if (self != nullptr && nCode == HCBT_CREATEWND) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if ((cs->style & WS_CHILD) == 0 && ClassName(hWnd) == "#32770" &&
            std::find(self->m_seen.begin(), self->m_seen.end(), hWnd) == self->m_seen.end()) {
            self->m_seen.push_back(hWnd);
            self->m_pending.push_back(hWnd);
            ++self->m_nCount;
        }
    }
    return CallNextHookEx(self != nullptr ? self->m_hHook : nullptr, nCode, wParam, lParam);
}

void RunSoon(HWND hWnd, std::function<void()> fn)
{
    static UINT_PTR s_nextId = 0x5100;
    const UINT_PTR id = ++s_nextId;
    SoonCalls()[id] = std::move(fn);
    SetTimer(hWnd, id, 10, SoonTimer);
}

void RunWhenShown(HWND hDialog, std::function<void()> fn)
{
    if (!IsWindow(hDialog))
        return;
    if (!IsWindowVisible(hDialog)) {
        RunSoon(hDialog, [hDialog, fn = std::move(fn)]() mutable { RunWhenShown(hDialog, std::move(fn)); });
        return;
    }
    fn();
}

void RunWhenEnabled(HWND hDialog, std::function<void()> fn)
{
    RunSoon(hDialog, [hDialog, fn = std::move(fn)]() mutable {
        if (!IsWindow(hDialog))
            return;
        if (!IsWindowEnabled(hDialog)) {
            RunWhenEnabled(hDialog, std::move(fn));
            return;
        }
        fn();
    });
}

void PressButton(HWND hDialog, int nID)
{
    PostMessageA(hDialog, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(hDialog, nID)));
}

std::string WindowText(HWND hWnd)
{
    const int n = GetWindowTextLengthA(hWnd);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowTextA(hWnd, &s[0], n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

std::string ItemText(HWND hDialog, int nID)
{
    return WindowText(GetDlgItem(hDialog, nID));
}

std::string ClassName(HWND hWnd)
{
    char name[256] = "";
    GetClassNameA(hWnd, name, sizeof name);
    return name;
}

namespace {

template <typename F>
void ForEachChild(HWND hParent, F f)
{
    for (HWND h = GetWindow(hParent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        f(h);
}

bool IsStaticOfType(HWND h, LONG type)
{
    return lstrcmpiA(ClassName(h).c_str(), "Static") == 0 && (GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK) == type;
}

}  // namespace

std::string MessageBoxText(HWND hBox)
{
    std::string text;
    ForEachChild(hBox, [&](HWND h) {
        if (IsStaticOfType(h, SS_LEFT) || IsStaticOfType(h, SS_LEFTNOWORDWRAP) ||
            IsStaticOfType(h, SS_CENTER))
            text = WindowText(h);
    });
    return text;
}

HICON MessageBoxIcon(HWND hBox)
{
    HICON hIcon = nullptr;
    ForEachChild(hBox, [&](HWND h) {
        if (IsStaticOfType(h, SS_ICON))
            hIcon = reinterpret_cast<HICON>(SendMessageA(h, STM_GETICON, 0, 0));
    });
    return hIcon;
}

namespace {

// Every child of a box, one line each (class, id, style, text), for the
// log of a box whose buttons are not the system's.
std::string DescribeChildren(HWND hBox)
{
    std::string text;
    ForEachChild(hBox, [&](HWND h) {
        char line[160];
        std::snprintf(line, sizeof line, "  child %p class \"%s\" id %d style 0x%08lX text \"", static_cast<void*>(h),
                      ClassName(h).c_str(), GetDlgCtrlID(h), static_cast<unsigned long>(GetWindowLongA(h, GWL_STYLE)));
        text += line + WindowText(h) + "\"\n";
    });
    return text;
}

}  // namespace

std::vector<int> MessageBoxButtons(HWND hBox)
{
    std::vector<int> ids;
    ForEachChild(hBox, [&](HWND h) {
        // Not IsWindowVisible: the box itself is not shown yet when it activates.
        if (lstrcmpiA(ClassName(h).c_str(), "Button") == 0 && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0)
            ids.push_back(GetDlgCtrlID(h));
    });
    std::sort(ids.begin(), ids.end());
    // A button of another id than the system's (IDOK to IDCONTINUE) was
    // seen once under heavy load; the box is logged whole, so that such a
    // sighting explains itself.
    if (std::any_of(ids.begin(), ids.end(), [](int nID) { return nID < IDOK || nID > IDCONTINUE; })) {
        DWORD dwProcess = 0;
        const DWORD dwThread = GetWindowThreadProcessId(hBox, &dwProcess);
        std::fprintf(stderr, "box %p \"%s\" of thread %lu (this thread %lu), visible %d, buttons not the system's:\n%s",
                     static_cast<void*>(hBox), WindowText(hBox).c_str(), static_cast<unsigned long>(dwThread),
                     static_cast<unsigned long>(GetCurrentThreadId()), IsWindowVisible(hBox) ? 1 : 0,
                     DescribeChildren(hBox).c_str());
    }
    return ids;
}

}  // namespace qvtest

namespace qvtest {

ShownBox BoxShown(HWND hBox)
{
    return {WindowText(hBox), MessageBoxText(hBox), MessageBoxIcon(hBox), MessageBoxButtons(hBox)};
}

BoxRecorder::BoxRecorder(int nPress, std::function<void()> onOpen)
    : m_onOpen(std::move(onOpen)), m_watch([this, nPress](HWND hBox) {
          // Read once the box shows: the system shows it only when it has
          // finished setting up its text, icon and buttons, which a busy
          // machine may not have done by the time the box's first timer
          // runs.
          RunWhenShown(hBox, [this, nPress, hBox] {
              shown.push_back(BoxShown(hBox));
              if (m_onOpen)
                  m_onOpen();
              PressButton(hBox, nPress);
          });
      })
{
}

}  // namespace qvtest
