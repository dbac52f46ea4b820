// The framework's standard command ids and resource ids: the commands whose
// handlers the framework's classes provide (File, Window, Help), the ids of
// the recent-file entries and of the framework's own child windows. A
// resource script includes this header for its menus and accelerators;
// plain #defines only, so that windres reads it too.
#pragma once

// File
#define ID_FILE_NEW         0xE100
#define ID_FILE_OPEN        0xE101
#define ID_FILE_CLOSE       0xE102
#define ID_FILE_SAVE        0xE103
#define ID_FILE_SAVE_AS     0xE104
// The recent-file entries: ID_FILE_MRU_FILE1 in a menu marks where the
// list goes (CWinApp updates the menu with the list; "Recent File" and
// disabled while it is empty).
#define ID_FILE_MRU_FILE1   0xE110
#define ID_FILE_MRU_FILE2   0xE111
#define ID_FILE_MRU_FILE3   0xE112
#define ID_FILE_MRU_FILE4   0xE113
#define ID_FILE_MRU_FILE16  0xE11F
#define ID_APP_EXIT         0xE141
#define ID_APP_ABOUT        0xE140

// Window (multiple-document frames). A popup of the frame's menu that holds
// one of these is the window menu, which lists the open child frames.
#define ID_WINDOW_CASCADE   0xE132
#define ID_WINDOW_TILE_HORZ 0xE133
#define ID_WINDOW_TILE_VERT 0xE134
#define ID_WINDOW_ARRANGE   0xE131

// Status bar panes
#define ID_SEPARATOR        0

// The framework's child windows: a frame's view, its status bar, and the
// client window of a multiple-document frame. The first child frame of the
// window menu has the command id AFX_IDM_FIRST_MDICHILD.
#define AFX_IDW_PANE_FIRST    0xE900
#define AFX_IDW_STATUS_BAR    0xE801
#define AFX_IDW_MDICLIENT     0xE902
#define AFX_IDM_FIRST_MDICHILD 0xFF00
