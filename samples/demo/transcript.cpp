/*
 * Prints a formatted line and flushes it, so redirected output keeps up.
 */
#include "transcript.h"

#include <cstdarg>
#include <cstdio>

void Transcript(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::vprintf(pszFormat, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}
