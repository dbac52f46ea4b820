// The version tool's shared logic over folders and releases: CSV's quoting
// read back as RFC 4180 reads it gives every field whole, the extension
// list and the arguments are read without fault, and a module compared with
// itself is the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "qvver/qvver_folder_logic.h"
#include "qvver/qvver_logic.h"

namespace {

// A CSV record read back: fields by commas, a quoted field's doubled
// quotes one, up to the CRLF that ends it.
std::vector<std::string> ReadRecord(const std::string& text)
{
    std::vector<std::string> fields(1);
    std::size_t i = 0;
    bool quoted = false;
    bool start = true;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                fields.back() += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"' && start) {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
            start = true;
            continue;
        } else if (c == '\r' && i + 2 == text.size() && text[i + 1] == '\n') {
            return fields;
        } else if (c == '"' || c == '\r' || c == '\n') {
            std::abort();  // unquoted where it must be quoted
        } else {
            fields.back() += c;
        }
        start = false;
    }
    std::abort();  // no CRLF at the end
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // Fields split at NUL bytes.
    std::vector<std::string> fields(1);
    for (const char c : input) {
        if (c == '\0')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    if (ReadRecord(qvver::CsvRecord(fields)) != fields)
        std::abort();

    std::vector<std::string> extensions;
    std::string error;
    if (qvver::ParseExtensions(fields[0], &extensions, &error)) {
        for (const std::string& name : fields)
            qvver::HasExtension(name, extensions);
    }
    for (const std::string& path : fields) {
        qvver::BaseName(path);
        qvver::JoinPath(path, "a.dll");
    }
    qvver::Options options;
    qvver::ParseArguments(fields, &options, &error);

    qvver::FileReport report;
    report.stringBlock = size > 0 && (data[0] & 1) != 0;
    report.fixed = size > 1 && (data[1] & 1) != 0;
    report.fileVersionMS = size > 5 ? static_cast<std::uint32_t>(data[2] << 24 | data[3] << 16 | data[4] << 8 | data[5]) : 0;
    report.record.wBuild = size > 7 ? static_cast<std::uint16_t>(data[6] << 8 | data[7]) : 0;
    if (qvver::CompareModule("m.dll", report, report).change != qvver::Change::Same)
        std::abort();
    return 0;
}
