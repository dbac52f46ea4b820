// The library's resources as the built DLL holds them: the two dialog
// templates control by control, their languages, the picture and the icon.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstring>
#include <string>
#include <vector>

#include "win/handles.h"

namespace {

// A resource of the library under one language, as raw bytes; empty when
// there is none.
std::vector<BYTE> Resource(LPCSTR type, UINT id, WORD language)
{
    HMODULE h = GetModuleHandleA("quorvanev6.dll");
    HRSRC hRsrc = FindResourceExA(h, type, MAKEINTRESOURCEA(id), language);
    if (hRsrc == nullptr)
        return {};
    const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(h, hRsrc)));
    return std::vector<BYTE>(p, p + SizeofResource(h, hRsrc));
}

const WORD kEnglishUS = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const WORD kDutchBelgian = MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH_BELGIAN);

// Reads a DLGTEMPLATEEX as the dialog manager does.
class TemplateReader {
public:
    explicit TemplateReader(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}

    WORD Word() { return Read<WORD>(); }
    DWORD Dword() { return Read<DWORD>(); }
    short Short() { return Read<short>(); }
    BYTE Byte() { return Read<BYTE>(); }

    // A string or an ordinal: "#n" for ordinal n.
    std::string SzOrOrd()
    {
        if (Peek() == 0xFFFF) {
            Word();
            return "#" + std::to_string(Word());
        }
        std::string s;
        for (WORD c; (c = Word()) != 0;)
            s += static_cast<char>(c);
        return s;
    }
    void AlignDword() { m_pos = (m_pos + 3) & ~size_t(3); }
    bool Failed() const { return m_failed; }

private:
    template <typename T>
    T Read()
    {
        T value{};
        if (m_pos + sizeof value > m_bytes.size()) {
            m_failed = true;
            return value;
        }
        std::memcpy(&value, &m_bytes[m_pos], sizeof value);
        m_pos += sizeof value;
        return value;
    }
    WORD Peek() const
    {
        WORD value = 0;
        if (m_pos + 2 <= m_bytes.size())
            std::memcpy(&value, &m_bytes[m_pos], 2);
        return value;
    }

    const std::vector<BYTE>& m_bytes;
    size_t m_pos = 0;
    bool m_failed = false;
};

struct Item {
    DWORD id;
    std::string cls;  // "#128" button, "#129" edit, "#130" static
    std::string text;
    DWORD style;
    short x, y, cx, cy;
};

struct Dialog {
    DWORD style, exStyle, helpId;
    short x, y, cx, cy;
    std::string menu, cls, caption;
    WORD pointSize, weight;
    BYTE italic, charset;
    std::string face;
    std::vector<Item> items;
};

Dialog ParseDialog(const std::vector<BYTE>& bytes)
{
    Dialog d = {};
    TemplateReader r(bytes);
    EXPECT_EQ(1, r.Word()) << "version of DLGTEMPLATEEX";
    EXPECT_EQ(0xFFFF, r.Word()) << "signature of DLGTEMPLATEEX";
    d.helpId = r.Dword();
    d.exStyle = r.Dword();
    d.style = r.Dword();
    const WORD count = r.Word();
    d.x = r.Short();
    d.y = r.Short();
    d.cx = r.Short();
    d.cy = r.Short();
    d.menu = r.SzOrOrd();
    d.cls = r.SzOrOrd();
    d.caption = r.SzOrOrd();
    d.pointSize = r.Word();
    d.weight = r.Word();
    d.italic = r.Byte();
    d.charset = r.Byte();
    d.face = r.SzOrOrd();
    for (WORD i = 0; i < count && !r.Failed(); ++i) {
        r.AlignDword();
        Item item = {};
        EXPECT_EQ(0u, r.Dword()) << "help id of item " << i;
        EXPECT_EQ(0u, r.Dword()) << "extended style of item " << i;
        item.style = r.Dword();
        item.x = r.Short();
        item.y = r.Short();
        item.cx = r.Short();
        item.cy = r.Short();
        item.id = r.Dword();
        item.cls = r.SzOrOrd();
        item.text = r.SzOrOrd();
        const WORD extra = r.Word();
        EXPECT_EQ(0, extra) << "creation data of item " << i;
        d.items.push_back(item);
    }
    EXPECT_FALSE(r.Failed()) << "template ends early";
    return d;
}

