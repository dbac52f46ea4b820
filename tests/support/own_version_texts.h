// The library's own version as its messages and its About box show it,
// made from the numbers of res/qvversion.h, so that a new version written
// there keeps the tests true.
#pragma once

#include <cstdio>
#include <string>

#include "res/qvversion.h"

namespace qvtest {

// A build stamp keeps only the year modulo 256, and the texts show 1792
// plus that byte: the year as written for the years up to 2047. The tests
// also name the year after the library's and the build after its own.
static_assert(QV_VERSION_YEAR >= 1792 && QV_VERSION_YEAR < 2047, "the texts show the year modulo 256 from 1792");
static_assert(QV_VERSION_BUILD < 255, "the tests name the build after the library's own");

// A required build as a refusal names it: "2007.22", "2007.255".
inline std::string BuildText(int year, int build)
{
    char text[24];
    std::snprintf(text, sizeof text, "%d.%02d", year, build);
    return text;
}

// Two numbers as the About box shows a version pair: two digits each, of
// the second its last two.
inline std::string PairText(int first, int second)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02d.%02d", first, second % 100);
    return text;
}

// The library's version pair: "06.75".
inline std::string OwnVersionText()
{
    return PairText(QV_VERSION_MAJOR, QV_VERSION_MINOR);
}

// The library's build on its own line of the About box: "2007.22".
inline std::string OwnBuildText()
{
    return BuildText(QV_VERSION_YEAR, QV_VERSION_BUILD % 100);
}

}  // namespace qvtest
