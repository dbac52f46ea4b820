#include "autopilot.h"

#include <afxwin.h>

#include "cardfile.h"
#include "resource.h"
#include "transcript.h"

CardfileAutopilot::CardfileAutopilot(const char* pszFolder) : SelfDriver(pszFolder)
{
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    const std::string documents = std::string(temp) + "Cardfile demo";
    ::CreateDirectoryA(documents.c_str(), nullptr);
    m_file = documents + "\\extensions.crd";
}

CardfileAutopilot::~CardfileAutopilot() = default;

void CardfileAutopilot::Start(HWND hMainWnd)
{
    ::DeleteFileA(m_file.c_str());
    Transcript("card file: \"%s\"", m_file.c_str());
    Drive(hMainWnd);
}

void CardfileAutopilot::AddCard(const char* pszName, const char* pszNumber)
{
    Transcript("Edit > Add Card: \"%s\", %s", pszName, pszNumber);
    Expect(nullptr, IDOK, {{IDC_CARD_NAME, pszName}, {IDC_CARD_NUMBER, pszNumber}});
    Command(ID_EDIT_ADD_CARD);
}

bool CardfileAutopilot::Step(int nStep)
{
    switch (nStep) {
    case 0:
        Transcript("Edit > Add Card: \"Ada Lovelace\", 12345 (refused), then 1815");
        Expect("cardfile-card-dialog", IDOK, {{IDC_CARD_NAME, "Ada Lovelace"}, {IDC_CARD_NUMBER, "12345"}});
        Expect("cardfile-refused-box", IDOK, {}, true);
        Expect(nullptr, IDOK, {{IDC_CARD_NUMBER, "1815"}});
        Command(ID_EDIT_ADD_CARD);
        return true;
    case 1:
        AddCard("Charles Babbage", "1791");
        return true;
    case 2:
        AddCard("Grace Hopper", "1906");
        return true;
    case 3:
        Transcript("File > Save As: %s", m_file.c_str());
        Expect("cardfile-save-dialog", IDOK, {{kFileName, m_file}});
        Command(ID_FILE_SAVE_AS);
        return true;
    case 4:
        Picture(m_hMain, "cardfile-main");
        return true;
    case 5:
        Transcript("File > New, then File > Open: %s", m_file.c_str());
        Command(ID_FILE_NEW);
        Expect(nullptr, IDOK, {{kFileName, m_file}});
        Command(ID_FILE_OPEN);
        return true;
    case 6: {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(AfxGetMainWnd());
        CCardfileDoc* pDoc = static_cast<CCardfileDoc*>(pFrame->GetActiveDocument());
        Transcript("cards read back: %d", pDoc != nullptr ? pDoc->GetCardCount() : -1);
        Transcript("Help > About");
        Expect("cardfile-about-box", IDOK);
        Command(ID_APP_ABOUT);
        return true;
    }
    case 7:
        Transcript("File > Exit");
        Command(ID_APP_EXIT);
        return true;
    default:
        return false;
    }
}
