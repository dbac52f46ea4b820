// Easel's resource ids: the menu, accelerators, toolbar, the pen page,
// strings, commands. Read by the resource compiler and by C++. The
// framework's standard ids come from afxres.h; the library's resource ids
// (quorvanev6_ids.h) are kept clear of.
#pragma once

#define IDR_MAINFRAME        128  // the main frame: menu, accelerators, toolbar, caption, document type
#define IDD_PEN_PAGE         130  // the pen sheet's one page

// The pen page's controls
#define IDC_PEN_WIDTH        1301
#define IDC_PEN_COLOR        1302  // the button that opens the Color dialog
#define IDC_PEN_COLOR_TEXT   1303  // the color chosen, in words
#define IDC_PEN_SWATCH       1304  // and as a patch of it

// Commands of Easel's own
#define ID_PEN_PROPERTIES    32901

// Strings
#define IDS_PEN_SHEET        61200  // the pen sheet's caption
#define IDS_PEN_COLOR_FORMAT 61201  // the color in words: %1 red, %2 green, %3 blue
