// The texts of the library's message catalogue as the tests expect them,
// written here once: every test that expects one of them takes it from
// here, and the catalogue test of tests/locale compares each with the
// string the library holds, which keeps this header and the resource
// script in step.
#pragma once

#include <windows.h>

#include <string>

#include <quorvanev6_ids.h>

namespace qvtest {

// The About box: its title lines, a record's version line or release line,
// and the library's own line.
inline constexpr char kAboutTitleFormat[] = "%1\r\n%2\r\n";
inline constexpr char kAboutVersionFormat[] = "Version %1\tBuild %2\r\n\r\n";
inline constexpr char kAboutReleaseFormat[] = "Release %1 \r\n\r\n";
inline constexpr char kAboutLibraryFormat[] = "\r\nVersion %1\tBuild %2";

// The refusals of the version checks.
inline constexpr char kModuleTooOldFormat[] =
    "Application requires a later version of the library %1\nSee the help file for more information.";
inline constexpr char kLibraryTooOldFormat[] =
    "Application requires at least version %1 of this library.\nThe application will now close.\n"
    "See the help file for more information how to verify and obtain a correct version.";

// A refused calendar time, a failed backup, a missing file.
inline constexpr char kBadTimeFormat[] =
    "An incorrect time or date was passed to the function %1.\nContact the development team.";
inline constexpr char kBackupFailedFormat[] =
    "Unable to create the backup file %1. File will be saved without backup.";
inline constexpr char kFileNotFoundFormat[] = "Unable to find file %1.";

struct CatalogueText {
    UINT id;
    const char* format;
};

// Every string of the catalogue, by its id.
inline constexpr CatalogueText kCatalogueTexts[] = {
    {IDS_ABOUT_RELEASE, kAboutReleaseFormat},     {IDS_ABOUT_VERSION, kAboutVersionFormat},
    {IDS_ABOUT_TITLE, kAboutTitleFormat},         {IDS_ABOUT_LIBRARY, kAboutLibraryFormat},
    {IDS_MODULE_TOO_OLD, kModuleTooOldFormat},    {IDS_LIBRARY_TOO_OLD, kLibraryTooOldFormat},
    {IDS_BAD_TIME, kBadTimeFormat},               {IDS_BACKUP_FAILED, kBackupFailedFormat},
    {IDS_FILE_NOT_FOUND, kFileNotFoundFormat},
};

// The text that a catalogue string becomes with its inserts: each "%1"
// replaced by insert1 and, when insert2 is given, each "%2" by insert2, in
// one pass, so that an insert is never read for placeholders itself.
inline std::string Filled(const char* format, const std::string& insert1, const char* insert2 = nullptr)
{
    std::string text;
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == '1') {
            text += insert1;
            ++p;
        } else if (p[0] == '%' && p[1] == '2' && insert2 != nullptr) {
            text += insert2;
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

inline std::string Filled(const char* format, const std::string& insert1, const std::string& insert2)
{
    return Filled(format, insert1, insert2.c_str());
}

}  // namespace qvtest
