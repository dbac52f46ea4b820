// The demos' transcript: one line of what the walk did or saw, on the
// standard output; a program of the Windows subsystem may have no output,
// and then nothing is printed.
#pragma once

void Transcript(const char* pszFormat, ...);
