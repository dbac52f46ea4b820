// The framework layer, whole: what a host application or an extension
// library includes. It brings every class of the framework, the text macros
// (afxtchar.h), the diagnostics (afxdiag.h) and the standard ids (afxres.h);
// the familiar headers of parts of it (afxext.h and the rest) bring it too.
#pragma once

// What a precompiled header's users test, as in the familiar framework:
//     #ifndef __AFXWIN_H__
//         #error "include 'stdafx.h' before including this file for PCH"
//     #endif
#define __AFXWIN_H__

#pragma push_macro("new")  // a source's #define new DEBUG_NEW, put aside (afxdiag.h)
#undef new

#include "afxcore.h"
#include "afxstr.h"
#include "afxtypes.h"
#include "afxmod.h"
#include "afxwnd.h"
#include "afxgdi.h"
#include "afxdlg.h"
#include "afxapp.h"
#include "afxdoc.h"
#include "afxview.h"
#include "afxext.h"
#include "afxctl.h"
#include "afxarch.h"
#include "afxcoll.h"
#include "afxtime.h"
#include "afxdlgs.h"
#include "afxprint.h"

#pragma pop_macro("new")
