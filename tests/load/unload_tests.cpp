// Loading and unloading the library in a host that does not import it:
// registration, the order of the chain, and what unloading leaves.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6_ids.h>

#include "tests/fixtures/extension_ids.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/host_state.h"
#include "win/handles.h"

using qvtest::ChainLength;

namespace {

CString Load(UINT nID)
{
    CString s;
    s.LoadString(nID);
    return s;
}

}  // namespace

// The host's module is searched first, then each library; a module whose
// string block lacks a string does not end the search.
TEST(Chain, HostFirstThenLibraries)
{
    ASSERT_EQ(nullptr, GetModuleHandleA("quorvanev6.dll")) << "this host must not import the library";
    qv::UniqueModule library(LoadLibraryA("quorvanev6.dll"));
    ASSERT_NE(nullptr, library.get());
    EXPECT_STREQ("The host's own text", Load(IDS_BAD_TIME));
    EXPECT_STREQ(qvtest::kModuleTooOldFormat, Load(IDS_MODULE_TOO_OLD));
}

// Unloading undoes this library's registration only: another extension
// library keeps its link and its resources.
TEST(Chain, UnloadingLeavesOtherLibrariesInPlace)
{
    qv::UniqueModule other(LoadLibraryA("fx_extension.dll"));
    ASSERT_NE(nullptr, other.get());
    const int nWithOther = ChainLength();

    HMODULE h = LoadLibraryA("quorvanev6.dll");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(nWithOther + 1, ChainLength());
    EXPECT_STREQ(qvtest::kFileNotFoundFormat, Load(IDS_FILE_NOT_FOUND));
    EXPECT_STREQ(FX_EXTENSION_STRING, Load(FX_EXTENSION_STRING_ID));

    ASSERT_TRUE(FreeLibrary(h));
    ASSERT_EQ(nullptr, GetModuleHandleA("quorvanev6.dll"));
    EXPECT_EQ(nWithOther, ChainLength());
    EXPECT_STREQ("", Load(IDS_FILE_NOT_FOUND));
    EXPECT_STREQ(FX_EXTENSION_STRING, Load(FX_EXTENSION_STRING_ID));
    ASSERT_NE(nullptr, AfxGetModuleState()->m_pFirstLibrary);
    EXPECT_EQ(other.get(), AfxGetModuleState()->m_pFirstLibrary->m_hModule);

    // Loaded again, it joins again.
    qv::UniqueModule again(LoadLibraryA("quorvanev6.dll"));
    ASSERT_NE(nullptr, again.get());
    EXPECT_EQ(nWithOther + 1, ChainLength());
    EXPECT_STREQ(qvtest::kFileNotFoundFormat, Load(IDS_FILE_NOT_FOUND));
}

// Terminating with bAll set undoes every library's registration at once;
// each library's own unloading then finds nothing left to undo.
TEST(Chain, TerminatingAllEmptiesTheChain)
{
    qv::UniqueModule other(LoadLibraryA("fx_extension.dll"));
    qv::UniqueModule library(LoadLibraryA("quorvanev6.dll"));
    ASSERT_NE(nullptr, other.get());
    ASSERT_NE(nullptr, library.get());
    ASSERT_EQ(2, ChainLength());

    AFX_EXTENSION_MODULE any = {};
    ASSERT_TRUE(AfxInitExtensionModule(any, other.get()));
    AfxTermExtensionModule(any, TRUE);
    EXPECT_EQ(0, ChainLength());
    EXPECT_STREQ("", Load(IDS_FILE_NOT_FOUND));
    EXPECT_STREQ("", Load(FX_EXTENSION_STRING_ID));
}

// A null module handle is refused.
TEST(Chain, NullModuleIsRefused)
{
    AFX_EXTENSION_MODULE state = {};
    EXPECT_FALSE(AfxInitExtensionModule(state, nullptr));
    EXPECT_FALSE(state.bInitialized);
}
