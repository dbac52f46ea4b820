/* Resource ids of quorvanev6.dll. The library's resources join the host's
   resource chain and share one id space with the host's own: a host must
   not use these ids for resources of its own. Read by the resource
   compiler as well as by C and C++. */
#ifndef QUORVANEV6_IDS_H
#define QUORVANEV6_IDS_H

/* Dialog templates, the picture and the icon */
#define IDD_ABOUT_BOX       100
#define IDB_ABOUT_PICTURE   101
#define IDI_LIBRARY         102
#define IDD_USER_ASK        103

/* Controls */
#define IDC_ABOUT_TEXT      1004
#define IDC_SYSTEM_TEXT     1006
#define IDC_MEM_IN_USE      1007
#define IDC_MEM_AVAIL_PHYS  1008
#define IDC_MEM_TOTAL_PHYS  1009
#define IDC_ANSWER          1010
#define IDC_QUESTION        1011
#define IDC_ABOUT_PICTURE   101

/* The message catalogue */
#define IDS_ABOUT_RELEASE   1002
#define IDS_ABOUT_VERSION   1003
#define IDS_ABOUT_TITLE     1004
#define IDS_ABOUT_LIBRARY   1005
#define IDS_MODULE_TOO_OLD  29952
#define IDS_LIBRARY_TOO_OLD 29953
#define IDS_BAD_TIME        29954
#define IDS_BACKUP_FAILED   29955
#define IDS_FILE_NOT_FOUND  29956

#endif
