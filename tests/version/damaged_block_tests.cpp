// Version words and records of "ProductVersion" texts of no dotted form,
// or with numbers past 255.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstddef>
#include <string>

#include "tests/support/loaded_module.h"
#include "tests/support/test_host.h"

using qvtest::FillJunk;
using qvtest::LoadedModule;

namespace {

constexpr char kJunk = '\xA5';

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
        LoadedModule module(c.module);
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
