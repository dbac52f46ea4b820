// The shared logic of qvver over folders and releases, natively, by tables
// of labelled cases: the names a folder walk reads and their order, CSV's
// quoting, the comparison of versions and of two releases' modules, the
// reading of many files on several threads, and the arguments. Prints each
// failing row; exits 1 when any fails.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qvver/qvver_folder_logic.h"
#include "qvver/qvver_logic.h"

namespace {

// Failing rows so far, over all tables. Nothing resets it, so one failure in an early table still
// makes the run exit 1 after the later tables have passed.
int g_failed = 0;

// Counts and prints a failure instead of stopping, so the rows after it still run. The detail is
// what the code under test gave; when it is empty its colon is left out too.
void Check(bool ok, const std::string& label, const std::string& detail = std::string())
{
    if (!ok) {
        std::printf("FAIL %s%s%s\n", label.c_str(), detail.empty() ? "" : ": ", detail.c_str());
        ++g_failed;
    }
}

// Folds a list into one string, so that its items and their order can be compared with a literal
// and printed on failure. The separator depends on the text so far being non-empty, so an empty
// list and a list of one empty string both give "". Where that difference matters, the caller must
// check the size as well.
std::string Joined(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items)
        out += (out.empty() ? "" : "|") + item;
    return out;
}

// Each row gives a raw field and the exact bytes expected for it, covering both reasons to change
// a field: a character that forces quotes around it, and a quote inside that must be doubled.
void Csv()
{
    const struct {
        const char* label;
        std::string field;
        std::string quoted;
    } rows[] = {
        {"plain text as it is", "Quorvane 6.75", "Quorvane 6.75"},
        {"empty field", "", ""},
        {"a comma quotes the field", "Quorvane, Inc.", "\"Quorvane, Inc.\""},
        {"a quote is doubled", "the \"best\" DLL", "\"the \"\"best\"\" DLL\""},
        {"a lone quote", "\"", "\"\"\"\""},
        {"LF quotes the field", "two\nlines", "\"two\nlines\""},
        {"CR quotes the field", "cr\rhere", "\"cr\rhere\""},
        {"spaces at the ends kept unquoted", " padded ", " padded "},
        {"UTF-8 bytes as they are", "caf\xC3\xA9", "caf\xC3\xA9"},
        {"a tab is no separator", "a\tb", "a\tb"},
    };
    for (const auto& row : rows) {
        const std::string quoted = qvver::CsvField(row.field);
        Check(quoted == row.quoted, "CSV field: " + std::string(row.label), quoted);
    }
    // The empty last field still gets its comma, so that the number of columns does not depend on
    // the values, and only the field holding a comma is quoted.
    Check(qvver::CsvRecord({"a", "b,c", ""}) == "a,\"b,c\",\r\n", "CSV record ends with CRLF, fields by commas");
}

// Three parts: names against the default list, the parsing of a list given by the user, and the
// "*" that stands for every name.
void Extensions()
{
    // The rows below lean on this list being in lower case and without dots: "SETUP.EXE" matches
    // because the name is folded to lower case, not the list.
    const std::vector<std::string> defaults = qvver::DefaultExtensions();
    const struct {
        const char* label;
        const char* name;
        bool read;
    } rows[] = {
        {"a DLL", "kernel32.dll", true},
        {"case does not matter", "SETUP.EXE", true},
        {"mixed case", "Control.Cpl", true},
        {"each default", "a.ocx", true},
        {"a driver", "b.sys", true},
        {"an old driver", "c.drv", true},
        {"a screen saver", "d.scr", true},
        {"the extension must follow a dot", "exe", false},
        {"only the last extension counts", "app.dll.bak", false},
        {"a shorter extension", "app.dl", false},
        {"no extension", "README", false},
        {"text", "notes.txt", false},
    };
    for (const auto& row : rows)
        Check(qvver::HasExtension(row.name, defaults) == row.read, std::string("extension: ") + row.label);

    // The parsed text is the expected list joined by "|". It is compared for good rows alone,
    // because a failed parse leaves behind the items read before the bad one: "dll," fails with
    // "dll" already in the list.
    const struct {
        const char* label;
        const char* text;
        bool ok;
        std::string parsed;
    } lists[] = {
        {"dots optional, lower case", "dll,.EXE", true, "dll|exe"},
        {"every file", "*", true, "*"},
        {"one", "tlb", true, "tlb"},
        {"empty list", "", false, ""},
        {"empty item at the end", "dll,", false, ""},
        {"a dot alone", ".", false, ""},
    };
    for (const auto& row : lists) {
        std::vector<std::string> parsed;
        std::string error;
        const bool ok = qvver::ParseExtensions(row.text, &parsed, &error);
        Check(ok == row.ok && (!ok || Joined(parsed) == row.parsed), std::string("--ext: ") + row.label,
              Joined(parsed) + " " + error);
    }
    Check(qvver::HasExtension("notes.txt", {"*"}), "--ext *: a name without a module's extension is read");
}

