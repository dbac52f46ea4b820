// The size of a DIB's colour table, by the header's size field, bit count
// and colour count, wherever the header lies in memory.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

// The header fields that decide the size, written at their byte offsets
// over a junk pattern. For a 40-byte header, offset 10 is the upper half
// of biHeight; for a 12-byte header it is bcBitCount, and offsets 14 and
// 32 lie past the header.
struct SizeCase {
    const char* label;
    DWORD size;       // offset 0
    WORD at10;        // bcBitCount, or the upper half of biHeight
    WORD at14;        // biBitCount
    DWORD clrUsed;    // offset 32
    DWORD expected;
};

constexpr WORD UpperHalfOfHeight(LONG height)
{
    return static_cast<WORD>(static_cast<DWORD>(height) >> 16);
}

const SizeCase kCases[] = {
    // BITMAPINFOHEADER: 4-byte entries.
    {"40: 8 bits", 40, 0, 8, 0, 1024},
    {"40: 8 bits, 16 colours used", 40, 0, 8, 16, 64},
    {"40: 4 bits", 40, 0, 4, 0, 64},
    {"40: 1 bit", 40, 0, 1, 0, 8},
    {"40: 2 bits", 40, 0, 2, 0, 0},
    {"40: 0 bits", 40, 0, 0, 0, 0},
    {"40: 16 bits", 40, 0, 16, 0, 0},
    {"40: 24 bits", 40, 0, 24, 0, 0},
    {"40: 32 bits", 40, 0, 32, 0, 0},
    {"40: 24 bits, 256 colours used", 40, 0, 24, 256, 1024},
    {"40: 65536 colours used: the low half is 0, the bit count is not looked at", 40, 0, 8, 65536, 0},
    {"40: 65535 colours used, the largest table", 40, 0, 24, 65535, 262140},
    {"40: 0x10010 colours used counts as 16", 40, 0, 8, 0x10010, 64},
    {"40: top-down, 8 bits", 40, UpperHalfOfHeight(-480), 8, 0, 1024},
    {"40: 8 at offset 10 is not a bit count", 40, 8, 24, 0, 0},
    // BITMAPCOREHEADER: 3-byte entries; what lies past its 12 bytes would
    // give 1024 if it were read.
    {"12: 8 bits", 12, 8, 8, 256, 768},
    {"12: 4 bits", 12, 4, 8, 256, 48},
    {"12: 1 bit", 12, 1, 8, 256, 6},
    {"12: 24 bits", 12, 24, 8, 256, 0},
    {"12: 2 bits", 12, 2, 8, 256, 0},
    // Later headers are read as core ones: the bit count comes from the
    // upper half of the height, and their own 8 bits and 256 colours are
    // not looked at.
    {"108: bottom-up, 480 rows", 108, UpperHalfOfHeight(480), 8, 256, 0},
    {"108: top-down, 480 rows", 108, UpperHalfOfHeight(-480), 8, 256, 0},
    {"124: bottom-up, 65535 rows", 124, UpperHalfOfHeight(65535), 8, 256, 0},
    {"124: top-down, 65535 rows", 124, UpperHalfOfHeight(-65535), 8, 256, 0},
    {"108: 524288 rows give 8 at offset 10", 108, UpperHalfOfHeight(0x80000), 8, 256, 768},
    {"0: read as core", 0, 4, 8, 256, 48},
};

std::array<unsigned char, 40> HeaderBytes(const SizeCase& c)
{
    std::array<unsigned char, 40> bytes;
    bytes.fill(0xA5);
    std::memcpy(&bytes[0], &c.size, sizeof c.size);
    std::memcpy(&bytes[10], &c.at10, sizeof c.at10);
    std::memcpy(&bytes[14], &c.at14, sizeof c.at14);
    std::memcpy(&bytes[32], &c.clrUsed, sizeof c.clrUsed);
    return bytes;
}

// Two pages, the second one not accessible: a header placed so that the
// bytes that may be read end at the second page cannot be read beyond.
class GuardedPage {
public:
    GuardedPage()
    {
        SYSTEM_INFO si;
        GetSystemInfo(&si);
        m_nPage = si.dwPageSize;
        m_p = static_cast<unsigned char*>(
            VirtualAlloc(nullptr, 2 * m_nPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD dwOld = 0;
        if (m_p != nullptr && !VirtualProtect(m_p + m_nPage, m_nPage, PAGE_NOACCESS, &dwOld)) {
            VirtualFree(m_p, 0, MEM_RELEASE);
            m_p = nullptr;
        }
    }
    ~GuardedPage()
    {
        if (m_p != nullptr)
            VirtualFree(m_p, 0, MEM_RELEASE);
    }
    GuardedPage(const GuardedPage&) = delete;
    GuardedPage& operator=(const GuardedPage&) = delete;

    // The address that leaves n bytes before the inaccessible page.
    unsigned char* EndingAt(size_t n) const { return m_p != nullptr ? m_p + m_nPage - n : nullptr; }

private:
    unsigned char* m_p = nullptr;
    DWORD m_nPage = 0;
};

// The row whose header is being read, for the report of a fault.
const char* g_pszReading = nullptr;

// A read past the readable bytes faults. Says which row did, then leaves
// the fault to the prefix's debugger, as the test host does.
LONG WINAPI EndOnFault(EXCEPTION_POINTERS* pInfo)
{
    std::fprintf(stderr, "fault 0x%08lx at %p: \"%s\" was read past its fields\n",
                 static_cast<unsigned long>(pInfo->ExceptionRecord->ExceptionCode),
                 reinterpret_cast<void*>(pInfo->ExceptionRecord->ExceptionInformation[1]),
                 g_pszReading != nullptr ? g_pszReading : "?");
    std::fflush(stderr);
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

// Each header gives its size at every alignment, with the header's bytes
// followed by others.
TEST(PaletteSize, HeadersAtAnyAddress)
{
    for (const SizeCase& c : kCases) {
        const std::array<unsigned char, 40> header = HeaderBytes(c);
        for (size_t offset = 0; offset < 4; ++offset) {
            SCOPED_TRACE(testing::Message() << c.label << ", at offset " << offset);
            unsigned char buffer[48];
            std::memset(buffer, 0x5A, sizeof buffer);
            std::memcpy(buffer + offset, header.data(), header.size());
            EXPECT_EQ(c.expected, QVPaletteSize(buffer + offset));
        }
    }
}

// Nothing is read past the first 36 bytes of a 40-byte header, or past the
// first 12 of any other: each header ends there at a page that cannot be
// read, and still gives its size.
TEST(PaletteSize, ReadsNoFurtherThanItsFields)
{
    GuardedPage page;
    ASSERT_NE(nullptr, page.EndingAt(0));
    const LPTOP_LEVEL_EXCEPTION_FILTER previous = SetUnhandledExceptionFilter(EndOnFault);
    for (const SizeCase& c : kCases) {
        SCOPED_TRACE(c.label);
        const size_t nRead = c.size == 40 ? 36 : 12;
        unsigned char* p = page.EndingAt(nRead);
        std::memcpy(p, HeaderBytes(c).data(), nRead);
        g_pszReading = c.label;
        EXPECT_EQ(c.expected, QVPaletteSize(p));
    }
    g_pszReading = nullptr;
    SetUnhandledExceptionFilter(previous);
}
