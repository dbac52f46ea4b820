// The library's resources as a host reaches them in the built DLL: each id
// that quorvanev6_ids.h reserves, found through the host's resource chain
// in the library and kept in one language; nothing stored under an id the
// header does not reserve (a host could not know to keep clear of it);
// the controls that the library's code drives, in the dialog templates
// the dialog manager builds its boxes from; the picture and the icon.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "win/handles.h"

namespace {

const WORD kEnglishUS = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
const WORD kDutchBelgian = MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH_BELGIAN);

HMODULE Library()
{
    return GetModuleHandleA("quorvanev6.dll");
}

// A resource that the header reserves: its type, its id (for a string its
// own id, stored in block id / 16 + 1) and the one language it is kept in.
struct Reserved {
    const char* label;
    LPCSTR type;
    UINT id;
    WORD language;
};

#define QV_RESERVED(type, id, language) {#id, type, id, language}

// The About box, its picture and the icon are English (United States); the
// catalogue and the question dialog Dutch (Belgium), found all the same
// whatever the user's language.
const Reserved kReserved[] = {
    QV_RESERVED(RT_DIALOG, IDD_ABOUT_BOX, kEnglishUS),
    QV_RESERVED(RT_BITMAP, IDB_ABOUT_PICTURE, kEnglishUS),
    QV_RESERVED(RT_GROUP_ICON, IDI_LIBRARY, kEnglishUS),
    QV_RESERVED(RT_DIALOG, IDD_USER_ASK, kDutchBelgian),
    QV_RESERVED(RT_STRING, IDS_ABOUT_RELEASE, kDutchBelgian),
    QV_RESERVED(RT_STRING, IDS_ABOUT_VERSION, kDutchBelgian),
    QV_RESERVED(RT_STRING, IDS_ABOUT_TITLE, kDutchBelgian),
    QV_RESERVED(RT_STRING, IDS_ABOUT_LIBRARY, kDutchBelgian),
    QV_RESERVED(RT_STRING, IDS_MODULE_TOO_OLD, kDutchBelgian),
    QV_RESERVED(RT_STRING, IDS_LIBRARY_TOO_OLD, kDutchBelgian),
    QV_RESERVED(RT_STRING, IDS_BAD_TIME, kDutchBelgian),
    QV_RESERVED(RT_STRING, IDS_BACKUP_FAILED, kDutchBelgian),
    QV_RESERVED(RT_STRING, IDS_FILE_NOT_FOUND, kDutchBelgian),
};

// The name a resource of the row is stored under: a string's block.
UINT StoredId(const Reserved& r)
{
    return r.type == RT_STRING ? (r.id >> 4) + 1 : r.id;
}

// A resource of the library as raw bytes, in whichever language it has;
// empty when there is none.
std::vector<BYTE> Bytes(HMODULE h, LPCSTR type, UINT id)
{
    HRSRC hRsrc = FindResourceA(h, MAKEINTRESOURCEA(id), type);
    if (hRsrc == nullptr)
        return {};
    const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(h, hRsrc)));
    return p != nullptr ? std::vector<BYTE>(p, p + SizeofResource(h, hRsrc)) : std::vector<BYTE>();
}

// The ids of the strings a block holds: 16 counted UTF-16 strings, an
// empty one for an id the block leaves out.
std::vector<UINT> StringsOfBlock(const std::vector<BYTE>& block, UINT blockId)
{
    std::vector<UINT> ids;
    size_t pos = 0;
    for (UINT i = 0; i < 16 && pos + 2 <= block.size(); ++i) {
        WORD length;
        std::memcpy(&length, &block[pos], 2);
        pos += 2 + 2 * size_t(length);
        if (length != 0)
            ids.push_back((blockId - 1) * 16 + i);
    }
    EXPECT_LE(pos, block.size()) << "string block " << blockId << " ends early";
    return ids;
}

// Every (type, name) the library stores; a name that is a string, not an
// id, comes back as 0.
struct Stored {
    LPCSTR type;
    UINT id;
};

