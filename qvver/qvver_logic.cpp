#include "qvver/qvver_logic.h"

#include <algorithm>
#include <cstring>

#include "qvver/qvver_folder_logic.h"

#include "util/decimal.h"
#include "version/ansi1252_logic.h"
#include "version/versioncheck_logic.h"

namespace qvver {

namespace {

const char kUsageLines[] =
    "usage: qvver [--require YEAR.BUILD] [--json | --csv] [-r] [--ext LIST] FILE|FOLDER...\n"
    "       qvver --diff [--json | --csv] [-r] [--ext LIST] OLD NEW\n";

const char kUsage[] =
    "\n"
    "Prints, for each module FILE, what quorvanev6.dll reads of its version\n"
    "resource and what the module itself holds. The file is read, never\n"
    "loaded: none of its code runs. A FOLDER stands for the modules in it\n"
    "(with -r, in the folders under it too), in the byte order of their\n"
    "paths; its files that are not modules are counted and skipped.\n"
    "\n"
    "  InternalName, ProductName, LegalCopyright, ProductVersion\n"
    "                  the long record's texts (string block 040904E4), cut to\n"
    "                  their fields; bytes below 0x20 and 0x7F show as \\xNN,\n"
    "                  a backslash as \\\\\n"
    "  version word    the version word, in hex\n"
    "  version         the version pair, first.second\n"
    "  build           the build stamp, year.build (its high byte + 1792)\n"
    "  file version, product version\n"
    "                  the numbers of the block's fixed part (or: fixed part none)\n"
    "  translations    the language and code page of each string block that\n"
    "                  the module lists (or: none)\n"
    "  language        when the module holds its version resource in several\n"
    "                  languages: the one read, as for an English (United\n"
    "                  States) user\n"
    "  required        with --require: met, or not met\n"
    "\n"
    "A module without a string block 040904E4 gets one line in place of the\n"
    "record's: the library reads empty texts and the version word 0 of it.\n"
    "\n"
    "  --require YEAR.BUILD  every file's build stamp must be at least this\n"
    "                        (1792.0 to 2047.255)\n"
    "  --json                one JSON document instead (texts in UTF-8; a text\n"
    "                        that is not valid UTF-8 read in the ANSI code page)\n"
    "  --csv                 CSV instead (RFC 4180): a header row, then a row\n"
    "                        for each module, texts as --json's\n"
    "  -r                    a folder's folders too, and theirs\n"
    "  --ext LIST            the extensions of the files read in a folder, by\n"
    "                        commas, or * for every file (default:\n"
    "                        exe,dll,ocx,sys,drv,cpl,scr)\n"
    "  --diff OLD NEW        compares two folders (or two module files) by\n"
    "                        relative path: modules added, removed, changed and\n"
    "                        gone back (a lower file, product or library\n"
    "                        version); exit code 1 when any went back\n"
    "  --help                this text\n"
    "\n"
    "Exit codes (when several apply, the highest wins):\n"
    "  0  every file read, and every requirement met\n"
    "  1  a file's build stamp is older than --require; with --diff, a\n"
    "     module has gone back\n"
    "  2  usage error: nothing is read\n"
    "  3  a file is missing or cannot be read\n"
    "  4  a file is not a module\n"
    "  5  a module has no version resource\n"
    "  6  a module's headers, resources or version block are damaged\n"
    "Each file that cannot be reported gets one line on standard error; the\n"
    "other files are still reported.\n";

std::string Hex(std::uint32_t value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, value >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
    return text;
}

std::uint16_t Word16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

std::uint32_t Dword(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(Word16(bytes, at)) | static_cast<std::uint32_t>(Word16(bytes, at + 2)) << 16;
}

}  // namespace

std::string FieldText(const char* pField, std::size_t cbField)
{
    return std::string(pField, qv::ValueText(pField, cbField).size());
}

std::string Escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const unsigned byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            out += "\\x" + Hex(byte, 2);
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string AsUtf8(std::string_view text, ToUtf8 toUtf8)
{
    return qv::IsValidUtf8(text) ? std::string(text) : toUtf8(text);
}

std::string JsonString(std::string_view text, ToUtf8 toUtf8)
{
    const std::string utf8 = AsUtf8(text, toUtf8);
    std::string out = "\"";
    for (const char c : utf8) {
        const unsigned byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (byte < 0x20)
            out += "\\u00" + Hex(byte, 2);
        else
            out += c;
    }
    return out + "\"";
}

std::string FourNumbers(std::uint32_t ms, std::uint32_t ls)
{
    return qv::Decimal(ms >> 16) + "." + qv::Decimal(ms & 0xFFFFu) + "." + qv::Decimal(ls >> 16) + "." +
           qv::Decimal(ls & 0xFFFFu);
}

std::string PairText(std::uint16_t wVersion)
{
    return qv::Decimal(wVersion >> 8u) + "." + qv::Decimal(wVersion & 0xFFu);
}

std::string TranslationText(std::uint32_t translation)
{
    return Hex(translation >> 16, 4) + Hex(translation & 0xFFFFu, 4);
}

namespace {

const char* StatusName(FileReport::Status status)
{
    switch (status) {
    case FileReport::Status::Ok:
        return "ok";
    case FileReport::Status::Missing:
        return "missing";
    case FileReport::Status::Unreadable:
        return "unreadable";
    case FileReport::Status::NotModule:
        return "not-a-module";
    case FileReport::Status::NoVersion:
        return "no-version";
    case FileReport::Status::Damaged:
        return "damaged";
    }
    return "";
}

bool Met(const FileReport& report, const Options& options)
{
    // As QVGetVersionEx compares: a module without the string block has
    // the stamp 0.
    return report.record.wBuild >= options.required;
}

bool ParseNumber(std::string_view text, unsigned limit, unsigned* value)
{
    if (text.empty() || text.size() > 4)
        return false;
    *value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        *value = *value * 10 + static_cast<unsigned>(c - '0');
    }
    return *value <= limit;
}

}  // namespace

