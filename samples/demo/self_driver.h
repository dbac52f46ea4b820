// A sample's demo driving the sample, for a display that nobody sits at
// (--auto): it goes through the menus as a user would (commands posted to
// the main window), answers each dialog and message box once it has been
// drawn, telling its caption and text in the transcript, and saves a
// picture of the main window and of each dialog. A demo derives its walk
// from it: Step(n) takes the n-th step, queueing with Expect the answers to
// the dialogs that step opens.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

class SelfDriver {
public:
    // Pictures go to folder pszFolder as <name>.bmp.
    explicit SelfDriver(const char* pszFolder);
    virtual ~SelfDriver();

    SelfDriver(const SelfDriver&) = delete;
    SelfDriver& operator=(const SelfDriver&) = delete;

protected:
    // The texts typed into a dialog's edit controls before its button is
    // pressed: control id and text; the id kFileName is the file name of a
    // system file dialog, whichever style it has. The controls and the
    // button of a property sheet's page showing are found as the sheet's.
    using Typed = std::vector<std::pair<int, std::string>>;
    static constexpr int kFileName = -1;

    // Takes one step at a time from the main window's timer, from step 0.
    void Drive(HWND hMainWnd);
    // The next dialog or message box to open: its picture (none for null),
    // what is typed into it, the button pressed. With bAgain the window
    // that owns it (a dialog that refused a value with that box) is
    // answered once more, by the answer after this one (a box, or a
    // dialog that a button of the owner opened).
    void Expect(const char* pszPicture, int nButton, Typed typed = Typed(), bool bAgain = false);
    void Command(UINT nID);
    void Picture(HWND hWnd, const std::string& name);

    // One step of the walk; false once there are none left.
    virtual bool Step(int nStep) = 0;
    // What is brought up to date before a picture is taken.
    virtual void BeforePicture() {}

    std::string m_folder;
    HWND m_hMain = nullptr;

private:
    struct Answer {
        std::string picture;
        int nButton;
        Typed typed;
        bool bAgain;
    };

    static void CALLBACK Tick(HWND hWnd, UINT, UINT_PTR idEvent, DWORD);
    static void CALLBACK Act(HWND hWnd, UINT, UINT_PTR idEvent, DWORD);
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);

    HHOOK m_hHook = nullptr;
    std::deque<Answer> m_answers;
    std::vector<HWND> m_open;  // dialogs and boxes not yet gone
    int m_nStep = 0;
};