// Joining and base names are checked with both kinds of slash, as paths of either style are
// accepted on every system.
void Paths()
{
    // A '/' is added unless the folder already ends in a slash of either kind. The fourth row
    // therefore gives a mixed path, "C:\\release/a.dll", and the root "/" does not become
    // "//a.dll".
    const struct {
        const char* folder;
        const char* relative;
        const char* joined;
    } joins[] = {
        {"release", "bin/a.dll", "release/bin/a.dll"},
        {"release/", "a.dll", "release/a.dll"},
        {"C:\\release\\", "a.dll", "C:\\release\\a.dll"},
        {"C:\\release", "a.dll", "C:\\release/a.dll"},
        {"/", "a.dll", "/a.dll"},
    };
    for (const auto& row : joins)
        Check(qvver::JoinPath(row.folder, row.relative) == row.joined, std::string("join ") + row.folder);
    // Slashes at the end are dropped before the last name is taken, so "old/" gives "old"; the
    // root alone has no name and stays "/".
    const struct {
        const char* path;
        const char* base;
    } bases[] = {
        {"a.dll", "a.dll"}, {"old/bin/a.dll", "a.dll"}, {"C:\\old\\a.dll", "a.dll"}, {"old/", "old"}, {"/", "/"},
    };
    for (const auto& row : bases)
        Check(qvver::BaseName(row.path) == row.base, std::string("base name of ") + row.path,
              qvver::BaseName(row.path));
}

// Walks a tree held in memory, so the result depends on no disk and the listings can come in a
// deliberately mixed order.
void Walks()
{
    // A release as a listing gives it, in no order.
    const std::map<std::string, std::vector<qvver::FolderEntry>> tree = {
        {"rel", {{"b.dll", false}, {"sub", true}, {"a.dll", false}, {"B.DLL", false}, {"readme.txt", false},
                 {"a", true}, {"caf\xC3\xA9.dll", false}, {"locked", true}, {"with space.exe", false}}},
        {"rel/sub", {{"deep", true}, {"z.ocx", false}}},
        {"rel/sub/deep", {{"x.sys", false}, {"x.pdb", false}}},
        {"rel/a", {{"b.dll", false}}},
    };
    // Takes one slash off the end, so that the root "rel/" finds the key "rel". A path without a
    // key returns false, as a folder that cannot be listed does: "locked" is an entry of "rel" but
    // has no listing of its own.
    const qvver::ListFolder list = [&tree](const std::string& path, std::vector<qvver::FolderEntry>* entries) {
        const auto found = tree.find(path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path);
        if (found == tree.end())
            return false;
        *entries = found->second;
        return true;
    };
    const std::vector<std::string> ext = qvver::DefaultExtensions();
    // Without recursion the folders "sub", "a" and "locked" are passed over, so "locked" cannot
    // turn up among the unreadable ones.
    const qvver::Walk flat = qvver::WalkFolder("rel", false, ext, list);
    Check(Joined(flat.files) == "B.DLL|a.dll|b.dll|caf\xC3\xA9.dll|with space.exe",
          "walk: one folder, byte order (upper case first, UTF-8 after ASCII)", Joined(flat.files));
    Check(flat.otherFiles == 1, "walk: one folder, the text file counted apart");
    Check(Joined(flat.unreadable).empty(), "walk: one folder, its folders not listed");
    // The same tree in depth. "a.dll" comes before "a/b.dll" because the whole path is sorted, not
    // folder by folder.
    const qvver::Walk deep = qvver::WalkFolder("rel", true, ext, list);
    Check(Joined(deep.files) == "B.DLL|a.dll|a/b.dll|b.dll|caf\xC3\xA9.dll|sub/deep/x.sys|sub/z.ocx|with space.exe",
          "walk: recursive, by the whole relative path ('.' below '/')", Joined(deep.files));
    // The two are readme.txt at the top and x.pdb in sub/deep.
    Check(deep.otherFiles == 2, "walk: recursive, text and symbols files counted");
    Check(Joined(deep.unreadable) == "locked", "walk: recursive, a folder that cannot be listed named",
          Joined(deep.unreadable));
    // Ten files are six directly in "rel", one in "sub", two in "sub/deep" and one in "a". The
    // root's slash at the end also checks that paths below it are joined without a second slash.
    const qvver::Walk all = qvver::WalkFolder("rel/", true, {"*"}, list);
    Check(all.files.size() == 10 && all.otherFiles == 0, "walk: --ext * reads every file",
          std::to_string(all.files.size()));
    // Joined gives "" for no item and for one empty item alike, so the size is what proves that
    // the root was recorded.
    const qvver::Walk none = qvver::WalkFolder("gone", true, ext, list);
    Check(none.files.empty() && Joined(none.unreadable).empty() && none.unreadable.size() == 1,
          "walk: a root that cannot be listed is named by the empty path");
}