std::string UsageText()
{
    return std::string(kUsageLines) + kUsage;
}

bool ParseStamp(std::string_view text, std::uint16_t* stamp)
{
    const std::size_t dot = text.find('.');
    unsigned year = 0;
    unsigned build = 0;
    if (dot == std::string_view::npos || !ParseNumber(text.substr(0, dot), 2047, &year) || year < 1792 ||
        !ParseNumber(text.substr(dot + 1), 255, &build))
        return false;
    *stamp = static_cast<std::uint16_t>((year - 1792) << 8 | build);
    return true;
}

bool ParseArguments(const std::vector<std::string>& args, Options* options, std::string* error)
{
    bool optionsEnd = false;
    options->extensions = DefaultExtensions();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The value of an option given as "--name VALUE" or "--name=VALUE".
        const auto value = [&](const char* name, std::string* out) {
            const std::size_t n = std::strlen(name);
            if (arg == name) {
                if (i + 1 == args.size())
                    return false;
                *out = args[++i];
                return true;
            }
            *out = arg.substr(n + 1);
            return true;
        };
        const auto is = [&arg](const char* name) {
            const std::size_t n = std::strlen(name);
            return arg == name || (arg.compare(0, n, name) == 0 && arg.size() > n && arg[n] == '=');
        };
        std::string text;
        if (optionsEnd || arg.empty() || arg[0] != '-') {
            options->files.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--json") {
            options->json = true;
        } else if (arg == "--csv") {
            options->csv = true;
        } else if (arg == "-r" || arg == "--recursive") {
            options->recursive = true;
        } else if (arg == "--diff") {
            options->diff = true;
        } else if (is("--ext")) {
            if (!value("--ext", &text)) {
                *error = "--ext needs a list of extensions";
                return false;
            }
            if (!ParseExtensions(text, &options->extensions, error))
                return false;
        } else if (is("--require")) {
            if (!value("--require", &text)) {
                *error = "--require needs a build stamp, YEAR.BUILD";
                return false;
            }
            if (!ParseStamp(text, &options->required)) {
                *error = "--require " + text + ": not a build stamp YEAR.BUILD (1792.0 to 2047.255)";
                return false;
            }
            options->require = true;
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    if (options->help)
        return true;
    if (options->json && options->csv) {
        *error = "--json and --csv do not go together";
        return false;
    }
    if (options->diff && options->require) {
        *error = "--require and --diff do not go together";
        return false;
    }
    if (options->diff && options->files.size() != 2) {
        *error = "--diff needs two paths, OLD and NEW";
        return false;
    }
    if (options->files.empty()) {
        *error = "no file named";
        return false;
    }
    return true;
}

void ReadFixedPart(bool found, std::string_view value, FileReport* report)
{
    report->fixed = found && value.size() >= 52;
    if (!report->fixed)
        return;
    report->fileVersionMS = Dword(value, 8);
    report->fileVersionLS = Dword(value, 12);
    report->productVersionMS = Dword(value, 16);
    report->productVersionLS = Dword(value, 20);
}

void ReadTranslations(bool found, std::string_view value, FileReport* report)
{
    report->translations.clear();
    if (!found)
        return;
    for (std::size_t at = 0; at + 4 <= value.size(); at += 4)
        report->translations.push_back(static_cast<std::uint32_t>(Word16(value, at)) << 16 | Word16(value, at + 2));
}

int ExitCodeOf(const FileReport& report, const Options& options)
{
    switch (report.status) {
    case FileReport::Status::Ok:
        return options.require && !Met(report, options) ? kExitOlder : kExitFine;
    case FileReport::Status::Missing:
    case FileReport::Status::Unreadable:
        return kExitMissing;
    case FileReport::Status::NotModule:
        return kExitNotModule;
    case FileReport::Status::NoVersion:
        return kExitNoVersion;
    case FileReport::Status::Damaged:
        return kExitDamaged;
    }
    return kExitDamaged;
}

std::string TextReport(const FileReport& report, const Options& options)
{
    if (report.status != FileReport::Status::Ok)
        return {};
    const qv::VersionRecord& r = report.record;
    std::string out = report.path + "\n";
    if (report.stringBlock) {
        out += "  InternalName    " + Escaped(FieldText(r.szInternalName, sizeof r.szInternalName)) + "\n";
        out += "  ProductName     " + Escaped(FieldText(r.szProductName, sizeof r.szProductName)) + "\n";
        out += "  LegalCopyright  " + Escaped(FieldText(r.szLegalCopyright, sizeof r.szLegalCopyright)) + "\n";
        out += "  ProductVersion  " + Escaped(FieldText(r.szProductVersion, sizeof r.szProductVersion)) + "\n";
        out += "  version word    0x" + Hex(report.Word(), 8) + "\n";
        out += "  version         " + PairText(r.wVersion) + "\n";
        out += "  build           " + qv::RequiredVersionText(r.wBuild) + "\n";
    } else {
        out += std::string("  no string block ") + qv::kRecordStringBlock +
               ": the library reads empty texts and the version word 0 from it, older than any requirement\n";
    }
    if (report.fixed) {
        out += "  file version    " + FourNumbers(report.fileVersionMS, report.fileVersionLS) + "\n";
        out += "  product version " + FourNumbers(report.productVersionMS, report.productVersionLS) + "\n";
    } else {
        out += "  fixed part      none\n";
    }
    out += "  translations   ";
    for (const std::uint32_t translation : report.translations)
        out += " " + TranslationText(translation);
    out += report.translations.empty() ? " none\n" : "\n";
    if (report.languages > 1) {
        out += "  language        " + (report.languageKnown ? Hex(report.language, 4) : std::string("unknown")) +
               ", one of " + qv::Decimal(static_cast<std::uint32_t>(report.languages)) + "\n";
    }
    if (options.require) {
        out += "  required        " + qv::RequiredVersionText(options.required);
        if (Met(report, options))
            out += ": met\n";
        else if (report.stringBlock)
            out += ": not met, build " + qv::RequiredVersionText(r.wBuild) + " is older\n";
        else
            out += ": not met, no build stamp\n";
    }
    return out;
}

std::string ErrorLine(const FileReport& report)
{
    if (report.status == FileReport::Status::Ok)
        return {};
    return "qvver: " + report.path + ": " + report.problem + "\n";
}

std::vector<Field> ReportFields(const FileReport& report, const Options& options)
{
    using Text = std::optional<std::string>;
    const bool ok = report.status == FileReport::Status::Ok;
    const bool block = ok && report.stringBlock;
    const bool fixed = ok && report.fixed;
    const qv::VersionRecord& r = report.record;
    std::string translations;
    for (const std::uint32_t translation : report.translations)
        translations += (translations.empty() ? "" : " ") + TranslationText(translation);
    return {
        {"status", "status", std::string(StatusName(report.status))},
        {"message", "message", ok ? Text() : Text(report.problem)},
        {"fileVersion", "file version", fixed ? Text(FourNumbers(report.fileVersionMS, report.fileVersionLS)) : Text()},
        {"productVersion", "product version",
         fixed ? Text(FourNumbers(report.productVersionMS, report.productVersionLS)) : Text()},
        {"InternalName", "InternalName", block ? Text(FieldText(r.szInternalName, sizeof r.szInternalName)) : Text()},
        {"ProductName", "ProductName", block ? Text(FieldText(r.szProductName, sizeof r.szProductName)) : Text()},
        {"LegalCopyright", "LegalCopyright",
         block ? Text(FieldText(r.szLegalCopyright, sizeof r.szLegalCopyright)) : Text()},
        {"ProductVersion", "ProductVersion",
         block ? Text(FieldText(r.szProductVersion, sizeof r.szProductVersion)) : Text()},
        {"versionWord", "version word", block ? Text("0x" + Hex(report.Word(), 8)) : Text()},
        {"version", "version", block ? Text(PairText(r.wVersion)) : Text()},
        {"build", "build", block ? Text(qv::RequiredVersionText(r.wBuild)) : Text()},
        {"translations", "translations", ok ? Text(translations) : Text()},
        {"language", "language", ok && report.languageKnown ? Text(Hex(report.language, 4)) : Text()},
        {"met", "required", ok && options.require ? Text(Met(report, options) ? "met" : "not met") : Text()},
    };
}

std::string JsonFile(const FileReport& report, const Options& options, ToUtf8 toUtf8)
{
    const qv::VersionRecord& r = report.record;
    std::string out = "    {\n      \"path\": " + JsonString(report.path, toUtf8) + ",\n";
    out += std::string("      \"status\": \"") + StatusName(report.status) + "\",\n";
    out += "      \"exitCode\": " + qv::Decimal(static_cast<std::uint32_t>(ExitCodeOf(report, options)));
    if (report.status != FileReport::Status::Ok)
        return out + ",\n      \"message\": " + JsonString(report.problem, toUtf8) + "\n    }";
    out += std::string(",\n      \"stringBlock\": ") + (report.stringBlock ? "true" : "false") + ",\n";
    if (report.stringBlock) {
        out += "      \"record\": {\n";
        out += "        \"InternalName\": " + JsonString(FieldText(r.szInternalName, sizeof r.szInternalName), toUtf8) +
               ",\n";
        out += "        \"ProductName\": " + JsonString(FieldText(r.szProductName, sizeof r.szProductName), toUtf8) +
               ",\n";
        out += "        \"LegalCopyright\": " +
               JsonString(FieldText(r.szLegalCopyright, sizeof r.szLegalCopyright), toUtf8) + ",\n";
        out += "        \"ProductVersion\": " +
               JsonString(FieldText(r.szProductVersion, sizeof r.szProductVersion), toUtf8) + "\n";
        out += "      },\n";
        out += "      \"versionWord\": \"0x" + Hex(report.Word(), 8) + "\",\n";
        out += "      \"version\": \"" + PairText(r.wVersion) + "\",\n";
        out += "      \"build\": \"" + qv::RequiredVersionText(r.wBuild) + "\",\n";
    } else {
        out += "      \"record\": null,\n      \"versionWord\": null,\n      \"version\": null,\n"
               "      \"build\": null,\n";
    }
    if (report.fixed) {
        out += "      \"fileVersion\": \"" + FourNumbers(report.fileVersionMS, report.fileVersionLS) + "\",\n";
        out += "      \"productVersion\": \"" + FourNumbers(report.productVersionMS, report.productVersionLS) + "\",\n";
    } else {
        out += "      \"fileVersion\": null,\n      \"productVersion\": null,\n";
    }
    out += "      \"translations\": [";
    for (std::size_t i = 0; i < report.translations.size(); ++i)
        out += (i == 0 ? "\"" : ", \"") + TranslationText(report.translations[i]) + "\"";
    out += "],\n";
    out += "      \"language\": " +
           (report.languageKnown ? "\"" + Hex(report.language, 4) + "\"" : std::string("null")) + ",\n";
    out += "      \"languages\": " + qv::Decimal(static_cast<std::uint32_t>(report.languages));
    if (options.require) {
        out += ",\n      \"required\": \"" + qv::RequiredVersionText(options.required) + "\",\n";
        out += std::string("      \"met\": ") + (Met(report, options) ? "true" : "false");
    }
    return out + "\n    }";
}

namespace {

// A folder named on the command line: how many of its files were modules,
// were skipped as not modules, and were left out by their extension.
struct FolderCount {
    std::string path;
    std::size_t modules = 0;
    std::size_t notModules = 0;
    std::size_t otherFiles = 0;
};

std::string Count(std::size_t n)
{
    return qv::Decimal(static_cast<std::uint32_t>(n));
}

std::string FolderLine(const FolderCount& folder)
{
    return "folder " + folder.path + ": modules " + Count(folder.modules) + ", not modules " +
           Count(folder.notModules) + " (skipped), other names " + Count(folder.otherFiles) + "\n";
}

std::string FolderJson(const FolderCount& folder, ToUtf8 toUtf8)
{
    return "    {\"path\": " + JsonString(folder.path, toUtf8) + ", \"modules\": " + Count(folder.modules) +
           ", \"notModules\": " + Count(folder.notModules) + ", \"otherFiles\": " + Count(folder.otherFiles) + "}";
}

// The files of the arguments, in their order, a folder's in the order of its
// walk, each with the index of its folder among the folders named (or none).
struct Queue {
    std::vector<std::string> paths;
    std::vector<std::string> relative;  // a folder's files: relative to it; a file named: its name
    std::vector<std::size_t> folder;
    std::vector<FolderCount> folders;
    std::vector<FileReport> unreadable;  // folders that could not be listed
};

constexpr std::size_t kNoFolder = static_cast<std::size_t>(-1);

void Enqueue(const std::string& arg, const Options& options, const Platform& platform, Queue* queue)
{
    if (platform.kind(arg) != Platform::Kind::Folder) {
        queue->paths.push_back(arg);
        queue->relative.push_back(BaseName(arg));
        queue->folder.push_back(kNoFolder);
        return;
    }
    const Walk walk = WalkFolder(arg, options.recursive, options.extensions, platform.list);
    FolderCount count;
    count.path = arg;
    count.otherFiles = walk.otherFiles;
    for (const std::string& relative : walk.unreadable) {
        queue->unreadable.push_back(FileReport::Failure(relative.empty() ? arg : JoinPath(arg, relative),
                                                        FileReport::Status::Unreadable, "cannot be read (a folder)"));
    }
    queue->folders.push_back(count);
    for (const std::string& relative : walk.files) {
        queue->paths.push_back(JoinPath(arg, relative));
        queue->relative.push_back(relative);
        queue->folder.push_back(queue->folders.size() - 1);
    }
}

std::vector<FileReport> InspectQueue(const Queue& queue, const Platform& platform, std::FILE* err)
{
    // Progress over itself on a terminal, for a run long enough to wait on.
    const bool progress = platform.terminal && queue.paths.size() >= 50;
    std::vector<FileReport> reports = InspectMany(queue.paths, platform.inspect, platform.threads,
                                                  [&](std::size_t done) {
                                                      if (progress && (done % 10 == 0 || done == queue.paths.size()))
                                                          std::fputs(ProgressText(done, queue.paths.size()).c_str(), err);
                                                  });
    if (progress)
        std::fputs(("\r" + std::string(ProgressText(queue.paths.size(), queue.paths.size()).size(), ' ') + "\r").c_str(),
                   err);
    return reports;
}

void Write(std::FILE* out, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), out);
}

