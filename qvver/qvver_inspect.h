// How both builds of qvver turn one module file's bytes into its report.
// The module's headers and resource directory locate its version resource
// (version/peresource_logic); only those pages and the resource itself are
// read, never the whole file. The resource is copied into a buffer laid
// out as GetFileVersionInfoA lays it out, checked for damage as the library
// checks a block, and then handed to the build's own lookup of its values
// (VerQueryValueA in qvver.exe, the portable lookup in the native build).
// No Windows call is made here.
#pragma once

#include <string>
#include <vector>

#include "qvver/qvver_logic.h"
#include "version/peresource_logic.h"
#include "version/versionblock_logic.h"

namespace qvver {

// readAnswers(qv::VersionBuffer&, FileReport*) fills the report's texts and
// numbers from a block that passed the damage check (ReadBlock).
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
