// Resource and control ids of the scrolling and form view tests.
#pragma once

#define IDR_VIEW_FRAME      450  // a frame with no resources of its own
#define IDD_VIEW_FORM       451  // a form of a name field, a number and a button
#define IDD_VIEW_TALL_FORM  452  // a form taller and wider than its frame
#define IDC_FORM_NAME       1451
#define IDC_FORM_NUMBER     1452
#define IDC_FORM_BUTTON     1453
#define IDC_FORM_LAST       1454