int RunList(const Options& options, const Platform& platform, std::FILE* out, std::FILE* err)
{
    Queue queue;
    for (const std::string& arg : options.files)
        Enqueue(arg, options, platform, &queue);
    std::vector<FileReport> reports = InspectQueue(queue, platform, err);
    int exitCode = kExitFine;
    std::string json;
    const char* separator = "\n";
    if (options.csv) {
        std::vector<std::string> header = {"path"};
        for (const Field& field : ReportFields(FileReport(), options))
            header.push_back(field.name);
        Write(out, CsvRecord(header));
    }
    // A folder's summary follows its last file.
    std::vector<std::size_t> last(queue.folders.size(), kNoFolder);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        if (queue.folder[i] != kNoFolder)
            last[queue.folder[i]] = i;
    }
    const auto report = [&](const FileReport& file) {
        const int code = ExitCodeOf(file, options);
        exitCode = code > exitCode ? code : exitCode;
        std::fputs(ErrorLine(file).c_str(), err);
        if (options.json) {
            json += separator + JsonFile(file, options, platform.toUtf8);
            separator = ",\n";
        } else if (options.csv) {
            std::vector<std::string> row = {AsUtf8(file.path, platform.toUtf8)};
            for (const Field& field : ReportFields(file, options))
                row.push_back(field.value ? AsUtf8(*field.value, platform.toUtf8) : std::string());
            Write(out, CsvRecord(row));
        } else {
            Write(out, TextReport(file, options));
        }
    };
    for (const FileReport& file : queue.unreadable)
        report(file);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const std::size_t folder = queue.folder[i];
        if (folder != kNoFolder && reports[i].status == FileReport::Status::NotModule) {
            // Quietly: a folder holds other files by those names.
            ++queue.folders[folder].notModules;
        } else {
            if (folder != kNoFolder)
                ++queue.folders[folder].modules;
            report(reports[i]);
        }
        if (folder != kNoFolder && last[folder] == i && !options.json && !options.csv)
            Write(out, FolderLine(queue.folders[folder]));
    }
    if (!options.json && !options.csv) {
        // The summary of a folder that held no file by those names.
        for (std::size_t f = 0; f < queue.folders.size(); ++f) {
            if (last[f] == kNoFolder)
                Write(out, FolderLine(queue.folders[f]));
        }
    }
    if (options.json) {
        std::string document = "{\n  \"files\": [" + json + (json.empty() ? "],\n" : "\n  ],\n");
        if (!queue.folders.empty()) {
            document += "  \"folders\": [\n";
            for (std::size_t f = 0; f < queue.folders.size(); ++f)
                document += FolderJson(queue.folders[f], platform.toUtf8) + (f + 1 < queue.folders.size() ? ",\n" : "\n");
            document += "  ],\n";
        }
        Write(out, document + "  \"exitCode\": " + Count(static_cast<std::size_t>(exitCode)) + "\n}\n");
    }
    return exitCode;
}

