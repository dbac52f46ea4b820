// Byte counts as text: the bands, their limits, and the suffix.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/import_patch.h"

namespace {

struct BytesCase {
    DWORD bytes;
    const char* suffix;
    const char* text;
};

const BytesCase kCases[] = {
    // Up to 64 KiB: bytes, a blank for the unit letter.
    {0, "B", "0  B"},
    {512, "B", "512  B"},
    {65536, "B", "65536  B"},
    // Above 64 KiB up to 64 MiB: whole KiB, never rounded up.
    {65537, "B", "64 KB"},
    {100000, "B", "97 KB"},
    {67108863, "B", "65535 KB"},
    {67108864, "B", "65536 KB"},
    // Above 64 MiB: whole MiB.
    {67108865, "B", "64 MB"},
    {536870912, "B", "512 MB"},
    {2147483648u, "B", "2048 MB"},
    {4294967295u, "B", "4095 MB"},
    // The suffix follows the letter whole, with no blank before it.
    {65537, "", "64 K"},
    {536870912, "ytes", "512 Mytes"},
    {512, "", "512  "},
    // A null suffix is no suffix: the text "(null)" is not one.
    {4294967295u, nullptr, "4095 M"},
    {99999, nullptr, "97 K"},
    {65536, nullptr, "65536  "},
};

}  // namespace

// Each count gives its text, the result is its length, and nothing is
// written beyond the terminator: at most the suffix's length plus 8 bytes.
TEST(FormatBytes, BandsLimitsAndSuffixes)
{
    for (const BytesCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bytes << " with suffix "
                                        << (c.suffix != nullptr ? c.suffix : "(none: null)"));
        char buffer[32];
        std::memset(buffer, 0x5A, sizeof buffer);
        const int n = QVFormatBytes(c.bytes, c.suffix, buffer);
        EXPECT_STREQ(c.text, buffer);
        EXPECT_EQ(static_cast<int>(std::strlen(c.text)), n);
        EXPECT_LE(std::strlen(buffer) + 1, (c.suffix != nullptr ? std::strlen(c.suffix) : 0) + 8);
        for (size_t i = std::strlen(buffer) + 1; i < sizeof buffer; ++i)
            ASSERT_EQ(0x5A, static_cast<unsigned char>(buffer[i])) << "byte " << i;
    }
}

namespace {

int g_nAllocations = 0;

void* __cdecl CountedMalloc(size_t cb)
{
    ++g_nAllocations;
    return std::calloc(1, cb);
}

}  // namespace

// A C host calls this, and cannot catch what it might throw: the text is
// made without taking memory, however long the suffix. Every allocation of
// the C++ run-time (the library's strings among them) goes through its
// malloc, which is counted for the length of the call.
TEST(FormatBytes, TakesNoMemory)
{
    const std::string suffix(100, 's');
    std::string buffer(suffix.size() + 8, '\x5A');
    g_nAllocations = 0;
    int n = 0;
    {
        qvtest::ImportPatch patch(GetModuleHandleA("libstdc++-6.dll"), "msvcrt.dll", "malloc",
                                  reinterpret_cast<const void*>(&CountedMalloc));
        ASSERT_TRUE(patch.IsPatched());
        n = QVFormatBytes(4294967295u, suffix.c_str(), &buffer[0]);
    }
    EXPECT_EQ(0, g_nAllocations);
    EXPECT_EQ(static_cast<int>(suffix.size()) + 6, n);
    EXPECT_EQ("4095 M" + suffix, std::string(buffer.c_str()));
}
