/* A host in C as a project built without CMake writes it, compiled and
   linked with one compiler line and the flags of quorvanev6-c.pc: its own
   main, no application object. Exits 0 when each call gave what it
   should, otherwise with one bit for each that did not.
     c_host.exe VERSION   (VERSION: the package's, "6.75.2007.22") */
#include <stdio.h>
#include <string.h>

#include <quorvanev6.h>

static int failed;
static int checks;

static void check(int passed, const char* what)
{
    printf("%s%s\n", passed ? "ok      " : "FAILED  ", what);
    if (!passed)
        failed |= 1 << checks;
    ++checks;
}

/* The version word of the library for the four numbers of a version text
   (see framework_host.cpp); 0 when the text is not four numbers. */
static DWORD version_word(const char* version)
{
    unsigned int n[4];
    char end;
    if (sscanf(version, "%u.%u.%u.%u%c", &n[0], &n[1], &n[2], &n[3], &end) != 4)
        return 0;
    return (n[2] % 256) << 24 | (n[3] % 256) << 16 | (n[0] % 256) << 8 | (n[1] % 256);
}

int main(int argc, char** argv)
{
    char line[128];
    const DWORD expected = argc == 2 ? version_word(argv[1]) : 0;
    const DWORD word = QVGetVersionWord(GetModuleHandleA("quorvanev6.dll"));
    const int stamp = QVGetVersion(0);
    char bytes[16] = "";
    const int nBytes = QVFormatBytes(536870912u, "B", bytes);
    char profile[32] = "junk";
    const int nProfile = QVGetProfileString("Host", "Greeting", "no application", profile, sizeof profile);
    BITMAPINFOHEADER header;

    snprintf(line, sizeof line, "QVGetVersionWord = 0x%08lX, the package's 0x%08lX", (unsigned long)word,
             (unsigned long)expected);
    check(expected != 0 && word == expected, line);
    snprintf(line, sizeof line, "QVGetVersion(0) = 0x%04X", stamp);
    check(stamp != 0 && (DWORD)stamp == word >> 16, line);
    snprintf(line, sizeof line, "QVFormatBytes = %d, \"%s\"", nBytes, bytes);
    check(nBytes == 6 && strcmp(bytes, "512 MB") == 0, line);
    /* Without an application object there is no profile: the default. */
    snprintf(line, sizeof line, "QVGetProfileString = %d, \"%s\"", nProfile, profile);
    check(nProfile == 14 && strcmp(profile, "no application") == 0, line);

    memset(&header, 0, sizeof header);
    header.biSize = sizeof header;
    header.biBitCount = 8;
    snprintf(line, sizeof line, "QVPaletteSize(8 bits) = %lu", (unsigned long)QVPaletteSize(&header));
    check(QVPaletteSize(&header) == 1024, line);

    printf("exit code %d\n", failed);
    return failed;
}
