// A framework host as a project built without CMake writes it, compiled
// and linked with one compiler line and the flags of quorvanev6.pc: one
// application object, no entry of its own, a message map that names its
// handler by bare name (the form the package's -fms-extensions is for), an
// exception of the framework caught. Its InitInstance makes a few calls
// and returns FALSE; the exit code is 0 when each call gave what it
// should, otherwise one bit for each that did not.
//   framework_host.exe VERSION   (VERSION: the package's, "6.75.2007.22")
#include <afxwin.h>
#include <quorvanev6.h>

#include <cstdio>
#include <cstring>

namespace {

const UINT ID_HOST_PING = 0x8100;

// The version word of the library, as QVGetVersionWord gives it, for the
// four numbers of a version text: each modulo 256, third << 24 | fourth
// << 16 | first << 8 | second. 0 when the text is not four numbers.
DWORD VersionWord(const char* pszVersion)
{
    unsigned int n[4];
    char end;
    if (std::sscanf(pszVersion, "%u.%u.%u.%u%c", &n[0], &n[1], &n[2], &n[3], &end) != 4)
        return 0;
    return (n[2] % 256) << 24 | (n[3] % 256) << 16 | (n[0] % 256) << 8 | (n[1] % 256);
}

class CPkgHostApp : public CWinApp {
public:
    CPkgHostApp() : CWinApp("PkgConfigHost") {}

    BOOL InitInstance() override
    {
        const DWORD dwExpected = VersionWord(m_lpCmdLine);
        const DWORD dwWord = QVGetVersionWord(GetModuleHandleA("quorvanev6.dll"));
        Check(dwExpected != 0 && dwWord == dwExpected, "QVGetVersionWord = 0x%08lX, the package's 0x%08lX",
              static_cast<unsigned long>(dwWord), static_cast<unsigned long>(dwExpected));

        const int nStamp = QVGetVersion(0);
        Check(nStamp != 0 && static_cast<DWORD>(nStamp) == dwWord >> 16, "QVGetVersion(0) = 0x%04X", nStamp);

        char szBytes[16] = "";
        const int nBytes = QVFormatBytes(536870912u, "B", szBytes);
        Check(nBytes == 6 && std::strcmp(szBytes, "512 MB") == 0, "QVFormatBytes = %d, \"%s\"", nBytes, szBytes);

        // The library reads this application's profile, kept in a file
        // beside the program: what the framework wrote, the library finds.
        char szProfile[MAX_PATH] = "";
        const DWORD cchPath = GetModuleFileNameA(nullptr, szProfile, MAX_PATH - 4);
        char* pDot = std::strrchr(szProfile, '.');
        if (cchPath > 0 && pDot != nullptr)
            std::strcpy(pDot, ".ini");
        SetProfileName(szProfile);
        const BOOL bWritten = WriteProfileString("Host", "Greeting", "written by the framework");
        char szRead[64] = "";
        const int nRead = QVGetProfileString("Host", "Greeting", "nothing", szRead, sizeof szRead);
        Check(bWritten && std::strcmp(szRead, "written by the framework") == 0 &&
                  nRead == static_cast<int>(std::strlen(szRead)),
              "QVGetProfileString = %d, \"%s\"", nRead, szRead);
        DeleteFileA(szProfile);

        // A CString of the host's, filled by the library: 2001-09-09
        // 11:46:40 UTC, the same date in any zone within eleven hours.
        CString strDate;
        const int nDate = QVPrintLocalDate(1000036000, strDate, false);
        Check(nDate == strDate.GetLength() + 1 && std::strstr(strDate, "2001") != nullptr,
              "QVPrintLocalDate = %d, \"%s\"", nDate, static_cast<const char*>(strDate));

        // The application's own map takes its command.
        const bool bRouted = OnCmdMsg(ID_HOST_PING, CN_COMMAND);
        Check(bRouted && m_bPinged, "OnCmdMsg(ID_HOST_PING) = %d, handler called: %d", bRouted, m_bPinged);

        // An exception thrown in the framework's DLL is caught here.
        int nCause = -1;
        try {
            AfxThrowFileException(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, "missing.txt");
        } catch (CFileException* e) {
            nCause = e->m_cause;
            e->Delete();
        }
        Check(nCause == CFileException::fileNotFound, "CFileException caught, cause %d", nCause);
        return FALSE;
    }

    int ExitInstance() override
    {
        CWinApp::ExitInstance();
        std::printf("exit code %d\n", m_nFailed);
        std::fflush(stdout);
        return m_nFailed;
    }

protected:
    afx_msg void OnPing() { m_bPinged = true; }
    DECLARE_MESSAGE_MAP()

private:
    template <typename... Args>
    void Check(bool bPassed, const char* pszFormat, Args... args)
    {
        std::printf(bPassed ? "ok      " : "FAILED  ");
        std::printf(pszFormat, args...);
        std::printf("\n");
        if (!bPassed)
            m_nFailed |= 1 << m_nChecks;
        ++m_nChecks;
    }

    int m_nFailed = 0;
    int m_nChecks = 0;
    bool m_bPinged = false;
};

BEGIN_MESSAGE_MAP(CPkgHostApp, CWinApp)
    ON_COMMAND(ID_HOST_PING, OnPing)
END_MESSAGE_MAP()

CPkgHostApp theApp;

}  // namespace
