// What the test hosts share.
#pragma once

#include <windows.h>

namespace qvtest {

// The user locale that the run was set up with (--expect-lcid), or 0.
LCID ExpectedLcid();

// The name of every test host's application object.
inline constexpr char kTestAppName[] = "Quorvane Test Host";

// Fills a record with a junk pattern, so that a test can tell a field that
// was written from one that was left alone.
template <typename T>
void FillJunk(T& record, unsigned char junk = 0xA5)
{
    unsigned char* p = reinterpret_cast<unsigned char*>(&record);
    for (unsigned i = 0; i < sizeof record; ++i)
        p[i] = junk;
}

}  // namespace qvtest
