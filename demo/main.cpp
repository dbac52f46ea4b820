// The demo host: an application of the framework with a main frame, a view
// and a document, that loads quorvanev6.dll and uses its services.
//
//   qvdemo.exe                 prints what the library tells, then shows a
//                              message box, the question dialog and the
//                              About box for a person to answer
//   qvdemo.exe --auto FOLDER   answers them itself and saves a picture of
//                              each into FOLDER
#include <afxwin.h>
#include <quorvanev6.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "autopilot.h"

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

}  // namespace

int main(int argc, char** argv)
{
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
    std::printf("QVGetVersion(0xD716) = %d (the library is recent enough)\n", QVGetVersion(0xD716));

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

    std::printf("A message box: a host that requires build 2007.23 of the library\n");
    if (autopilot)
        autopilot->Expect("message-box", IDOK);
    std::printf("  QVGetVersion(0xD717) = %d\n", QVGetVersion(0xD717));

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
