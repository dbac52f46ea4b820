// The framework layer, whole: what a host application or an extension
// library includes.
#pragma once

#include "afxcore.h"
#include "afxstr.h"
#include "afxtypes.h"
#include "afxmod.h"
#include "afxwnd.h"
#include "afxdlg.h"
#include "afxapp.h"
#include "afxdoc.h"
#include "afxext.h"
#include "afxctl.h"
#include "afxarch.h"
#include "afxcoll.h"
#include "afxtime.h"
