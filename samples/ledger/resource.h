// Ledger's resource ids: menus, accelerators, strings, commands. Read by the
// resource compiler and by C++. The framework's standard ids come from
// afxres.h; the library's resource ids (quorvanev6_ids.h) are kept clear of.
#pragma once

#define IDR_MAINFRAME        128  // the main frame: menu, accelerators, caption
#define IDR_LEDGERTYPE       129  // the document type: its strings

// Commands of Ledger's own (Select All is the framework's ID_EDIT_SELECT_ALL)
#define ID_EDIT_GOTO         32771
#define ID_VIEW_PALETTE      32772
#define ID_EDIT_CUT_TEXT     32773
#define ID_EDIT_COPY_TEXT    32774
#define ID_EDIT_PASTE_TEXT   32775

// Strings
#define IDS_SAVE_CHANGES     61000  // "Save changes to %1?"
#define IDS_GOTO_QUESTION    61001
#define IDS_NOT_A_LINE       61002  // %1 the answer, %2 the line count
#define IDS_PALETTE_INFO     61005  // %1 the entries, %2 the first colours
#define IDS_NO_PALETTE       61006
#define IDS_STATUS_READY     61007
#define IDS_STATUS_UNSAVED   61008  // %1 the document's title
#define IDS_READONLY_ZERO_BYTE 61009  // %1 the path
#define IDS_READONLY_UTF16   61010  // %1 the path
#define IDS_READONLY_UNSHOWN 61011  // %1 the path
