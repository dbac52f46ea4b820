// A small host of the library: an application of the framework that loads
// quorvanev6.dll and prints what it tells about itself.
#include <afxwin.h>
#include <quorvanev6.h>

#include <cstdio>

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

int main()
{
    HMODULE hLibrary = GetModuleHandleA("quorvanev6.dll");
    QVVERSIONINFOEX info = {};
    if (!QVGetVersionInfoEx(hLibrary, &info)) {
        std::printf("quorvanev6.dll has no version resource\n");
        return 1;
    }
    PrintRecord("quorvanev6.dll version record:", info);
    std::printf("  version word   0x%08lX\n", static_cast<unsigned long>(QVGetVersionWord(hLibrary)));
    return 0;
}
