// One module file's report from its bytes, for both builds of qvver: where
// its version resource lies (version/peresource_logic), the buffer that the
// system's reader fills from it, the damage rule by which the library
// refuses a block, then the block's answers, which each build asks for in
// its own way (qvver.exe the system's query, the native one the pure
// reader's). Only the headers, the resource directory and the version
// resource are read: the system's own GetFileVersionInfoA maps the whole
// module, once for the size and once for the block. Makes no Windows call.
#pragma once

#include <string>
#include <vector>

#include "qvver/qvver_logic.h"
#include "version/peresource_logic.h"
#include "version/versionblock_logic.h"

namespace qvver {

// readAnswers(qv::VersionBuffer&, FileReport*) fills the report's texts and
// numbers from a sound block (ReadBlock).
template <typename ReadAnswers>
FileReport InspectBytes(const std::string& path, qv::FileBytes& file, ReadAnswers readAnswers)
{
    using Status = qv::VersionResourceLocation::Status;
    const qv::VersionResourceLocation location = qv::LocateVersionResource(file);
    if (file.Failed())
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");
    switch (location.status) {
    case Status::NotModule:
        return FileReport::Failure(path, FileReport::Status::NotModule,
                                   std::string("not a module (") + location.problem + ")");
    case Status::NoVersion:
        return FileReport::Failure(path, FileReport::Status::NoVersion, "no version resource");
    case Status::Damaged:
        return FileReport::Failure(path, FileReport::Status::Damaged, std::string("damaged: ") + location.problem);
    case Status::Found:
        break;
    }
    const qv::VersionResource& resource = location.resources[location.chosen];
    std::vector<std::uint8_t> bytes(resource.size);
    if (!file.Copy(resource.offset, resource.size, bytes.data()))
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");
    qv::VersionBuffer block(bytes.data(), bytes.size(), location.format);
    if (const char* damage = qv::VersionBlockDamage(block.Data(), block.Size(), location.format))
        return FileReport::Failure(path, FileReport::Status::Damaged, std::string("damaged: ") + damage);
    FileReport report;
    report.path = path;
    report.languages = location.format == qv::ModuleFormat::Pe ? location.resources.size() : 0;
    report.languageKnown = report.languages != 0;
    report.language = resource.language;
    readAnswers(block, &report);
    return report;
}

}  // namespace qvver
