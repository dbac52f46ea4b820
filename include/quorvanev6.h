/* quorvanev6.dll: shared services for host applications of the framework.

   Every function is exported by name and by a fixed ordinal, with C
   linkage, undecorated, and the __stdcall calling convention (QVCALL).
   A host may import by name (link the import library) or by ordinal
   (GetProcAddress(h, MAKEINTRESOURCEA(n)); the ordinals are given below).

   Records, buffers and strings passed in belong to the caller: the library
   only fills them and keeps no pointer beyond the call. Texts are 8-bit
   ANSI texts with a terminator. */
#ifndef QUORVANEV6_H
#define QUORVANEV6_H

#include <windows.h>
#include <stddef.h>

#include "quorvanev6_ids.h"

#ifdef QV_LIBRARY_BUILD
#define QVAPI
#else
#define QVAPI __declspec(dllimport)
#endif
#define QVCALL __stdcall

/* The long version record: four texts of a module's version resource and
   the two halves of its version word. 364 bytes, no gaps. */
typedef struct QVVERSIONINFOEX {
    char szInternalName[17];    /* at most 15 characters; byte 17 is 0 */
    char szProductName[261];    /* at most 259 characters */
    char szLegalCopyright[65];  /* at most 63 characters */
    char szProductVersion[17];  /* at most 15 characters; byte 17 is 0 */
    WORD wVersion;              /* first number << 8 | second number */
    WORD wBuild;                /* build stamp: third % 256 << 8 | fourth */
} QVVERSIONINFOEX;

/* The short version record: four texts and no numbers. 344 bytes. */
typedef struct QVVERSIONINFO {
    char szInternalName[9];     /* at most 8 characters; byte 9 is 0 */
    char szProductName[261];
    char szLegalCopyright[65];
    char szProductVersion[9];   /* at most 8 characters; byte 9 is 0 */
} QVVERSIONINFO;

#ifdef __cplusplus
#define QV_STATIC_ASSERT(e, m) static_assert(e, m)
#else
#define QV_STATIC_ASSERT(e, m) _Static_assert(e, m)
#endif
QV_STATIC_ASSERT(sizeof(QVVERSIONINFOEX) == 364, "QVVERSIONINFOEX is 364 bytes");
QV_STATIC_ASSERT(offsetof(QVVERSIONINFOEX, szProductName) == 17, "szProductName at 17");
QV_STATIC_ASSERT(offsetof(QVVERSIONINFOEX, szLegalCopyright) == 278, "szLegalCopyright at 278");
QV_STATIC_ASSERT(offsetof(QVVERSIONINFOEX, szProductVersion) == 343, "szProductVersion at 343");
QV_STATIC_ASSERT(offsetof(QVVERSIONINFOEX, wVersion) == 360, "wVersion at 360");
QV_STATIC_ASSERT(offsetof(QVVERSIONINFOEX, wBuild) == 362, "wBuild at 362");
QV_STATIC_ASSERT(sizeof(QVVERSIONINFO) == 344, "QVVERSIONINFO is 344 bytes");
QV_STATIC_ASSERT(offsetof(QVVERSIONINFO, szProductName) == 9, "szProductName at 9");
QV_STATIC_ASSERT(offsetof(QVVERSIONINFO, szLegalCopyright) == 270, "szLegalCopyright at 270");
QV_STATIC_ASSERT(offsetof(QVVERSIONINFO, szProductVersion) == 335, "szProductVersion at 335");

#ifdef __cplusplus
extern "C" {
#endif

/* Version records and the version word. A null module handle names the
   host's executable. */

/* Ordinal 19. Fills *pInfo from the module's version resource (block
   040904E4); 1 on success, 0 when the module's file has none, and then
   *pInfo is left untouched. */
QVAPI int QVCALL QVGetVersionInfoEx(HMODULE hModule, QVVERSIONINFOEX* pInfo);

/* Ordinal 3. As QVGetVersionInfoEx, for the short record. */
QVAPI int QVCALL QVGetVersionInfo(HMODULE hModule, QVVERSIONINFO* pInfo);

/* Ordinal 4. The four numbers of the module's "ProductVersion", each
   modulo 256: third << 24 | fourth << 16 | first << 8 | second. 0 when
   the module's file has no version resource. */
QVAPI DWORD QVCALL QVGetVersionWord(HMODULE hModule);

#ifdef __cplusplus
}
#endif

#endif