// Builds a report of a sound module for the rows of Diffs. The product version copies the file
// version, so a row that alters the file version expects both fields to change. The status stays
// at its default, which the gone-back rows need to be Ok. A product name too long for its array is
// cut and still ends in a zero.
qvver::FileReport Module(std::uint32_t fileMS, std::uint32_t fileLS, std::uint16_t stamp, const char* product)
{
    qvver::FileReport report;
    report.path = "x.dll";
    report.fixed = true;
    report.fileVersionMS = fileMS, report.fileVersionLS = fileLS;
    report.productVersionMS = fileMS, report.productVersionLS = fileLS;
    report.stringBlock = true;
    report.record.wBuild = stamp;
    report.record.wVersion = 0x064B;
    std::snprintf(report.record.szProductName, sizeof report.record.szProductName, "%s", product);
    report.translations = {0x040904E4};
    return report;
}

// Checks how two reports of one module are judged, then the order of version numbers, then the
// pairing of whole releases. Each variant below differs from the base report in one respect, so
// that a row tells which difference led to its result.
void Diffs()
{
    using qvver::Change;
    const qvver::FileReport base = Module(0x00060001, 0x00000002, 0xD716, "Quorvane");
    qvver::FileReport productDown = base;
    productDown.productVersionLS = 1;
    // Clearing the record along with the flag sets the stamp and the version pair to 0, below the
    // base's 0xD716 and 0x064B; that is why losing the block counts as going back and gaining it
    // does not.
    qvver::FileReport noBlock = base;
    noBlock.stringBlock = false;
    noBlock.record = {};
    qvver::FileReport noFixed = base;
    noFixed.fixed = false;
    qvver::FileReport pairDown = base;
    pairDown.record.wVersion = 0x064A;
    // A damaged report is compared by its fields but not by its versions, so both directions,
    // sound to damaged and damaged to sound, are expected as a plain change.
    qvver::FileReport damaged = qvver::FileReport::Failure("x.dll", qvver::FileReport::Status::Damaged,
                                                           "damaged: its resource section is cut short");
    // The number of languages is not among the fields compared, so this report must count as the
    // same.
    qvver::FileReport moreLanguages = base;
    moreLanguages.languages = 3;
    // The changed text lists field names in the order in which the report gives them, so
    // reordering those fields breaks rows here. versionWord appears whenever the stamp or the
    // version pair differs, beside the narrower field that caused it. In the row with the first
    // number down, 0x0005000900090009 is below 0x0006000100000002 although its later numbers are
    // higher.
    const struct {
        const char* label;
        std::optional<qvver::FileReport> old, now;
        Change change;
        const char* changed;
    } rows[] = {
        {"the same module", base, base, Change::Same, ""},
        {"only the old release holds it", base, std::nullopt, Change::Removed, ""},
        {"only the new release holds it", std::nullopt, base, Change::Added, ""},
        {"file version up", base, Module(0x00060001, 0x00000003, 0xD716, "Quorvane"), Change::Changed,
         "fileVersion|productVersion"},
        {"file version down in its last number", base, Module(0x00060001, 0x00000001, 0xD716, "Quorvane"),
         Change::GoneBack, "fileVersion|productVersion"},
        {"file version down in its first number, the rest up", base,
         Module(0x00050009, 0x00090009, 0xD716, "Quorvane"), Change::GoneBack, "fileVersion|productVersion"},
        {"product version down alone", base, productDown, Change::GoneBack, "productVersion"},
        {"build stamp down, file version up", base, Module(0x00060001, 0x00000003, 0xD715, "Quorvane"),
         Change::GoneBack, "fileVersion|productVersion|versionWord|build"},
        {"version pair down", base, pairDown, Change::GoneBack, "versionWord|version"},
        {"the string block lost: the library reads the stamp 0", base, noBlock, Change::GoneBack,
         "InternalName|ProductName|LegalCopyright|ProductVersion|versionWord|version|build"},
        {"the string block gained", noBlock, base, Change::Changed,
         "InternalName|ProductName|LegalCopyright|ProductVersion|versionWord|version|build"},
        {"the fixed part lost: nothing to compare, a change", base, noFixed, Change::Changed,
         "fileVersion|productVersion"},
        {"a text alone changed", base, Module(0x00060001, 0x00000002, 0xD716, "Quorvane Pro"), Change::Changed,
         "ProductName"},
        {"a sound module now damaged", base, damaged, Change::Changed,
         "status|message|fileVersion|productVersion|InternalName|ProductName|LegalCopyright|ProductVersion|"
         "versionWord|version|build|translations"},
        {"damaged before and now mended", damaged, base, Change::Changed,
         "status|message|fileVersion|productVersion|InternalName|ProductName|LegalCopyright|ProductVersion|"
         "versionWord|version|build|translations"},
        {"more languages, the one read the same", base, moreLanguages, Change::Same, ""},
    };
    for (const auto& row : rows) {
        const qvver::ModuleDiff diff = qvver::CompareModule("x.dll", row.old, row.now);
        Check(diff.change == row.change && Joined(diff.changed) == row.changed,
              std::string("diff: ") + row.label,
              std::string(qvver::ChangeName(diff.change)) + " [" + Joined(diff.changed) + "]");
    }
    // The numbers are unsigned. The first row has a high part of 1 against a lower part with every
    // bit set, and must still win; in the last row the top bit is set, which a signed comparison
    // would take for a negative number.
    const struct {
        std::uint64_t a, b;
        int order;
    } versions[] = {
        {0x0001000000000000u, 0x0000FFFFFFFFFFFFu, 1}, {5, 5, 0}, {0, 1, -1}, {0xFFFFFFFFFFFFFFFFu, 0, 1},
    };
    for (const auto& row : versions)
        Check(qvver::CompareVersions(row.a, row.b) == row.order, "version order " + std::to_string(row.a));

    // Releases by relative path, each path once, in byte order.
    const std::vector<std::pair<std::string, qvver::FileReport>> old = {
        {"bin/a.dll", base}, {"bin/gone.dll", base}, {"z.exe", base}};
    const std::vector<std::pair<std::string, qvver::FileReport>> now = {
        {"bin/a.dll", productDown}, {"bin/new.dll", base}, {"Z.exe", base}, {"z.exe", base}};
    std::string got;
    // The result is in byte order whatever the order of the two lists: "Z.exe" comes first because
    // 'Z' (0x5A) is below 'b' (0x62), and it stays apart from "z.exe", which both releases hold.
    for (const qvver::ModuleDiff& diff : qvver::CompareReleases(old, now))
        got += diff.path + "=" + qvver::ChangeName(diff.change) + " ";
    Check(got == "Z.exe=added bin/a.dll=gone-back bin/gone.dll=removed bin/new.dll=added z.exe=same ",
          "releases compared by relative path, case counting", got);
}

