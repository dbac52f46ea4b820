/*
 * Scripts the walk as a switch over step numbers, which the base class's timer runs one at a time.
 * A step posts mouse messages or commands and queues the answers to the dialogs they open; the
 * work itself happens later, in the message loop, so its outcome is looked at in a following step.
 * The steps build on each other, through the open drawing and the one file path that saving and
 * opening share, so their order matters.
 */
#include "autopilot.h"

#include <afxwin.h>

#include <cmath>

#include "easel.h"
#include "resource.h"
#include "transcript.h"

namespace {

// The Color dialog's red, green and blue fields (of the system's
// colordlg.h, which mingw-w64 does not ship), shown once it is open in
// full.
constexpr int kColorRed = 706, kColorGreen = 707, kColorBlue = 708;

// A hill's line, and the sun above it: points of a circle.
const std::vector<POINT> kHill = {{20, 300}, {90, 240}, {160, 210}, {230, 230}, {300, 280}, {370, 250},
                                  {440, 200}, {510, 230}, {580, 300}};

// Takes a point every 10 degrees, the 37th falling on the first to close the line. Around (450,
// 90) with radius 50 it starts at (500, 90), and i = 9 gives (450, 140).
std::vector<POINT> Circle(POINT centre, int nRadius)
{
    std::vector<POINT> points;
    for (int i = 0; i <= 36; ++i) {
        const double a = i * 3.14159265358979 / 18;
        points.push_back({centre.x + static_cast<LONG>(std::lround(nRadius * std::cos(a))),
                          centre.y + static_cast<LONG>(std::lround(nRadius * std::sin(a)))});
    }
    return points;
}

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
    // GetTempPathA ends the path with a backslash, so the folder's name follows directly.
    const std::string documents = std::string(temp) + "Easel demo";
    ::CreateDirectoryA(documents.c_str(), nullptr);
    m_file = documents + "\\sketch.esl";
}

EaselAutopilot::~EaselAutopilot() = default;

// An earlier run's drawing is deleted first: otherwise Save As would ask about replacing it, a box
// for which no answer is queued.
void EaselAutopilot::Start(HWND hMainWnd)
{
    ::DeleteFileA(m_file.c_str());
    Transcript("drawing: \"%s\"", m_file.c_str());
    Drive(hMainWnd);
}

// Needs at least one point, as the first and last are read unchecked.
void EaselAutopilot::Stroke(const std::vector<POINT>& points)
{
    HWND hView = ::GetDlgItem(m_hMain, AFX_IDW_PANE_FIRST);
    auto at = [](POINT pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); };
    ::PostMessageA(hView, WM_LBUTTONDOWN, MK_LBUTTON, at(points.front()));
    for (size_t i = 1; i < points.size(); ++i)
        ::PostMessageA(hView, WM_MOUSEMOVE, MK_LBUTTON, at(points[i]));
    ::PostMessageA(hView, WM_LBUTTONUP, 0, at(points.back()));
}

// Each Expect must meet a dialog that opens: an answer left in the queue holds back all later
// steps.
bool EaselAutopilot::Step(int nStep)
{
    switch (nStep) {
    case 0:
        Transcript("the mouse draws a hill with the pen Easel starts with");
        Stroke(kHill);
        return true;
    case 1:
        Transcript("Pen > Pen Properties: width 8, Color... red 200, green 40, blue 40");
        // Answers are used in the order queued. The sheet takes the width and its Color button
        // opens the second dialog; that answer's last argument, true, has the sheet answered
        // again, by the third, which presses OK.
        Expect(nullptr, IDC_PEN_COLOR, {{IDC_PEN_WIDTH, "8"}});
        Expect("easel-color-dialog", IDOK, {{kColorRed, "200"}, {kColorGreen, "40"}, {kColorBlue, "40"}}, true);
        Expect("easel-pen-sheet", IDOK);
        Command(ID_PEN_PROPERTIES);
        return true;
    case 2: {
        const CEaselDoc* pDoc = ActiveDrawing();
        // COLORREF keeps red in the low byte, so 200, 40, 40 prints as 2828C8.
        if (pDoc != nullptr)
            Transcript("the pen: width %d, color %06lX", pDoc->m_nPenWidth, static_cast<unsigned long>(pDoc->m_crPen));
        Transcript("the mouse draws the sun, then a stray line");
        Stroke(Circle({450, 90}, 50));
        Stroke({{60, 60}, {200, 120}});
        return true;
    }
    case 3:
        Transcript("Edit > Undo: the stray line goes");
        Command(ID_EDIT_UNDO);
        return true;
    case 4: {
        Picture(m_hMain, "easel-main");
        auto* pFrame = static_cast<CMainFrame*>(AfxGetMainWnd());
        Picture(pFrame->m_wndToolBar.GetSafeHwnd(), "easel-toolbar");
        return true;
    }
    case 5:
        Transcript("File > Print Preview");
        Command(ID_FILE_PRINT_PREVIEW);
        return true;
    case 6:
        Picture(m_hMain, "easel-preview");
        Transcript("the preview's Close");
        Command(AFX_ID_PREVIEW_CLOSE);
        return true;
    case 7:
        Transcript("File > Save As: %s", m_file.c_str());
        Expect("easel-save-dialog", IDOK, {{kFileName, m_file}});
        Command(ID_FILE_SAVE_AS);
        return true;
    case 8:
        Transcript("File > New, then File > Open: %s", m_file.c_str());
        Command(ID_FILE_NEW);
        // One answer is enough: the drawing was saved in the step before, so New has no changes to
        // ask about.
        Expect(nullptr, IDOK, {{kFileName, m_file}});
        Command(ID_FILE_OPEN);
        return true;
    case 9: {
        const CEaselDoc* pDoc = ActiveDrawing();
        // The hill and the sun should make 2, the stray line being undone before the save; -1
        // means no drawing is open.
        Transcript("strokes read back: %d", pDoc != nullptr ? static_cast<int>(pDoc->GetStrokes().GetCount()) : -1);
        Transcript("Help > About");
        Expect("easel-about-box", IDOK);
        Command(ID_APP_ABOUT);
        return true;
    }
    case 10:
        Transcript("File > Exit");
        Command(ID_APP_EXIT);
        return true;
    default:
        return false;
    }
}
