// The build stamp Easel requires of the library, given by the build: the
// stamp of the SDK it was built against.
#include "easel.h"

#ifndef EASEL_REQUIRED_STAMP
#error "the build gives EASEL_REQUIRED_STAMP"
#endif

extern const unsigned long kEaselRequiredStamp = EASEL_REQUIRED_STAMP;
