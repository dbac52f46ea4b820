/*
 * Finds the modules of a release folder, reads many of them on several threads, compares two
 * releases module by module and writes the result as text, CSV or JSON. Listing a folder and
 * reading a file come in as functions, so the code here opens nothing itself. CompareReleases
 * pairs reports by relative path and CompareModule judges each pair; the three writers then take
 * that list and rely on an added module having its new report and a removed one its old report.
 * Comparison and output share ReportFields with default options, and match its fields by position.
 */
#include "qvver/qvver_folder_logic.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "util/decimal.h"

namespace qvver {

namespace {

// Independent of the locale, and leaves bytes above 0x7F alone, so UTF-8 names pass through
// intact.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Adds the files of one folder, and of those below it when recursive, to the walk in the order
// they are listed; WalkFolder sorts them once at the end. An empty relative path means the root.
void WalkInto(const std::string& root, const std::string& relative, bool recursive,
              const std::vector<std::string>& extensions, const ListFolder& list, Walk* walk)
{
    std::vector<FolderEntry> entries;
    // The root is passed as it was given: joining it with an empty path would add a slash, "rel"
    // becoming "rel/".
    if (!list(relative.empty() ? root : JoinPath(root, relative), &entries)) {
        // A folder that cannot be listed is recorded and the walk goes on with its siblings; the
        // root is recorded as the empty path.
        walk->unreadable.push_back(relative);
        return;
    }
    for (const FolderEntry& entry : entries) {
        // Relative paths are built with '/' whatever slash the root uses, so the same module in
        // two releases gets the same key for CompareReleases.
        const std::string path = relative.empty() ? entry.name : relative + "/" + entry.name;
        // Without recursion a folder is passed over: it counts neither as a file nor as
        // unreadable.
        if (entry.folder) {
            if (recursive)
                WalkInto(root, path, recursive, extensions, list, walk);
        } else if (HasExtension(entry.name, extensions)) {
            walk->files.push_back(path);
        } else {
            ++walk->otherFiles;
        }
    }
}

}  // namespace

// Lower case and without dots, the form HasExtension needs.
std::vector<std::string> DefaultExtensions()
{
    return {"exe", "dll", "ocx", "sys", "drv", "cpl", "scr"};
}

// Splits at commas, drops one leading dot and folds to lower case: "dll,.EXE" gives "dll" and
// "exe". An empty item is an error, and the list then still holds the items before it, so a caller
// should use it on success alone.
bool ParseExtensions(std::string_view text, std::vector<std::string>* extensions, std::string* error)
{
    extensions->clear();
    std::size_t start = 0;
    for (;;) {
        // For the last item no comma is found, and the minimum turns that into the end of the
        // text, which also ends the loop below. After "dll," the start is 4, the text's size, so
        // one more, empty item is read and refused.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view item = text.substr(start, comma - start);
        if (!item.empty() && item[0] == '.')
            item.remove_prefix(1);
        if (item.empty()) {
            *error = "--ext " + std::string(text) + ": an empty extension";
            return false;
        }
        std::string lower;
        for (const char c : item)
            lower += LowerAscii(c);
        extensions->push_back(lower);
        if (comma == text.size())
            return true;
        start = comma + 1;
    }
}

// Folds the name to lower case but not the extensions, which must already be in that form. An item
// "*" matches every name, even one without a dot.
bool HasExtension(std::string_view name, const std::vector<std::string>& extensions)
{
    for (const std::string& extension : extensions) {
        if (extension == "*")
            return true;
        // The size test comes first because it keeps the subtraction from wrapping below zero:
        // "exe" is no longer than the extension "exe" and is skipped. For "app.dll.bak" against
        // "dll" the dot is there, but the last three characters are "bak".
        if (name.size() <= extension.size() || name[name.size() - extension.size() - 1] != '.')
            continue;
        const std::string_view end = name.substr(name.size() - extension.size());
        if (std::equal(end.begin(), end.end(), extension.begin(),
                       [](char a, char b) { return LowerAscii(a) == b; }))
            return true;
    }
    return false;
}

// An empty folder gives the relative path unchanged, not one starting at the root.
std::string JoinPath(const std::string& folder, const std::string& relative)
{
    if (folder.empty())
        return relative;
    const char last = folder.back();
    return last == '/' || last == '\\' ? folder + relative : folder + "/" + relative;
}

// Drops the slashes at the end, then takes what follows the last one left. At least one character
// is kept, so "/" gives "/", and an empty path gives an empty name.
std::string BaseName(const std::string& path)
{
    std::size_t end = path.size();
    while (end > 1 && (path[end - 1] == '/' || path[end - 1] == '\\'))
        --end;
    // The last character is not a slash here, so the search starts one before it; the test on the
    // length keeps that index from wrapping for paths of one character or none.
    const std::size_t slash = end > 1 ? path.find_last_of("/\\", end - 2) : std::string::npos;
    return slash == std::string::npos ? path.substr(0, end) : path.substr(slash + 1, end - slash - 1);
}

Walk WalkFolder(const std::string& folder, bool recursive, const std::vector<std::string>& extensions,
                const ListFolder& list)
{
    Walk walk;
    WalkInto(folder, std::string(), recursive, extensions, list, &walk);
    // Byte order of the whole relative path: the same on every system and
    // in every folder listing's order, and case-sensitive ("B.dll" before
    // "a.dll"; "a.dll" before "a/b.dll", '.' being below '/').
    std::sort(walk.files.begin(), walk.files.end());
    std::sort(walk.unreadable.begin(), walk.unreadable.end());
    return walk;
}

// The library may report 0 when it does not know the number of processors; that becomes 1, and 16
// becomes 4.
unsigned ReadingThreads()
{
    return std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
}

// Returns the reports in the order of the paths, whichever thread read them. The inspect function
// runs on several threads at once and must allow that; it must not throw, as an exception leaving
// a thread ends the process. The progress function is called on whichever thread finished a file,
// one call at a time.
std::vector<FileReport> InspectMany(const std::vector<std::string>& paths,
                                    const std::function<FileReport(const std::string&)>& inspect, unsigned threads,
                                    const std::function<void(std::size_t done)>& progress)
{
    // Sized before any thread starts, so each thread writes its own element and no lock or
    // reallocation is involved.
    std::vector<FileReport> reports(paths.size());
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex progressLock;
    const auto work = [&] {
        // The atomic increment gives each index to one thread. Each thread stops at its first
        // index past the end.
        for (std::size_t i; (i = next++) < paths.size();) {
            reports[i] = inspect(paths[i]);
            // Taken after the file is read, so reading stays parallel. It covers both the count
            // and the call, without which a higher count could be delivered before a lower one.
            const std::lock_guard<std::mutex> lock(progressLock);
            progress(++done);
        }
    };
    // No more threads than files, and at least one: two files with four threads asked for use two.
    // The calling thread is one of them, so the loop below starts at 1.
    threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(paths.size())));
    std::vector<std::thread> others;
    for (unsigned t = 1; t < threads; ++t)
        others.emplace_back(work);
    work();
    // The threads use this function's local variables by reference, so all must have ended before
    // it returns.
    for (std::thread& thread : others)
        thread.join();
    return reports;
}

