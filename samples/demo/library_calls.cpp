#include "library_calls.h"

#include <afxwin.h>
#include <quorvanev6.h>

#include <cstdio>
#include <string>

#include "transcript.h"

namespace {

std::string Quoted(const char* psz)
{
    return psz != nullptr ? "\"" + std::string(psz) + "\"" : "null";
}

const char* Truth(bool b)
{
    return b ? "true" : "false";
}

std::string Window(HWND hWnd)
{
    if (hWnd == nullptr)
        return "no window";
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr && pMain->GetSafeHwnd() == hWnd ? "the main window" : "a window";
}

std::string Document(const CDocument* pDoc)
{
    if (pDoc == nullptr)
        return "null";
    return "the document " + Quoted(pDoc->GetPathName().IsEmpty() ? pDoc->GetTitle() : pDoc->GetPathName());
}

// A question's line is told only when it differs from the last one it gave.
void TellQuestion(std::string& rLast, const std::string& line)
{
    if (line == rLast)
        return;
    rLast = line;
    Transcript("%s", line.c_str());
}

// The library's functions as the import table held them.
decltype(&QVGetVersion) g_pGetVersion;
decltype(&QVFileExist) g_pFileExist;
decltype(&QVBackupFile) g_pBackupFile;
decltype(&QVGetProfileString) g_pGetProfileString;
decltype(&QVUserAskDlg) g_pUserAskDlg;
decltype(&QVUserMessageEx) g_pUserMessageEx;
decltype(&QVAboutDlgEx) g_pAboutDlgEx;
decltype(&QVGetActiveDoc) g_pGetActiveDoc;
decltype(&QVFormatBytes) g_pFormatBytes;
decltype(&QVPrintLocalDateTime) g_pPrintLocalDateTime;
decltype(&QVGetSystemPalette) g_pGetSystemPalette;

int QVCALL GetVersion(DWORD dwRequired)
{
    const int nResult = g_pGetVersion(dwRequired);
    Transcript("QVGetVersion(0x%04lX) = 0x%04X", dwRequired, static_cast<unsigned>(nResult));
    return nResult;
}

bool QVCALL FileExist(LPCSTR pszPath, bool bShowMessage)
{
    const bool bResult = g_pFileExist(pszPath, bShowMessage);
    Transcript("QVFileExist(%s, %s) = %s", Quoted(pszPath).c_str(), Truth(bShowMessage), Truth(bResult));
    return bResult;
}

int QVCALL BackupFile(CDocument* pDocument)
{
    const int nResult = g_pBackupFile(pDocument);
    Transcript("QVBackupFile(%s) = %d", Document(pDocument).c_str(), nResult);
    return nResult;
}

int QVCALL GetProfileString(LPCSTR pszSection, LPCSTR pszEntry, LPCSTR pszDefault, LPSTR pszBuffer, int cchBuffer)
{
    const int nResult = g_pGetProfileString(pszSection, pszEntry, pszDefault, pszBuffer, cchBuffer);
    Transcript("QVGetProfileString(%s, %s, %s) = %d, %s", Quoted(pszSection).c_str(), Quoted(pszEntry).c_str(),
               Quoted(pszDefault).c_str(), nResult, Quoted(pszBuffer).c_str());
    return nResult;
}

int QVCALL UserAskDlg(CString strQuestion, CString& strAnswer)
{
    const int nResult = g_pUserAskDlg(strQuestion, strAnswer);
    Transcript("QVUserAskDlg(%s) = %d, %s", Quoted(strQuestion).c_str(), nResult,
               nResult < 0 ? "cancelled" : Quoted(strAnswer).c_str());
    return nResult;
}

int QVCALL UserMessageEx(HWND hWnd, UINT nIDMessage, LPCSTR pszCaption, LPCSTR pszInsert1, LPCSTR pszInsert2,
                         UINT nType)
{
    const int nResult = g_pUserMessageEx(hWnd, nIDMessage, pszCaption, pszInsert1, pszInsert2, nType);
    Transcript("QVUserMessageEx(%s, %u, %s, %s, %s, 0x%X) = %d", Window(hWnd).c_str(), nIDMessage,
               Quoted(pszCaption).c_str(), Quoted(pszInsert1).c_str(), Quoted(pszInsert2).c_str(), nType, nResult);
    return nResult;
}

void QVCALL AboutDlgEx(HMODULE hModule, CWnd* pParent)
{
    g_pAboutDlgEx(hModule, pParent);
    Transcript("QVAboutDlgEx(%s, %s): the About box, closed", hModule == nullptr ? "the program's own record" : "a module",
               Window(pParent != nullptr ? pParent->GetSafeHwnd() : nullptr).c_str());
}

CDocument* QVCALL GetActiveDoc()
{
    static std::string s_last;
    CDocument* pDoc = g_pGetActiveDoc();
    TellQuestion(s_last, "QVGetActiveDoc() = " + Document(pDoc));
    return pDoc;
}

int QVCALL FormatBytes(DWORD dwBytes, LPCSTR pszSuffix, LPSTR pszOutput)
{
    static std::string s_last;
    const int nResult = g_pFormatBytes(dwBytes, pszSuffix, pszOutput);
    char line[128];
    std::snprintf(line, sizeof line, "QVFormatBytes(%lu, %s) = %d, %s", dwBytes, Quoted(pszSuffix).c_str(), nResult,
                  Quoted(pszOutput).c_str());
    TellQuestion(s_last, line);
    return nResult;
}

int QVCALL PrintLocalDateTime(__time32_t tTime, CString& strText, bool bLongFormat)
{
    static std::string s_last;
    const int nResult = g_pPrintLocalDateTime(tTime, strText, bLongFormat);
    char line[192];
    std::snprintf(line, sizeof line, "QVPrintLocalDateTime(%ld, %s) = %d, %s", static_cast<long>(tTime),
                  Truth(bLongFormat), nResult, Quoted(strText).c_str());
    TellQuestion(s_last, line);
    return nResult;
}

HPALETTE QVCALL GetSystemPalette()
{
    HPALETTE hPalette = g_pGetSystemPalette();
    if (hPalette == nullptr)
        Transcript("QVGetSystemPalette() = null: the display works without a palette");
    else
        Transcript("QVGetSystemPalette() = a palette of %u entries", ::GetPaletteEntries(hPalette, 0, 0, nullptr));
    return hPalette;
}

struct Recorder {
    const char* name;
    void** ppOriginal;
    const void* recorder;
};

template <typename F>
Recorder Record(const char* pszName, F& rOriginal, F recorder)
{
    return {pszName, reinterpret_cast<void**>(&rOriginal), reinterpret_cast<const void*>(recorder)};
}

void WriteEntry(void** pEntry, const void* value)
{
    DWORD dwOld = 0;
    ::VirtualProtect(pEntry, sizeof *pEntry, PAGE_READWRITE, &dwOld);
    *pEntry = const_cast<void*>(value);
    ::VirtualProtect(pEntry, sizeof *pEntry, dwOld, &dwOld);
}

}  // namespace

