/* quorvanev6.dll: shared services for host applications of the framework.

   Every function is exported by name and by a fixed ordinal, with C
   linkage, undecorated, and the __stdcall calling convention (QVCALL).
   A host may import by name (link the import library: libquorvanev6.a,
   or quorvanev6.lib for an MSVC-style linker) or by ordinal (link
   quorvanev6_ordinals.lib, or GetProcAddress(h, MAKEINTRESOURCEA(n)); the
   ordinals are given below, as QVORD_ constants and in the comment above
   each declaration).

   Records, buffers and strings passed in belong to the caller: the library
   only fills them and keeps no pointer beyond the call. Texts are 8-bit
   ANSI texts with a terminator.

   As C, the header declares the 13 C-callable functions, which any host
   may call, built with any compiler of 32-bit Windows (docs/c-hosts.md).
   As C++ it also includes the framework (afxwin.h) and declares the eight
   functions that take or give the framework's objects (CString, CWnd,
   CDocument); those objects cross the boundary only in hosts built on
   the framework, with the compiler that built it. A C++ host that calls
   only the C-callable functions defines QV_NO_FRAMEWORK before including
   this header: it then gets what a C host gets, and no header of the
   framework is read. */
#ifndef QUORVANEV6_H
#define QUORVANEV6_H

#include <windows.h>
#include <stddef.h>
#include <time.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#include "quorvanev6_ids.h"

#ifdef QV_LIBRARY_BUILD
#define QVAPI
#else
#define QVAPI __declspec(dllimport)
#endif
#define QVCALL __stdcall

/* The ordinal of each function, for hosts that import by ordinal:
   GetProcAddress(h, MAKEINTRESOURCEA(QVORD_GetVersionInfoEx)). A
   constant is its function's name with "QV" written "QVORD_": the name
   stays whole and in its own case, so that a search for it finds both. */
#define QVORD_GetVersion         1
#define QVORD_GetVersionEx       2
#define QVORD_GetVersionInfo     3
#define QVORD_GetVersionWord     4
#define QVORD_FormatBytes        5
#define QVORD_UserMessage        6
#define QVORD_AboutDlg           7
#define QVORD_GetProfileString   8
#define QVORD_ConvertTimeToST    9
#define QVORD_UserMessageEx      10
#define QVORD_PrintLocalDate     11
#define QVORD_PrintLocalDateTime 12
#define QVORD_PrintLocalTime     13
#define QVORD_GetSystemPalette   14
#define QVORD_PaletteSize        15
#define QVORD_UserAskDlg         16
#define QVORD_GetActiveDoc       17
#define QVORD_BackupFile         18
#define QVORD_GetVersionInfoEx   19
#define QVORD_AboutDlgEx         20
#define QVORD_FileExist          21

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

/* Version checks. A build stamp holds a year modulo 256 in its high byte
   and a build number in its low byte; stamps compare as numbers. */

/* Ordinal 1. The library's own build stamp when it is no older than
   dwRequired (0 always passes); otherwise shows IDS_LIBRARY_TOO_OLD with
   the required version and returns 0. */
QVAPI int QVCALL QVGetVersion(DWORD dwRequired);

/* Ordinal 2. Loads the module named pszModule (running its entry, as any
   load does), reads its version word and releases it again. Returns the
   whole word when its build stamp is no older than dwRequired; otherwise,
   or when the module cannot be loaded, shows IDS_MODULE_TOO_OLD with the
   name and returns 0. */
QVAPI DWORD QVCALL QVGetVersionEx(LPCSTR pszModule, DWORD dwRequired);

/* Message boxes. The text is string nIDMessage of the resource chain (the
   library's catalogue or the host's own strings) with every "%1" replaced
   by pszInsert1 and, when pszInsert2 is not null, every "%2" by
   pszInsert2. MessageBeep(nType) sounds first. The result is the button
   pressed (IDOK, IDYES, ...), or 0 when the box cannot be shown. */

/* Ordinal 10. The caption is pszCaption, whole. */
QVAPI int QVCALL QVUserMessageEx(HWND hWnd, UINT nIDMessage, LPCSTR pszCaption, LPCSTR pszInsert1,
                                 LPCSTR pszInsert2, UINT nType);

/* Ordinal 6. The caption is hWnd's class name, or with no window the
   application's name, cut to 31 characters. */
QVAPI int QVCALL QVUserMessage(HWND hWnd, UINT nIDMessage, LPCSTR pszInsert1, LPCSTR pszInsert2,
                               UINT nType);

/* Ordinal 5. Writes the byte count as "<n> <unit><suffix>" into
   pszOutput, which must hold the suffix's length plus 8 bytes: counts
   above 64 MiB in whole MiB ("512 MB"), above 64 KiB in whole KiB
   ("97 KB"), and up to 64 KiB in bytes, with a blank for the unit letter
   ("512  B"). A null suffix is no suffix ("512 M", 8 bytes at most).
   Returns the characters written, without the terminator. */
QVAPI int QVCALL QVFormatBytes(DWORD dwBytes, LPCSTR pszSuffix, LPSTR pszOutput);

/* Ordinal 21. Whether the file can be opened for reading. When it cannot
   and bShowMessage is true, IDS_FILE_NOT_FOUND is shown with the path,
   captioned with the application's name. */