// Quotes a field when it holds a comma, a quote or a line break; spaces and tabs do not call for
// it. A lone quote becomes four: one on each side and the doubled one between.
std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string CsvRecord(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += (i == 0 ? "" : ",") + CsvField(fields[i]);
    return out + "\r\n";
}

// Compares instead of subtracting, since the difference of two unsigned numbers would wrap.
int CompareVersions(std::uint64_t a, std::uint64_t b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

// These words go into the CSV and JSON output as they stand, so changing one changes what programs
// reading that output see.
const char* ChangeName(Change change)
{
    switch (change) {
    case Change::Same:
        return "same";
    case Change::Added:
        return "added";
    case Change::Removed:
        return "removed";
    case Change::Changed:
        return "changed";
    case Change::GoneBack:
        return "gone-back";
    }
    return "";
}

// At least one of the two reports must be present: with neither, the result would be an added
// module without a report, which DiffText dereferences.
ModuleDiff CompareModule(const std::string& path, const std::optional<FileReport>& old,
                         const std::optional<FileReport>& now)
{
    ModuleDiff diff;
    diff.path = path;
    diff.old = old;
    diff.now = now;
    if (!old || !now) {
        diff.change = old ? Change::Removed : Change::Added;
        return diff;
    }
    // Default options, so the comparison does not depend on those the user chose.
    const Options plain;
    const std::vector<Field> before = ReportFields(*old, plain);
    const std::vector<Field> after = ReportFields(*now, plain);
    // Pairs the fields by position and takes the name from the old side, so ReportFields must keep
    // one order for all reports.
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
        if (before[i].value != after[i].value)
            diff.changed.push_back(before[i].name);
    }
    bool goneBack = false;
    // Going back is judged between two sound modules alone. A damaged module that differs from its
    // sound predecessor is therefore a change.
    if (old->status == FileReport::Status::Ok && now->status == FileReport::Status::Ok) {
        // Widened before the shift, as shifting a 32-bit number by 32 is undefined. 0x00060001 and
        // 0x00000002 give 0x0006000100000002, so the first number weighs most.
        const auto four = [](std::uint32_t ms, std::uint32_t ls) { return static_cast<std::uint64_t>(ms) << 32 | ls; };
        if (old->fixed && now->fixed) {
            goneBack = CompareVersions(four(now->fileVersionMS, now->fileVersionLS),
                                       four(old->fileVersionMS, old->fileVersionLS)) < 0 ||
                       CompareVersions(four(now->productVersionMS, now->productVersionLS),
                                       four(old->productVersionMS, old->productVersionLS)) < 0;
        }
        // The library's build stamp and version pair as QVGetVersionEx
        // reads them: 0 for a module without the string block, so that a
        // release that lost it has gone back.
        goneBack = goneBack || CompareVersions(now->record.wBuild, old->record.wBuild) < 0 ||
                   CompareVersions(now->record.wVersion, old->record.wVersion) < 0;
    }
    // Going back outranks a plain change: one lower number is enough, even when others rose.
    diff.change = goneBack ? Change::GoneBack : diff.changed.empty() ? Change::Same : Change::Changed;
    return diff;
}

