// The library's own version record, read from its version resource once,
// when the library is loaded; all zero when that resource was unreadable.
#pragma once

#include "quorvanev6.h"

namespace qv {

const QVVERSIONINFOEX& OwnVersionInfo();

}  // namespace qv
