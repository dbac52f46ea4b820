// Easel driving itself (--auto): a walk of its menus for the demos'
// self-driver (samples/demo). It sets the pen in the pen sheet (its color
// in the system's Color dialog), saves the drawing, starts a new one and
// opens the saved one again.
#pragma once

#include <string>

#include "self_driver.h"

class EaselAutopilot : public SelfDriver {
public:
    // Pictures go to folder pszFolder as easel-<name>.bmp; the drawing it
    // writes goes to a folder of the user's temporary files.
    explicit EaselAutopilot(const char* pszFolder);
    ~EaselAutopilot() override;

    void Start(HWND hMainWnd);

private:
    bool Step(int nStep) override;

    std::string m_file;
};