BOOL CALLBACK OnName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<UINT>*>(param);
    names->push_back(IS_INTRESOURCE(name) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)) : 0);
    return TRUE;
}

BOOL CALLBACK OnType(HMODULE h, LPSTR type, LONG_PTR param)
{
    auto* stored = reinterpret_cast<std::vector<Stored>*>(param);
    std::vector<UINT> names;
    EnumResourceNamesA(h, type, OnName, reinterpret_cast<LONG_PTR>(&names));
    // A type named by a string is kept as an impossible one.
    const LPCSTR kept = IS_INTRESOURCE(type) ? type : MAKEINTRESOURCEA(0);
    for (UINT id : names)
        stored->push_back({kept, id});
    return TRUE;
}

BOOL CALLBACK OnLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR param)
{
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(language);
    return TRUE;
}

// Reads a DLGTEMPLATEEX as the dialog manager does, to the items: each
// item's style, id, class (an atom as "#n") and text (an ordinal as "#n").
class TemplateReader {
public:
    explicit TemplateReader(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}

    WORD Word() { return Read<WORD>(); }
    DWORD Dword() { return Read<DWORD>(); }
    void Skip(size_t n) { m_pos += n; }

    std::string SzOrOrd()
    {
        if (Peek() == 0xFFFF) {
            Word();
            return "#" + std::to_string(Word());
        }
        std::string s;
        for (WORD c; (c = Word()) != 0 && !m_failed;)
            s += static_cast<char>(c);
        return s;
    }
    void AlignDword() { m_pos = (m_pos + 3) & ~size_t(3); }
    bool Failed() const { return m_failed || m_pos > m_bytes.size(); }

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
    DWORD style;
    DWORD id;
    std::string cls;   // "#128" button, "#129" edit, "#130" static
    std::string text;  // "#n": an image by its id
};

std::vector<Item> ItemsOf(const std::vector<BYTE>& bytes)
{
    std::vector<Item> items;
    TemplateReader r(bytes);
    EXPECT_EQ(1, r.Word()) << "version of DLGTEMPLATEEX";
    EXPECT_EQ(0xFFFF, r.Word()) << "signature of DLGTEMPLATEEX";
    r.Dword();  // help id
    r.Dword();  // extended style
    const DWORD style = r.Dword();
    const WORD count = r.Word();
    r.Skip(4 * sizeof(short));  // place and size
    r.SzOrOrd();                // menu
    r.SzOrOrd();                // class
    r.SzOrOrd();                // caption
    if ((style & DS_SETFONT) != 0) {
        r.Word();  // point size
        r.Word();  // weight
        r.Skip(2);  // italic, character set
        r.SzOrOrd();
    }
    for (WORD i = 0; i < count && !r.Failed(); ++i) {
        r.AlignDword();
        Item item = {};
        r.Dword();  // help id
        r.Dword();  // extended style
        item.style = r.Dword();
        r.Skip(4 * sizeof(short));
        item.id = r.Dword();
        item.cls = r.SzOrOrd();
        item.text = r.SzOrOrd();
        r.Skip(r.Word());  // creation data
        items.push_back(item);
    }
    EXPECT_FALSE(r.Failed()) << "template ends early";
    EXPECT_EQ(count, items.size());
    return items;
}

// The template of a dialog as the framework finds it: through the chain.
std::vector<Item> ItemsFoundThroughTheChain(UINT idd)
{
    HMODULE hFound = nullptr;
    if (AfxFindResource(MAKEINTRESOURCEA(idd), RT_DIALOG, &hFound) == nullptr)
        return {};
    return ItemsOf(Bytes(hFound, RT_DIALOG, idd));
}

// What the code needs of a control it drives.
enum class Kind {
    PushButton,   // pressed to close the box
    Edit,         // DDX_Text reads or writes it
    TextStatic,   // DDX_Text writes it: a static that shows text
    BitmapStatic  // the box takes its bitmap back with STM_SETIMAGE
};

struct ControlCase {
    const char* label;
    UINT dialog;
    DWORD id;
    Kind kind;
    DWORD mask, bits;  // style bits the code relies on, beyond the kind
};

