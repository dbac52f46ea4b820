// qvver.exe: the version tool with the system's own reader of version
// blocks, the library's (qv::VersionBlock). A file is read by its path,
// never loaded. Its bytes are mapped as well and read first by the pure
// reader, for what the system's reader does not say (why a file has no
// block, whether the resource is whole, which of several languages it
// read), and so that the system is asked only about sound resources.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstring>
#include <string>
#include <vector>

#include "qvver/qvver_logic.h"
#include "version/ansi1252_logic.h"
#include "version/peresource_logic.h"
#include "version/versionblock.h"
#include "version/versionblock_logic.h"
#include "win/handles.h"

namespace {

using qvver::FileReport;
using Status = qv::VersionResourceLocation::Status;

// Texts in the ANSI code page, as the system reads that.
std::string AnsiToUtf8(std::string_view text)
{
    std::string out;
    if (text.empty())
        return out;
    const int cch = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::vector<WCHAR> wide(static_cast<std::size_t>(cch > 0 ? cch : 0));
    if (cch <= 0 ||
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), cch) != cch)
        return out;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        std::uint32_t c = wide[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00u);
        qv::AppendUtf8(out, c);
    }
    return out;
}

// The file's bytes, mapped for reading; empty for an empty file.
class FileView {
public:
    explicit FileView(const char* pszPath)
        : m_file(CreateFileA(pszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
        LARGE_INTEGER size;
        if (!m_file || !GetFileSizeEx(m_file.get(), &size) || size.HighPart != 0 || size.LowPart > 0x7FFFFFFF)
            return;
        m_size = size.LowPart;
        m_bOpen = true;
        if (m_size == 0)
            return;
        m_mapping.reset(CreateFileMappingA(m_file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
        if (m_mapping)
            m_view.reset(MapViewOfFile(m_mapping.get(), FILE_MAP_READ, 0, 0, 0));
        m_bOpen = static_cast<bool>(m_view);
    }

    bool IsOpen() const { return m_bOpen; }
    const std::uint8_t* Data() const { return static_cast<const std::uint8_t*>(m_view.get()); }
    std::size_t Size() const { return m_size; }

private:
    qv::UniqueFile m_file;
    qv::UniqueMapping m_mapping;
    qv::MappedView m_view;
    std::size_t m_size = 0;
    bool m_bOpen = false;
};

// Which of the module's resources the system read: the one whose size
// gives the buffer's size and whose bytes the buffer begins with, up to the
// block's own length (behind which the system writes its signature). The
// language that the system's rule picks is tried first, then the others in
// the module's order.
void IdentifyLanguage(const qv::VersionResourceLocation& location, const FileView& file,
                      const qv::VersionBlock& block, FileReport* report)
{
    report->languages = location.format == qv::ModuleFormat::Pe ? location.resources.size() : 0;
    if (report->languages == 0)
        return;
    const auto* pBlock = static_cast<const std::uint8_t*>(block.Data());
    for (std::size_t k = 0; k <= location.resources.size(); ++k) {
        const std::size_t i = k == 0 ? location.chosen : k - 1;
        if (i >= location.resources.size())
            continue;
        const qv::VersionResource& resource = location.resources[i];
        if (!resource.whole || resource.size < 2 ||
            qv::VersionBufferSize(resource.size, qv::ModuleFormat::Pe) != block.Size())
            continue;
        const std::uint8_t* pResource = file.Data() + resource.offset;
        std::size_t cbSame = static_cast<std::size_t>(pResource[0] | pResource[1] << 8);
        cbSame = cbSame < resource.size ? cbSame : resource.size;
        if (std::memcmp(pResource, pBlock, cbSame) == 0) {
            report->languageKnown = true;
            report->language = resource.language;
            return;
        }
    }
}

FileReport Inspect(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
            error == ERROR_BAD_PATHNAME || error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH)
            return FileReport::Failure(path, FileReport::Status::Missing, "no such file");
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return FileReport::Failure(path, FileReport::Status::NotModule, "not a module (a folder)");
    // The full path: the system's reader would search the system folders
    // for a bare name that the current folder lacks.
    const DWORD cchFull = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    std::vector<char> full(cchFull + 1, '\0');
    if (cchFull == 0 || GetFullPathNameA(path.c_str(), cchFull + 1, full.data(), nullptr) == 0)
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");
    const FileView file(full.data());
    if (!file.IsOpen())
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");

    const qv::VersionResourceLocation location = qv::LocateVersionResource(file.Data(), file.Size());
    // The system's reader is asked only for a version resource that the
    // pure reader finds whole: on some damaged modules the system's reader
    // never returns (notes/version-reader.md).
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
    // The library's reader refuses a block by the same rule as the native
    // tool, and says why.
    qv::VersionBlock block(full.data(), location.format);
    if (const char* damage = block.Damage())
        return FileReport::Failure(path, FileReport::Status::Damaged, std::string("damaged: ") + damage);
    if (!block.IsRead())
        return FileReport::Failure(path, FileReport::Status::NoVersion, "no version resource (the system reads none)");
    FileReport report;
    report.path = path;
    IdentifyLanguage(location, file, block, &report);
    qvver::ReadBlock(block, &report);
    return report;
}

// The files are read one after another, with one thread: Wine's version
// reader hangs when two threads call it on some damaged modules, and more
// threads were measured to gain nothing (notes/version-reader.md).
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
    // The same bytes as the native tool's: lines end with LF alone.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return qvver::Run(args, &InspectAll, &AnsiToUtf8, stdout, stderr);
}
