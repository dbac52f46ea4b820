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

// The single-document type of the command-line and File command tests.
#define IDR_SDI_TYPE        310
#define IDR_SDI_BARE        311  // a type with no resources at all
