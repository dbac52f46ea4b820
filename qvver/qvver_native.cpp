// qvver on a machine without Windows: the module's resources and its
// version block are read by the library's pure reader, which follows the
// system's rules (version/peresource_logic, version/versionblock_logic;
// the rules: notes/version-reader.md), so that the output is that of
// qvver.exe on the same files. The ANSI code page is 1252, that of an
// English (United States) system.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "qvver/qvver_logic.h"
#include "version/ansi1252_logic.h"
#include "version/peresource_logic.h"
#include "version/versionblock_logic.h"

namespace {

using qvver::FileReport;
using Status = qv::VersionResourceLocation::Status;

// An open file descriptor, closed on every path.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The file's bytes, mapped for reading; empty for an empty file.
class Mapping {
public:
    Mapping(int fd, std::size_t size)
        : m_size(size), m_p(size != 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr)
    {
    }
    ~Mapping()
    {
        if (m_p != nullptr && m_p != MAP_FAILED)
            munmap(m_p, m_size);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    bool IsMapped() const { return m_p != MAP_FAILED; }
    const std::uint8_t* Data() const { return static_cast<const std::uint8_t*>(m_p); }

private:
    std::size_t m_size;
    void* m_p;
};

FileReport Inspect(const std::string& path)
{
    // Not blocking: a named pipe is not waited on, only refused below.
    const Descriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
            return FileReport::Failure(path, FileReport::Status::Missing, "no such file");
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");
    }
    struct stat st;
    if (fstat(fd.get(), &st) != 0)
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");
    if (S_ISDIR(st.st_mode))
        return FileReport::Failure(path, FileReport::Status::NotModule, "not a module (a folder)");
    if (!S_ISREG(st.st_mode))
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    const Mapping file(fd.get(), size);
    if (!file.IsMapped())
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");

    const qv::VersionResourceLocation location = qv::LocateVersionResource(file.Data(), size);
    switch (location.status) {
    case Status::NotModule:
        return FileReport::Failure(path, FileReport::Status::NotModule, std::string("not a module (") + location.problem + ")");
    case Status::NoVersion:
        return FileReport::Failure(path, FileReport::Status::NoVersion, "no version resource");
    case Status::Damaged:
        return FileReport::Failure(path, FileReport::Status::Damaged, std::string("damaged: ") + location.problem);
    case Status::Found:
        break;
    }
    const qv::VersionResource& resource = location.resources[location.chosen];
    qv::VersionBuffer block(file.Data() + resource.offset, resource.size, location.format);
    if (const char* damage = qv::VersionBlockDamage(block.Data(), block.Size(), location.format))
        return FileReport::Failure(path, FileReport::Status::Damaged, std::string("damaged: ") + damage);
    FileReport report;
    report.path = path;
    report.languages = location.format == qv::ModuleFormat::Pe ? location.resources.size() : 0;
    report.languageKnown = report.languages != 0;
    report.language = resource.language;
    qvver::ReadBlock(block, &report);
    return report;
}

std::vector<FileReport> InspectAll(const std::vector<std::string>& paths)
{
    std::vector<FileReport> reports;
    reports.reserve(paths.size());
    for (const std::string& path : paths)
        reports.push_back(Inspect(path));
    return reports;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return qvver::Run(args, &InspectAll, &qv::Utf8FromText, stdout, stderr);
}
