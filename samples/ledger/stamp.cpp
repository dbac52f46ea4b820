// The build stamp Ledger requires of the library, given by the build: the
// stamp of the SDK it was built against.
#include "ledger.h"

#ifndef LEDGER_REQUIRED_STAMP
#error "the build gives LEDGER_REQUIRED_STAMP"
#endif

extern const unsigned long kLedgerRequiredStamp = LEDGER_REQUIRED_STAMP;
