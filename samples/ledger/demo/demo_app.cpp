// Ledger's demo: the application with two options of its own, and a
// transcript on the standard output of what it does, each call into the
// library among it.
//
//   ledger_demo.exe [--key NAME] [--auto FOLDER] [--palette] [FILE]
//     --auto FOLDER   drives itself through the menus as a user would,
//                     saving pictures into FOLDER, then exits
//     --palette       tells what the library reads of the display's
//                     palette, and exits
//     --key NAME, FILE  as Ledger's own
#include <quorvanev6.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "autopilot.h"
#include "ledger.h"
#include "library_calls.h"
#include "transcript.h"

namespace {

class CDemoCommandLine : public CLedgerCommandLine {
public:
    CString m_strAutoFolder;  // --auto FOLDER; empty by default
    bool m_bPalette = false;  // --palette

protected:
    bool Option(const char* pszFlag, CString** ppValue) override
    {
        if (std::strcmp(pszFlag, "-auto") == 0) {
            *ppValue = &m_strAutoFolder;
            return true;
        }
        if (std::strcmp(pszFlag, "-palette") == 0) {
            m_bPalette = true;
            return true;
        }
        return CLedgerCommandLine::Option(pszFlag, ppValue);
    }
};

// What QVGetSystemPalette gives (its call is told as it returns), and the
// first entries of a palette.
void DescribePalette()
{
    HPALETTE hPalette = QVGetSystemPalette();
    if (hPalette == nullptr)
        return;
    PALETTEENTRY entries[4] = {};
    ::GetPaletteEntries(hPalette, 0, 4, entries);
    Transcript("  its first entries: (%u,%u,%u) (%u,%u,%u) (%u,%u,%u) (%u,%u,%u)", entries[0].peRed,
               entries[0].peGreen, entries[0].peBlue, entries[1].peRed, entries[1].peGreen, entries[1].peBlue,
               entries[2].peRed, entries[2].peGreen, entries[2].peBlue, entries[3].peRed, entries[3].peGreen,
               entries[3].peBlue);
}

class CLedgerDemoApp : public CLedgerApp {
public:
    BOOL InitInstance() override
    {
        RecordLibraryCalls();
        CDemoCommandLine cmdInfo;
        if (!RequireLibrary() || !ReadCommandLine(cmdInfo))
            return FALSE;
        if (cmdInfo.m_bPalette) {
            DescribePalette();
            return FALSE;
        }
        if (!OpenMainWindow(cmdInfo))
            return FALSE;
        if (!cmdInfo.m_strAutoFolder.IsEmpty()) {
            m_pAutopilot = std::make_unique<Autopilot>(cmdInfo.m_strAutoFolder);
            m_pAutopilot->Start(m_pMainWnd->m_hWnd);
        }
        return TRUE;
    }

    int ExitInstance() override
    {
        const int nExitCode = CLedgerApp::ExitInstance();
        m_pAutopilot.reset();
        return nExitCode;
    }

private:
    std::unique_ptr<Autopilot> m_pAutopilot;
};

// The demo's one application object, in place of Ledger's.
CLedgerDemoApp theDemoApp;

}  // namespace
