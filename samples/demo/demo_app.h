// A sample's demo application: the sample's own application with one
// option more, --auto FOLDER, which drives the sample through its menus as
// a user would (its autopilot), saving pictures into FOLDER; and a
// transcript on the standard output of what it does, each call into the
// library among it (library_calls.h).
//
// App is the sample's application class, with RequireLibrary,
// ReadCommandLine and OpenMainWindow as its InitInstance's steps;
// CommandLine its command line, whose Option(flag, &value) names the
// options that take a value; Autopilot its walk, made from the folder and
// started on the main window.
#pragma once

#include <memory>

#include "library_calls.h"

namespace qvdemo {

template <typename CommandLine>
class DemoCommandLine : public CommandLine {
public:
    CString m_strAutoFolder;  // --auto FOLDER; empty by default

protected:
    bool Option(const char* pszFlag, CString** ppValue) override
    {
        if (lstrcmpA(pszFlag, "-auto") == 0) {
            *ppValue = &m_strAutoFolder;
            return true;
        }
        return CommandLine::Option(pszFlag, ppValue);
    }
};

template <typename App, typename CommandLine, typename Autopilot>
class DemoApp : public App {
public:
    BOOL InitInstance() override
    {
        RecordLibraryCalls();
        DemoCommandLine<CommandLine> cmdInfo;
        if (!this->RequireLibrary() || !this->ReadCommandLine(cmdInfo))
            return FALSE;
        if (!this->OpenMainWindow(cmdInfo))
            return FALSE;
        if (!cmdInfo.m_strAutoFolder.IsEmpty()) {
            m_pAutopilot = std::make_unique<Autopilot>(cmdInfo.m_strAutoFolder);
            m_pAutopilot->Start(this->m_pMainWnd->m_hWnd);
        }
        return TRUE;
    }

    int ExitInstance() override
    {
        const int nExitCode = App::ExitInstance();
        m_pAutopilot.reset();
        return nExitCode;
    }

private:
    std::unique_ptr<Autopilot> m_pAutopilot;
};

}  // namespace qvdemo