// The id of an image a template names by its ordinal ("#n"); 0 for a
// name.
UINT Ordinal(const std::string& text)
{
    return text.size() > 1 && text[0] == '#' ? static_cast<UINT>(std::stoul(text.substr(1))) : 0;
}

}  // namespace

// Each reserved id is found through the host's chain in the library (the
// host's own module, first in the chain, holds none of them), in exactly
// the one language the library keeps it in; a string is not only in its
// block, the block holds the string.
TEST(Resources, EachReservedIdIsFoundThroughTheChainInItsLanguage)
{
    for (const Reserved& r : kReserved) {
        SCOPED_TRACE(r.label);
        HMODULE hFound = nullptr;
        EXPECT_NE(nullptr, AfxFindResource(MAKEINTRESOURCEA(StoredId(r)), r.type, &hFound));
        EXPECT_EQ(Library(), hFound) << "found in another module of the chain";
        std::vector<WORD> languages;
        EnumResourceLanguagesA(Library(), r.type, MAKEINTRESOURCEA(StoredId(r)), OnLanguage,
                               reinterpret_cast<LONG_PTR>(&languages));
        EXPECT_EQ(std::vector<WORD>{r.language}, languages);
        if (r.type == RT_STRING) {
            const std::vector<UINT> ids = StringsOfBlock(Bytes(Library(), RT_STRING, StoredId(r)), StoredId(r));
            EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), r.id)) << "the block holds no such string";
        }
    }
}

// Whatever the library stores is under an id the header reserves: its own
// version resource (read by its module handle, never through the chain)
// and the images that its icon group names aside.
TEST(Resources, NothingIsStoredThatTheHeaderDoesNotReserve)
{
    std::vector<Stored> stored;
    ASSERT_TRUE(EnumResourceTypesA(Library(), OnType, reinterpret_cast<LONG_PTR>(&stored)));
    ASSERT_FALSE(stored.empty());
    std::set<UINT> reservedStrings;
    for (const Reserved& r : kReserved)
        if (r.type == RT_STRING)
            reservedStrings.insert(r.id);
    // The images of the icon group: each GRPICONDIRENTRY ends with its id.
    std::set<UINT> iconImages;
    const std::vector<BYTE> group = Bytes(Library(), RT_GROUP_ICON, IDI_LIBRARY);
    for (size_t pos = 6; pos + 14 <= group.size(); pos += 14) {
        WORD id;
        std::memcpy(&id, &group[pos + 12], 2);
        iconImages.insert(id);
    }
    for (const Stored& s : stored) {
        SCOPED_TRACE(testing::Message() << "type " << reinterpret_cast<ULONG_PTR>(s.type) << ", id " << s.id);
        ASSERT_NE(0u, s.id) << "a resource named by a string";
        if (s.type == RT_VERSION) {
            EXPECT_EQ(1u, s.id);
        } else if (s.type == RT_ICON) {
            // An image, reached through the group that names it.
            EXPECT_EQ(1u, iconImages.count(s.id)) << "an icon image that no group names";
        } else if (s.type == RT_STRING) {
            for (UINT id : StringsOfBlock(Bytes(Library(), RT_STRING, s.id), s.id))
                EXPECT_EQ(1u, reservedStrings.count(id)) << "string " << id << " is not reserved";
        } else {
            const bool bReserved = std::any_of(std::begin(kReserved), std::end(kReserved), [&](const Reserved& r) {
                return r.type == s.type && r.id == s.id;
            });
            EXPECT_TRUE(bReserved) << "not reserved by the header";
        }
    }
}

