// Easel driving itself (--auto): a walk of its menus for the demos'
// self-driver (samples/demo). It draws with the mouse, sets the pen in the
// pen sheet (its color in the system's Color dialog) and draws on, takes
// away a stroke, shows the page in print preview, saves the drawing,
// starts a new one and opens the saved one again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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
    // A stroke as the mouse draws it on the view: the left button down at
    // the first point (the view's client coordinates), moved through the
    // others, up at the last; posted, so it is drawn from the message loop.
    void Stroke(const std::vector<POINT>& points);

    std::string m_file;
};