int RunDiff(const Options& options, const Platform& platform, std::FILE* out, std::FILE* err)
{
    const std::string& oldPath = options.files[0];
    const std::string& newPath = options.files[1];
    const Platform::Kind oldKind = platform.kind(oldPath);
    const Platform::Kind newKind = platform.kind(newPath);
    for (const auto& [path, kind] : {std::make_pair(oldPath, oldKind), std::make_pair(newPath, newKind)}) {
        if (kind == Platform::Kind::Missing || kind == Platform::Kind::Unreadable) {
            std::fprintf(err, "qvver: %s: %s\n", path.c_str(),
                         kind == Platform::Kind::Missing ? "no such file" : "cannot be read");
            return kExitMissing;
        }
    }
    if ((oldKind == Platform::Kind::Folder) != (newKind == Platform::Kind::Folder)) {
        std::fprintf(err, "qvver: --diff compares two folders or two files\n%s", kUsageLines);
        return kExitUsage;
    }
    Queue queue;
    Enqueue(oldPath, options, platform, &queue);
    const std::size_t oldFiles = queue.paths.size();
    const std::size_t oldUnreadable = queue.unreadable.size();
    Enqueue(newPath, options, platform, &queue);
    if (oldKind != Platform::Kind::Folder)
        queue.relative[0] = queue.relative[1];  // two files are one module in two releases
    std::vector<FileReport> reports = InspectQueue(queue, platform, err);

    int exitCode = kExitFine;
    const Options plain;
    std::vector<std::pair<std::string, FileReport>> sides[2];
    std::size_t skipped[2] = {0, 0};
    for (std::size_t i = 0; i < queue.unreadable.size(); ++i) {
        std::fputs(ErrorLine(queue.unreadable[i]).c_str(), err);
        if (i >= oldUnreadable)
            exitCode = kExitMissing;
    }
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const std::size_t side = i < oldFiles ? 0 : 1;
        if (queue.folder[i] != kNoFolder && reports[i].status == FileReport::Status::NotModule) {
            ++skipped[side];
            continue;
        }
        std::fputs(ErrorLine(reports[i]).c_str(), err);
        // The new release's own problems count; the old one's are shown.
        if (side == 1)
            exitCode = std::max(exitCode, ExitCodeOf(reports[i], plain));
        sides[side].emplace_back(queue.relative[i], std::move(reports[i]));
    }
    const std::vector<ModuleDiff> diffs = CompareReleases(sides[0], sides[1]);
    for (const ModuleDiff& diff : diffs) {
        if (diff.change == Change::GoneBack)
            exitCode = std::max(exitCode, static_cast<int>(kExitOlder));
    }
    const DiffSummary summary = {oldPath, newPath, skipped[0], skipped[1]};
    if (options.json)
        Write(out, DiffJson(diffs, summary, exitCode, platform.toUtf8));
    else if (options.csv)
        Write(out, DiffCsv(diffs, platform.toUtf8));
    else
        Write(out, DiffText(diffs, summary));
    return exitCode;
}

}  // namespace

int Run(const std::vector<std::string>& args, const Platform& platform, std::FILE* out, std::FILE* err)
{
    Options options;
    std::string error;
    if (!ParseArguments(args, &options, &error)) {
        std::fprintf(err, "qvver: %s\n%s", error.c_str(), kUsageLines);
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(UsageText().c_str(), out);
        return kExitFine;
    }
    return options.diff ? RunDiff(options, platform, out, err) : RunList(options, platform, out, err);
}

}  // namespace qvver