void ExpectItems(const std::vector<Item>& expected, const std::vector<Item>& actual)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "control " << i + 1 << " (" << expected[i].text << ")");
        EXPECT_EQ(expected[i].id, actual[i].id);
        EXPECT_EQ(expected[i].cls, actual[i].cls);
        EXPECT_EQ(expected[i].text, actual[i].text);
        EXPECT_EQ(expected[i].style, actual[i].style);
        EXPECT_EQ(expected[i].x, actual[i].x);
        EXPECT_EQ(expected[i].y, actual[i].y);
        EXPECT_EQ(expected[i].cx, actual[i].cx);
        EXPECT_EQ(expected[i].cy, actual[i].cy);
    }
}

struct Header {
    DWORD style, exStyle;
    short x, y, cx, cy;
    const char* caption;
};

// The dialog's own part: styles, place, caption, font, no menu or class.
void ExpectHeader(const Header& h, const Dialog& d)
{
    EXPECT_EQ(h.style, d.style);
    EXPECT_EQ(h.exStyle, d.exStyle);
    EXPECT_EQ(h.x, d.x);
    EXPECT_EQ(h.y, d.y);
    EXPECT_EQ(h.cx, d.cx);
    EXPECT_EQ(h.cy, d.cy);
    EXPECT_EQ(h.caption, d.caption);
    EXPECT_EQ(8, d.pointSize);
    EXPECT_EQ(0, d.weight);
    EXPECT_EQ(0, d.italic);
    EXPECT_EQ(1, d.charset);
    EXPECT_EQ("MS Sans Serif", d.face);
    EXPECT_EQ("", d.menu);
    EXPECT_EQ("", d.cls);
    EXPECT_EQ(0u, d.helpId);
}

const DWORD kNoId = 0xFFFFFFFF;

}  // namespace

// The question dialog, stored as Dutch (Belgium) only.
TEST(Templates, UserAsk)
{
    EXPECT_TRUE(Resource(RT_DIALOG, IDD_USER_ASK, kEnglishUS).empty());
    const std::vector<BYTE> bytes = Resource(RT_DIALOG, IDD_USER_ASK, kDutchBelgian);
    ASSERT_FALSE(bytes.empty());
    const Dialog d = ParseDialog(bytes);
    ExpectHeader({0x80C800C0, 0x200, 0, 0, 225, 47, "Quorvane : Fill in answer ..."}, d);
    ExpectItems({
                    {IDC_QUESTION, "#130", "Question", 0x50020000, 34, 7, 115, 14},
                    {IDC_ANSWER, "#129", "", 0x50810080, 34, 26, 117, 13},
                    {IDOK, "#128", "OK", 0x50010001, 168, 7, 50, 14},
                    {IDCANCEL, "#128", "Cancel", 0x50010000, 168, 25, 50, 14},
                    {kNoId, "#130", "#32514", 0x50000003, 7, 7, 20, 20},
                },
                d.items);
}

// The About box, stored as English (United States) only.
TEST(Templates, AboutBox)
{
    EXPECT_TRUE(Resource(RT_DIALOG, IDD_ABOUT_BOX, kDutchBelgian).empty());
    const std::vector<BYTE> bytes = Resource(RT_DIALOG, IDD_ABOUT_BOX, kEnglishUS);
    ASSERT_FALSE(bytes.empty());
    const Dialog d = ParseDialog(bytes);
    ExpectHeader({0x80C808C4, 0x201, 19, 34, 241, 126, "Quorvane"}, d);
    ExpectItems({
                    {IDOK, "#128", "Ok", 0x50010000, 205, 6, 32, 14},
                    {IDC_ABOUT_TEXT, "#129", "", 0x50A10804, 30, 2, 172, 56},
                    {kNoId, "#130", "System :", 0x50020002, 29, 62, 32, 8},
                    {IDC_SYSTEM_TEXT, "#130", "", 0x5002000C, 66, 62, 133, 8},
                    {IDC_MEM_IN_USE, "#130", "1 kB", 0x50000002, 156, 108, 39, 9},
                    {kNoId, "#130", "Total Memory In Use", 0x5002000C, 38, 108, 100, 9},
                    {IDC_MEM_AVAIL_PHYS, "#130", "1 MB", 0x50000002, 156, 95, 39, 9},
                    {kNoId, "#130", "Available Physical Memory", 0x5002000C, 38, 95, 100, 9},
                    {IDC_MEM_TOTAL_PHYS, "#130", "1 GB", 0x50000002, 156, 82, 39, 9},
                    {kNoId, "#130", "Physical Memory", 0x5002000C, 38, 82, 100, 9},
                    {101, "#130", "#101", 0x5000000E, 1, 38, 27, 84},
                    {kNoId, "#130", "", 0x50001007, 30, 75, 172, 47},
                    {kNoId, "#130", "#102", 0x50800803, 4, 6, 20, 20},
                },
                d.items);
}

