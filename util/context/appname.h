// The running application's name, as the host's application object holds
// it; the empty text in a process without one.
#pragma once

namespace qv {

const char* AppName();

}  // namespace qv
