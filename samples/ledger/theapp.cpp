// Ledger's one application object: the framework's entry runs it.
#include "ledger.h"

CLedgerApp theApp;
