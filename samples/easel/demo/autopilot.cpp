#include "autopilot.h"

#include <afxwin.h>

#include "easel.h"
#include "resource.h"
#include "transcript.h"

namespace {

// The Color dialog's red, green and blue fields (of the system's
// colordlg.h, which mingw-w64 does not ship), shown once it is open in
// full.
constexpr int kColorRed = 706, kColorGreen = 707, kColorBlue = 708;

CEaselDoc* ActiveDrawing()
{
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(AfxGetMainWnd());
    return pFrame != nullptr ? static_cast<CEaselDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

}  // namespace

EaselAutopilot::EaselAutopilot(const char* pszFolder) : SelfDriver(pszFolder)
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    const std::string documents = std::string(temp) + "Easel demo";
    ::CreateDirectoryA(documents.c_str(), nullptr);
    m_file = documents + "\\sketch.esl";
}

EaselAutopilot::~EaselAutopilot() = default;

void EaselAutopilot::Start(HWND hMainWnd)
{
    ::DeleteFileA(m_file.c_str());
    Transcript("drawing: \"%s\"", m_file.c_str());
    Drive(hMainWnd);
}

bool EaselAutopilot::Step(int nStep)
{
    switch (nStep) {
    case 0:
        Transcript("Pen > Pen Properties: width 8, Color... red 200, green 40, blue 40");
        Expect(nullptr, IDC_PEN_COLOR, {{IDC_PEN_WIDTH, "8"}});
        Expect("easel-color-dialog", IDOK, {{kColorRed, "200"}, {kColorGreen, "40"}, {kColorBlue, "40"}}, true);
        Expect("easel-pen-sheet", IDOK);
        Command(ID_PEN_PROPERTIES);
        return true;
    case 1: {
        const CEaselDoc* pDoc = ActiveDrawing();
        if (pDoc != nullptr)
            Transcript("the pen: width %d, color %06lX", pDoc->m_nPenWidth, static_cast<unsigned long>(pDoc->m_crPen));
        Transcript("File > Save As: %s", m_file.c_str());
        Expect("easel-save-dialog", IDOK, {{kFileName, m_file}});
        Command(ID_FILE_SAVE_AS);
        return true;
    }
    case 2:
        Picture(m_hMain, "easel-main");
        return true;
    case 3:
        Transcript("File > New, then File > Open: %s", m_file.c_str());
        Command(ID_FILE_NEW);
        Expect(nullptr, IDOK, {{kFileName, m_file}});
        Command(ID_FILE_OPEN);
        return true;
    case 4: {
        const CEaselDoc* pDoc = ActiveDrawing();
        Transcript("strokes read back: %d", pDoc != nullptr ? static_cast<int>(pDoc->GetStrokes().GetCount()) : -1);
        Transcript("Help > About");
        Expect("easel-about-box", IDOK);
        Command(ID_APP_ABOUT);
        return true;
    }
    case 5:
        Transcript("File > Exit");
        Command(ID_APP_EXIT);
        return true;
    default:
        return false;
    }
}