// Reads a thousand made-up paths on four threads, enough for the threads to overlap, and checks
// what must hold however they are scheduled: the place of each report and the sequence of progress
// counts.
void Threads()
{
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i)
        paths.push_back("m" + std::to_string(i));
    // Filled from several threads without a lock of its own. This relies on InspectMany making one
    // progress call at a time, and on its joining the threads before it returns and the list is
    // read.
    std::vector<std::size_t> progress;
    // Each report carries the path it was made from, so a report stored in the wrong place shows
    // up below.
    const std::vector<qvver::FileReport> reports = qvver::InspectMany(
        paths,
        [](const std::string& path) {
            return qvver::FileReport::Failure(path, qvver::FileReport::Status::Missing, "no such file");
        },
        4, [&progress](std::size_t done) { progress.push_back(done); });
    // Starting from the sizes keeps the loop from indexing past the shorter list when they differ;
    // the first mismatch ends it.
    bool inOrder = reports.size() == paths.size();
    for (std::size_t i = 0; inOrder && i < paths.size(); ++i)
        inOrder = reports[i].path == paths[i];
    Check(inOrder, "four threads: each report in its file's place");
    // The counts must be exactly 1 to 1000 in that order, so a count lost, repeated or delivered
    // out of turn fails.
    bool counted = progress.size() == paths.size();
    for (std::size_t i = 0; counted && i < progress.size(); ++i)
        counted = progress[i] == i + 1;
    Check(counted, "four threads: progress counts each file once, in turn");
    // Both callbacks are empty functions, which would throw if called, so an empty result also
    // shows that neither was.
    Check(qvver::InspectMany({}, nullptr, 4, nullptr).empty(), "no file: no thread runs");
    Check(qvver::ProgressText(12, 700) == "\rqvver: 12 of 700 files read", "progress text");
}

