// The text macros of familiar code, in their 8-bit forms.
//
//   _T("..."), _TEXT, TCHAR, _TCHAR, LPTSTR, LPCTSTR   char and char strings
//   _tcslen, _tcscpy, _tcscmp, _ttoi, _stprintf ...    the C run-time's
//                                                      8-bit functions
//
// The framework is 8-bit: its strings are char, and it calls the system's
// ...A functions. Familiar code is written in the text macros all the same,
// and they are the system's own: mingw-w64's <tchar.h>, which maps each to
// the 8-bit function (strlen, strcpy, atoi, sprintf...) while _UNICODE is
// not defined, and to the multi-byte ones (_mbscmp...) where _MBCS asks for
// them, as the familiar build's "multi-byte character set" does. TCHAR,
// LPTSTR and LPCTSTR are <windows.h>'s. Being the system's header, it may
// be included before or after the framework's: each is read once.
//
// <tchar.h> names the functions but declares none; the C headers that do
// come with it here, as they come with the familiar framework's headers.
#pragma once

#if defined(UNICODE) || defined(_UNICODE)
#error "The framework is 8-bit only: build without UNICODE and _UNICODE (the familiar multi-byte or no character set)."
#endif

#pragma push_macro("new")
#undef new

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <tchar.h>
#include <windows.h>

#pragma pop_macro("new")
