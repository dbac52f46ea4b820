// Resource and command ids of the framework's own tests.
#pragma once

#define IDR_PROBE_FRAME     300
#define IDR_PROBE_TYPE      301
#define IDS_PROBE_INDICATOR 302

#define ID_PROBE_VIEW       40001
#define ID_PROBE_DOC        40002
#define ID_PROBE_CHILD      40003
#define ID_PROBE_MAIN       40004
#define ID_PROBE_UPDATED    40005
#define ID_PROBE_UNHANDLED  40006
#define ID_PROBE_RANGE1     40011
#define ID_PROBE_RANGE2     40012
#define ID_PROBE_RANGE3     40013

// The data exchange probe: a dialog with one control of each kind.
#define IDD_DDX_PROBE       310
#define IDS_DDX_PROMPT      311
#define IDC_DDX_TEXT        1001
#define IDC_DDX_INT         1002
#define IDC_DDX_UINT        1003
#define IDC_DDX_LONG        1004
#define IDC_DDX_DWORD       1005
#define IDC_DDX_DOUBLE      1006
#define IDC_DDX_CHECK       1007
#define IDC_DDX_RADIO1      1008
#define IDC_DDX_RADIO2      1009
#define IDC_DDX_RADIO3      1010
#define IDC_DDX_AFTER       1011
#define IDC_DDX_COMBO       1012
#define IDC_DDX_DROPLIST    1013
#define IDC_DDX_LIST        1014
// The single-document type of the command-line and File command tests.
#define IDR_SDI_TYPE        320
#define IDR_SDI_BARE        321  // a type with no resources at all
// The controls, window members and message entries: an icon, a strip of
// images, and status bar panes whose update handlers the idle time asks.
#define IDI_PROBE_ICON      330
#define IDB_PROBE_STRIP     331
#define IDS_PROBE_PANE_FRAME 332
#define IDS_PROBE_PANE_VIEW  333
#define IDS_PROBE_PANE_OFF   334
#define IDS_PROBE_PANE_CHECK 335
#define IDS_PROBE_PANE_RANGE1 336
#define IDS_PROBE_PANE_RANGE2 337
// The formats of the time tests, loaded by id.
#define IDS_TIME_FORMAT     350
#define IDS_SPAN_FORMAT     351
