// What depends on the user's locale, run once under each locale that the
// run sets up.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include "tests/support/test_host.h"

// The run really has the user locale that its label names, and the
// library loaded with the host (whose imports name it).
TEST(Locale, RunsUnderTheExpectedUserLocale)
{
    ASSERT_NE(0u, qvtest::ExpectedLcid()) << "run with --expect-lcid=N";
    EXPECT_EQ(qvtest::ExpectedLcid(), GetUserDefaultLCID());
    EXPECT_EQ(0xD716064Bu, QVGetVersionWord(GetModuleHandleA("quorvanev6.dll")));
}

namespace {

struct CatalogueCase {
    UINT id;
    const char* text;
};

const CatalogueCase kCatalogue[] = {
    {IDS_ABOUT_RELEASE, "Release %1 \r\n\r\n"},
    {IDS_ABOUT_VERSION, "Version %1\tBuild %2\r\n\r\n"},
    {IDS_ABOUT_TITLE, "%1\r\n%2\r\n"},
    {IDS_ABOUT_LIBRARY, "\r\nVersion %1\tBuild %2"},
    {IDS_MODULE_TOO_OLD,
     "Application requires a later version of the library %1\nSee the help file for more information."},
    {IDS_LIBRARY_TOO_OLD,
     "Application requires at least version %1 of this library.\nThe application will now close.\n"
     "See the help file for more information how to verify and obtain a correct version."},
    {IDS_BAD_TIME, "An incorrect time or date was passed to the function %1.\nContact the development team."},
    {IDS_BACKUP_FAILED, "Unable to create the backup file %1. File will be saved without backup."},
    {IDS_FILE_NOT_FOUND, "Unable to find file %1."},
};

}  // namespace

// Every text of the catalogue is found by its id through the chain,
// whatever the user's language.
TEST(Catalogue, EveryTextIsFoundById)
{
    for (const CatalogueCase& c : kCatalogue) {
        SCOPED_TRACE(c.id);
        CString s;
        EXPECT_TRUE(s.LoadString(c.id));
        EXPECT_STREQ(c.text, s);
    }
}

// The formatters replace every "%1" and "%2"; other '%' signs stay.
TEST(Catalogue, FormattersReplaceEveryPlaceholder)
{
    CString s;
    AfxFormatString2(s, IDS_ABOUT_TITLE, "Ledger", "(C) 2005");
    EXPECT_STREQ("Ledger\r\n(C) 2005\r\n", s);
    AfxFormatString1(s, IDS_FILE_NOT_FOUND, "C:\\100%\\a.txt");
    EXPECT_STREQ("Unable to find file C:\\100%\\a.txt.", s);
    // The one-insert formatter leaves "%2" alone.
    AfxFormatString1(s, IDS_ABOUT_VERSION, "06.75");
    EXPECT_STREQ("Version 06.75\tBuild %2\r\n\r\n", s);
    // An insert may be the output string itself.
    s = "self";
    AfxFormatString2(s, IDS_ABOUT_TITLE, s, s);
    EXPECT_STREQ("self\r\nself\r\n", s);
}
