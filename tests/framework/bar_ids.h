// Resource and command ids of the control bars' tests (bar_tests.rc).
#pragma once

#define IDR_BAR_TOOLS       400  // a TOOLBAR block, as windres writes it, and its bitmap
#define IDR_BAR_RCLAYOUT    401  // a toolbar as Microsoft's rc writes the block, and its bitmap
#define IDR_BAR_NOBITMAP    402  // a toolbar without its bitmap
#define IDR_BAR_DAMAGED     403  // data of the toolbar's type that is no toolbar

// The buttons' commands; each string is "prompt\ntip" but ID_BAR_NOPROMPT's.
#define ID_BAR_NEW          410
#define ID_BAR_OPEN         411
#define ID_BAR_BOLD         412  // a check button, checked by its handler
#define ID_BAR_OFF          413  // disabled by its handler
#define ID_BAR_UNHANDLED    414  // no handler anywhere
#define ID_BAR_VIEWCMD      415  // the view's command
#define ID_BAR_NOPROMPT     416  // the frame's, with no string

// A second toolbar's window id, of the bars' block (afxres.h).
#define IDW_BAR_SECOND      (AFX_IDW_TOOLBAR + 2)
