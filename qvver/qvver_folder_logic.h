// qvver over whole folders and two releases: the walk of a folder and its
// order, the names read by their extension, the fields of a report as
// texts, CSV's quoting, the comparison of versions and of two releases'
// modules, and the reading of many files on a few threads. Shared by both
// builds, which differ only in how they list a folder and read a file.
// Makes no Windows call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qvver/qvver_logic.h"

namespace qvver {

// The file extensions read in a folder by default.
std::vector<std::string> DefaultExtensions();

// "dll,.EXE" as extensions, lower case without their dot; "*" for every
// file. False for an empty item.
bool ParseExtensions(std::string_view text, std::vector<std::string>* extensions, std::string* error);

// Whether a file's name ends with one of the extensions, without regard to
// ASCII case ("*" matches every name).
bool HasExtension(std::string_view name, const std::vector<std::string>& extensions);

// A folder's path and a path relative to it, joined by '/' (not doubled
// when the folder's path already ends with '/' or '\').
std::string JoinPath(const std::string& folder, const std::string& relative);

// The last component of a path ('/' and '\' both separate).
std::string BaseName(const std::string& path);

struct Walk {
    // The files to read, relative to the folder, '/' between components,
    // in the byte order of these texts.
    std::vector<std::string> files;
    // How many files the extensions left out.
    std::size_t otherFiles = 0;
    // Folders under it that could not be listed (relative, as above).
    std::vector<std::string> unreadable;
};

// The files of a folder whose names have the extensions, and with
// recursive those of every folder under it.
Walk WalkFolder(const std::string& folder, bool recursive, const std::vector<std::string>& extensions,
                const ListFolder& list);

// How many threads read files: the processors, up to four (more read no
// faster, the disk or Wine's server being the limit).
unsigned ReadingThreads();

// The reports of many files, in their order, read on up to `threads`
// threads; progress(done) is called (from the reading threads, one at a
// time) after each file.
std::vector<FileReport> InspectMany(const std::vector<std::string>& paths,
                                    const std::function<FileReport(const std::string&)>& inspect, unsigned threads,
                                    const std::function<void(std::size_t done)>& progress);

// A CSV field as RFC 4180 quotes it: in double quotes, each one doubled,
// when it holds a comma, a double quote, CR or LF; as it is otherwise.
std::string CsvField(std::string_view text);

// A CSV record of these fields, ended by CRLF.
std::string CsvRecord(const std::vector<std::string>& fields);

// Compares two versions of four 16-bit numbers, or two stamps: <0, 0, >0.
int CompareVersions(std::uint64_t a, std::uint64_t b);

// How a module of two releases compares.
enum class Change { Same, Added, Removed, Changed, GoneBack };
const char* ChangeName(Change change);  // "same", "added", "removed", "changed", "gone-back"

struct ModuleDiff {
    std::string path;  // relative, '/' between components
    Change change = Change::Same;
    std::optional<FileReport> old, now;  // the module in each release; none where it is not
    std::vector<std::string> changed;    // the names of the fields that differ
};

// One module in two releases (either may be none): Added or Removed; else
// GoneBack when its file or product version, its library build stamp (0
// without the string block) or its version pair is lower in the new one
// (each compared when both were read), Changed when any field differs, Same
// otherwise.
ModuleDiff CompareModule(const std::string& path, const std::optional<FileReport>& old,
                         const std::optional<FileReport>& now);

// Two releases' modules, each list by relative path in byte order: one
// entry per path of either.
std::vector<ModuleDiff> CompareReleases(const std::vector<std::pair<std::string, FileReport>>& old,
                                        const std::vector<std::pair<std::string, FileReport>>& now);

// The names of the two releases compared, and how many files of each that
// were not modules were skipped.
struct DiffSummary {
    std::string old, now;
    std::size_t oldSkipped = 0, newSkipped = 0;
};

// The comparison in the three forms. Text: each module that is not the
// same, its change and path, then each field that differs, old -> new (an
// added or removed module's file version alone), and a last line of
// counts. CSV: a header row, then one row per module, same ones too, with
// the fields of each side. JSON: one document of every module.
std::string DiffText(const std::vector<ModuleDiff>& diffs, const DiffSummary& summary);
std::string DiffCsv(const std::vector<ModuleDiff>& diffs, ToUtf8 toUtf8);
std::string DiffJson(const std::vector<ModuleDiff>& diffs, const DiffSummary& summary, int exitCode, ToUtf8 toUtf8);

// The progress line written over itself on a terminal: "\r" and the count.
std::string ProgressText(std::size_t done, std::size_t total);

}  // namespace qvver