// The map merges both lists into one entry for each path, so a side left empty means that release
// lacks the module. Its keys give byte order and count case; a path repeated within one list keeps
// its last report.
std::vector<ModuleDiff> CompareReleases(const std::vector<std::pair<std::string, FileReport>>& old,
                                        const std::vector<std::pair<std::string, FileReport>>& now)
{
    std::map<std::string, std::pair<std::optional<FileReport>, std::optional<FileReport>>> paths;
    for (const auto& [path, report] : old)
        paths[path].first = report;
    for (const auto& [path, report] : now)
        paths[path].second = report;
    std::vector<ModuleDiff> diffs;
    diffs.reserve(paths.size());
    for (const auto& [path, pair] : paths)
        diffs.push_back(CompareModule(path, pair.first, pair.second));
    return diffs;
}

namespace {

std::string Count(std::size_t n)
{
    return qv::Decimal(static_cast<std::uint32_t>(n));
}

// Pads but does not cut: a text as long as the width or longer comes back whole, with no space
// after it.
std::string Padded(std::string text, std::size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

const char* ChangeWord(Change change)
{
    return change == Change::GoneBack ? "gone back" : ChangeName(change);
}

// "none" marks a value that is absent; an empty value is printed as empty.
std::string ValueText(const std::optional<std::string>& value)
{
    return value ? Escaped(*value) : std::string("none");
}

std::string JsonValue(const std::optional<std::string>& value, ToUtf8 toUtf8)
{
    return value ? JsonString(*value, toUtf8) : std::string("null");
}

// Writes one release's report as an object, or null when that release lacks the module, so that
// both sides are present in the output for each module.
std::string JsonSide(const std::optional<FileReport>& report, ToUtf8 toUtf8)
{
    if (!report)
        return "null";
    std::string out = "{\"path\": " + JsonString(report->path, toUtf8);
    for (const Field& field : ReportFields(*report, Options()))
        out += std::string(", \"") + field.name + "\": " + JsonValue(field.value, toUtf8);
    return out + "}";
}

}  // namespace

// Prints a block for each module that differs; modules that are the same appear only in the
// closing count.
std::string DiffText(const std::vector<ModuleDiff>& diffs, const DiffSummary& summary)
{
    std::string out;
    // Indexed by the value of Change, here and in DiffJson, so its values must stay within 0 to 4.
    std::size_t counts[5] = {};
    const Options plain;
    for (const ModuleDiff& diff : diffs) {
        ++counts[static_cast<int>(diff.change)];
        if (diff.change == Change::Same)
            continue;
        out += Padded(ChangeWord(diff.change), 11) + diff.path + "\n";
        if (diff.change == Change::Added || diff.change == Change::Removed) {
            // An added module has its new report alone and a removed one its old report alone, so
            // the choice must follow the change.
            const FileReport& report = diff.change == Change::Added ? *diff.now : *diff.old;
            const std::vector<Field> fields = ReportFields(report, plain);
            // Fields are taken by position: the first must be the status and hold a value, as it
            // is dereferenced unchecked, and the third is the one line shown for a sound module.
            // Reordering ReportFields changes what is printed here.
            if (report.status != FileReport::Status::Ok)
                out += "  " + Padded("status", 16) + *fields[0].value + ": " + Escaped(report.problem) + "\n";
            else
                out += "  " + Padded(fields[2].label, 16) + ValueText(fields[2].value) + "\n";
            continue;
        }
        const std::vector<Field> before = ReportFields(*diff.old, plain);
        const std::vector<Field> after = ReportFields(*diff.now, plain);
        // The bound is the old side's length alone, so ReportFields must give both reports the
        // same number of fields.
        for (std::size_t i = 0; i < before.size(); ++i) {
            if (before[i].value != after[i].value)
                out += "  " + Padded(before[i].label, 16) + ValueText(before[i].value) + " -> " +
                       ValueText(after[i].value) + "\n";
        }
    }
    out += "compared " + summary.old + " with " + summary.now + ": added " +
           Count(counts[static_cast<int>(Change::Added)]) + ", removed " +
           Count(counts[static_cast<int>(Change::Removed)]) + ", changed " +
           Count(counts[static_cast<int>(Change::Changed)]) + ", gone back " +
           Count(counts[static_cast<int>(Change::GoneBack)]) + ", same " + Count(counts[static_cast<int>(Change::Same)]) +
           ", not modules " + Count(summary.oldSkipped) + " and " + Count(summary.newSkipped) + " (skipped)\n";
    return out;
}

std::string DiffCsv(const std::vector<ModuleDiff>& diffs, ToUtf8 toUtf8)
{
    const Options plain;
    std::vector<std::string> header = {"path", "change", "changed"};
    for (const char* side : {"old ", "new "}) {
        // The column names come from an empty report, so ReportFields must give the same fields
        // for it as for a real one, or header and rows drift apart.
        for (const Field& field : ReportFields(FileReport(), plain))
            header.push_back(side + std::string(field.name));
    }
    std::string out = CsvRecord(header);
    for (const ModuleDiff& diff : diffs) {
        // The names share one cell, separated by spaces.
        std::string changed;
        for (const std::string& name : diff.changed)
            changed += (changed.empty() ? "" : " ") + name;
        std::vector<std::string> row = {AsUtf8(diff.path, toUtf8), ChangeName(diff.change), changed};
        for (const std::optional<FileReport>* side : {&diff.old, &diff.now}) {
            // A missing side still fills its columns: an empty report supplies their number, and
            // the test on the side below keeps that report's default values out of the cells.
            const std::vector<Field> fields = ReportFields(side->has_value() ? **side : FileReport(), plain);
            for (const Field& field : fields)
                row.push_back(*side && field.value ? AsUtf8(*field.value, toUtf8) : std::string());
        }
        out += CsvRecord(row);
    }
    return out;
}

// The exit code is passed in by the caller and copied into the output; it must not be negative, as
// it is converted to an unsigned number.
std::string DiffJson(const std::vector<ModuleDiff>& diffs, const DiffSummary& summary, int exitCode, ToUtf8 toUtf8)
{
    std::size_t counts[5] = {};
    std::string out = "{\n  \"old\": " + JsonString(summary.old, toUtf8) + ",\n  \"new\": " +
                      JsonString(summary.now, toUtf8) + ",\n  \"modules\": [";
    // Written before each module and changed after the first, so that no comma follows the last
    // one, which JSON does not allow.
    const char* separator = "\n";
    for (const ModuleDiff& diff : diffs) {
        ++counts[static_cast<int>(diff.change)];
        out += separator;
        separator = ",\n";
        out += "    {\n      \"path\": " + JsonString(diff.path, toUtf8) + ",\n      \"change\": \"" +
               ChangeName(diff.change) + "\",\n      \"changed\": [";
        // Field names go in without escaping, unlike paths and values, so they must be free of
        // quotes, backslashes and control characters.
        for (std::size_t i = 0; i < diff.changed.size(); ++i)
            out += (i == 0 ? "\"" : ", \"") + diff.changed[i] + "\"";
        out += "],\n      \"old\": " + JsonSide(diff.old, toUtf8) + ",\n      \"new\": " + JsonSide(diff.now, toUtf8) +
               "\n    }";
    }
    // With no module the bracket closes on the same line, giving "[]".
    out += diffs.empty() ? "],\n" : "\n  ],\n";
    out += "  \"counts\": {\"added\": " + Count(counts[static_cast<int>(Change::Added)]) +
           ", \"removed\": " + Count(counts[static_cast<int>(Change::Removed)]) +
           ", \"changed\": " + Count(counts[static_cast<int>(Change::Changed)]) +
           ", \"goneBack\": " + Count(counts[static_cast<int>(Change::GoneBack)]) +
           ", \"same\": " + Count(counts[static_cast<int>(Change::Same)]) +
           ", \"oldNotModules\": " + Count(summary.oldSkipped) + ", \"newNotModules\": " + Count(summary.newSkipped) +
           "},\n  \"exitCode\": " + Count(static_cast<std::size_t>(exitCode)) + "\n}\n";
    return out;
}

// The carriage return puts each text over the one before on a terminal. With a fixed total and a
// rising count the text does not get shorter, so nothing of the previous one is left showing.
std::string ProgressText(std::size_t done, std::size_t total)
{
    return "\rqvver: " + qv::Decimal(static_cast<std::uint32_t>(done)) + " of " +
           qv::Decimal(static_cast<std::uint32_t>(total)) + " files read";
}

}  // namespace qvver
