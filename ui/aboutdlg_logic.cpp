#include "ui/aboutdlg_logic.h"

#include <cstdio>

namespace qv {

namespace {

std::string Pair(unsigned first, unsigned second)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u", first, second);
    return text;
}

}  // namespace

std::string VersionPairText(std::uint16_t wHalf)
{
    return Pair(wHalf >> 8, (wHalf & 0xFFu) % 100u);
}

std::string LibraryBuildText(std::uint16_t wBuild)
{
    return Pair((wBuild >> 8) + 0x700u, (wBuild & 0xFFu) % 100u);
}

std::string SystemLineText(std::uint32_t dwVersion)
{
    const unsigned major = dwVersion & 0xFFu;
    const unsigned minor = (dwVersion >> 8) & 0xFFu;
    const char* platform = (dwVersion & 0x80000000u) == 0 ? "NT" : major <= 3 ? "32s" : "9x";
    char text[48];
    std::snprintf(text, sizeof text, "MsWindows %s version %u.%u", platform, major, minor);
    return text;
}

std::uint32_t MemoryInUse(std::uint32_t dwTotalPhys, std::uint32_t dwAvailPhys,
                          std::uint32_t dwTotalPageFile, std::uint32_t dwAvailPageFile)
{
    return dwTotalPageFile + dwTotalPhys - dwAvailPageFile - dwAvailPhys;
}

}  // namespace qv
