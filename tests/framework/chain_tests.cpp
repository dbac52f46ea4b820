// The resource chain of a host with two extension libraries.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "tests/fixtures/extension.h"
#include "tests/support/host_state.h"

using qvtest::InChain;

// The other extension library is in the chain beside this one.
TEST(Chain, BothExtensionLibrariesAreInTheChain)
{
    EXPECT_TRUE(InChain(GetModuleHandleA("fx_extension.dll")));
    EXPECT_TRUE(InChain(GetModuleHandleA("quorvanev6.dll")));
    CString s;
    EXPECT_TRUE(s.LoadString(FX_EXTENSION_STRING_ID));
    EXPECT_STREQ(FX_EXTENSION_STRING, s);
}
