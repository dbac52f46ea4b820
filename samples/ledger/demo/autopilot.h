// Ledger driving itself (--auto): the walk of its menus that the demos'
// self-driver (samples/demo) takes, with keys typed into the edit control
// of a document.
#pragma once

#include <windows.h>

#include <string>

#include "self_driver.h"

class Autopilot : public SelfDriver {
public:
    // Pictures go to folder pszFolder as <name>.bmp; the documents it
    // writes go to a folder of the user's temporary files.
    explicit Autopilot(const char* pszFolder);
    ~Autopilot() override;

    // Writes the two documents, then takes one step at a time from the
    // main window's timer.
    void Start(HWND hMainWnd);

private:
    void Type(HWND hChild, const char* pszText);
    HWND ActiveChild() const;
    bool Step(int nStep) override;
    void BeforePicture() override;

    std::string m_documents;
    std::string m_accounts;
    std::string m_notes;
    HWND m_hClient = nullptr;
    HWND m_hFirst = nullptr;
    HWND m_hSecond = nullptr;
};
