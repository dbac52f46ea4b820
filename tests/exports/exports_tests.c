/* A host written in C: the public header compiles as C, the import library
   links __stdcall calls by name, and the same functions are found by the
   header's ordinal constants, as a host that imports by ordinal finds
   them. Exits 0 when all agree. */
#include <stdio.h>

#include <quorvanev6.h>

#include "res/qvversion.h"

typedef DWORD(QVCALL* GetVersionWordFn)(HMODULE);
typedef int(QVCALL* FormatBytesFn)(DWORD, LPCSTR, LPSTR);

int main(void)
{
    HMODULE hLibrary = GetModuleHandleA("quorvanev6.dll");
    GetVersionWordFn getVersionWord =
        (GetVersionWordFn)(void*)GetProcAddress(hLibrary, MAKEINTRESOURCEA(QVORD_GetVersionWord));
    FormatBytesFn formatBytes = (FormatBytesFn)(void*)GetProcAddress(hLibrary, MAKEINTRESOURCEA(QVORD_FormatBytes));
    const DWORD dwByName = QVGetVersionWord(hLibrary);
    const DWORD dwByOrdinal = getVersionWord != NULL ? getVersionWord(hLibrary) : 0;
    char byName[16];
    char byOrdinal[16] = "";
    const int nByName = QVFormatBytes(536870912u, "B", byName);
    const int nByOrdinal = formatBytes != NULL ? formatBytes(536870912u, "B", byOrdinal) : -1;
    printf("by name 0x%08lX \"%s\", by ordinal 0x%08lX \"%s\"\n", (unsigned long)dwByName, byName,
           (unsigned long)dwByOrdinal, byOrdinal);
    return dwByName == QV_VERSION_WORD && dwByOrdinal == dwByName && lstrcmpA(byName, "512 MB") == 0 &&
                   nByName == 6 && nByOrdinal == nByName && lstrcmpA(byOrdinal, byName) == 0
               ? 0
               : 1;
}
