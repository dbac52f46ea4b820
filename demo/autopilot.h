// Answers the demo's message boxes and dialogs when no person is at the
// display: each one is pictured once it has been drawn, then answered as a
// person might.
#pragma once

#include <windows.h>

#include <string>

class Autopilot {
public:
    // Pictures go to folder pszFolder as <name>.bmp.
    explicit Autopilot(const char* pszFolder);
    ~Autopilot();

    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // The name of the next window's picture, and the text to type into its
    // edit control nEditId (0: none) before pressing button nButtonId.
    void Expect(const char* pszName, int nButtonId, int nEditId = 0, const char* pszTyped = nullptr);

private:
    static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
    static void CALLBACK Act(HWND hWnd, UINT, UINT_PTR idEvent, DWORD);

    std::string m_folder;
    std::string m_name;
    int m_nButtonId = IDOK;
    int m_nEditId = 0;
    std::string m_typed;
    HHOOK m_hHook;
};
