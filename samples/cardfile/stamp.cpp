// The build stamp Cardfile requires of the library, given by the build: the
// stamp of the SDK it was built against.
#include "cardfile.h"

#ifndef CARDFILE_REQUIRED_STAMP
#error "the build gives CARDFILE_REQUIRED_STAMP"
#endif

extern const unsigned long kCardfileRequiredStamp = CARDFILE_REQUIRED_STAMP;
