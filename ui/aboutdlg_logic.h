// The figures and lines of the About box. Pure: compiles without Windows.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// A 16-bit half of a version word as "%02d.%02d": the high byte, then the
// low byte modulo 100. 6.75 reads 06.75, 1.123 reads 01.23.
std::string VersionPairText(std::uint16_t wHalf);

// The library's own build stamp: the year restored (high byte plus 1792),
// then the build number modulo 100: 2007.22.
std::string LibraryBuildText(std::uint16_t wBuild);

// The platform line from GetVersion's value: "NT" when bit 31 is clear,
// else "32s" for a major version of 3 or less and "9x" above it.
std::string SystemLineText(std::uint32_t dwVersion);

// Physical memory in use plus page file in use, modulo 2^32 as the system's
// 32-bit figures give it.
std::uint32_t MemoryInUse(std::uint32_t dwTotalPhys, std::uint32_t dwAvailPhys,
                          std::uint32_t dwTotalPageFile, std::uint32_t dwAvailPageFile);

}  // namespace qv
