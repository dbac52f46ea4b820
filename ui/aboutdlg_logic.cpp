#include "ui/aboutdlg_logic.h"

#include "util/decimal.h"

namespace qv {

namespace {

std::string Pair(unsigned first, unsigned second)
{
    return Decimal(first, 2) + "." + Decimal(second, 2);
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
    return std::string("MsWindows ") + platform + " version " + Decimal(major) + "." + Decimal(minor);
}

std::uint32_t MemoryInUse(std::uint32_t dwTotalPhys, std::uint32_t dwAvailPhys,
                          std::uint32_t dwTotalPageFile, std::uint32_t dwAvailPageFile)
{
    return dwTotalPageFile + dwTotalPhys - dwAvailPageFile - dwAvailPhys;
}

}  // namespace qv
