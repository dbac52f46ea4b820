// Catches the modal windows that open on this thread while the watch lives:
// a WH_CBT hook on the test's own thread sees each message box and dialog
// as it is made, counts it, so that a test can prove the window opened,
// and hands it to the test's handler (which reads it and closes it) once
// it has opened.
// Each watch also carries a watchdog: a window that is never closed ends
// the test as failed instead of hanging the run.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/watchdog.h"

namespace qvtest {

class ModalWatch {
public:
    using Handler = std::function<void(HWND)>;

    explicit ModalWatch(Handler handler, DWORD dwTimeout = 10000);
    ~ModalWatch();

    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // How many windows have opened under the watch.
    int Count() const { return m_nCount; }

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK InitDoneProc(int nCode, WPARAM wParam, LPARAM lParam);

    Handler m_handler;
    Watchdog m_watchdog;
    HHOOK m_hHook;
    HHOOK m_hInitHook = nullptr;
    int m_nCount;
    std::vector<HWND> m_seen;
    std::vector<HWND> m_pending;  // made, WM_INITDIALOG not yet returned
};

// Runs fn once, soon, from the window's own message loop: for steps that
// must wait until a dialog has finished opening (its focus set).
void RunSoon(HWND hWnd, std::function<void()> fn);

// Runs fn once the dialog shows, from its own message loop: the system's
// file dialogs may run messages while they are still setting up, so a step
// taken then may be undone by the rest of their setting up.
void RunWhenShown(HWND hDialog, std::function<void()> fn);

// Runs fn from the dialog's own message loop once it takes input again: a
// dialog is disabled while a box of its own is up. Nothing when the dialog
// has gone.
void RunWhenEnabled(HWND hDialog, std::function<void()> fn);

// Presses a button of a dialog or message box, as a click would.
void PressButton(HWND hDialog, int nID);

std::string WindowText(HWND hWnd);
std::string ItemText(HWND hDialog, int nID);
std::string ClassName(HWND hWnd);

// The text of a message box (its static text control).
std::string MessageBoxText(HWND hBox);
// The icon that a message box shows, or null.
HICON MessageBoxIcon(HWND hBox);
// The ids of the buttons that a message box offers, in id order.
std::vector<int> MessageBoxButtons(HWND hBox);

}  // namespace qvtest

namespace qvtest {

// What a message box showed when it opened.
struct ShownBox {
    std::string caption;
    std::string text;
    HICON hIcon;
    std::vector<int> buttons;
};

// What a message box shows now.
ShownBox BoxShown(HWND hBox);

// A watch that records every message box that opens and presses one of
// its buttons; onOpen, when given, runs once each box has opened, before
// it is closed.
class BoxRecorder {
public:
    explicit BoxRecorder(int nPress = IDOK, std::function<void()> onOpen = {});

    int Count() const { return m_watch.Count(); }
    std::vector<ShownBox> shown;

private:
    std::function<void()> m_onOpen;
    ModalWatch m_watch;
};

}  // namespace qvtest
