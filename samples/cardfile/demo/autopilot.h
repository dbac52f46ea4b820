// Cardfile driving itself (--auto): a walk of its menus for the demos'
// self-driver (samples/demo). It adds cards through the card dialog (one
// value refused on the way), saves them, starts a new card file and opens
// the saved one again.
#pragma once

#include <string>

#include "self_driver.h"

class CardfileAutopilot : public SelfDriver {
public:
    // Pictures go to folder pszFolder as cardfile-<name>.bmp; the card
    // file it writes goes to a folder of the user's temporary files.
    explicit CardfileAutopilot(const char* pszFolder);
    ~CardfileAutopilot() override;

    void Start(HWND hMainWnd);

private:
    bool Step(int nStep) override;
    void AddCard(const char* pszName, const char* pszNumber);

    std::string m_file;
};
