// The demo host: an application of the framework with a main frame, a view
// and a document, that loads quorvanev6.dll and uses its services.
//
//   qvdemo.exe                 prints what the library tells, then shows a
//                              message box, the question dialog and the
//                              About box for a person to answer
//   qvdemo.exe --auto FOLDER   answers them itself and saves a picture of
//                              each into FOLDER
//   qvdemo.exe --palette       only tells about palettes (for a run on a
//                              palette display)
#include <afxwin.h>
#include <quorvanev6.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "demo/autopilot.h"
#include "res/qvversion.h"

namespace {

CWinApp theApp("Quorvane Demo");

void PrintRecord(const char* pszTitle, const QVVERSIONINFOEX& info)
{
    std::printf("%s\n", pszTitle);
    std::printf("  InternalName   %s\n", info.szInternalName);
    std::printf("  ProductName    %s\n", info.szProductName);
    std::printf("  LegalCopyright %s\n", info.szLegalCopyright);
    std::printf("  ProductVersion %s\n", info.szProductVersion);
    std::printf("  wVersion 0x%04X  wBuild 0x%04X\n", info.wVersion, info.wBuild);
}

// The screen's system palette, and the colour table of the library's own
// About picture.
void ShowPalettes()
{
    HPALETTE hPalette = QVGetSystemPalette();
    if (hPalette == nullptr) {
        std::printf("QVGetSystemPalette: none, this display works without a palette\n");
    } else {
        PALETTEENTRY entries[4] = {};
        const UINT nEntries = GetPaletteEntries(hPalette, 0, 0, nullptr);
        GetPaletteEntries(hPalette, 0, 4, entries);
        std::printf("QVGetSystemPalette: %u entries, the first (%u,%u,%u) (%u,%u,%u) (%u,%u,%u) (%u,%u,%u)\n",
                    nEntries, entries[0].peRed, entries[0].peGreen, entries[0].peBlue, entries[1].peRed,
                    entries[1].peGreen, entries[1].peBlue, entries[2].peRed, entries[2].peGreen, entries[2].peBlue,
                    entries[3].peRed, entries[3].peGreen, entries[3].peBlue);
    }
    HMODULE hLibrary = GetModuleHandleA("quorvanev6.dll");
    HRSRC hRsrc = FindResourceA(hLibrary, MAKEINTRESOURCEA(IDB_ABOUT_PICTURE), MAKEINTRESOURCEA(2));
    const void* pHeader = hRsrc != nullptr ? LockResource(LoadResource(hLibrary, hRsrc)) : nullptr;
    if (pHeader != nullptr)
        std::printf("QVPaletteSize(the About picture's header) = %lu bytes\n",
                    static_cast<unsigned long>(QVPaletteSize(pHeader)));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2 && std::strcmp(argv[1], "--palette") == 0) {
        ShowPalettes();
        return 0;
    }

    std::unique_ptr<Autopilot> autopilot;
    if (argc >= 3 && std::strcmp(argv[1], "--auto") == 0)
        autopilot = std::make_unique<Autopilot>(argv[2]);

    HMODULE hLibrary = GetModuleHandleA("quorvanev6.dll");
    QVVERSIONINFOEX info = {};
    if (!QVGetVersionInfoEx(hLibrary, &info)) {
        std::printf("quorvanev6.dll has no version resource\n");
        return 1;
    }
    PrintRecord("quorvanev6.dll version record:", info);
    std::printf("  version word   0x%08lX\n", static_cast<unsigned long>(QVGetVersionWord(hLibrary)));
    // The demo is built with the library: it requires the library's own
    // build, and for the refusal the one after it.
    std::printf("QVGetVersion(0x%04X) = %d (the library is recent enough)\n", QV_BUILD_STAMP,
                QVGetVersion(QV_BUILD_STAMP));

    char bytes[16];
    QVFormatBytes(536870912, "B", bytes);
    std::printf("QVFormatBytes(536870912, \"B\") = \"%s\"\n", bytes);

    // The main window: a frame with a view of a document.
    CDocument document;
    CFrameWnd frame;
    CView view;
    if (!frame.Create("Quorvane Demo") || !view.Create(&frame, &document))
        return 1;
    theApp.m_pMainWnd = &frame;
    ShowWindow(frame.m_hWnd, SW_SHOW);
    UpdateWindow(frame.m_hWnd);

    // The date and time of now, in the user's formats.
    const __time32_t now = _time32(nullptr);
    CString text;
    QVPrintLocalDateTime(now, text, true);
    std::printf("QVPrintLocalDateTime(now, long) = \"%s\"\n", static_cast<const char*>(text));
    QVPrintLocalDate(now, text, false);
    std::printf("QVPrintLocalDate(now, short)    = \"%s\"\n", static_cast<const char*>(text));
    SYSTEMTIME st;
    QVConvertTimeToST(0, &st, false);
    std::printf("QVConvertTimeToST(0, UTC)       = %04u-%02u-%02u %02u:%02u, day of the week %u\n", st.wYear,
                st.wMonth, st.wDay, st.wHour, st.wMinute, st.wDayOfWeek);

    // The document's file, backed up before it would be saved over.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string file = std::string(temp) + "Quorvane demo ledger.txt";
    if (FILE* f = std::fopen(file.c_str(), "w")) {
        std::fputs("The ledger of the demo.\n", f);
        std::fclose(f);
    }
    document.m_strPathName = file.c_str();
    std::printf("QVGetActiveDoc() is the demo's document: %s\n", QVGetActiveDoc() == &document ? "yes" : "no");
    QVBackupFile(QVGetActiveDoc());
    const std::string backup = file.substr(0, file.size() - 4) + ".bak";
    std::printf("QVBackupFile: \"%s\" %s\n", backup.c_str(),
                QVFileExist(backup.c_str(), false) ? "now exists" : "was not made");
    ShowPalettes();
    char value[64];
    QVGetProfileString("Demo", "Greeting", "(nothing stored)", value, sizeof value);
    std::printf("QVGetProfileString(\"Demo\", \"Greeting\") = \"%s\"\n", value);

    std::printf("A message box: a host that requires build %d.%02d of the library\n", QV_VERSION_YEAR,
                QV_VERSION_BUILD + 1);
    if (autopilot)
        autopilot->Expect("message-box", IDOK);
    std::printf("  QVGetVersion(0x%04X) = %d\n", QV_BUILD_STAMP + 1, QVGetVersion(QV_BUILD_STAMP + 1));

    std::printf("The question dialog\n");
    if (autopilot)
        autopilot->Expect("question-dialog", IDOK, IDC_ANSWER, "Ledger 2007");
    CString answer;
    const int nLength = QVUserAskDlg(CString("Which product do you want to open?"), answer);
    std::printf("  QVUserAskDlg = %d, answer \"%s\"\n", nLength, static_cast<const char*>(answer));

    std::printf("The About box of the demo\n");
    if (autopilot)
        autopilot->Expect("about-box", IDOK);
    QVAboutDlgEx(nullptr, &frame);

    theApp.m_pMainWnd = nullptr;
    return 0;
}
