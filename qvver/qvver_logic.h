// qvver, the version tool: its arguments, what it reports of a file, and
// its output, shared by the Windows build (which reads version blocks with
// the system's reader) and the native one (which reads them with the
// library's own pure reader). Makes no Windows call.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "version/versioninfo_logic.h"

namespace qvver {

// The exit codes. When several apply, the highest wins.
enum ExitCode : int {
    kExitFine = 0,
    kExitOlder = 1,      // a file's build stamp is older than --require
    kExitUsage = 2,      // the arguments are wrong; nothing is read
    kExitMissing = 3,    // a file is missing or cannot be read
    kExitNotModule = 4,  // a file is not a module
    kExitNoVersion = 5,  // a module has no version resource
    kExitDamaged = 6,    // a module's headers, resources or version block are damaged
};

struct Options {
    bool json = false;
    bool csv = false;
    bool help = false;
    bool require = false;
    std::uint16_t required = 0;  // a build stamp: (year - 1792) << 8 | build
    bool recursive = false;      // -r: the folders under a folder named too
    bool diff = false;           // --diff OLD NEW: files holds the two
    std::vector<std::string> extensions;  // of the files read in a folder
    std::vector<std::string> files;       // files and folders, UTF-8
};

// Reads the arguments (without the program's name); false with a message
// for a usage error.
bool ParseArguments(const std::vector<std::string>& args, Options* options, std::string* error);

// The text of --help.
std::string UsageText();

// "YEAR.BUILD" as a build stamp: a year from 1792 to 2047 and a build from
// 0 to 255; false for anything else.
bool ParseStamp(std::string_view text, std::uint16_t* stamp);

struct FileReport {
    enum class Status { Ok, Missing, Unreadable, NotModule, NoVersion, Damaged };
    std::string path;
    Status status = Status::Ok;
    std::string problem;  // what is wrong, for every status but Ok

    // What the library reads: the long record, filled as the library
    // fills it, from the string block 040904E4 when the module holds one.
    bool stringBlock = false;
    qv::VersionRecord record = {};

    // What the module itself holds: the fixed part's versions, the
    // translations that it lists (language << 16 | code page), and the
    // language of the version resource read, one of `languages` (0 when
    // the format has none, as an NE module's).
    bool fixed = false;
    std::uint32_t fileVersionMS = 0, fileVersionLS = 0, productVersionMS = 0, productVersionLS = 0;
    std::vector<std::uint32_t> translations;
    bool languageKnown = false;
    std::uint16_t language = 0;
    std::size_t languages = 0;

    std::uint32_t Word() const { return static_cast<std::uint32_t>(record.wBuild) << 16 | record.wVersion; }

    // The report of a file that could not be read as a module, and why.
    static FileReport Failure(const std::string& path, Status status, std::string problem)
    {
        FileReport report;
        report.path = path;
        report.status = status;
        report.problem = std::move(problem);
        return report;
    }
};

// The fixed part (VS_FIXEDFILEINFO, 52 bytes) and the translations (pairs
// of 16-bit language and code page) from their values.
void ReadFixedPart(bool found, std::string_view value, FileReport* report);
void ReadTranslations(bool found, std::string_view value, FileReport* report);

// Fills a report's texts and numbers from a version block as the library
// reads it. Block is the system's reader (qv::VersionBlock) or the pure one
// (qv::VersionBuffer): both give block.Query(key), the library's text of a
// key, and block.QueryValue(path, &bytes), any value as the ANSI query
// gives it.
template <typename Block>
void ReadBlock(Block& block, FileReport* report)
{
    std::string_view value;
    report->stringBlock =
        block.QueryValue((std::string("\\StringFileInfo\\") + qv::kRecordStringBlock).c_str(), &value);
    qv::FillVersionRecord(report->record, [&block](const char* pszKey) { return block.Query(pszKey); });
    ReadFixedPart(block.QueryValue("\\", &value), value, report);
    ReadTranslations(block.QueryValue("\\VarFileInfo\\Translation", &value), value, report);
}

// The fields of a report as texts, for the CSV and JSON forms and for the
// comparison of two releases: each a name and a text, or none where the
// report has none (a text of a module without the string block, the fixed
// part's numbers of one without it, every field but status and message of
// a file that could not be read). Texts are the record's own bytes.
struct Field {
    const char* name;   // as the JSON and CSV forms name it
    const char* label;  // as the text form does
    std::optional<std::string> value;
};
std::vector<Field> ReportFields(const FileReport& report, const Options& options);

// The exit code of one file.
int ExitCodeOf(const FileReport& report, const Options& options);

// The lines of one file on standard output (none for a file that could not
// be read), and its line on standard error (empty when there is none).
std::string TextReport(const FileReport& report, const Options& options);
std::string ErrorLine(const FileReport& report);

// Texts in the JSON and CSV forms are UTF-8: their own bytes when they are
// valid UTF-8, else read in the ANSI code page by toUtf8.
using ToUtf8 = std::string (*)(std::string_view);
std::string AsUtf8(std::string_view text, ToUtf8 toUtf8);
std::string JsonString(std::string_view text, ToUtf8 toUtf8);

// One file as an object of the JSON form's "files", indented for it.
std::string JsonFile(const FileReport& report, const Options& options, ToUtf8 toUtf8);

// The pieces of the texts: a field of the record (cut at its terminator),
// a text on one line (control bytes and the backslash escaped, every other
// byte as it is), four version numbers, the version pair, a translation.
std::string FieldText(const char* pField, std::size_t cbField);
std::string Escaped(std::string_view text);
std::string FourNumbers(std::uint32_t ms, std::uint32_t ls);
std::string PairText(std::uint16_t wVersion);
std::string TranslationText(std::uint32_t translation);

// One entry of a folder as the platform lists it: its name (UTF-8) and
// whether it is a folder to walk into. Entries that are neither a file nor
// a folder (links to folders, devices) are not listed.
struct FolderEntry {
    std::string name;
    bool folder = false;
};

// Lists a folder's entries in any order; false when it cannot be read.
using ListFolder = std::function<bool(const std::string& path, std::vector<FolderEntry>* entries)>;

// What each build does with the file system; everything else is shared.
struct Platform {
    enum class Kind { Missing, File, Folder, Unreadable };
    // What a path (UTF-8) names.
    std::function<Kind(const std::string& path)> kind;
    ListFolder list;
    // The report of one file; called from several threads at once.
    std::function<FileReport(const std::string& path)> inspect;
    ToUtf8 toUtf8 = nullptr;
    // Whether standard error is a terminal, which shows the progress of a
    // long run.
    bool terminal = false;
    unsigned threads = 1;
};

// The whole run: arguments, the files and folders inspected, output, exit
// code.
int Run(const std::vector<std::string>& args, const Platform& platform, std::FILE* out, std::FILE* err);

}  // namespace qvver
