// Any bytes as a module's version resource: the buffer as the system fills
// it, the check for damage, and the queries of qvver and the record never
// read or write outside the buffer; on a block without damage every answer
// lies inside it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "version/versionblock_logic.h"
#include "version/versioninfo_logic.h"

namespace {

bool Inside(const qv::VersionBuffer& buffer, const std::uint8_t* p, std::size_t n)
{
    return p >= buffer.Data() && p <= buffer.Data() + buffer.Size() &&
           n <= static_cast<std::size_t>(buffer.Data() + buffer.Size() - p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the module's format; the rest is the resource.
    const qv::ModuleFormat format = data[0] & 1 ? qv::ModuleFormat::Ne : qv::ModuleFormat::Pe;
    qv::VersionBuffer buffer(data + 1, size - 1, format);
    const bool sound = qv::VersionBlockDamage(buffer.Data(), buffer.Size(), format) == nullptr;
    static const char* const kPaths[] = {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo\\040904E4",
                                         "\\StringFileInfo\\040904e4\\ProductVersion", "StringFileInfo\\\\040904E4"};
    for (const char* path : kPaths) {
        const std::uint8_t* pValue = nullptr;
        std::uint32_t cbValue = 0;
        if (buffer.QueryValue(path, &pValue, &cbValue) && pValue != nullptr && sound &&
            !Inside(buffer, pValue, cbValue))
            std::abort();
        std::string_view bounded;
        if (buffer.QueryValue(path, &bounded) && !bounded.empty() &&
            !Inside(buffer, reinterpret_cast<const std::uint8_t*>(bounded.data()), bounded.size()))
            std::abort();
    }
    qv::VersionRecord record = {};
    qv::FillVersionRecord(record, [&buffer](const char* pszKey) { return buffer.Query(pszKey); });
    if (record.szInternalName[16] != 0 || record.szProductVersion[16] != 0)
        std::abort();
    return 0;
}
