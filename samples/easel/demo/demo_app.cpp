// Easel's demo: the application with an option of its own, and a
// transcript on the standard output of what it does, each call into the
// library among it.
//
//   easel_demo.exe [--key NAME] [--auto FOLDER] [FILE]
//     --auto FOLDER   drives itself through the menus as a user would,
//                     saving pictures into FOLDER, then exits
//     --key NAME, FILE  as Easel's own
#include <quorvanev6.h>

#include <memory>

#include "autopilot.h"
#include "easel.h"
#include "library_calls.h"

namespace {

class CDemoCommandLine : public CEaselCommandLine {
public:
    CString m_strAutoFolder;  // --auto FOLDER; empty by default

protected:
    bool Option(const char* pszFlag, CString** ppValue) override
    {
        if (lstrcmpA(pszFlag, "-auto") == 0) {
            *ppValue = &m_strAutoFolder;
            return true;
        }
        return CEaselCommandLine::Option(pszFlag, ppValue);
    }
};

class CEaselDemoApp : public CEaselApp {
public:
    BOOL InitInstance() override
    {
        RecordLibraryCalls();
        CDemoCommandLine cmdInfo;
        if (!RequireLibrary() || !ReadCommandLine(cmdInfo))
            return FALSE;
        if (!OpenMainWindow(cmdInfo))
            return FALSE;
        if (!cmdInfo.m_strAutoFolder.IsEmpty()) {
            m_pAutopilot = std::make_unique<EaselAutopilot>(cmdInfo.m_strAutoFolder);
            m_pAutopilot->Start(m_pMainWnd->m_hWnd);
        }
        return TRUE;
    }

    int ExitInstance() override
    {
        const int nExitCode = CEaselApp::ExitInstance();
        m_pAutopilot.reset();
        return nExitCode;
    }

private:
    std::unique_ptr<EaselAutopilot> m_pAutopilot;
};

// The demo's one application object, in place of Easel's.
CEaselDemoApp theDemoApp;

}  // namespace
