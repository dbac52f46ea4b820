// The performance counter in seconds, for the benchmarks and the soak that
// time their rounds.
#pragma once

#include <windows.h>

namespace qvbench {

inline double Now()
{
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / frequency;
}

}  // namespace qvbench
