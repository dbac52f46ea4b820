// A host linked to the import library loads quorvanev6.dll at start-up only
// when it calls one of its functions; a test program that uses nothing but
// the library's resources names one here, so that it loads as such a host
// would.
#include <quorvanev6.h>

extern "C" const void* const qvtest_importedExport = reinterpret_cast<const void*>(&QVGetVersionWord);
