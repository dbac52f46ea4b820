// Resource and control ids of the property sheet, common dialog and
// dialog-based application tests (tests/framework/sheet_resources.rc).
#pragma once

// The pages: a name (with a box that makes a wizard skip the next page), a
// number, and a last page.
#define IDD_SHEET_NAME       330
#define IDD_SHEET_NUMBER     331
#define IDD_SHEET_LAST       332
#define IDD_SHEET_MISSING    339  // no such template
#define IDS_SHEET_CAPTION    340
#define IDS_SHEET_NUMBER_TAB 341
#define IDC_SHEET_NAME       1101
#define IDC_SHEET_SKIP       1102
#define IDC_SHEET_NUMBER     1103
#define IDC_SHEET_NOTE       1104
