// Any version halves, GetVersion value and memory figures: the About box's
// texts keep their forms.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ui/aboutdlg_logic.h"
#include "version/versioncheck_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t v[5] = {};
    std::memcpy(v, data, size < sizeof v ? size : sizeof v);
    const std::string pair = qv::VersionPairText(static_cast<std::uint16_t>(v[0]));
    const std::string build = qv::LibraryBuildText(static_cast<std::uint16_t>(v[0]));
    const std::string required = qv::RequiredVersionText(v[0]);
    const std::string line = qv::SystemLineText(v[1]);
    if (pair.size() < 5 || pair.size() > 6 || build.size() != 7 || required.size() < 7 || required.size() > 8)
        std::abort();
    if (line.compare(0, 10, "MsWindows ") != 0)
        std::abort();
    (void)qv::MemoryInUse(v[1], v[2], v[3], v[4]);
    return 0;
}
