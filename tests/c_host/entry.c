/* The entry of the host built without the C run-time's start-up code:
   msvcrt.dll sets itself up as it loads, before this runs, so main can be
   called at once; exit flushes the output and ends the process with
   main's result. */
#include <stdlib.h>

int main(void);

void __cdecl c_host_entry(void)
{
    exit(main());
}
