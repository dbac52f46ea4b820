// Version records and version words read from modules with crafted
// version resources, from the library itself and from the host.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstring>
#include <string>

#include "res/qvversion.h"
#include "tests/support/test_host.h"
#include "win/handles.h"

using qvtest::FillJunk;

namespace {

std::string Repeat(const char* piece, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += piece;
    return s;
}

// Every field of a record of the given size, written or not, as it stands.
template <typename T>
std::string Bytes(const T& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

struct WordCase {
    const char* module;  // null: the host executable
    DWORD word;
};

const WordCase kWordCases[] = {
    {"fx_four_numbers.dll", 0x03040102},
    {"fx_three_numbers.dll", 0x03000102},
    {"fx_two_numbers.dll", 0x00000102},
    {"fx_one_number.dll", 0x00000600},
    {"fx_large_number.dll", 0xD7072C01},   // 300 % 256 = 0x2C
    {"fx_negative.dll", 0x0000FF00},       // -1 % 256 = 0xFF
    {"fx_commas.dll", 0x00000600},         // only the first number is read
    {"fx_long_texts.dll", 0xD716064B},     // blanks before the numbers
    {"fx_other_block.dll", 0},             // no block 040904E4
    {"fx_no_version.dll", 0},              // no version resource
    {"quorvanev6.dll", QV_VERSION_WORD},   // block stored as 040904e4
    {nullptr, 0xD6090205},                 // the host: 2.5.2006.9
};

}  // namespace

// The version word packs the four numbers modulo 256: third, fourth,
// first, second from the high byte down.
TEST(VersionWord, PacksTheNumbersOfProductVersion)
{
    for (const WordCase& c : kWordCases) {
        SCOPED_TRACE(c.module != nullptr ? c.module : "(host executable)");
        qv::UniqueModule module(c.module != nullptr ? LoadLibraryA(c.module) : nullptr);
        ASSERT_TRUE(c.module == nullptr || module.get() != nullptr) << "fixture missing";
        EXPECT_EQ(c.word, QVGetVersionWord(module.get()));
    }
}

// A handle that names no loaded module reads as a file without a version
// resource.
TEST(VersionWord, HandleOfNoModuleGivesZero)
{
    HMODULE bogus = reinterpret_cast<HMODULE>(0x00110000);
    EXPECT_EQ(0u, QVGetVersionWord(bogus));
    QVVERSIONINFOEX info;
    FillJunk(info);
    const std::string before = Bytes(info);
    EXPECT_EQ(0, QVGetVersionInfoEx(bogus, &info));
    EXPECT_EQ(before, Bytes(info));
}

// The long record: each text cut to its field, the bytes behind each
// terminator left as they were, the last byte of the two short fields 0.
TEST(VersionInfoEx, FillsTheLongRecord)
{
    qv::UniqueModule fx(LoadLibraryA("fx_four_numbers.dll"));
    ASSERT_NE(nullptr, fx.get());
    QVVERSIONINFOEX info;
    FillJunk(info);
    ASSERT_EQ(1, QVGetVersionInfoEx(fx.get(), &info));
    EXPECT_STREQ("fixture", info.szInternalName);
    EXPECT_STREQ("Fixture fx_four_numbers", info.szProductName);
    EXPECT_STREQ("(C) Fixture", info.szLegalCopyright);
    EXPECT_STREQ("1.2.3.4", info.szProductVersion);
    EXPECT_EQ(0x0102, info.wVersion);
    EXPECT_EQ(0x0304, info.wBuild);
    // Behind the terminators: untouched, but for the two last bytes.
    EXPECT_EQ('\xA5', info.szInternalName[8]);
    EXPECT_EQ('\0', info.szInternalName[16]);
    EXPECT_EQ('\xA5', info.szProductName[24]);
    EXPECT_EQ('\xA5', info.szProductName[260]);
    EXPECT_EQ('\xA5', info.szLegalCopyright[12]);
    EXPECT_EQ('\xA5', info.szProductVersion[8]);
    EXPECT_EQ('\0', info.szProductVersion[16]);
}

TEST(VersionInfoEx, CutsTextsLongerThanTheirFields)
{
    qv::UniqueModule fx(LoadLibraryA("fx_long_texts.dll"));
    ASSERT_NE(nullptr, fx.get());
    QVVERSIONINFOEX info;
    FillJunk(info);
    ASSERT_EQ(1, QVGetVersionInfoEx(fx.get(), &info));
    EXPECT_STREQ("ABCDEFGHIJKLMNO", info.szInternalName);
    EXPECT_EQ(Repeat("ProductNam", 30).substr(0, 259), info.szProductName);
    EXPECT_EQ(Repeat("(C) Long. ", 7).substr(0, 63), info.szLegalCopyright);
    // The text is cut to 15 characters, but the numbers come from it whole.
    EXPECT_STREQ("  6.  75.  2007", info.szProductVersion);
    EXPECT_EQ(0x064B, info.wVersion);
    EXPECT_EQ(0xD716, info.wBuild);
}

TEST(VersionInfoEx, MissingKeyGivesEmptyField)
{
    qv::UniqueModule fx(LoadLibraryA("fx_no_internal_name.dll"));
    ASSERT_NE(nullptr, fx.get());
    QVVERSIONINFOEX info;
    FillJunk(info);
    ASSERT_EQ(1, QVGetVersionInfoEx(fx.get(), &info));
    EXPECT_STREQ("", info.szInternalName);
    EXPECT_STREQ("Nameless", info.szProductName);
    EXPECT_STREQ("(C) Nameless", info.szLegalCopyright);
    EXPECT_STREQ("3.10.2005.7", info.szProductVersion);
    EXPECT_EQ(0x030A, info.wVersion);
    EXPECT_EQ(0xD507, info.wBuild);
}

// Only the block of language 0x0409 and code page 0x04E4 is read: a module
// without it still has a version resource, with every key missing.
TEST(VersionInfoEx, OtherBlockOnlyGivesEmptyRecord)
{
    qv::UniqueModule fx(LoadLibraryA("fx_other_block.dll"));
    ASSERT_NE(nullptr, fx.get());
    QVVERSIONINFOEX info;
    FillJunk(info);
    ASSERT_EQ(1, QVGetVersionInfoEx(fx.get(), &info));
    EXPECT_STREQ("", info.szInternalName);
    EXPECT_STREQ("", info.szProductName);
    EXPECT_STREQ("", info.szLegalCopyright);
    EXPECT_STREQ("", info.szProductVersion);
    EXPECT_EQ(0, info.wVersion);
    EXPECT_EQ(0, info.wBuild);
}

// Without a version resource nothing is written, byte for byte.
TEST(VersionInfo, NoVersionResourceLeavesRecordsUntouched)
{
    qv::UniqueModule fx(LoadLibraryA("fx_no_version.dll"));
    ASSERT_NE(nullptr, fx.get());
    QVVERSIONINFOEX infoEx;
    FillJunk(infoEx);
    const std::string beforeEx = Bytes(infoEx);
    EXPECT_EQ(0, QVGetVersionInfoEx(fx.get(), &infoEx));
    EXPECT_EQ(beforeEx, Bytes(infoEx));

    QVVERSIONINFO info;
    FillJunk(info, 0x5A);
    const std::string before = Bytes(info);
    EXPECT_EQ(0, QVGetVersionInfo(fx.get(), &info));
    EXPECT_EQ(before, Bytes(info));
}

// The short record: texts copied as strncpy does, zero-padded to n bytes;
// the 9th byte of the two short fields is 0, the last byte of the long
// ones is never written.
TEST(VersionInfo, FillsTheShortRecordFromTheLibrary)
{
    QVVERSIONINFO info;
    FillJunk(info);
    ASSERT_EQ(1, QVGetVersionInfo(GetModuleHandleA("quorvanev6.dll"), &info));
    EXPECT_STREQ(QV_INTERNAL_NAME, info.szInternalName);
    EXPECT_STREQ(QV_PRODUCT_NAME, info.szProductName);
    EXPECT_STREQ(QV_LEGAL_COPYRIGHT, info.szLegalCopyright);
    EXPECT_EQ(std::string(QV_VERSION_TEXT).substr(0, 8), info.szProductVersion);
    EXPECT_EQ('\0', info.szInternalName[8]);
    EXPECT_EQ('\0', info.szProductVersion[8]);
    // Zero padding behind the texts, up to n bytes.
    const size_t nName = std::strlen(QV_PRODUCT_NAME);
    for (size_t i = nName; i < 260; ++i)
        ASSERT_EQ('\0', info.szProductName[i]) << "byte " << i;
    for (size_t i = std::strlen(QV_LEGAL_COPYRIGHT); i < 64; ++i)
        ASSERT_EQ('\0', info.szLegalCopyright[i]) << "byte " << i;
    EXPECT_EQ('\xA5', info.szProductName[260]);
    EXPECT_EQ('\xA5', info.szLegalCopyright[64]);
}

TEST(VersionInfo, CutsTextsOfTheShortRecord)
{
    qv::UniqueModule fx(LoadLibraryA("fx_long_texts.dll"));
    ASSERT_NE(nullptr, fx.get());
    QVVERSIONINFO info;
    FillJunk(info);
    ASSERT_EQ(1, QVGetVersionInfo(fx.get(), &info));
    EXPECT_STREQ("ABCDEFGH", info.szInternalName);
    EXPECT_STREQ("  6.  75", info.szProductVersion);
    EXPECT_EQ(Repeat("ProductNam", 30).substr(0, 259), std::string(info.szProductName, 259));
    EXPECT_EQ('\0', info.szProductName[259]);
    EXPECT_EQ('\xA5', info.szProductName[260]);
    // 63 characters fit the long record; strncpy's 64th byte is padding.
    EXPECT_EQ(Repeat("(C) Long. ", 7).substr(0, 63), info.szLegalCopyright);
    EXPECT_EQ('\xA5', info.szLegalCopyright[64]);
}

// An InternalName of exactly 8 characters comes out whole in both records.
TEST(VersionInfo, InternalNameOfEightFitsBothRecords)
{
    qv::UniqueModule fx(LoadLibraryA("fx_internal_eight.dll"));
    ASSERT_NE(nullptr, fx.get());
    QVVERSIONINFOEX infoEx;
    QVVERSIONINFO info;
    ASSERT_EQ(1, QVGetVersionInfoEx(fx.get(), &infoEx));
    ASSERT_EQ(1, QVGetVersionInfo(fx.get(), &info));
    EXPECT_STREQ("exactly8", infoEx.szInternalName);
    EXPECT_STREQ("exactly8", info.szInternalName);
}

// A null module handle names the host's own executable.
TEST(VersionInfo, NullHandleReadsTheHostExecutable)
{
    QVVERSIONINFOEX infoEx;
    ASSERT_EQ(1, QVGetVersionInfoEx(nullptr, &infoEx));
    EXPECT_STREQ("qvtests", infoEx.szInternalName);
    EXPECT_STREQ("Quorvane Test Host", infoEx.szProductName);
    EXPECT_STREQ("(C) Test Host", infoEx.szLegalCopyright);
    EXPECT_STREQ("2.5.2006.9", infoEx.szProductVersion);
    EXPECT_EQ(0x0205, infoEx.wVersion);
    EXPECT_EQ(0xD609, infoEx.wBuild);

    QVVERSIONINFO info;
    ASSERT_EQ(1, QVGetVersionInfo(nullptr, &info));
    EXPECT_STREQ("qvtests", info.szInternalName);
    EXPECT_STREQ("2.5.2006", info.szProductVersion);
}
