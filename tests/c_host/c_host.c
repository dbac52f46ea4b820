/* A host written in C that uses only the library's C-callable exports, as
   an outside developer's program would: it calls each of the 13, answers
   the message boxes they show by itself, and prints a transcript of every
   result, every text and every record layout. The same source is built
   with mingw, and in MSVC mode by name and by ordinal; the transcripts must
   be the same byte for byte. It checks what it sees itself: the exit code
   is the number of wrong values (0 when all are right).

   There is no application object in a C host: the default caption of a
   box without an owner is empty, and profile reads give their defaults. */
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <quorvanev6.h>

#include "res/qvversion.h"

/* --- the transcript and its checks ---------------------------------------- */

static int g_nWrong;
static int g_nChecks;

/* A text on one line: the box texts hold line feeds and tabs. */
static void PrintText(const char* psz)
{
    printf("\"");
    for (; *psz != '\0'; ++psz) {
        const unsigned char c = (unsigned char)*psz;
        if (c == '\n')
            printf("\\n");
        else if (c == '\r')
            printf("\\r");
        else if (c == '\t')
            printf("\\t");
        else if (c == '"' || c == '\\')
            printf("\\%c", c);
        else if (c < 0x20 || c >= 0x7F)
            printf("\\x%02X", c);
        else
            printf("%c", c);
    }
    printf("\"");
}

static void Check(int bRight, const char* pszWhat)
{
    ++g_nChecks;
    if (!bRight) {
        ++g_nWrong;
        printf("  WRONG: %s\n", pszWhat);
    }
}

static void CheckText(const char* pszGot, const char* pszExpected, const char* pszWhat)
{
    Check(strcmp(pszGot, pszExpected) == 0, pszWhat);
    if (strcmp(pszGot, pszExpected) != 0) {
        printf("    expected ");
        PrintText(pszExpected);
        printf("\n");
    }
}

static void CheckNumber(unsigned long dwGot, unsigned long dwExpected, const char* pszWhat)
{
    Check(dwGot == dwExpected, pszWhat);
    if (dwGot != dwExpected)
        printf("    expected %lu, got %lu\n", dwExpected, dwGot);
}

/* --- answering the message boxes ------------------------------------------ */

/* Each box that opens on this thread is noted as the system makes it (a
   WH_CBT hook), read from its own modal loop once it shows (its text, icon
   and buttons are then set up), and closed with the button that the call
   under way asks for. */
typedef struct BOXSEEN {
    char szCaption[128];
    char szText[512];
    char szIcon[16];
    char szButtons[32];
} BOXSEEN;

#define MAX_BOXES 4
static BOXSEEN g_boxes[MAX_BOXES];
static int g_nBoxes;
static int g_nPress = IDOK;
static HHOOK g_hHook;

