/* A host written in C: the public header compiles as C, the import library
   links __stdcall calls by name, and the same functions are found by
   ordinal. Exits 0 when all agree. */
#include <stdio.h>

#include <quorvanev6.h>

#include "res/qvversion.h"
#include "tests/exports_table.h"

typedef DWORD(QVCALL* GetVersionWordFn)(HMODULE);

/* The ordinal that the .def gives the export, or 0. */
static WORD DefOrdinal(const char* pszName)
{
    size_t i;
    for (i = 0; i < sizeof kQvDefExports / sizeof kQvDefExports[0]; ++i) {
        if (lstrcmpA(kQvDefExports[i].name, pszName) == 0)
            return (WORD)kQvDefExports[i].ordinal;
    }
    return 0;
}

int main(void)
{
    HMODULE hLibrary = GetModuleHandleA("quorvanev6.dll");
    const DWORD dwByName = QVGetVersionWord(hLibrary);
    GetVersionWordFn byOrdinal =
        (GetVersionWordFn)(void*)GetProcAddress(hLibrary, MAKEINTRESOURCEA(DefOrdinal("QVGetVersionWord")));
    const DWORD dwByOrdinal = byOrdinal != NULL ? byOrdinal(hLibrary) : 0;
    char text[16];
    QVFormatBytes(536870912u, "B", text);
    printf("by name 0x%08lX, by ordinal 0x%08lX, \"%s\"\n", (unsigned long)dwByName, (unsigned long)dwByOrdinal,
           text);
    return dwByName == QV_VERSION_WORD && dwByOrdinal == dwByName && lstrcmpA(text, "512 MB") == 0 ? 0 : 1;
}
