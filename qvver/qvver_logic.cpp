#include "qvver/qvver_logic.h"

#include "util/decimal.h"
#include "version/ansi1252_logic.h"
#include "version/versioncheck_logic.h"

namespace qvver {

namespace {

const char kUsage[] =
    "usage: qvver [--require YEAR.BUILD] [--json] FILE...\n"
    "\n"
    "Prints, for each module FILE, what quorvanev6.dll reads of its version\n"
    "resource and what the module itself holds. The file is read, never\n"
    "loaded: none of its code runs.\n"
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
    "  --help                this text\n"
    "\n"
    "Exit codes (when several apply, the highest wins):\n"
    "  0  every file read, and every requirement met\n"
    "  1  a file's build stamp is older than --require\n"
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

std::string FieldText(const char* pField, std::size_t cbField)
{
    return std::string(pField, qv::ValueText(pField, cbField).size());
}

// A text on one line: control bytes and the backslash escaped, every
// other byte as it is.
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

std::string JsonString(std::string_view text, ToUtf8 toUtf8)
{
    const std::string utf8 = qv::IsValidUtf8(text) ? std::string(text) : toUtf8(text);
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

const char* UsageText()
{
    return kUsage;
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
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnd || arg.empty() || arg[0] != '-') {
            options->files.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--help" || arg == "-h") {
            options->help = true;
        } else if (arg == "--json") {
            options->json = true;
        } else if (arg == "--require" || arg.compare(0, 10, "--require=") == 0) {
            std::string value;
            if (arg == "--require") {
                if (i + 1 == args.size()) {
                    *error = "--require needs a build stamp, YEAR.BUILD";
                    return false;
                }
                value = args[++i];
            } else {
                value = arg.substr(10);
            }
            if (!ParseStamp(value, &options->required)) {
                *error = "--require " + value + ": not a build stamp YEAR.BUILD (1792.0 to 2047.255)";
                return false;
            }
            options->require = true;
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    if (options->files.empty() && !options->help) {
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

std::string JsonDocument(const std::vector<FileReport>& reports, const Options& options, int exitCode,
                         ToUtf8 toUtf8)
{
    std::string out = "{\n  \"files\": [";
    const char* separator = "\n";
    for (const FileReport& report : reports) {
        const qv::VersionRecord& r = report.record;
        out += separator;
        separator = ",\n";
        out += "    {\n      \"path\": " + JsonString(report.path, toUtf8) + ",\n";
        out += std::string("      \"status\": \"") + StatusName(report.status) + "\",\n";
        out += "      \"exitCode\": " + qv::Decimal(static_cast<std::uint32_t>(ExitCodeOf(report, options)));
        if (report.status != FileReport::Status::Ok) {
            out += ",\n      \"message\": " + JsonString(report.problem, toUtf8) + "\n    }";
            continue;
        }
        out += std::string(",\n      \"stringBlock\": ") + (report.stringBlock ? "true" : "false") + ",\n";
        if (report.stringBlock) {
            out += "      \"record\": {\n";
            out += "        \"InternalName\": " +
                   JsonString(FieldText(r.szInternalName, sizeof r.szInternalName), toUtf8) + ",\n";
            out += "        \"ProductName\": " +
                   JsonString(FieldText(r.szProductName, sizeof r.szProductName), toUtf8) + ",\n";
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
            out += "      \"productVersion\": \"" + FourNumbers(report.productVersionMS, report.productVersionLS) +
                   "\",\n";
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
        out += "\n    }";
    }
    out += reports.empty() ? "],\n" : "\n  ],\n";
    out += "  \"exitCode\": " + qv::Decimal(static_cast<std::uint32_t>(exitCode)) + "\n}\n";
    return out;
}

int Run(const std::vector<std::string>& args, InspectAll inspectAll, ToUtf8 toUtf8, std::FILE* out,
        std::FILE* err)
{
    Options options;
    std::string error;
    if (!ParseArguments(args, &options, &error)) {
        std::fprintf(err, "qvver: %s\n%s", error.c_str(), "usage: qvver [--require YEAR.BUILD] [--json] FILE...\n");
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(UsageText(), out);
        return kExitFine;
    }
    int exitCode = kExitFine;
    const std::vector<FileReport> reports = inspectAll(options.files);
    for (const FileReport& report : reports) {
        const int code = ExitCodeOf(report, options);
        exitCode = code > exitCode ? code : exitCode;
        const std::string line = ErrorLine(report);
        std::fputs(line.c_str(), err);
        if (!options.json) {
            const std::string text = TextReport(report, options);
            std::fwrite(text.data(), 1, text.size(), out);
        }
    }
    if (options.json) {
        const std::string document = JsonDocument(reports, options, exitCode, toUtf8);
        std::fwrite(document.data(), 1, document.size(), out);
    }
    return exitCode;
}

}  // namespace qvver
