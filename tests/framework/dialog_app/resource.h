// Resource ids of the dialog-based program (dialog_app.exe).
#pragma once

#define IDR_MAINFRAME       128
#define IDD_TIMER_DIALOG    102
#define IDC_MINUTES         1000
#define IDC_PAINTED         1001
