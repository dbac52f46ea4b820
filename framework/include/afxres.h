// The framework's standard ids: the commands of the familiar menus (File,
// Edit, View, Window, Help), the strings of the application, its status bar
// and its system menu, the ids of the recent-file entries and of the
// framework's own child windows. A resource script includes this header
// alone, as the familiar wizards' scripts do: read by the resource compiler
// (RC_INVOKED) it brings the system's resource header first, so that the
// script has the window, dialog and control styles, the virtual keys and
// the version constants. Plain #defines only, so that windres reads it.
//
// The framework keeps 0xE000-0xEFFF for these ids (with the child-frame
// commands from AFX_IDM_FIRST_MDICHILD, 0xFF00): a host's own commands and
// strings stay below 0xE000. The commands File New...Save As, the recent
// files, Window, About and Exit, the status bar's window and the framework's
// child windows kept the numbers they always had here; the rest were given
// theirs in this block, each group in its menu's order, and the prompts of
// the system commands follow the system's own numbers (see below). Name the
// ids in scripts and code; their numbers are the framework's.
#pragma once

#ifdef RC_INVOKED
#include <winres.h>
#endif

// A control that no code names.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// ---- Strings of the application (0xE000) ----
// The application's name, when its CWinApp was given none; the status
// bar's first pane while nothing else is shown ("Ready"), and in context
// help; the prompt of print preview's Close.
#define AFX_IDS_APP_TITLE          0xE000
#define AFX_IDS_IDLEMESSAGE        0xE001
#define AFX_IDS_HELPMODEMESSAGE    0xE002
#define AFX_IDS_PREVIEW_CLOSE      0xE003

// ---- File (0xE100) ----
#define ID_FILE_NEW                0xE100
#define ID_FILE_OPEN               0xE101
#define ID_FILE_CLOSE              0xE102
#define ID_FILE_SAVE               0xE103
#define ID_FILE_SAVE_AS            0xE104
#define ID_FILE_PRINT              0xE105
#define ID_FILE_PRINT_DIRECT       0xE106  // printing as the last settings were, without the dialog
#define ID_FILE_PRINT_PREVIEW      0xE107
#define ID_FILE_PRINT_SETUP        0xE108
#define ID_FILE_PAGE_SETUP         0xE109

// The recent-file entries: ID_FILE_MRU_FILE1 in a menu marks where the
// list goes (CWinApp updates the menu with the list; "Recent File" and
// disabled while it is empty).
#define ID_FILE_MRU_FILE1          0xE110
#define ID_FILE_MRU_FILE2          0xE111
#define ID_FILE_MRU_FILE3          0xE112
#define ID_FILE_MRU_FILE4          0xE113
#define ID_FILE_MRU_FILE5          0xE114
#define ID_FILE_MRU_FILE6          0xE115
#define ID_FILE_MRU_FILE7          0xE116
#define ID_FILE_MRU_FILE8          0xE117
#define ID_FILE_MRU_FILE9          0xE118
#define ID_FILE_MRU_FILE10         0xE119
#define ID_FILE_MRU_FILE11         0xE11A
#define ID_FILE_MRU_FILE12         0xE11B
#define ID_FILE_MRU_FILE13         0xE11C
#define ID_FILE_MRU_FILE14         0xE11D
#define ID_FILE_MRU_FILE15         0xE11E
#define ID_FILE_MRU_FILE16         0xE11F

// ---- Edit (0xE120) ----
#define ID_EDIT_UNDO               0xE120
#define ID_EDIT_REDO               0xE121
#define ID_EDIT_CUT                0xE122
#define ID_EDIT_COPY               0xE123
#define ID_EDIT_PASTE              0xE124
#define ID_EDIT_PASTE_SPECIAL      0xE125
#define ID_EDIT_PASTE_LINK         0xE126
#define ID_EDIT_CLEAR              0xE127
#define ID_EDIT_CLEAR_ALL          0xE128
#define ID_EDIT_SELECT_ALL         0xE129
#define ID_EDIT_FIND               0xE12A
#define ID_EDIT_REPLACE            0xE12B
#define ID_EDIT_REPEAT             0xE12C

// ---- Window (0xE130), multiple-document frames ----
// A popup of the frame's menu that holds one of these is the window menu,
// which lists the open child frames.
#define ID_WINDOW_NEW              0xE130
#define ID_WINDOW_ARRANGE          0xE131
#define ID_WINDOW_CASCADE          0xE132
#define ID_WINDOW_TILE_HORZ        0xE133
#define ID_WINDOW_TILE_VERT        0xE134
#define ID_WINDOW_SPLIT            0xE135

