// Version records and words read from modules whose version blocks are
// damaged (written byte by byte by tests/fixtures/make_version_blocks.py),
// and from "ProductVersion" texts of no dotted form.
//
// What the query hands back was seen under Wine: for a block in the 32-bit
// layout the ANSI copy of a text lies behind the block, 4 bytes after the
// root's end, at the text's own offset, and the length is the number of
// characters converted, as many as the stored length says; for the 16-bit
// layout the text is handed back in place with its stored length.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstddef>
#include <string>

#include "win/handles.h"
#include "tests/support/test_host.h"

using qvtest::FillJunk;

namespace {

constexpr char kJunk = '\xA5';

template <typename T>
std::string Bytes(const T& record)
{
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A field of the long record, junk-filled before the call, as lstrcpynA
// writes it with the limit cbField - 1: the text cut to cbField - 2
// characters and its terminator, the junk behind them untouched, and the
// last byte 0 for the two fields that are cut to 15 characters.
std::string CopiedField(const std::string& text, std::size_t cbField, bool bLastZeroed)
{
    std::string bytes = text.substr(0, cbField - 2) + '\0';
    bytes.resize(cbField, kJunk);
    if (bLastZeroed)
        bytes[cbField - 1] = '\0';
    return bytes;
}

// A field of the short record, as strncpy writes n characters of the long
// record's text: zero-padded to n bytes; the byte behind them is 0 for the
// two short fields and never written for the others.
std::string PaddedField(const std::string& text, std::size_t n, bool bLastZeroed)
{
    std::string bytes = text.substr(0, n);
    bytes.resize(n, '\0');
    bytes += bLastZeroed ? '\0' : kJunk;
    return bytes;
}

template <std::size_t N>
std::string Field(const char (&field)[N])
{
    return std::string(field, N);
}

void ExpectLongRecord(const QVVERSIONINFOEX& info, const char* internalName, const char* legalCopyright,
                      const char* productName, const char* productVersion, DWORD word)
{
    EXPECT_EQ(CopiedField(internalName, 17, true), Field(info.szInternalName));
    EXPECT_EQ(CopiedField(productName, 261, false), Field(info.szProductName));
    EXPECT_EQ(CopiedField(legalCopyright, 65, false), Field(info.szLegalCopyright));
    EXPECT_EQ(CopiedField(productVersion, 17, true), Field(info.szProductVersion));
    EXPECT_EQ(LOWORD(word), info.wVersion);
    EXPECT_EQ(HIWORD(word), info.wBuild);
}

// The short record is copied from the long one, whose texts are cut first.
void ExpectShortRecord(const QVVERSIONINFO& info, const char* internalName, const char* legalCopyright,
                       const char* productName, const char* productVersion)
{
    EXPECT_EQ(PaddedField(std::string(internalName).substr(0, 15), 8, true), Field(info.szInternalName));
    EXPECT_EQ(PaddedField(std::string(productName).substr(0, 259), 260, false), Field(info.szProductName));
    EXPECT_EQ(PaddedField(std::string(legalCopyright).substr(0, 63), 64, false), Field(info.szLegalCopyright));
    EXPECT_EQ(PaddedField(std::string(productVersion).substr(0, 15), 8, true), Field(info.szProductVersion));
}

struct DamagedCase {
    const char* label;
    const char* module;
    int result;  // of both record functions; 0: no record is touched
    const char* internalName;
    const char* legalCopyright;
    const char* productName;
    const char* productVersion;
    DWORD word;
};

const DamagedCase kDamagedCases[] = {
    // Sound blocks written by hand, so that each damaged one below differs
    // from a sound block by its damage alone.
    {"sound block written by hand", "fx_raw_intact.dll", 1,
     "rawblock", "(C) Raw", "Raw Block", "4.3.2001.9", 0xD1090403},
    {"sound block in the 16-bit layout", "fx_raw_16bit.dll", 1,
     "sixteen", "(C) 1995", "Sixteen Bit", "1.6.1995.3", 0xCB030106},
    // The query reports the doubled lengths 12, 20, 34 and 22: each copy
    // holds the text, its terminator, and then the next entry's length,
    // type and key ("bytes\0" "8\x14\x01Leg..."), the last one
    // VarFileInfo's.
    {"texts counted in bytes", "fx_damaged_bytes.dll", 1,
     "bytes", "(C) Bytes", "Counted In Bytes", "5.6.2002.7", 0xD2070506},
    // The query reports 8, 8, 12 and 10: the copies have no terminator,
    // and behind each lies whatever the memory held before.
    {"texts without terminator", "fx_damaged_unterminated.dll", 1,
     "oldstyle", "(C) 1998", "Old Compiler", "2.1.1998.4", 0xCE040201},
    // In place, each text is followed by the next entry's length:
    // "old16bit\x1C", "Old Compiler " (0x20), "2.10.1994.12$".
    {"texts without terminator, 16-bit layout", "fx_damaged_unterminated16.dll", 1,
     "old16bit", "(C) 1994", "Old Compiler", "2.10.1994.12", 0xCA0C020A},
    // Each query succeeds with length 0. The two texts point into the copy
    // room, at leftover memory; the binary one points in place at the next
    // entry's header, whose first byte reads as "4".
    {"keys without a value", "fx_damaged_no_value.dll", 1,
     "", "", "No Values", "", 0},
    // The search steps from InternalName over everything its length
    // covers: the other three keys are not found.
    {"entry running past its table, inside the block", "fx_damaged_entry_overrun.dll", 1,
     "overrun", "", "", "", 0},
    {"no block 040904E4, another language's block only", "fx_other_block.dll", 1,
     "", "", "", "", 0},
    // Blocks whose lengths would lead the query outside the memory they
    // were read into: they cannot be read. What the query did when it was
    // given them:
    // the search for the missing "ProductName" walked on by the table's
    // length, past the block and the memory (a read fault behind it);
    {"table claiming 0xFFF0 bytes", "fx_damaged_table_overrun.dll", 0, nullptr, nullptr, nullptr, nullptr, 0},
    // it wrote its copies behind the root's claimed end, past the memory,
    // over the heap (a host crashed on the cut one);
    {"root longer than the resource", "fx_damaged_root_long.dll", 0, nullptr, nullptr, nullptr, nullptr, 0},
    {"resource cut inside the last text", "fx_damaged_cut.dll", 0, nullptr, nullptr, nullptr, nullptr, 0},
    // it reported the last entry, which claims more than the root, with
    // length 0; a search for a missing key would walk on past the root;
    {"resource cut, the root's length cut with it", "fx_damaged_cut_root.dll", 0,
     nullptr, nullptr, nullptr, nullptr, 0},
    // it converted what its copy room holds of a text that claims to run
    // 64 KiB past the block, and reported length 0.
    {"last text claiming 0x7FFF characters", "fx_damaged_past_end.dll", 0, nullptr, nullptr, nullptr, nullptr, 0},
};

}  // namespace

// Each text exactly, with nothing behind its terminator: no byte of the
// entry that follows, nothing of the memory behind an unterminated copy.
TEST(DamagedBlock, LongRecordHoldsExactlyTheTexts)
{
    for (const DamagedCase& c : kDamagedCases) {
        SCOPED_TRACE(c.label);
        qv::UniqueModule module(LoadLibraryA(c.module));
        ASSERT_NE(nullptr, module.get()) << "fixture missing: " << c.module;
        QVVERSIONINFOEX info;
        FillJunk(info);
        const std::string before = Bytes(info);
        ASSERT_EQ(c.result, QVGetVersionInfoEx(module.get(), &info));
        if (c.result == 0)
            EXPECT_EQ(before, Bytes(info));
        else
            ExpectLongRecord(info, c.internalName, c.legalCopyright, c.productName, c.productVersion, c.word);
    }
}

TEST(DamagedBlock, ShortRecordHoldsExactlyTheTexts)
{
    for (const DamagedCase& c : kDamagedCases) {
        SCOPED_TRACE(c.label);
        qv::UniqueModule module(LoadLibraryA(c.module));
        ASSERT_NE(nullptr, module.get()) << "fixture missing: " << c.module;
        QVVERSIONINFO info;
        FillJunk(info);
        const std::string before = Bytes(info);
        ASSERT_EQ(c.result, QVGetVersionInfo(module.get(), &info));
        if (c.result == 0)
            EXPECT_EQ(before, Bytes(info));
        else
            ExpectShortRecord(info, c.internalName, c.legalCopyright, c.productName, c.productVersion);
    }
}

TEST(DamagedBlock, VersionWord)
{
    for (const DamagedCase& c : kDamagedCases) {
        SCOPED_TRACE(c.label);
        qv::UniqueModule module(LoadLibraryA(c.module));
        ASSERT_NE(nullptr, module.get()) << "fixture missing: " << c.module;
        EXPECT_EQ(c.word, QVGetVersionWord(module.get()));
    }
}

namespace {

struct VersionTextCase {
    const char* label;
    const char* module;
    const char* text;
    DWORD word;
};

// Each number is read as atoi reads it, from the text's start and from
// behind each of the first three dots, and kept modulo 256; a number whose
// dot is missing is 0.
const VersionTextCase kVersionTextCases[] = {
    {"letters only", "fx_pv_letters.dll", "abc", 0},
    // 1, then ".2" (no digits: 0), then 2; no third dot.
    {"a number missing between two dots", "fx_pv_empty_number.dll", "1..2", 0x02000100},
    // Blanks before the 7, and no dot at all.
    {"blanks and a comma", "fx_pv_blanks.dll", "  7 ,8", 0x00000700},
    // 99999 % 256 = 159 (0x9F); the text is longer than its 15 characters.
    {"numbers past 255", "fx_pv_wide_numbers.dll", "99999.99999.99999.99999", 0x9F9F9F9F},
    // -1 % 256 = 255.
    {"a negative first number", "fx_pv_negative_first.dll", "-1.2.3.4", 0x0304FF02},
};

}  // namespace

TEST(VersionText, WordAndRecordsOfProductVersion)
{
    for (const VersionTextCase& c : kVersionTextCases) {
        SCOPED_TRACE(c.label);
        qv::UniqueModule module(LoadLibraryA(c.module));
        ASSERT_NE(nullptr, module.get()) << "fixture missing: " << c.module;
        EXPECT_EQ(c.word, QVGetVersionWord(module.get()));

        QVVERSIONINFOEX infoEx;
        FillJunk(infoEx);
        ASSERT_EQ(1, QVGetVersionInfoEx(module.get(), &infoEx));
        EXPECT_EQ(CopiedField(c.text, 17, true), Field(infoEx.szProductVersion));
        EXPECT_EQ(LOWORD(c.word), infoEx.wVersion);
        EXPECT_EQ(HIWORD(c.word), infoEx.wBuild);

        QVVERSIONINFO info;
        FillJunk(info);
        ASSERT_EQ(1, QVGetVersionInfo(module.get(), &info));
        EXPECT_EQ(PaddedField(std::string(c.text).substr(0, 15), 8, true), Field(info.szProductVersion));
    }
}
