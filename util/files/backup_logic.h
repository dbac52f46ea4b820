// The name of a document's backup file. Pure: compiles without Windows.
#pragma once

#include <cstddef>

namespace qv {

// The path with the extension of its last component replaced by ".bak":
// the last component follows the last backslash or slash; from its last
// dot on, if it has one, it is dropped; ".bak" is appended. A dot in a
// folder's name is never taken for an extension. False, with nothing
// written, when the name and its terminator do not fit cbBackup bytes.
bool MakeBackupName(const char* pszPath, char* pszBackup, std::size_t cbBackup);

}  // namespace qv
