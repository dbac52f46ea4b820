// Framework strings in a process of several modules: made in one, grown
// and freed in another, and loaded through the resource chain.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "tests/fixtures/extension.h"

// Strings cross module boundaries: made in one module, grown and freed in
// another.
TEST(FrameworkString, CrossesModules)
{
    CString made = FxMakeString("hello");
    EXPECT_STREQ("hello (made in the extension)", made);
    made += ", kept by the host";
    EXPECT_STREQ("hello (made in the extension), kept by the host", made);

    CString* mine = new CString("the host's");
    FxGrowAndFree(mine, " string, freed over there");  // deletes it

    CString s;
    char* p = s.GetBuffer(40);
    lstrcpyA(p, "written into the buffer");
    s.ReleaseBuffer(-1);
    EXPECT_EQ(23, s.GetLength());
    s.Format("%s %d %02d", "fmt", 7, 5);
    EXPECT_STREQ("fmt 7 05", s);
}

// A string resource that no module of the chain holds loads as empty.
TEST(FrameworkString, MissingIdLoadsEmpty)
{
    CString s("before");
    EXPECT_FALSE(s.LoadString(31999));
    EXPECT_TRUE(s.IsEmpty());
    AfxFormatString1(s, 31999, "insert");
    EXPECT_TRUE(s.IsEmpty());
}
