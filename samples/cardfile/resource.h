// Cardfile's resource ids: menus, accelerators, the card dialog, strings,
// commands. Read by the resource compiler and by C++. The framework's
// standard ids come from afxres.h; the library's resource ids
// (quorvanev6_ids.h) are kept clear of.
#pragma once

#define IDR_MAINFRAME        128  // the main frame: menu, accelerators, caption, document type
#define IDD_CARD             130  // the card dialog

// The card dialog's controls
#define IDC_CARD_NAME        1201
#define IDC_CARD_NUMBER      1202

// Commands of Cardfile's own
#define ID_EDIT_ADD_CARD     32801
#define ID_EDIT_EDIT_CARD    32802
#define ID_EDIT_DELETE_CARD  32803

// Strings
#define IDS_COLUMN_NAME      61100
#define IDS_COLUMN_NUMBER    61101
#define IDS_NAME_REQUIRED    61102
#define IDS_ADD_CARD         61103  // the dialog's caption for a new card
#define IDS_EDIT_CARD        61104  // and for a card changed
