// What the diagnostics' probe (diag_probe.exe) and its tests share.
#pragma once

namespace qvprobe {

// Written by the probe's TRACE0, in one piece: longer than any buffer of a
// fixed size would hold, with a "%" that TRACE0 writes as it is.
inline constexpr char kTraceText[] =
    "The probe's trace, 100% of it, reaches the debugger whole: "
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "the end.\n";

}  // namespace qvprobe
