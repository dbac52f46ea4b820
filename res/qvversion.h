/* The library's version and the texts of its version resource, written
   once. Read by the resource compiler, by the build (which takes the
   project's version from the four numbers) and by the tests that name
   the library's version. */
#ifndef QVVERSION_H
#define QVVERSION_H

#define QV_VERSION_MAJOR   6
#define QV_VERSION_MINOR   75
#define QV_VERSION_YEAR    2007
#define QV_VERSION_BUILD   22

#define QV_VERSION_STR_(n) #n
#define QV_VERSION_STR(n)  QV_VERSION_STR_(n)
/* "ProductVersion" and "FileVersion": the four numbers, dot-separated. */
#define QV_VERSION_TEXT QV_VERSION_STR(QV_VERSION_MAJOR) "." QV_VERSION_STR(QV_VERSION_MINOR) "." \
                        QV_VERSION_STR(QV_VERSION_YEAR) "." QV_VERSION_STR(QV_VERSION_BUILD)

/* What the library reads from that text: the version pair (first << 8 |
   second), the build stamp (the year modulo 256 << 8 | the build) and the
   version word that packs both. */
#define QV_VERSION_PAIR  ((QV_VERSION_MAJOR << 8) | QV_VERSION_MINOR)
#define QV_BUILD_STAMP   (((QV_VERSION_YEAR % 256) << 8) | QV_VERSION_BUILD)
#define QV_VERSION_WORD  ((unsigned long)QV_BUILD_STAMP << 16 | QV_VERSION_PAIR)

#define QV_COMPANY_NAME      "Quorvane"
#define QV_FILE_DESCRIPTION  "quorvane DLL"
#define QV_INTERNAL_NAME     "quorvane"
#define QV_LEGAL_COPYRIGHT   "Copyright (C) 2007 Quorvane. All rights reserved."
#define QV_ORIGINAL_FILENAME "quorvanev6.DLL"
#define QV_PRODUCT_NAME      "Quorvane Utilities DLL V6 - MFC 32"

#endif