// Each row holds a command line without the program's name and the exact error expected. Good rows
// are held to an empty error too, so a message left behind by a successful parse fails.
void Arguments()
{
    const struct {
        const char* label;
        std::vector<std::string> args;
        bool ok;
        const char* error;
    } rows[] = {
        {"a folder, recursive, CSV", {"-r", "--csv", "rel"}, true, ""},
        {"--ext with its value apart", {"--ext", "dll,tlb", "rel"}, true, ""},
        {"--ext=", {"--ext=dll", "rel"}, true, ""},
        {"--ext without a value", {"rel", "--ext"}, false, "--ext needs a list of extensions"},
        {"--ext with an empty item", {"--ext", "dll,,exe", "rel"}, false, "--ext dll,,exe: an empty extension"},
        {"--json and --csv", {"--json", "--csv", "rel"}, false, "--json and --csv do not go together"},
        {"--diff of two", {"--diff", "old", "new"}, true, ""},
        {"--diff of one", {"--diff", "old"}, false, "--diff needs two paths, OLD and NEW"},
        {"--diff of three", {"--diff", "a", "b", "c"}, false, "--diff needs two paths, OLD and NEW"},
        {"--diff with --require", {"--diff", "--require", "2007.22", "a", "b"}, false,
         "--require and --diff do not go together"},
        {"an option's name as a prefix", {"--extra", "rel"}, false, "unknown option --extra"},
    };
    // Options and error are new for each row, so nothing set by one command line can leak into the
    // next.
    for (const auto& row : rows) {
        qvver::Options options;
        std::string error;
        const bool ok = qvver::ParseArguments(row.args, &options, &error);
        Check(ok == row.ok && error == row.error, std::string("arguments: ") + row.label, error);
    }
    // The result is not checked by itself: if the parse failed to fill in the list, the comparison
    // below would show it. The order matters here, as the list is compared as one text.
    qvver::Options options;
    std::string error;
    qvver::ParseArguments({"rel"}, &options, &error);
    Check(Joined(options.extensions) == "exe|dll|ocx|sys|drv|cpl|scr", "the default extensions");
}

}  // namespace

// Runs all the tables whatever the earlier ones gave, then prints one closing line.
int main()
{
    Csv();
    Extensions();
    Paths();
    Walks();
    Diffs();
    Threads();
    Arguments();
    std::printf("%s: qvver's shared logic\n", g_failed == 0 ? "ok" : "FAILED");
    return g_failed == 0 ? 0 : 1;
}