// The picture: 40 x 136, 4 bits, 16 colours, uncompressed; the teal
// ground, the light grey letters and their dark grey shadow among them.
TEST(Artwork, AboutPicture)
{
    const std::vector<BYTE> bytes = Resource(RT_BITMAP, IDB_ABOUT_PICTURE, kEnglishUS);
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER bih;
    std::memcpy(&bih, bytes.data(), sizeof bih);
    EXPECT_EQ(40u, bih.biSize);
    EXPECT_EQ(40, bih.biWidth);
    EXPECT_EQ(136, bih.biHeight);
    EXPECT_EQ(1, bih.biPlanes);
    EXPECT_EQ(4, bih.biBitCount);
    EXPECT_EQ(static_cast<DWORD>(BI_RGB), bih.biCompression);
    EXPECT_TRUE(bih.biClrUsed == 0 || bih.biClrUsed == 16);
    ASSERT_EQ(40u + 16 * 4 + 20 * 136, bytes.size());

    // Which colours the pixels use.
    const RGBQUAD* table = reinterpret_cast<const RGBQUAD*>(bytes.data() + 40);
    bool used[16] = {};
    for (size_t i = 40 + 64; i < bytes.size(); ++i) {
        const size_t x = (i - 104) % 20 * 2;
        if (x < 40) {
            used[bytes[i] >> 4] = true;
            used[bytes[i] & 15] = true;
        }
    }
    auto uses = [&](BYTE r, BYTE g, BYTE b) {
        for (int i = 0; i < 16; ++i)
            if (used[i] && table[i].rgbRed == r && table[i].rgbGreen == g && table[i].rgbBlue == b)
                return true;
        return false;
    };
    EXPECT_TRUE(uses(0, 128, 128)) << "teal ground";
    EXPECT_TRUE(uses(192, 192, 192)) << "light grey letters";
    EXPECT_TRUE(uses(128, 128, 128)) << "dark grey shadow";
}

// The icon: two 16-colour images, 32 x 32 and 16 x 16.
TEST(Artwork, LibraryIcon)
{
    const std::vector<BYTE> bytes = Resource(RT_GROUP_ICON, IDI_LIBRARY, kEnglishUS);
    ASSERT_GE(bytes.size(), 6u + 2 * 14);
    WORD header[3];
    std::memcpy(header, bytes.data(), sizeof header);
    EXPECT_EQ(0, header[0]);
    EXPECT_EQ(1, header[1]) << "an icon group";
    ASSERT_EQ(2, header[2]) << "two images";
    const int sizes[2] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i]);
        const BYTE* e = bytes.data() + 6 + 14 * i;  // GRPICONDIRENTRY
        WORD planes, bitCount;
        std::memcpy(&planes, e + 4, 2);
        std::memcpy(&bitCount, e + 6, 2);
        EXPECT_EQ(sizes[i], e[0]);
        EXPECT_EQ(sizes[i], e[1]);
        EXPECT_EQ(16, e[2]) << "colour count";
        EXPECT_EQ(1, planes);
        EXPECT_EQ(4, bitCount);
    }
    qv::UniqueIcon icon(static_cast<HICON>(
        LoadImageA(GetModuleHandleA("quorvanev6.dll"), MAKEINTRESOURCEA(IDI_LIBRARY), IMAGE_ICON, 16, 16, 0)));
    EXPECT_TRUE(icon);
}
