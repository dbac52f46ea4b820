// A host written in C++ that calls only the C-callable exports: with
// QV_NO_FRAMEWORK defined, the header reads no header of the framework,
// although the framework's folder is on this program's include path, and
// declares nothing of it, so that its names stay free for the host's own
// use. The C-callable functions link by name through the import library.
// Exits 0 when all agree.
#define QV_NO_FRAMEWORK
#include <quorvanev6.h>

#include <cstdio>
#include <cstring>

#include "res/qvversion.h"

// Types of the host's own under names of the framework's classes: had the
// header read afxwin.h, each would be a second definition.
struct CString {
    const char* psz;
};
struct CWnd {
    HWND hWnd;
};
struct CDocument {
    const char* pszPath;
};

int main()
{
    const CString expected = {"512 MB"};
    char text[16] = "";
    const int n = QVFormatBytes(536870912u, "B", text);
    const DWORD dwWord = QVGetVersionWord(GetModuleHandleA("quorvanev6.dll"));
    QVVERSIONINFOEX info = {};
    const int nInfo = QVGetVersionInfoEx(GetModuleHandleA("quorvanev6.dll"), &info);
    std::printf("QVFormatBytes = %d \"%s\", QVGetVersionWord = 0x%08lX, QVGetVersionInfoEx = %d \"%s\"\n", n, text,
                static_cast<unsigned long>(dwWord), nInfo, info.szProductVersion);
    return n == 6 && std::strcmp(text, expected.psz) == 0 && dwWord == QV_VERSION_WORD && nInfo == 1 &&
                   std::strcmp(info.szProductVersion, QV_VERSION_TEXT) == 0
               ? 0
               : 1;
}
