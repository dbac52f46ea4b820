// The familiar project's precompiled header: the framework's headers, as a
// host written by the familiar wizard includes them. (Paths aside: the
// wizard's targetver.h names <SDKDDKVer.h>, which mingw-w64 spells
// <sdkddkver.h>, and a case-sensitive file system tells them apart.)
#pragma once

#ifndef VC_EXTRALEAN
#define VC_EXTRALEAN  // the rarely used parts of the system's headers left out
#endif

#include "targetver.h"

#define _ATL_CSTRING_EXPLICIT_CONSTRUCTORS  // some CString constructors explicit
#define _AFX_ALL_WARNINGS                   // no warnings hidden

#include <afxwin.h>  // the framework's core and standard components
#include <afxext.h>  // its extensions
