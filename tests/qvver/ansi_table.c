/* Writes version/ansi1252_table.inc: code page 1252 as the system converts
   to it and from it, the conversions that qvver's own reader makes as the
   system's ANSI version query does. Run under the system whose conversion
   the native reader is to match:
       ansi_table.exe > version/ansi1252_table.inc
   The test of qvver checks that the file in the tree is what this writes. */
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

int main(void)
{
    unsigned unit;
    int column = 0;
    /* Text mode would write CR LF; the file in the tree has LF. */
    _setmode(_fileno(stdout), _O_BINARY);
    for (unit = 0; unit < 0x80; unit++) {
        WCHAR w = (WCHAR)unit;
        char c = 0;
        if (WideCharToMultiByte(1252, 0, &w, 1, &c, 1, NULL, NULL) != 1 || (unsigned char)c != unit) {
            printf("#error U+%04X is not itself in code page 1252\n", unit);
            return 1;
        }
    }
    printf("// Code page 1252 as the system converts to it and from it, written by\n"
           "// tests/qvver/ansi_table.c under the system itself: do not edit.\n"
           "// UTF-16 units below 0x80 are their own byte.\n"
           "\n"
           "// The units from 0x80 up that become a byte other than '?', with that\n"
           "// byte: the code page's own characters and its best-fit ones. Every\n"
           "// other unit, a surrogate too, becomes '?'.\n"
           "constexpr UnitByte kUnitsToAnsi[] = {\n");
    for (unit = 0x80; unit < 0x10000; unit++) {
        WCHAR w = (WCHAR)unit;
        char c = 0;
        if (WideCharToMultiByte(1252, 0, &w, 1, &c, 1, NULL, NULL) != 1) {
            printf("#error U+%04X gives no byte\n", unit);
            return 1;
        }
        if (c == '?')
            continue;
        printf("%s{0x%04X, 0x%02X},", column == 0 ? "    " : " ", unit, (unsigned char)c);
        if (++column == 6) {
            printf("\n");
            column = 0;
        }
    }
    printf("%s};\n\n// The characters of the bytes 0x80 to 0xFF.\nconstexpr std::uint16_t kAnsiToUnits[128] = {\n",
           column == 0 ? "" : "\n");
    for (unit = 0x80; unit < 0x100; unit++) {
        char c = (char)unit;
        WCHAR w = 0;
        if (MultiByteToWideChar(1252, 0, &c, 1, &w, 1) != 1) {
            printf("#error byte %02X gives no character\n", unit);
            return 1;
        }
        printf("%s0x%04X,%s", unit % 8 == 0 ? "    " : " ", w, unit % 8 == 7 ? "\n" : "");
    }
    printf("};\n");
    return 0;
}