static const char* IconName(HWND hBox)
{
    HWND h;
    for (h = GetWindow(hBox, GW_CHILD); h != NULL; h = GetWindow(h, GW_HWNDNEXT)) {
        char szClass[16] = "";
        GetClassNameA(h, szClass, sizeof szClass);
        if (lstrcmpiA(szClass, "Static") == 0 && (GetWindowLongA(h, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            /* A box without an icon keeps its icon control, hidden and empty. */
            const HICON hIcon = (HICON)SendMessageA(h, STM_GETICON, 0, 0);
            if (hIcon == NULL || (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) == 0)
                return "none";
            if (hIcon == LoadIconA(NULL, IDI_HAND))
                return "hand";
            if (hIcon == LoadIconA(NULL, IDI_EXCLAMATION))
                return "exclamation";
            if (hIcon == LoadIconA(NULL, IDI_QUESTION))
                return "question";
            if (hIcon == LoadIconA(NULL, IDI_ASTERISK))
                return "asterisk";
            return "other";
        }
    }
    return "none";
}

/* The ids of the buttons shown, in id order, as "1,2". */
static void ButtonIds(HWND hBox, char* pszOut)
{
    int id;
    pszOut[0] = '\0';
    for (id = IDOK; id <= IDNO; ++id) {
        const HWND h = GetDlgItem(hBox, id);
        char szClass[16] = "";
        if (h == NULL || (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) == 0)
            continue;
        GetClassNameA(h, szClass, sizeof szClass);
        if (lstrcmpiA(szClass, "Button") == 0)
            sprintf(pszOut + strlen(pszOut), "%s%d", pszOut[0] != '\0' ? "," : "", id);
    }
}

static void CALLBACK ReadBoxTimer(HWND hBox, UINT uMsg, UINT_PTR idEvent, DWORD dwTime)
{
    (void)uMsg;
    (void)dwTime;
    if (!IsWindowVisible(hBox))
        return;
    KillTimer(hBox, idEvent);
    if (g_nBoxes < MAX_BOXES) {
        BOXSEEN* pBox = &g_boxes[g_nBoxes];
        GetWindowTextA(hBox, pBox->szCaption, sizeof pBox->szCaption);
        /* A message box's text is its static control of id 0xFFFF. */
        GetDlgItemTextA(hBox, 0xFFFF, pBox->szText, sizeof pBox->szText);
        lstrcpynA(pBox->szIcon, IconName(hBox), sizeof pBox->szIcon);
        ButtonIds(hBox, pBox->szButtons);
    }
    ++g_nBoxes;
    PostMessageA(hBox, WM_COMMAND, MAKEWPARAM(g_nPress, BN_CLICKED), (LPARAM)GetDlgItem(hBox, g_nPress));
}

static LRESULT CALLBACK BoxHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND) {
        const HWND hWnd = (HWND)wParam;
        const CBT_CREATEWNDA* pCreate = (const CBT_CREATEWNDA*)lParam;
        char szClass[16] = "";
        GetClassNameA(hWnd, szClass, sizeof szClass);
        if ((pCreate->lpcs->style & WS_CHILD) == 0 && strcmp(szClass, "#32770") == 0)
            SetTimer(hWnd, 1, 10, ReadBoxTimer);
    }
    return CallNextHookEx(g_hHook, nCode, wParam, lParam);
}

/* Before a call: no box seen yet, and the button to press when one shows. */
static void BeforeCall(int nPress)
{
    g_nBoxes = 0;
    g_nPress = nPress;
}

/* After a call: the boxes it showed, into the transcript, against the one
   expected (pszCaption null: none at all). */
static void AfterCall(const char* pszCaption, const char* pszText, const char* pszIcon, const char* pszButtons)
{
    int i;
    for (i = 0; i < g_nBoxes && i < MAX_BOXES; ++i) {
        printf("  box caption ");
        PrintText(g_boxes[i].szCaption);
        printf(" icon %s buttons %s, pressed %d\n  box text ", g_boxes[i].szIcon, g_boxes[i].szButtons, g_nPress);
        PrintText(g_boxes[i].szText);
        printf("\n");
    }
    if (pszCaption == NULL) {
        CheckNumber((unsigned long)g_nBoxes, 0, "no box shown");
        return;
    }
    CheckNumber((unsigned long)g_nBoxes, 1, "one box shown");
    if (g_nBoxes == 1) {
        CheckText(g_boxes[0].szCaption, pszCaption, "the box's caption");
        CheckText(g_boxes[0].szText, pszText, "the box's text");
        CheckText(g_boxes[0].szIcon, pszIcon, "the box's icon");
        CheckText(g_boxes[0].szButtons, pszButtons, "the box's buttons");
    }
}

/* --- the records ---------------------------------------------------------- */

