// What depends on the user's locale, run once under each locale that the
// run sets up.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <string>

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

// The formatters replace every "%1" and "%2"; other '%' signs stay.
TEST(Catalogue, FormattersReplaceEveryPlaceholder)
{
    CString s;
    AfxFormatString2(s, IDS_ABOUT_TITLE, "Ledger", "(C) 2005");
    EXPECT_EQ(qvtest::Filled(qvtest::kAboutTitleFormat, "Ledger", "(C) 2005"), std::string(s));
    AfxFormatString1(s, IDS_FILE_NOT_FOUND, "C:\\100%\\a.txt");
    EXPECT_EQ(qvtest::Filled(qvtest::kFileNotFoundFormat, "C:\\100%\\a.txt"), std::string(s));
    // The one-insert formatter leaves "%2" alone.
    AfxFormatString1(s, IDS_ABOUT_VERSION, "03.10");
    EXPECT_EQ(qvtest::Filled(qvtest::kAboutVersionFormat, "03.10"), std::string(s));
    // An insert may be the output string itself.
    s = "self";
    AfxFormatString2(s, IDS_ABOUT_TITLE, s, s);
    EXPECT_STREQ("self\r\nself\r\n", s);
}
