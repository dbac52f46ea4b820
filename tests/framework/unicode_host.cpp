// A host built for Unicode (UNICODE and _UNICODE defined): the framework's
// headers refuse it, saying why, since the framework is 8-bit only. The
// test unicode_build_refused compiles this and looks for the reason.
#include <afxwin.h>
