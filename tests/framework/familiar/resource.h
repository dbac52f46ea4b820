//{{NO_DEPENDENCIES}}
// The familiar project's resource ids, read by the resource compiler and by
// C++. The About box keeps clear of the library's reserved 100 and 103
// (docs/rules.md), where the wizard would have put it.
//
#define IDR_MAINFRAME                   128
#define IDR_FamiliarTYPE                129
#define IDD_ABOUTBOX                    110

// The resource editor's next values for new objects
//
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        130
#define _APS_NEXT_COMMAND_VALUE         32771
#define _APS_NEXT_CONTROL_VALUE         1000
#define _APS_NEXT_SYMED_VALUE           111
#endif
#endif
