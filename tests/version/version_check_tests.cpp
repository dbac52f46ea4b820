// Accepting or refusing the library and other modules by build stamp; each
// refusal shows its message, caught as it opens.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <string>
#include <vector>

#include "res/qvversion.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/modal_watch.h"
#include "tests/support/own_version_texts.h"
#include "tests/support/test_host.h"
#include "win/handles.h"

namespace {

using Refusals = qvtest::BoxRecorder;
using qvtest::BuildText;

struct RequirementCase {
    const char* label;
    DWORD required;
    int result;
    std::string shown;  // the required version in the message; empty: no message
};

// The library's own build stamp, its year alone (build 0), and the year
// after it.
constexpr DWORD kOwn = QV_BUILD_STAMP;
constexpr DWORD kOwnYear = QV_BUILD_STAMP & 0xFF00u;
constexpr DWORD kNextYear = kOwnYear + 0x100u;

}  // namespace

// No requirement above the library's own stamp is accepted, and bits above
// 16 always refuse; a refusal names the required year and build.
TEST(VersionCheck, LibraryAgainstRequirements)
{
    const RequirementCase cases[] = {
        {"none", 0, kOwn, ""},
        {"the library's own", kOwn, kOwn, ""},
        {"build 0 of its year", kOwnYear, kOwn, ""},
        {"an older year", 0x0105, kOwn, ""},
        {"the next build", kOwn + 1, 0, BuildText(QV_VERSION_YEAR, QV_VERSION_BUILD + 1)},
        {"build 1 of the next year", kNextYear + 1, 0, BuildText(QV_VERSION_YEAR + 1, 1)},
        {"the last build of its year", kOwnYear | 0xFFu, 0, BuildText(QV_VERSION_YEAR, 255)},
        {"bit 16 alone", 0x10000, 0, "1792.00"},
        {"bit 16 and the library's own", 0x10000u | kOwn, 0, BuildText(QV_VERSION_YEAR, QV_VERSION_BUILD)},
        {"every bit", 0xFFFFFFFF, 0, "2047.255"},
    };
    for (const RequirementCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label << ": requirement 0x" << std::hex << c.required);
        Refusals refusals;
        EXPECT_EQ(c.result, QVGetVersion(c.required));
        if (c.shown.empty()) {
            EXPECT_EQ(0, refusals.Count());
            continue;
        }
        ASSERT_EQ(1, refusals.Count());
        EXPECT_EQ(qvtest::Filled(qvtest::kLibraryTooOldFormat, c.shown), refusals.shown[0].text);
        EXPECT_EQ(qvtest::kTestAppName, refusals.shown[0].caption);
        EXPECT_EQ(LoadIconA(nullptr, IDI_HAND), refusals.shown[0].hIcon);
    }
}

// The library's own name: its whole version word, and it stays loaded.
TEST(VersionCheck, ModuleCheckOfTheLibraryItself)
{
    Refusals refusals;
    EXPECT_EQ(QV_VERSION_WORD, QVGetVersionEx("quorvanev6.dll", QV_BUILD_STAMP));
    EXPECT_EQ(0, refusals.Count());
    EXPECT_NE(nullptr, GetModuleHandleA("quorvanev6.dll"));
    EXPECT_EQ(QV_VERSION_WORD, QVGetVersionWord(GetModuleHandleA("quorvanev6.dll")));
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
        {"fx_ledger.dll", 0xD508, true},                    // 2005.8 is newer than 2005.7
        {"no_such_module.dll", 0, true},                    // cannot be loaded
        {"No Such\\..\\Module.DLL", QV_BUILD_STAMP, true},  // the name is shown unchanged
        {"fx_no_version.dll", 0, false},                    // word 0 meets requirement 0
        {"fx_no_version.dll", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " requiring 0x" << std::hex << c.required);
        Refusals refusals;
        EXPECT_EQ(0u, QVGetVersionEx(c.name, c.required));
        ASSERT_EQ(c.shown ? 1 : 0, refusals.Count());
        if (c.shown) {
            EXPECT_EQ(qvtest::Filled(qvtest::kModuleTooOldFormat, c.name), refusals.shown[0].text);
            EXPECT_EQ(qvtest::kTestAppName, refusals.shown[0].caption);
            EXPECT_EQ(nullptr, refusals.shown[0].hIcon);
        }
    }
}
