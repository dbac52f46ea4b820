// Ledger driving itself, for a display that nobody sits at: it goes through
// the menus as a user would (commands posted to the main window, keys typed
// into the edit control), answers each dialog and message box once it has
// been drawn, and saves a picture of the main window and of each dialog.
#pragma once

#include <windows.h>

#include <deque>
#include <string>
#include <vector>

class Autopilot {
public:
    // Pictures go to folder pszFolder as <name>.bmp; the documents it
    // writes go to a folder of the user's temporary files.
    explicit Autopilot(const char* pszFolder);
    ~Autopilot();

    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Writes the two documents, then takes one step at a time from the
    // main window's timer.
    void Start(HWND hMainWnd);

private:
    // What to do with the next dialog or message box: its picture (none
    // when empty), a text for an edit control or a file name, the button.
    struct Answer {
        std::string picture;
        int nButton;
        int nEditId;  // 0: none; -1: the file name of a file dialog
        std::string typed;
    };

    void Expect(const char* pszPicture, int nButton, int nEditId = 0, const std::string& typed = std::string());
    void Command(UINT nID);
    void Type(HWND hChild, const char* pszText);
    void Picture(HWND hWnd, const std::string& name);
    HWND ActiveChild() const;
    bool Step(int nStep);

    static void CALLBACK Tick(HWND hWnd, UINT, UINT_PTR idEvent, DWORD);
    static void CALLBACK Act(HWND hWnd, UINT, UINT_PTR idEvent, DWORD);
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);

    std::string m_folder;
    std::string m_documents;
    std::string m_accounts;
    std::string m_notes;
    HWND m_hMain = nullptr;
    HWND m_hClient = nullptr;
    HWND m_hFirst = nullptr;
    HWND m_hSecond = nullptr;
    HHOOK m_hHook = nullptr;
    std::deque<Answer> m_answers;
    std::vector<HWND> m_open;  // dialogs and boxes not yet gone
    int m_nStep = 0;
};