// The controls that the About box and the question dialog drive by their
// ids, in the templates the framework finds through the chain: each id
// once (GetDlgItem finds one control), of the class and the styles the
// code relies on.
TEST(Templates, ControlsTheCodeDrivesAreThereOnce)
{
    const ControlCase cases[] = {
        {"About: Ok closes it", IDD_ABOUT_BOX, IDOK, Kind::PushButton, 0, 0},
        // The composed text has line breaks and tabs; it is read, not edited.
        {"About: the composed text", IDD_ABOUT_BOX, IDC_ABOUT_TEXT, Kind::Edit, ES_MULTILINE | ES_READONLY,
         ES_MULTILINE | ES_READONLY},
        {"About: the platform line", IDD_ABOUT_BOX, IDC_SYSTEM_TEXT, Kind::TextStatic, 0, 0},
        {"About: physical memory", IDD_ABOUT_BOX, IDC_MEM_TOTAL_PHYS, Kind::TextStatic, 0, 0},
        {"About: available memory", IDD_ABOUT_BOX, IDC_MEM_AVAIL_PHYS, Kind::TextStatic, 0, 0},
        {"About: memory in use", IDD_ABOUT_BOX, IDC_MEM_IN_USE, Kind::TextStatic, 0, 0},
        {"About: the picture", IDD_ABOUT_BOX, IDC_ABOUT_PICTURE, Kind::BitmapStatic, 0, 0},
        {"question: the question", IDD_USER_ASK, IDC_QUESTION, Kind::TextStatic, 0, 0},
        // An answer longer than the field is typed whole, and seen as typed.
        {"question: the answer", IDD_USER_ASK, IDC_ANSWER, Kind::Edit,
         ES_AUTOHSCROLL | ES_READONLY | ES_PASSWORD | ES_MULTILINE, ES_AUTOHSCROLL},
        // Enter answers.
        {"question: OK", IDD_USER_ASK, IDOK, Kind::PushButton, BS_TYPEMASK, BS_DEFPUSHBUTTON},
        {"question: Cancel", IDD_USER_ASK, IDCANCEL, Kind::PushButton, 0, 0},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<Item> items = ItemsFoundThroughTheChain(c.dialog);
        ASSERT_FALSE(items.empty()) << "no template " << c.dialog << " through the chain";
        const auto count = std::count_if(items.begin(), items.end(), [&](const Item& i) { return i.id == c.id; });
        ASSERT_EQ(1, count) << "controls of id " << c.id;
        const Item& item = *std::find_if(items.begin(), items.end(), [&](const Item& i) { return i.id == c.id; });
        const DWORD type = item.style & SS_TYPEMASK;
        switch (c.kind) {
        case Kind::PushButton:
            EXPECT_EQ("#128", item.cls);
            EXPECT_TRUE((item.style & BS_TYPEMASK) == BS_PUSHBUTTON || (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                << "button style " << (item.style & BS_TYPEMASK);
            break;
        case Kind::Edit:
            EXPECT_EQ("#129", item.cls);
            break;
        case Kind::TextStatic:
            EXPECT_EQ("#130", item.cls);
            EXPECT_TRUE(type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
                << "static type " << type << " shows no text";
            break;
        case Kind::BitmapStatic:
            EXPECT_EQ("#130", item.cls);
            EXPECT_EQ(static_cast<DWORD>(SS_BITMAP), type);
            // The dialog manager loads the picture from the library.
            ASSERT_NE(0u, Ordinal(item.text)) << "a picture named by a string";
            EXPECT_FALSE(Bytes(Library(), RT_BITMAP, Ordinal(item.text)).empty())
                << "the library holds no bitmap " << item.text;
            break;
        }
        EXPECT_EQ(c.bits, item.style & c.mask) << "style " << std::hex << item.style;
        EXPECT_NE(0u, item.style & WS_VISIBLE);
    }
}

// An icon a template shows is the library's own or one of the system's:
// the static control loads it from the library first, then from the
// system.
TEST(Templates, EveryIconShownExists)
{
    for (const UINT idd : {IDD_ABOUT_BOX, IDD_USER_ASK}) {
        SCOPED_TRACE(testing::Message() << "dialog " << idd);
        const std::vector<Item> items = ItemsFoundThroughTheChain(idd);
        ASSERT_FALSE(items.empty());
        int nIcons = 0;
        for (const Item& item : items) {
            if (item.cls != "#130" || (item.style & SS_TYPEMASK) != SS_ICON)
                continue;
            ++nIcons;
            SCOPED_TRACE(item.text);
            ASSERT_NE(0u, Ordinal(item.text)) << "an icon named by a string";
            const LPCSTR id = MAKEINTRESOURCEA(Ordinal(item.text));
            const bool bLibrary = FindResourceA(Library(), id, RT_GROUP_ICON) != nullptr;
            const bool bSystem = LoadIconA(nullptr, id) != nullptr;  // shared: not destroyed
            EXPECT_TRUE(bLibrary || bSystem) << "neither the library nor the system has the icon";
        }
        EXPECT_LE(1, nIcons) << "the template shows no icon";
    }
}

namespace {

const COLORREF kTeal = RGB(0, 128, 128);
const COLORREF kLightGrey = RGB(192, 192, 192);
const COLORREF kDarkGrey = RGB(128, 128, 128);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kYellow = RGB(255, 255, 0);
const COLORREF kRed = RGB(255, 0, 0);
// The ground an image is drawn on, of no colour the artwork uses: what
// shows through is seen.
const COLORREF kUnderneath = RGB(255, 0, 255);

// An image as it shows, row by row from the top.
struct Shown {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    // kUnderneath outside the image.
    COLORREF At(int x, int y) const
    {
        return x >= 0 && x < width && y >= 0 && y < height ? pixels[static_cast<size_t>(y) * width + x] : kUnderneath;
    }
    std::set<COLORREF> Colours() const { return std::set<COLORREF>(pixels.begin(), pixels.end()); }
};

// Drawn by draw(dc) into a 32-bit image of the size given, filled first
// with kUnderneath; empty when no image could be made.
template <typename Draw>
Shown DrawnAs(int width, int height, Draw draw)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // rows from the top
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    qv::ScreenDC screen;
    qv::UniqueBitmap canvas(CreateDIBSection(screen.get(), &bi, DIB_RGB_COLORS, &pBits, nullptr, 0));
    qv::UniqueMemoryDC dc(CreateCompatibleDC(screen.get()));
    qv::UniqueGdiObject underneath(CreateSolidBrush(kUnderneath));
    Shown shown;
    if (!canvas || !dc || !underneath)
        return shown;
    {
        qv::SelectedObject selected(dc.get(), canvas.get());
        if (!selected)
            return shown;
        RECT all = {0, 0, width, height};
        FillRect(dc.get(), &all, static_cast<HBRUSH>(underneath.get()));
        draw(dc.get());
        GdiFlush();
    }
    shown.width = width;
    shown.height = height;
    const RGBQUAD* p = static_cast<const RGBQUAD*>(pBits);
    for (int i = 0; i < width * height; ++i)
        shown.pixels.push_back(RGB(p[i].rgbRed, p[i].rgbGreen, p[i].rgbBlue));
    return shown;
}

}  // namespace

// The About box's picture as the system loads it from the library: the
// word, light grey letters with a dark grey shadow beside them, on a teal
// ground, set vertically and read from the bottom. Lower-case
// "quorvane" has one letter that reaches below the line, its first: the
// ink that reaches furthest right (the letters' feet) is at the bottom.
// (Its size as the box shows it: About.PictureGoesWithTheBox.)
TEST(Artwork, AboutPicture)
{
    qv::UniqueBitmap picture(static_cast<HBITMAP>(
        LoadImageA(Library(), MAKEINTRESOURCEA(IDB_ABOUT_PICTURE), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    ASSERT_TRUE(picture);
    BITMAP bm = {};
    ASSERT_NE(0, GetObjectA(picture.get(), sizeof bm, &bm));
    const Shown shown = DrawnAs(bm.bmWidth, bm.bmHeight, [&](HDC hdc) {
        qv::UniqueMemoryDC source(CreateCompatibleDC(hdc));
        qv::SelectedObject selected(source.get(), picture.get());
        if (selected)
            BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, source.get(), 0, 0, SRCCOPY);
    });
    ASSERT_FALSE(shown.pixels.empty());
    EXPECT_EQ((std::set<COLORREF>{kTeal, kLightGrey, kDarkGrey}), shown.Colours()) << "the colours it shows";
    EXPECT_GT(shown.height, shown.width) << "set vertically";
    for (int x = 0; x < shown.width; ++x) {
        EXPECT_EQ(kTeal, shown.At(x, 0)) << "top edge, x " << x;
        EXPECT_EQ(kTeal, shown.At(x, shown.height - 1)) << "bottom edge, x " << x;
    }
    for (int y = 0; y < shown.height; ++y) {
        EXPECT_EQ(kTeal, shown.At(0, y)) << "left edge, y " << y;
        EXPECT_EQ(kTeal, shown.At(shown.width - 1, y)) << "right edge, y " << y;
    }
    // The shadow touches the letters, and the letters' extent.
    int nShadow = 0;
    int top = shown.height, bottom = -1, right = -1;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.At(x, y) == kLightGrey) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                right = std::max(right, x);
            }
            if (shown.At(x, y) != kDarkGrey)
                continue;
            ++nShadow;
            bool bBesideALetter = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    bBesideALetter = bBesideALetter || shown.At(x + dx, y + dy) == kLightGrey;
            EXPECT_TRUE(bBesideALetter) << "a shadow apart from the letters at " << x << ", " << y;
        }
    }
    EXPECT_LT(0, nShadow) << "no shadow";
    ASSERT_LT(top, bottom);
    for (int y = 0; y < shown.height; ++y) {
        if (shown.At(right, y) == kLightGrey) {
            EXPECT_GE(y, bottom - (bottom - top) / 4) << "the furthest ink to the right is not at the bottom";
        }
    }
}