#define FIELD(type, field, expected)                                                             \
    printf("  offsetof(" #type ", " #field ") = %u\n", (unsigned)offsetof(type, field));       \
    CheckNumber((unsigned long)offsetof(type, field), expected, "offsetof(" #type ", " #field ")")
#define SIZE(type, expected)                                                                     \
    printf("sizeof(" #type ") = %u\n", (unsigned)sizeof(type));                                \
    CheckNumber((unsigned long)sizeof(type), expected, "sizeof(" #type ")")

static void Layouts(void)
{
    SIZE(QVVERSIONINFOEX, 364);
    FIELD(QVVERSIONINFOEX, szInternalName, 0);
    FIELD(QVVERSIONINFOEX, szProductName, 17);
    FIELD(QVVERSIONINFOEX, szLegalCopyright, 278);
    FIELD(QVVERSIONINFOEX, szProductVersion, 343);
    FIELD(QVVERSIONINFOEX, wVersion, 360);
    FIELD(QVVERSIONINFOEX, wBuild, 362);
    SIZE(QVVERSIONINFO, 344);
    FIELD(QVVERSIONINFO, szInternalName, 0);
    FIELD(QVVERSIONINFO, szProductName, 9);
    FIELD(QVVERSIONINFO, szLegalCopyright, 270);
    FIELD(QVVERSIONINFO, szProductVersion, 335);
    SIZE(SYSTEMTIME, 16);
    FIELD(SYSTEMTIME, wYear, 0);
    FIELD(SYSTEMTIME, wMonth, 2);
    FIELD(SYSTEMTIME, wDayOfWeek, 4);
    FIELD(SYSTEMTIME, wDay, 6);
    FIELD(SYSTEMTIME, wHour, 8);
    FIELD(SYSTEMTIME, wMinute, 10);
    FIELD(SYSTEMTIME, wSecond, 12);
    FIELD(SYSTEMTIME, wMilliseconds, 14);
    /* The argument types of the declarations: a truth value is one byte,
       a calendar time 32 bits, whatever the compiler's own time_t. */
    SIZE(bool, 1);
    SIZE(__time32_t, 4);
}

/* --- the calls ------------------------------------------------------------ */

static const char kLibraryTooOld[] =
    "Application requires at least version 2047.255 of this library.\nThe application will now close.\n"
    "See the help file for more information how to verify and obtain a correct version.";
static const char kMissingModule[] = "qv-c-host-missing.dll";
static const char kModuleTooOld[] =
    "Application requires a later version of the library qv-c-host-missing.dll\n"
    "See the help file for more information.";
static const char kMissingFile[] = "C:\\qv-c-host\\missing.txt";
static const char kFileNotFound[] = "Unable to find file C:\\qv-c-host\\missing.txt.";
static const char kBadTime[] =
    "An incorrect time or date was passed to the function QVConvertTimeToST.\nContact the development team.";

static void VersionChecks(void)
{
    int nStamp;
    DWORD dwWord;

    BeforeCall(IDOK);
    nStamp = QVGetVersion(0);
    printf("QVGetVersion(0) = %d\n", nStamp);
    CheckNumber((unsigned long)nStamp, QV_BUILD_STAMP, "the library's own build stamp");
    AfterCall(NULL, NULL, NULL, NULL);

    BeforeCall(IDOK);
    nStamp = QVGetVersion(QV_BUILD_STAMP);
    printf("QVGetVersion(own stamp) = %d\n", nStamp);
    CheckNumber((unsigned long)nStamp, QV_BUILD_STAMP, "the own stamp required");
    AfterCall(NULL, NULL, NULL, NULL);

    BeforeCall(IDOK);
    nStamp = QVGetVersion(0xFFFF);
    printf("QVGetVersion(0xFFFF) = %d\n", nStamp);
    CheckNumber((unsigned long)nStamp, 0, "a later build required");
    AfterCall("", kLibraryTooOld, "hand", "1");

    BeforeCall(IDOK);
    dwWord = QVGetVersionEx("quorvanev6.dll", QV_BUILD_STAMP);
    printf("QVGetVersionEx(\"quorvanev6.dll\", own stamp) = 0x%08lX\n", (unsigned long)dwWord);
    CheckNumber(dwWord, QV_VERSION_WORD, "the library's version word");
    AfterCall(NULL, NULL, NULL, NULL);

    BeforeCall(IDOK);
    dwWord = QVGetVersionEx(kMissingModule, 0);
    printf("QVGetVersionEx(\"%s\", 0) = 0x%08lX\n", kMissingModule, (unsigned long)dwWord);
    CheckNumber(dwWord, 0, "a module that does not load");
    AfterCall("", kModuleTooOld, "none", "1");
}

static void VersionRecords(HMODULE hLibrary)
{
    QVVERSIONINFOEX infoEx;
    QVVERSIONINFO info;
    int nResult;
    size_t i;
    int bUntouched = 1;

    nResult = QVGetVersionInfoEx(hLibrary, &infoEx);
    printf("QVGetVersionInfoEx(library) = %d\n  szInternalName ", nResult);
    PrintText(infoEx.szInternalName);
    printf("\n  szProductName ");
    PrintText(infoEx.szProductName);
    printf("\n  szLegalCopyright ");
    PrintText(infoEx.szLegalCopyright);
    printf("\n  szProductVersion ");
    PrintText(infoEx.szProductVersion);
    printf("\n  wVersion 0x%04X wBuild 0x%04X\n", infoEx.wVersion, infoEx.wBuild);
    CheckNumber((unsigned long)nResult, 1, "the library's long record");
    CheckText(infoEx.szInternalName, QV_INTERNAL_NAME, "szInternalName");
    CheckText(infoEx.szProductName, QV_PRODUCT_NAME, "szProductName");
    CheckText(infoEx.szLegalCopyright, QV_LEGAL_COPYRIGHT, "szLegalCopyright");
    CheckText(infoEx.szProductVersion, QV_VERSION_TEXT, "szProductVersion");
    CheckNumber(infoEx.wVersion, QV_VERSION_PAIR, "wVersion");
    CheckNumber(infoEx.wBuild, QV_BUILD_STAMP, "wBuild");

    /* This program has no version resource: the record stays as it was. */
    memset(&infoEx, 0xA5, sizeof infoEx);
    nResult = QVGetVersionInfoEx(NULL, &infoEx);
    for (i = 0; i < sizeof infoEx; ++i)
        bUntouched = bUntouched && ((const unsigned char*)&infoEx)[i] == 0xA5;
    printf("QVGetVersionInfoEx(this program) = %d, record %s\n", nResult, bUntouched ? "untouched" : "written");
    CheckNumber((unsigned long)nResult, 0, "a program without a version resource");
    Check(bUntouched, "the record left untouched");

    memset(&info, 0xA5, sizeof info);
    nResult = QVGetVersionInfo(hLibrary, &info);
    printf("QVGetVersionInfo(library) = %d\n  szInternalName ", nResult);
    PrintText(info.szInternalName);
    printf("\n  szProductName ");
    PrintText(info.szProductName);
    printf("\n  szLegalCopyright ");
    PrintText(info.szLegalCopyright);
    printf("\n  szProductVersion ");
    PrintText(info.szProductVersion);
    printf("\n");
    CheckNumber((unsigned long)nResult, 1, "the library's short record");
    CheckText(info.szInternalName, QV_INTERNAL_NAME, "szInternalName (short)");
    CheckText(info.szProductName, QV_PRODUCT_NAME, "szProductName (short)");
    /* The version text cut to its first 8 characters. */
    Check(strlen(info.szProductVersion) == 8 && strncmp(info.szProductVersion, QV_VERSION_TEXT, 8) == 0,
          "szProductVersion (short): the first 8 characters");

    printf("QVGetVersionWord(library) = 0x%08lX\n", (unsigned long)QVGetVersionWord(hLibrary));
    CheckNumber(QVGetVersionWord(hLibrary), QV_VERSION_WORD, "the library's version word");
    printf("QVGetVersionWord(this program) = 0x%08lX\n", (unsigned long)QVGetVersionWord(NULL));
    CheckNumber(QVGetVersionWord(NULL), 0, "no version resource: word 0");
}

static void Messages(void)
{
    static const char kLongCaption[] = "A caption longer than thirty-one characters, whole";
    HWND hOwner;
    int nResult;

    BeforeCall(IDOK);
    nResult = QVUserMessageEx(NULL, IDS_FILE_NOT_FOUND, kLongCaption, kMissingFile, NULL, MB_ICONEXCLAMATION);
    printf("QVUserMessageEx(no window, IDS_FILE_NOT_FOUND, long caption, path, null, MB_ICONEXCLAMATION) = %d\n",
           nResult);
    CheckNumber((unsigned long)nResult, IDOK, "OK pressed");
    AfterCall(kLongCaption, kFileNotFound, "exclamation", "1");

    BeforeCall(IDNO);
    nResult = QVUserMessageEx(NULL, IDS_ABOUT_VERSION, "Two inserts", "6.75", "2007.22", MB_YESNO | MB_ICONQUESTION);
    printf("QVUserMessageEx(no window, IDS_ABOUT_VERSION, \"Two inserts\", \"6.75\", \"2007.22\", 36) = %d\n",
           nResult);
    CheckNumber((unsigned long)nResult, IDNO, "No pressed");
    AfterCall("Two inserts", "Version 6.75\tBuild 2007.22\r\n\r\n", "question", "6,7");

    /* No window and no application object: the default caption is empty. */
    BeforeCall(IDOK);
    nResult = QVUserMessage(NULL, IDS_BAD_TIME, "QVConvertTimeToST", NULL, MB_OK);
    printf("QVUserMessage(no window, IDS_BAD_TIME, \"QVConvertTimeToST\", null, MB_OK) = %d\n", nResult);
    CheckNumber((unsigned long)nResult, IDOK, "OK pressed");
    AfterCall("", kBadTime, "none", "1");

    /* With an owner window, its class name. */
    hOwner = CreateWindowExA(0, "Static", "An owner's title", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                             GetModuleHandleA(NULL), NULL);
    BeforeCall(IDCANCEL);
    nResult = QVUserMessage(hOwner, IDS_MODULE_TOO_OLD, kMissingModule, NULL, MB_OKCANCEL);
    printf("QVUserMessage(a \"Static\" window, IDS_MODULE_TOO_OLD, module, null, MB_OKCANCEL) = %d\n", nResult);
    CheckNumber((unsigned long)nResult, IDCANCEL, "Cancel pressed");
    AfterCall("Static", kModuleTooOld, "none", "1,2");
    DestroyWindow(hOwner);
}

/* One call of QVFileExist: pszShown names the file in the transcript (a
   path that differs from build to build is named, not printed), and a box
   is expected only for pszBoxText. */
static void FileExistRow(const char* pszPath, const char* pszShown, bool bShowMessage, bool bExpected,
                         const char* pszWhat, const char* pszBoxText)
{
    bool bResult;
    BeforeCall(IDOK);
    bResult = QVFileExist(pszPath, bShowMessage);
    printf("QVFileExist(");
    if (pszShown != NULL)
        printf("%s", pszShown);
    else
        PrintText(pszPath);
    printf(", %s) = %d\n", bShowMessage ? "true" : "false", (int)bResult);
    Check(bResult == bExpected, pszWhat);
    if (pszBoxText != NULL)
        AfterCall("", pszBoxText, "exclamation", "1"); /* the application's name, which a C host has not */
    else
        AfterCall(NULL, NULL, NULL, NULL);
}

static void Files(void)
{
    char szSelf[MAX_PATH];
    GetModuleFileNameA(NULL, szSelf, sizeof szSelf);
    FileExistRow(szSelf, "this program's file", true, true, "an existing file", NULL);
    FileExistRow(kMissingFile, NULL, false, false, "a missing file, no message", NULL);
    FileExistRow("C:\\windows", NULL, false, false, "a folder", NULL);
    FileExistRow(kMissingFile, NULL, true, false, "a missing file, with its message", kFileNotFound);
}

static void Profile(void)
{
    static const struct {
        int cchBuffer;
        int nExpected;
        const char* pszExpected;
    } rows[] = {
        {64, 12, "default text"},
        {13, 12, "default text"},
        {12, 11, "default tex"},
        {8, 7, "default"},
        {1, 0, ""},
        {0, 0, "untouched"},
    };
    size_t i;
    /* No application object: there is no profile to read, and every read
       gives its default. */
    for (i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
        char szBuffer[64] = "untouched";
        const int n = QVGetProfileString("Settings", "Window", "default text", szBuffer, rows[i].cchBuffer);
        printf("QVGetProfileString(\"Settings\", \"Window\", \"default text\", buffer, %d) = %d, buffer ",
               rows[i].cchBuffer, n);
        PrintText(szBuffer);
        printf("\n");
        CheckNumber((unsigned long)n, (unsigned long)rows[i].nExpected, "the length copied");
        CheckText(szBuffer, rows[i].pszExpected, "the buffer");
    }
}

static void PrintSystemTime(const SYSTEMTIME* pTime)
{
    printf("%04u-%02u-%02u (day %u) %02u:%02u:%02u.%03u", pTime->wYear, pTime->wMonth, pTime->wDay,
           pTime->wDayOfWeek, pTime->wHour, pTime->wMinute, pTime->wSecond, pTime->wMilliseconds);
}

static int SameTime(const SYSTEMTIME* a, const SYSTEMTIME* b)
{
    return memcmp(a, b, sizeof *a) == 0;
}

static void Times(void)
{
    static const struct {
        __time32_t tTime;
        SYSTEMTIME expected;
    } utcRows[] = {
        {0, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {59, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {2147483647, {2038, 1, 2, 19, 3, 14, 0, 0}},
        {1719835200, {2024, 7, 1, 1, 12, 0, 0, 0}},
    };
    static const SYSTEMTIME kZero = {0, 0, 0, 0, 0, 0, 0, 0};
    static const SYSTEMTIME kPlusThree = {2024, 7, 1, 1, 15, 0, 0, 0};
    SYSTEMTIME st;
    SYSTEMTIME utc;
    SYSTEMTIME expected;
    size_t i;

    for (i = 0; i < sizeof utcRows / sizeof utcRows[0]; ++i) {
        memset(&st, 0xA5, sizeof st);
        QVConvertTimeToST(utcRows[i].tTime, &st, false);
        printf("QVConvertTimeToST(%ld, UTC) = ", (long)utcRows[i].tTime);
        PrintSystemTime(&st);
        printf("\n");
        Check(SameTime(&st, &utcRows[i].expected), "the UTC record");
    }

    /* The library's local time is msvcrt's: a TZ in the process's
       environment, in msvcrt's own format, decides it. "QVT-3" is three
       hours east of UTC, without daylight saving. */
    _putenv("TZ=QVT-3");
    _tzset();
    QVConvertTimeToST(1719835200, &st, true);
    printf("QVConvertTimeToST(1719835200, local) with TZ=QVT-3 = ");
    PrintSystemTime(&st);
    printf("\n");
    Check(SameTime(&st, &kPlusThree), "the local record under msvcrt's TZ");

    /* Without TZ, msvcrt follows the Windows time zone. */
    _putenv("TZ=");
    _tzset();
    QVConvertTimeToST(1719835200, &utc, false);
    QVConvertTimeToST(1719835200, &st, true);
    printf("QVConvertTimeToST(1719835200, local) without TZ = ");
    PrintSystemTime(&st);
    printf("\n");
    Check(SystemTimeToTzSpecificLocalTime(NULL, &utc, &expected) != 0 && SameTime(&st, &expected),
          "the local record in the Windows time zone");

    /* A time before 1970 is refused, with a message in the default caption. */
    BeforeCall(IDOK);
    memset(&st, 0xA5, sizeof st);
    QVConvertTimeToST(-1, &st, true);
    printf("QVConvertTimeToST(-1, local) = ");
    PrintSystemTime(&st);
    printf("\n");
    Check(SameTime(&st, &kZero), "a refused time: the record all zero");
    AfterCall("", kBadTime, "exclamation", "1");

    BeforeCall(IDOK);
    memset(&st, 0xA5, sizeof st);
    QVConvertTimeToST(-1, &st, false);
    printf("QVConvertTimeToST(-1, UTC) = ");
    PrintSystemTime(&st);
    printf("\n");
    Check(SameTime(&st, &kZero), "a refused time: the record all zero");
    AfterCall("", kBadTime, "exclamation", "1");
}

static void BytesAndPalettes(void)
{
    static const struct {
        DWORD dwBytes;
        const char* pszSuffix;
        const char* pszExpected;
    } byteRows[] = {
        {65537, "B", "64 KB"},
        {100000, "B", "97 KB"},
        {67108864, "B", "65536 KB"},
        {67108865, "B", "64 MB"},
        {536870912, "B", "512 MB"},
        {4294967295u, "B", "4095 MB"},
        {536870912, "", "512 M"},
        {536870912, "bytes", "512 Mbytes"},
    };
    static const struct {
        DWORD dwSize;
        WORD wBitCount;
        DWORD dwClrUsed;
        DWORD dwExpected;
    } headerRows[] = {
        {40, 8, 0, 1024},   {40, 8, 16, 64},   {40, 4, 0, 64},  {40, 1, 0, 8},   {40, 24, 0, 0},
        {40, 24, 256, 1024}, {40, 8, 65536, 0}, {40, 8, 65535, 262140}, {12, 8, 0, 768}, {12, 4, 0, 48},
        {12, 1, 0, 6},      {12, 24, 0, 0},
    };
    size_t i;
    HPALETTE hPalette;
    HDC hScreen;
    int bPaletteDisplay;

    for (i = 0; i < sizeof byteRows / sizeof byteRows[0]; ++i) {
        char szOutput[32];
        const int n = QVFormatBytes(byteRows[i].dwBytes, byteRows[i].pszSuffix, szOutput);
        printf("QVFormatBytes(%lu, ", (unsigned long)byteRows[i].dwBytes);
        PrintText(byteRows[i].pszSuffix);
        printf(") = %d, ", n);
        PrintText(szOutput);
        printf("\n");
        CheckText(szOutput, byteRows[i].pszExpected, "the byte-size text");
        CheckNumber((unsigned long)n, (unsigned long)strlen(byteRows[i].pszExpected), "its length");
    }

    for (i = 0; i < sizeof headerRows / sizeof headerRows[0]; ++i) {
        /* The first 40 bytes of a DIB: a core header's bit count lies at
           byte 10, an info header's at 14 and its colour count at 32. */
        union {
            BITMAPINFOHEADER info;
            BITMAPCOREHEADER core;
        } header;
        DWORD dwResult;
        memset(&header, 0, sizeof header);
        header.info.biSize = headerRows[i].dwSize;
        if (headerRows[i].dwSize == 40) {
            header.info.biBitCount = headerRows[i].wBitCount;
            header.info.biClrUsed = headerRows[i].dwClrUsed;
        } else {
            header.core.bcBitCount = headerRows[i].wBitCount;
        }
        dwResult = QVPaletteSize(&header);
        printf("QVPaletteSize(%lu-byte header, %u bits, %lu colours used) = %lu\n",
               (unsigned long)headerRows[i].dwSize, headerRows[i].wBitCount, (unsigned long)headerRows[i].dwClrUsed,
               (unsigned long)dwResult);
        CheckNumber(dwResult, headerRows[i].dwExpected, "the colour table's size");
    }

    hScreen = GetDC(NULL);
    bPaletteDisplay = hScreen != NULL && (GetDeviceCaps(hScreen, RASTERCAPS) & RC_PALETTE) != 0;
    if (hScreen != NULL)
        ReleaseDC(NULL, hScreen);
    hPalette = QVGetSystemPalette();
    if (hPalette == NULL) {
        printf("QVGetSystemPalette() = null, on a display %s a palette\n", bPaletteDisplay ? "with" : "without");
        Check(!bPaletteDisplay, "no palette only on a display without one");
    } else {
        WORD wEntries = 0;
        GetObjectA(hPalette, sizeof wEntries, &wEntries);
        printf("QVGetSystemPalette() = a palette of %u entries, on a display %s a palette\n", wEntries,
               bPaletteDisplay ? "with" : "without");
        Check(bPaletteDisplay && wEntries > 0, "a palette of the palette display's colours");
    }
}

int main(void)
{
    const HMODULE hLibrary = GetModuleHandleA("quorvanev6.dll");

    g_hHook = SetWindowsHookExA(WH_CBT, BoxHook, NULL, GetCurrentThreadId());
    printf("quorvanev6.dll %s\n", hLibrary != NULL ? "loaded" : "not loaded");
    Check(hLibrary != NULL && g_hHook != NULL, "the library loaded with the program, the hook set");

    Layouts();
    VersionChecks();
    VersionRecords(hLibrary);
    Messages();
    Files();
    Profile();
    Times();
    BytesAndPalettes();

    UnhookWindowsHookEx(g_hHook);
    printf("%d checks, %d wrong\n", g_nChecks, g_nWrong);
    return g_nWrong;
}
