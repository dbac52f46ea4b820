// qvver on a machine without Windows: the module's resources and its
// version block are read by the library's pure reader, which follows the
// system's rules (version/peresource_logic, version/versionblock_logic;
// the rules: notes/version-reader.md), so that the output is that of
// qvver.exe on the same files. The ANSI code page is 1252, that of an
// English (United States) system.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "qvver/qvver_folder_logic.h"
#include "qvver/qvver_inspect.h"
#include "qvver/qvver_logic.h"
#include "version/ansi1252_logic.h"

namespace {

using qvver::FileReport;
using qvver::Platform;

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

// The file's bytes, read a page at a time as the reader asks for them.
class FileReader : public qv::FileBytes {
public:
    FileReader(int fd, std::size_t size) : FileBytes(size), m_fd(fd) {}

private:
    bool ReadAt(std::size_t offset, std::size_t count, std::uint8_t* pOut) override
    {
        while (count != 0) {
            const ssize_t n = pread(m_fd, pOut, count, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            pOut += n, offset += static_cast<std::size_t>(n), count -= static_cast<std::size_t>(n);
        }
        return true;
    }

    int m_fd;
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
    FileReader file(fd.get(), static_cast<std::size_t>(st.st_size));
    return qvver::InspectBytes(path, file,
                               [](qv::VersionBuffer& block, FileReport* report) { qvver::ReadBlock(block, report); });
}

Platform::Kind Kind(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG ? Platform::Kind::Missing
                                                                            : Platform::Kind::Unreadable;
    return S_ISDIR(st.st_mode) ? Platform::Kind::Folder : Platform::Kind::File;
}

// A folder's files and folders; links are followed to files, never to
// folders, so that a walk ends.
bool List(const std::string& path, std::vector<qvver::FolderEntry>* entries)
{
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr)
        return false;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        const std::string full = path + "/" + name;
        if (lstat(full.c_str(), &st) != 0)
            continue;
        if (S_ISLNK(st.st_mode) && (stat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)))
            continue;
        if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))
            entries->push_back({name, S_ISDIR(st.st_mode)});
    }
    closedir(dir);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Platform platform;
    platform.kind = &Kind;
    platform.list = &List;
    platform.inspect = &Inspect;
    platform.toUtf8 = &qv::Utf8FromText;
    platform.terminal = isatty(STDERR_FILENO) != 0;
    platform.threads = qvver::ReadingThreads();
    const std::vector<std::string> args(argv + 1, argv + argc);
    return qvver::Run(args, platform, stdout, stderr);
}
