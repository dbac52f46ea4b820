// qvver.exe: the version tool on Windows. A file is read by its path, never
// loaded: its headers, resource directory and version resource are read
// with the file calls, a page at a time (qvver/qvver_inspect.h), into the
// buffer that the system's reader fills, and the block is queried with the
// system's own query (VerQueryValueA), as the library queries it, with the
// system's ANSI code page for texts that are not UTF-8.
//
// The system's GetFileVersionInfoA is not called: it maps the whole module
// (twice, with GetFileVersionInfoSizeA), which took nine tenths of the
// time over a folder of real modules, and it was seen to hang on some
// damaged modules when two threads called it. The tests check that it
// finds a version resource exactly where qvver finds one.
//
// Paths are taken, listed and opened with the system's wide calls and
// written in UTF-8, so that a file whose name the ANSI code page cannot
// spell is read, and both builds write the same bytes.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstring>
#include <string>
#include <vector>

#include "qvver/qvver_folder_logic.h"
#include "qvver/qvver_inspect.h"
#include "qvver/qvver_logic.h"
#include "version/ansi1252_logic.h"
#include "version/versionblock_logic.h"
#include "version/versioninfo_logic.h"
#include "win/handles.h"

namespace {

using qvver::FileReport;
using qvver::Platform;

std::string WideToUtf8(const WCHAR* pWide, std::size_t cch)
{
    std::string out;
    for (std::size_t i = 0; i < cch; ++i) {
        std::uint32_t c = pWide[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < cch && pWide[i + 1] >= 0xDC00 && pWide[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (pWide[++i] - 0xDC00u);
        qv::AppendUtf8(out, c);
    }
    return out;
}

std::wstring Utf8ToWide(const std::string& text)
{
    if (text.empty())
        return std::wstring();
    const int cch = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(cch > 0 ? cch : 0), L'\0');
    if (cch > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], cch);
    return wide;
}

// Texts in the ANSI code page, as the system reads that.
std::string AnsiToUtf8(std::string_view text)
{
    if (text.empty())
        return std::string();
    const int cch = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::vector<WCHAR> wide(static_cast<std::size_t>(cch > 0 ? cch : 0));
    if (cch <= 0 ||
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), cch) != cch)
        return std::string();
    return WideToUtf8(wide.data(), wide.size());
}

// A version block in the buffer that the system's reader fills, asked with
// the system's query as the library asks (qv::VersionBlock): the record's
// texts bounded by the length the query reports and by the buffer's end.
class QueriedBlock {
public:
    explicit QueriedBlock(const qv::VersionBuffer& buffer) : m_bytes(buffer.Data(), buffer.Data() + buffer.Size()) {}

    bool QueryValue(const char* pszSubBlock, std::string_view* pValue)
    {
        *pValue = {};
        void* pAnswer = nullptr;
        UINT cbAnswer = 0;
        if (!VerQueryValueA(m_bytes.data(), pszSubBlock, &pAnswer, &cbAnswer) || pAnswer == nullptr)
            return false;
        *pValue = qv::BoundedValue(m_bytes.data(), m_bytes.size(), pAnswer, cbAnswer);
        return true;
    }

    std::string_view Query(const char* pszKey)
    {
        std::string_view value;
        if (!QueryValue((std::string(qv::kRecordStringPath) + pszKey).c_str(), &value))
            return {};
        return qv::ValueText(value.data(), value.size());
    }

private:
    std::vector<std::uint8_t> m_bytes;
};

// The file's bytes, read a page at a time as the reader asks for them.
class FileReader : public qv::FileBytes {
public:
    FileReader(HANDLE hFile, std::size_t size) : FileBytes(size), m_hFile(hFile) {}

private:
    bool ReadAt(std::size_t offset, std::size_t count, std::uint8_t* pOut) override
    {
        while (count != 0) {
            OVERLAPPED at = {};
            at.Offset = static_cast<DWORD>(offset);
            DWORD cbRead = 0;
            const DWORD cbAsk = count > 0x10000000 ? 0x10000000 : static_cast<DWORD>(count);
            if (!ReadFile(m_hFile, pOut, cbAsk, &cbRead, &at) || cbRead == 0)
                return false;
            pOut += cbRead, offset += cbRead, count -= cbRead;
        }
        return true;
    }

    HANDLE m_hFile;
};

bool IsMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
           error == ERROR_BAD_PATHNAME || error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH;
}

Platform::Kind Kind(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(Utf8ToWide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return IsMissing(GetLastError()) ? Platform::Kind::Missing : Platform::Kind::Unreadable;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Platform::Kind::Folder : Platform::Kind::File;
}

FileReport Inspect(const std::string& path)
{
    const std::wstring wide = Utf8ToWide(path);
    qv::UniqueFile file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (IsMissing(error))
            return FileReport::Failure(path, FileReport::Status::Missing, "no such file");
        // A folder cannot be opened as a file.
        if (Kind(path) == Platform::Kind::Folder)
            return FileReport::Failure(path, FileReport::Status::NotModule, "not a module (a folder)");
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || size.HighPart != 0 || size.LowPart > 0x7FFFFFFF)
        return FileReport::Failure(path, FileReport::Status::Unreadable, "cannot be read");
    FileReader bytes(file.get(), size.LowPart);
    return qvver::InspectBytes(path, bytes, [](qv::VersionBuffer& buffer, FileReport* report) {
        QueriedBlock block(buffer);
        qvver::ReadBlock(block, report);
    });
}

// A folder's files and folders. A folder that is a link (a reparse point)
// is not walked into, so that a walk ends.
bool List(const std::string& path, std::vector<qvver::FolderEntry>* entries)
{
    WIN32_FIND_DATAW found;
    const qv::UniqueFind find(FindFirstFileW(Utf8ToWide(path + "/*").c_str(), &found));
    if (!find)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        const std::string name = WideToUtf8(found.cFileName, wcslen(found.cFileName));
        if (name == "." || name == "..")
            continue;
        const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (folder && (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            continue;
        entries->push_back({name, folder});
    } while (FindNextFileW(find.get(), &found));
    return true;
}

bool IsTerminal(HANDLE hOutput)
{
    DWORD mode = 0;
    return GetFileType(hOutput) == FILE_TYPE_CHAR && GetConsoleMode(hOutput, &mode);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    // The same bytes as the native tool's: lines end with LF alone.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(WideToUtf8(argv[i], wcslen(argv[i])));
    Platform platform;
    platform.kind = &Kind;
    platform.list = &List;
    platform.inspect = &Inspect;
    platform.toUtf8 = &AnsiToUtf8;
    platform.terminal = IsTerminal(GetStdHandle(STD_ERROR_HANDLE));
    platform.threads = qvver::ReadingThreads();
    return qvver::Run(args, platform, stdout, stderr);
}