// The library's icon at each size a host asks for: the system finds an
// image of that size in the group (none is scaled from the other), and it
// shows two lines of yellow letters with a red line between them, on black,
// hiding whatever is under it.
TEST(Artwork, LibraryIcon)
{
    const std::vector<BYTE> group = Bytes(Library(), RT_GROUP_ICON, IDI_LIBRARY);
    ASSERT_FALSE(group.empty());
    for (const int size : {32, 16}) {
        SCOPED_TRACE(testing::Message() << size << " x " << size);
        const int nImage = LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group.data()), TRUE, size, size, 0);
        const std::vector<BYTE> image = Bytes(Library(), RT_ICON, static_cast<UINT>(nImage));
        ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER)) << "no image for the size";
        BITMAPINFOHEADER bih;
        std::memcpy(&bih, image.data(), sizeof bih);
        EXPECT_EQ(size, bih.biWidth) << "the image found for the size";

        qv::UniqueIcon icon(
            static_cast<HICON>(LoadImageA(Library(), MAKEINTRESOURCEA(IDI_LIBRARY), IMAGE_ICON, size, size, 0)));
        ASSERT_TRUE(icon);
        const Shown shown =
            DrawnAs(size, size, [&](HDC hdc) { DrawIconEx(hdc, 0, 0, icon.get(), size, size, 0, nullptr, DI_NORMAL); });
        ASSERT_FALSE(shown.pixels.empty());
        EXPECT_EQ((std::set<COLORREF>{kBlack, kYellow, kRed}), shown.Colours()) << "the colours it shows";
        const auto count = [&](COLORREF c) { return std::count(shown.pixels.begin(), shown.pixels.end(), c); };
        EXPECT_GT(count(kBlack), count(kYellow) + count(kRed)) << "not on black";
        // Each row's colours: yellow above and below the red, none together.
        int firstRed = size, lastRed = -1, firstYellow = size, lastYellow = -1;
        for (int y = 0; y < size; ++y) {
            bool bRed = false, bYellow = false;
            for (int x = 0; x < size; ++x) {
                bRed = bRed || shown.At(x, y) == kRed;
                bYellow = bYellow || shown.At(x, y) == kYellow;
            }
            EXPECT_FALSE(bRed && bYellow) << "red and yellow on row " << y;
            if (bRed) {
                firstRed = std::min(firstRed, y);
                lastRed = y;
            }
            if (bYellow) {
                firstYellow = std::min(firstYellow, y);
                lastYellow = y;
            }
        }
        EXPECT_LT(firstYellow, firstRed) << "no yellow line above the red";
        EXPECT_LT(lastRed, lastYellow) << "no yellow line below the red";
    }
}
