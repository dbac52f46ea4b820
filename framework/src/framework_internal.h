// What the framework's own sources share and nothing outside sees.
#pragma once

#include <windows.h>

namespace afx_internal {

// The lock of the resource chain; made when the framework DLL is loaded.
CRITICAL_SECTION& ChainSection();

}  // namespace afx_internal
