/* For each file named, one line: the size that the system's reader asks for
   its version block (GetFileVersionInfoSizeA), 0 when it finds none. The
   test of qvver checks with it that the system finds a version resource
   exactly where qvver's own reader finds one. */
#include <windows.h>
#include <stdio.h>

int main(int argc, char** argv)
{
    int i;
    for (i = 1; i < argc; i++) {
        DWORD dwHandle = 0;
        printf("%lu\n", (unsigned long)GetFileVersionInfoSizeA(argv[i], &dwHandle));
    }
    return 0;
}
