// Any bytes as a module file: finding its version resource reads nothing
// outside the file, and a resource found lies whole inside it, as does
// every resource marked whole.
#include <cstdint>
#include <cstdlib>

#include "version/peresource_logic.h"
#include "version/versionblock_logic.h"
#include "version/versioninfo_logic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const qv::VersionResourceLocation location = qv::LocateVersionResource(data, size);
    for (const qv::VersionResource& resource : location.resources) {
        if (resource.whole && (resource.offset > size || resource.size > size - resource.offset))
            std::abort();
    }
    if (location.status != qv::VersionResourceLocation::Status::Found)
        return 0;
    if (location.chosen >= location.resources.size() || !location.resources[location.chosen].whole)
        std::abort();
    const qv::VersionResource& resource = location.resources[location.chosen];
    qv::VersionBuffer buffer(data + resource.offset, resource.size, location.format);
    if (qv::VersionBlockDamage(buffer.Data(), buffer.Size(), location.format) == nullptr) {
        qv::VersionRecord record = {};
        qv::FillVersionRecord(record, [&buffer](const char* pszKey) { return buffer.Query(pszKey); });
    }
    return 0;
}