void RecordLibraryCalls()
{
    const Recorder recorders[] = {
        Record("QVGetVersion", g_pGetVersion, &GetVersion),
        Record("QVFileExist", g_pFileExist, &FileExist),
        Record("QVBackupFile", g_pBackupFile, &BackupFile),
        Record("QVGetProfileString", g_pGetProfileString, &GetProfileString),
        Record("QVUserAskDlg", g_pUserAskDlg, &UserAskDlg),
        Record("QVUserMessageEx", g_pUserMessageEx, &UserMessageEx),
        Record("QVAboutDlgEx", g_pAboutDlgEx, &AboutDlgEx),
        Record("QVGetActiveDoc", g_pGetActiveDoc, &GetActiveDoc),
        Record("QVFormatBytes", g_pFormatBytes, &FormatBytes),
        Record("QVPrintLocalDateTime", g_pPrintLocalDateTime, &PrintLocalDateTime),
        Record("QVGetSystemPalette", g_pGetSystemPalette, &GetSystemPalette),
    };
    // The program's import table: for each function of the library it
    // imports by name, the entry its calls go through.
    auto* base = reinterpret_cast<BYTE*>(::GetModuleHandleA(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0)
        return;
    for (auto* desc = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); desc->Name != 0;
         ++desc) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + desc->Name), "quorvanev6.dll") != 0)
            continue;
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->OriginalFirstThunk);
        auto* entries = reinterpret_cast<IMAGE_THUNK_DATA*>(base + desc->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++entries) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            for (const Recorder& r : recorders) {
                if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), r.name) != 0)
                    continue;
                void** pEntry = reinterpret_cast<void**>(&entries->u1.Function);
                *r.ppOriginal = *pEntry;
                WriteEntry(pEntry, r.recorder);
            }
        }
    }
}