// ---- Help and the application (0xE140) ----
#define ID_APP_ABOUT               0xE140
#define ID_APP_EXIT                0xE141
#define ID_HELP_INDEX              0xE142
#define ID_HELP_FINDER             0xE143
#define ID_HELP_USING              0xE144
#define ID_CONTEXT_HELP            0xE145  // Shift+F1
#define ID_HELP                    0xE146  // F1
#define ID_DEFAULT_HELP            0xE147

// ---- Panes of a split view (0xE150) ----
#define ID_NEXT_PANE               0xE150
#define ID_PREV_PANE               0xE151

// ---- Print preview (0xE300) ----
// The buttons of print preview's bar, which the preview's own map takes.
#define AFX_ID_PREVIEW_CLOSE       0xE300
#define AFX_ID_PREVIEW_NUMPAGE     0xE301  // One Page / Two Page
#define AFX_ID_PREVIEW_NEXT        0xE302
#define AFX_ID_PREVIEW_PREV        0xE303
#define AFX_ID_PREVIEW_PRINT       0xE304
#define AFX_ID_PREVIEW_ZOOMIN      0xE305
#define AFX_ID_PREVIEW_ZOOMOUT     0xE306

// ---- Status-bar panes (0xE700) ----
// A pane of one of these ids shows the string of the same id, which the
// host's script holds ("CAP", "NUM", ...), as the familiar wizard writes it.
#define ID_SEPARATOR               0  // the stretching pane of messages
#define ID_INDICATOR_CAPS          0xE700
#define ID_INDICATOR_NUM           0xE701
#define ID_INDICATOR_SCRL          0xE702
#define ID_INDICATOR_OVR           0xE703
#define ID_INDICATOR_REC           0xE704
#define ID_INDICATOR_EXT           0xE705
#define ID_INDICATOR_KANA          0xE706

// ---- Control bars (0xE800) ----
// The View menu's command that shows or hides a bar has the bar's own
// window id, so that the frame finds the bar from the command.
#define AFX_IDW_TOOLBAR            0xE800
#define AFX_IDW_STATUS_BAR         0xE801
#define ID_VIEW_TOOLBAR            AFX_IDW_TOOLBAR
#define ID_VIEW_STATUS_BAR         AFX_IDW_STATUS_BAR
// A host's own bars take ids of this block (AFX_IDW_TOOLBAR + 1...), so
// that their View commands, of the same ids, are the frame's too. The
// sides a bar docks along, as DockControlBar names them, end the block.
#define AFX_IDW_CONTROLBAR_FIRST   0xE800
#define AFX_IDW_CONTROLBAR_LAST    0xE8EF
#define AFX_IDW_DOCKBAR_TOP        0xE8F0
#define AFX_IDW_DOCKBAR_BOTTOM     0xE8F1
#define AFX_IDW_DOCKBAR_LEFT       0xE8F2
#define AFX_IDW_DOCKBAR_RIGHT      0xE8F3
#define AFX_IDW_DOCKBAR_FLOAT      0xE8F4

// ---- The framework's child windows (0xE900) ----
// A frame's view, and the client window of a multiple-document frame. The
// first child frame of the window menu has the command id
// AFX_IDM_FIRST_MDICHILD.
#define AFX_IDW_PANE_FIRST         0xE900
#define AFX_IDW_MDICLIENT          0xE902
// A frame's view while print preview takes its place (hidden), and the
// preview's bar of buttons.
#define AFX_IDW_PREVIEW_BAR        0xE9FE
#define AFX_IDW_PANE_SAVE          0xE9FF
#define AFX_IDM_FIRST_MDICHILD     0xFF00

// ---- Prompts of the system menu's commands (0xEF00) ----
// The prompt of system command SC_x (winuser.h: SC_SIZE 0xF000 and on, in
// steps of 0x10) is AFX_IDS_SCFIRST + ((SC_x - SC_SIZE) >> 4).
#define AFX_IDS_SCFIRST            0xEF00
#define AFX_IDS_SCSIZE             0xEF00  // SC_SIZE       0xF000
#define AFX_IDS_SCMOVE             0xEF01  // SC_MOVE       0xF010
#define AFX_IDS_SCMINIMIZE         0xEF02  // SC_MINIMIZE   0xF020
#define AFX_IDS_SCMAXIMIZE         0xEF03  // SC_MAXIMIZE   0xF030
#define AFX_IDS_SCNEXTWINDOW       0xEF04  // SC_NEXTWINDOW 0xF040
#define AFX_IDS_SCPREVWINDOW       0xEF05  // SC_PREVWINDOW 0xF050
#define AFX_IDS_SCCLOSE            0xEF06  // SC_CLOSE      0xF060
#define AFX_IDS_SCRESTORE          0xEF12  // SC_RESTORE    0xF120
#define AFX_IDS_SCTASKLIST         0xEF13  // SC_TASKLIST   0xF130
