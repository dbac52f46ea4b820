// Cardfile with many cards, as its user meets it: its own application
// object, its main window on the screen, a card file of 2,000 and of
// 20,000 cards opened as File > Open opens it once its dialog is answered,
// a card added as the card dialog's OK adds it, a card deleted by Edit >
// Delete Card, each until the window has painted; beside them the time to
// read the same file into a document with no window. Each figure is the
// median of its rounds.
//
//   cardfile_bench.exe
#include <afxwin.h>

#include <algorithm>
#include <commctrl.h>
#include <cstdio>
#include <string>
#include <vector>

#include "cardfile.h"
#include "resource.h"
#include "bench/clock.h"

namespace {

using qvbench::Now;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Whatever the change left for the window to do (painting above all),
// done, as the message loop would do it before the user sees the result.
void Settle(HWND hMain)
{
    ::RedrawWindow(hMain, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// A card file of nCards cards, written as Cardfile writes it.
bool WriteCardFile(const std::string& path, int nCards)
{
    CCardfileDoc doc;
    for (int i = 0; i < nCards; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "Extension holder %05d", i);
        doc.AddCard(name, 1 + i % 9999);
    }
    return doc.OnSaveDocument(path.c_str()) != FALSE;
}

struct Figures {
    double read, open, add, remove;
};

Figures Measure(CCardfileApp& app, const std::string& first, const std::string& second, int nCards, int nRounds)
{
    HWND hMain = app.m_pMainWnd->m_hWnd;
    std::vector<double> read, open, add, remove;
    for (int round = 0; round < nRounds; ++round) {
        // The two files in turn: an Open of the file already open would
        // only bring it forward.
        const std::string& path = round % 2 == 0 ? first : second;
        {
            const double start = Now();
            CCardfileDoc alone;
            alone.OnOpenDocument(path.c_str());
            read.push_back(Now() - start);
        }

        const double start = Now();
        app.OpenDocumentFile(path.c_str());
        Settle(hMain);
        open.push_back(Now() - start);

        CFrameWnd* pFrame = static_cast<CFrameWnd*>(app.m_pMainWnd);
        CCardfileDoc* pDoc = static_cast<CCardfileDoc*>(pFrame->GetActiveDocument());
        HWND hList = ::GetDlgItem(hMain, AFX_IDW_PANE_FIRST);
        if (pDoc == nullptr || pDoc->GetCardCount() != nCards || hList == nullptr) {
            std::printf("  the card file did not open whole\n");
            return {};
        }

        // What the card dialog's OK does: the card in, selected, in sight.
        double t = Now();
        const int nAdded = pDoc->AddCard("Added by the bench", 4242);
        ListView_SetItemState(hList, nAdded, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(hList, nAdded, FALSE);
        Settle(hMain);
        add.push_back(Now() - t);

        // Edit > Delete Card on a card in the middle.
        ListView_SetItemState(hList, nCards / 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        ListView_EnsureVisible(hList, nCards / 2, FALSE);
        Settle(hMain);
        t = Now();
        ::SendMessageA(hMain, WM_COMMAND, ID_EDIT_DELETE_CARD, 0);
        Settle(hMain);
        remove.push_back(Now() - t);
        if (pDoc->GetCardCount() != nCards) {
            std::printf("  the card was not deleted\n");
            return {};
        }
        pDoc->SetModifiedFlag(FALSE);  // the next Open asks nothing
    }
    return {Median(read), Median(open), Median(add), Median(remove)};
}

}  // namespace

int main()
{
    CCardfileApp& app = theApp;
    char temp[MAX_PATH] = "";
    ::GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "cardfile bench " + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string key = "Quorvane Bench\\Cardfile " + std::to_string(::GetCurrentProcessId());
    const std::string cmdLine = "--key \"" + key + "\"";
    app.m_lpCmdLine = cmdLine.c_str();
    app.m_nCmdShow = SW_SHOW;
    if (!app.InitInstance() || app.m_pMainWnd == nullptr) {
        std::printf("Cardfile did not start\n");
        return 1;
    }
    Settle(app.m_pMainWnd->m_hWnd);

    const int kSizes[] = {2000, 20000};
    const int nRounds = 7;
    Figures figures[2] = {};
    std::vector<std::string> files;
    for (int i = 0; i < 2; ++i) {
        const std::string first = folder + "\\cards " + std::to_string(kSizes[i]) + " a.crd";
        const std::string second = folder + "\\cards " + std::to_string(kSizes[i]) + " b.crd";
        if (!WriteCardFile(first, kSizes[i]) || !WriteCardFile(second, kSizes[i])) {
            std::printf("the card files could not be written in %s\n", folder.c_str());
            return 1;
        }
        files.push_back(first);
        files.push_back(second);
        figures[i] = Measure(app, first, second, kSizes[i], nRounds);
    }

    std::printf("Cardfile, its window on the screen, median of %d rounds (aim: each well under a second):\n",
                nRounds);
    std::printf("  %-44s %12s %12s\n", "", "2,000 cards", "20,000 cards");
    const struct {
        const char* label;
        double Figures::*value;
    } rows[] = {
        {"read the file alone (a document, no window)", &Figures::read},
        {"File > Open, until painted", &Figures::open},
        {"add a card, until painted", &Figures::add},
        {"delete a card, until painted", &Figures::remove},
    };
    for (const auto& row : rows)
        std::printf("  %-44s %9.1f ms %9.1f ms\n", row.label, figures[0].*row.value * 1000,
                    figures[1].*row.value * 1000);

    app.m_pMainWnd->SendMessage(WM_CLOSE);
    app.ExitInstance();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\" + key).c_str());
    for (const std::string& file : files)
        ::DeleteFileA(file.c_str());
    ::RemoveDirectoryA(folder.c_str());
    return 0;
}