QVAPI bool QVCALL QVFileExist(LPCSTR pszPath, bool bShowMessage);

/* Ordinal 8. Copies a string of the host application's profile (its
   registry key or its profile file), or pszDefault when none is stored,
   into pszBuffer: at most cchBuffer - 1 characters and a terminator.
   Returns the length now in the buffer; with cchBuffer below 1 nothing is
   written and 0 is returned. */
QVAPI int QVCALL QVGetProfileString(LPCSTR pszSection, LPCSTR pszEntry, LPCSTR pszDefault, LPSTR pszBuffer,
                                    int cchBuffer);

/* Calendar time: a signed 32-bit count of seconds since 1970-01-01
   00:00:00 UTC, whatever the width of the host's own time_t. A time before
   1970, or one that the C run-time cannot convert, is refused: the library
   shows IDS_BAD_TIME and the record becomes all zero (wMonth 0, which no
   converted time gives). */

/* Ordinal 9. Fills the whole of *pSystemTime with the time in the user's
   local time zone (daylight saving included) when bLocal is true, else in
   UTC; to the minute: wSecond and wMilliseconds are 0. */
QVAPI void QVCALL QVConvertTimeToST(__time32_t tTime, SYSTEMTIME* pSystemTime, bool bLocal);

/* Palettes. */

/* Ordinal 14. On a palette display, a new logical palette (version 0x300)
   of the screen's current system palette, as many entries as the display
   has colours. Without a screen device context, or on a display that
   works without a palette, the palette that the last call made, or null
   when there is none. Null when memory runs out, and null when the
   palette cannot be created; after that, calls that cannot make one give
   null too.
   The palettes belong to the library: do not delete them. Each stays
   valid until the library is unloaded, which deletes them all. */
QVAPI HPALETTE QVCALL QVGetSystemPalette(void);

/* Ordinal 15. The bytes of the colour table that follows the DIB header
   at pHeader (a BITMAPINFO or the start of a packed DIB; not null), 0 to
   262140. Only a 40-byte header is read as a BITMAPINFOHEADER: its
   biClrUsed when that is not 0 (its low 16 bits), else 2, 16 or 256
   colours for 1, 4 or 8 bits and none for any other bit count, 4 bytes
   each. A header of any other size, 108 and 124 bytes included, is read
   as a BITMAPCOREHEADER: 2, 16 or 256 colours of 3 bytes for a bcBitCount
   of 1, 4 or 8, none otherwise. Reads at most the first 36 bytes. */
QVAPI DWORD QVCALL QVPaletteSize(LPCVOID pHeader);

#ifdef __cplusplus
}
#endif

#if defined(__cplusplus) && !defined(QV_NO_FRAMEWORK)
#include <afxwin.h>

extern "C" {

/* Ordinal 16. Asks strQuestion in a modal dialog owned by the main window.
   On OK the answer is assigned to strAnswer and its length returned (0
   for an empty answer); on Cancel, Escape or Close, or when the dialog
   cannot be shown, -1 is returned and strAnswer keeps what it held. */
QVAPI int QVCALL QVUserAskDlg(CString strQuestion, CString& strAnswer);

/* Ordinal 7. Shows the About box for a short version record (passed whole,
   by value): its texts and its version text as "Release ...". A null
   parent makes the application's main window the owner. */
QVAPI void QVCALL QVAboutDlg(QVVERSIONINFO versionInfo, CWnd* pParent);

/* Ordinal 20. Shows the About box for the version record of a loaded
   module (null: the host's executable). */
QVAPI void QVCALL QVAboutDlgEx(HMODULE hModule, CWnd* pParent);

/* Ordinal 18. Copies the file of pDocument to its ".bak" sibling (the
   extension of the file name replaced), overwriting an earlier backup,
   before the host saves over the file. A null or never-saved document is
   left alone. When the copy fails, IDS_BACKUP_FAILED is shown with the
   document's path; a document already named ".bak" is never copied onto
   itself, and gets the message. Always returns 0. */
QVAPI int QVCALL QVBackupFile(CDocument* pDocument);

/* Ordinal 17. The document of the active view of the active frame (the
   active child frame in a multiple-document host), or null: no framework
   thread, no main window, a main window that is not a frame window, or no
   active view or document. The document stays the host's. */
QVAPI CDocument* QVCALL QVGetActiveDoc(void);

/* The local date and time of a calendar time as text, in the user's own
   formats: each text at most 39 characters. The result is the formatter's
   count, the characters written with the terminator; 0 when the text
   cannot be made (for instance when the user's format makes it longer),
   and strText then keeps its earlier text. A refused time (see
   QVConvertTimeToST) is told once, and the all-zero record is formatted. */

/* Ordinal 11. The long or the short date. */
QVAPI int QVCALL QVPrintLocalDate(__time32_t tTime, CString& strText, bool bLongFormat);

/* Ordinal 13. The time in hours and minutes, never seconds. */
QVAPI int QVCALL QVPrintLocalTime(__time32_t tTime, CString& strText);

/* Ordinal 12. The date, one space and the time, of one instant; the sum of
   both counts. A part that cannot be made adds 0: a failed date leaves the
   earlier text before the space, a failed time nothing after it. */
QVAPI int QVCALL QVPrintLocalDateTime(__time32_t tTime, CString& strText, bool bLongFormat);

}
#endif

#endif
