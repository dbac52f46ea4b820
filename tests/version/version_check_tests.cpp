// Accepting or refusing the library and other modules by build stamp; each
// refusal shows its message, caught as it opens.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <string>
#include <vector>

#include "tests/support/modal_watch.h"
#include "tests/support/test_host.h"
#include "win/handles.h"

namespace {

using Refusals = qvtest::BoxRecorder;

std::string LibraryTooOld(const char* version)
{
    return std::string("Application requires at least version ") + version +
           " of this library.\nThe application will now close.\n"
           "See the help file for more information how to verify and obtain a correct version.";
}

std::string ModuleTooOld(const char* name)
{
    return std::string("Application requires a later version of the library ") + name +
           "\nSee the help file for more information.";
}

struct RequirementCase {
    DWORD required;
    int result;
    const char* shown;  // the required version in the message; null: no message
};

}  // namespace

// The library's own stamp is 0xD716 (2007.22): no greater requirement is
// accepted, and bits above 16 always refuse.
TEST(VersionCheck, LibraryAgainstRequirements)
{
    const RequirementCase cases[] = {
        {0, 55062, nullptr},         {0xD716, 55062, nullptr},     {0xD700, 55062, nullptr},
        {0x0105, 55062, nullptr},    {0xD717, 0, "2007.23"},       {0xD801, 0, "2008.01"},
        {0xD7FF, 0, "2007.255"},     {0x10000, 0, "1792.00"},      {0x1D716, 0, "2007.22"},
        {0xFFFFFFFF, 0, "2047.255"},
    };
    for (const RequirementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "requirement 0x" << std::hex << c.required);
        Refusals refusals;
        EXPECT_EQ(c.result, QVGetVersion(c.required));
        if (c.shown == nullptr) {
            EXPECT_EQ(0, refusals.Count());
            continue;
        }
        ASSERT_EQ(1, refusals.Count());
        EXPECT_EQ(LibraryTooOld(c.shown), refusals.shown[0].text);
        EXPECT_EQ(qvtest::kTestAppName, refusals.shown[0].caption);
        EXPECT_EQ(LoadIconA(nullptr, IDI_HAND), refusals.shown[0].hIcon);
    }
}

// The library's own name: its whole version word, and it stays loaded.
TEST(VersionCheck, ModuleCheckOfTheLibraryItself)
{
    Refusals refusals;
    EXPECT_EQ(0xD716064Bu, QVGetVersionEx("quorvanev6.dll", 0xD716));
    EXPECT_EQ(0, refusals.Count());
    EXPECT_NE(nullptr, GetModuleHandleA("quorvanev6.dll"));
    EXPECT_EQ(0xD716064Bu, QVGetVersionWord(GetModuleHandleA("quorvanev6.dll")));
}

// Every load is balanced by one release: a module loaded before stays
// loaded exactly as often, one not loaded before is not left loaded.
TEST(VersionCheck, ModuleCheckLeavesLoadCountAsItWas)
{
    Refusals refusals;
    ASSERT_EQ(nullptr, GetModuleHandleA("fx_ledger.dll"));
    EXPECT_EQ(0xD507030Au, QVGetVersionEx("fx_ledger.dll", 0xD507));
    EXPECT_EQ(nullptr, GetModuleHandleA("fx_ledger.dll"));

    qv::UniqueModule held(LoadLibraryA("fx_ledger.dll"));
    ASSERT_TRUE(held);
    EXPECT_EQ(0xD507030Au, QVGetVersionEx("fx_ledger.dll", 0));
    EXPECT_EQ(held.get(), GetModuleHandleA("fx_ledger.dll")) << "released once too often";
    held.reset();
    EXPECT_EQ(nullptr, GetModuleHandleA("fx_ledger.dll")) << "loaded once too often";
    EXPECT_EQ(0, refusals.Count());
}

// Too old, missing, or without a version resource: the module's name, as
// the caller gave it, in one message, and 0.
TEST(VersionCheck, ModuleRefusals)
{
    struct Case {
        const char* name;
        DWORD required;
        bool shown;
    };
    const Case cases[] = {
        {"fx_ledger.dll", 0xD508, true},            // 2005.8 is newer than 2005.7
        {"no_such_module.dll", 0, true},            // cannot be loaded
        {"No Such\\..\\Module.DLL", 0xD716, true},  // the name is shown unchanged
        {"fx_no_version.dll", 0, false},            // word 0 meets requirement 0
        {"fx_no_version.dll", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " requiring 0x" << std::hex << c.required);
        Refusals refusals;
        EXPECT_EQ(0u, QVGetVersionEx(c.name, c.required));
        ASSERT_EQ(c.shown ? 1 : 0, refusals.Count());
        if (c.shown) {
            EXPECT_EQ(ModuleTooOld(c.name), refusals.shown[0].text);
            EXPECT_EQ(qvtest::kTestAppName, refusals.shown[0].caption);
            EXPECT_EQ(nullptr, refusals.shown[0].hIcon);
        }
    }
}
