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

namespace {

// One module's long record as the reader should fill it.
struct LongRecordCase {
    const char* label;
    const char* module;  // null: the host executable
    std::string internalName, productName, copyright, productVersion;
    WORD wVersion, wBuild;
};

// A field of the long record: behind its terminator every byte keeps the
// junk it held, but for the last byte of the two short fields, which is 0.
void ExpectFieldTail(const char* name, const char* field, size_t size, bool bShort)
{
    const size_t n = strnlen(field, size);
    ASSERT_LT(n, size) << name << ": no terminator";
    const size_t end = bShort ? size - 1 : size;
    for (size_t i = n + 1; i < end; ++i)
        ASSERT_EQ('\xA5', field[i]) << name << ": byte " << i << " behind the terminator was written";
    if (bShort) {
        EXPECT_EQ('\0', field[size - 1]) << name << ": last byte";
    }
}

}  // namespace

// The long record of each module: each text cut to its field, the two
// halves of the version word from the whole ProductVersion, a missing key
// an empty field, and the bytes behind each terminator left as they were.
TEST(VersionInfoEx, FillsTheLongRecordOfEachModule)
{
    const LongRecordCase cases[] = {
        {"four numbers", "fx_four_numbers.dll", "fixture", "Fixture fx_four_numbers", "(C) Fixture", "1.2.3.4",
         0x0102, 0x0304},
        // The text is cut to 15 characters, but the numbers come from it whole.
        {"texts longer than their fields", "fx_long_texts.dll", "ABCDEFGHIJKLMNO",
         Repeat("ProductNam", 30).substr(0, 259), Repeat("(C) Long. ", 7).substr(0, 63), "  6.  75.  2007",
         0x064B, 0xD716},
        {"no InternalName key", "fx_no_internal_name.dll", "", "Nameless", "(C) Nameless", "3.10.2005.7", 0x030A,
         0xD507},
        // Only the block of language 0x0409 and code page 0x04E4 is read: a
        // module without it still has a version resource, with every key
        // missing.
        {"only another block", "fx_other_block.dll", "", "", "", "", 0, 0},
        {"an InternalName of exactly 8", "fx_internal_eight.dll", "exactly8", "Eight", "(C) Eight", "3.10.2005.7",
         0x030A, 0xD507},
        // A null module handle names the host's own executable.
        {"the host executable", nullptr, "qvtests", "Quorvane Test Host", "(C) Test Host", "2.5.2006.9", 0x0205,
         0xD609},
    };
    for (const LongRecordCase& c : cases) {
        SCOPED_TRACE(c.label);
        qv::UniqueModule module(c.module != nullptr ? LoadLibraryA(c.module) : nullptr);
        ASSERT_TRUE(c.module == nullptr || module.get() != nullptr) << "fixture missing";
        QVVERSIONINFOEX info;
        FillJunk(info);
        ASSERT_EQ(1, QVGetVersionInfoEx(module.get(), &info));
        EXPECT_EQ(c.internalName, std::string(info.szInternalName, strnlen(info.szInternalName, 17)));
        EXPECT_EQ(c.productName, std::string(info.szProductName, strnlen(info.szProductName, 261)));
        EXPECT_EQ(c.copyright, std::string(info.szLegalCopyright, strnlen(info.szLegalCopyright, 65)));
        EXPECT_EQ(c.productVersion, std::string(info.szProductVersion, strnlen(info.szProductVersion, 17)));
        EXPECT_EQ(c.wVersion, info.wVersion);
        EXPECT_EQ(c.wBuild, info.wBuild);
        ExpectFieldTail("szInternalName", info.szInternalName, sizeof info.szInternalName, true);
        ExpectFieldTail("szProductName", info.szProductName, sizeof info.szProductName, false);
        ExpectFieldTail("szLegalCopyright", info.szLegalCopyright, sizeof info.szLegalCopyright, false);
        ExpectFieldTail("szProductVersion", info.szProductVersion, sizeof info.szProductVersion, true);
    }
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

namespace {

// One module's short record as the reader should fill it.
struct ShortRecordCase {
    const char* label;
    const char* module;  // null: the host executable
    std::string internalName, productName, copyright, productVersion;
};

// A field of the short record: zero from its terminator to its end, as
// strncpy pads; the last byte of the two long fields is not written.
void ExpectPadding(const char* name, const char* field, size_t size, bool bLastUnwritten)
{
    const size_t end = bLastUnwritten ? size - 1 : size;
    const size_t n = strnlen(field, end);
    ASSERT_LT(n, end) << name << ": no terminator";
    for (size_t i = n; i < end; ++i)
        ASSERT_EQ('\0', field[i]) << name << ": byte " << i << " is not padding";
    if (bLastUnwritten) {
        EXPECT_EQ('\xA5', field[size - 1]) << name << ": the last byte was written";
    }
}

}  // namespace

// The short record of each module: the two short texts cut to 8
// characters, the long ones to 259 and 63, each padded with zeros to its
// field.
TEST(VersionInfo, FillsTheShortRecordOfEachModule)
{
    const ShortRecordCase cases[] = {
        {"the library itself", "quorvanev6.dll", QV_INTERNAL_NAME, QV_PRODUCT_NAME, QV_LEGAL_COPYRIGHT,
         std::string(QV_VERSION_TEXT).substr(0, 8)},
        // 63 characters fit the long record; strncpy's 64th byte is padding.
        {"texts longer than their fields", "fx_long_texts.dll", "ABCDEFGH", Repeat("ProductNam", 30).substr(0, 259),
         Repeat("(C) Long. ", 7).substr(0, 63), "  6.  75"},
        {"an InternalName of exactly 8", "fx_internal_eight.dll", "exactly8", "Eight", "(C) Eight", "3.10.200"},
        {"no InternalName key", "fx_no_internal_name.dll", "", "Nameless", "(C) Nameless", "3.10.200"},
        {"the host executable", nullptr, "qvtests", "Quorvane Test Host", "(C) Test Host", "2.5.2006"},
    };
    for (const ShortRecordCase& c : cases) {
        SCOPED_TRACE(c.label);
        qv::UniqueModule module(c.module != nullptr ? LoadLibraryA(c.module) : nullptr);
        ASSERT_TRUE(c.module == nullptr || module.get() != nullptr) << "module missing";
        QVVERSIONINFO info;
        FillJunk(info);
        ASSERT_EQ(1, QVGetVersionInfo(module.get(), &info));
        EXPECT_EQ(c.internalName, std::string(info.szInternalName, strnlen(info.szInternalName, 9)));
        EXPECT_EQ(c.productName, std::string(info.szProductName, strnlen(info.szProductName, 261)));
        EXPECT_EQ(c.copyright, std::string(info.szLegalCopyright, strnlen(info.szLegalCopyright, 65)));
        EXPECT_EQ(c.productVersion, std::string(info.szProductVersion, strnlen(info.szProductVersion, 9)));
        ExpectPadding("szInternalName", info.szInternalName, sizeof info.szInternalName, false);
        ExpectPadding("szProductName", info.szProductName, sizeof info.szProductName, true);
        ExpectPadding("szLegalCopyright", info.szLegalCopyright, sizeof info.szLegalCopyright, true);
        ExpectPadding("szProductVersion", info.szProductVersion, sizeof info.szProductVersion, false);
    }
}
