// What depends on the user's locale, run once under each locale that the
// run sets up.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include "res/qvversion.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/test_host.h"

// The run really has the user locale that its label names, and the
// library loaded with the host (whose imports name it).
TEST(Locale, RunsUnderTheExpectedUserLocale)
{
    ASSERT_NE(0u, qvtest::ExpectedLcid()) << "run with --expect-lcid=N";
    EXPECT_EQ(qvtest::ExpectedLcid(), GetUserDefaultLCID());
    EXPECT_EQ(QV_VERSION_WORD, QVGetVersionWord(GetModuleHandleA("quorvanev6.dll")));
}

// Every text of the catalogue is found by its id through the chain,
// whatever the user's language, as the tests expect it.
TEST(Catalogue, EveryTextIsFoundById)
{
    for (const qvtest::CatalogueText& c : qvtest::kCatalogueTexts) {
        SCOPED_TRACE(c.id);
        CString s;
        EXPECT_TRUE(s.LoadString(c.id));
        EXPECT_STREQ(c.format, s);
    }
}

// The formatters put each insert in the place of its placeholder, in one
// pass: an insert is never read for placeholders itself, other '%' signs
// stay, and the one-insert formatter leaves "%2" alone.
TEST(Catalogue, FormattersReplaceEveryPlaceholder)
{
    const struct {
        const char* label;
        UINT id;
        const char* insert1;
        const char* insert2;  // null: the one-insert formatter
        const char* text;
    } cases[] = {
        {"two inserts", IDS_ABOUT_TITLE, "Ledger", "(C) 2005", "Ledger\r\n(C) 2005\r\n"},
        {"a '%' in the insert", IDS_FILE_NOT_FOUND, "C:\\100%\\a.txt", nullptr, "Unable to find file C:\\100%\\a.txt."},
        {"one insert, \"%2\" stays", IDS_ABOUT_VERSION, "03.10", nullptr, "Version 03.10\tBuild %2\r\n\r\n"},
        {"placeholders in the inserts", IDS_ABOUT_TITLE, "%2", "%1", "%2\r\n%1\r\n"},
        {"a placeholder as the one insert", IDS_ABOUT_LIBRARY, "%2", nullptr, "\r\nVersion %2\tBuild %2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CString s("an earlier text");
        if (c.insert2 != nullptr)
            AfxFormatString2(s, c.id, c.insert1, c.insert2);
        else
            AfxFormatString1(s, c.id, c.insert1);
        EXPECT_STREQ(c.text, s);
    }
    // An insert may be the output string itself.
    CString s("self");
    AfxFormatString2(s, IDS_ABOUT_TITLE, s, s);
    EXPECT_STREQ("self\r\nself\r\n", s);
}
