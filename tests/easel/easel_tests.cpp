// Easel's flows in real windows, driven as a user drives them: commands as
// its menus send them, the pen sheet and the system's Color dialog
// answered as they open, and each box read as it opens. Most runs are
// Easel's own application object in this process; the runs across
// processes start easel.exe and its demo.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "easel.h"
#include "resource.h"
#include "tests/framework/printer_output.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/modal_watch.h"
#include "tests/support/sample_app.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace fs = std::filesystem;

// A rectangle in a failure's message.
void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

namespace {

// The Color dialog's red, green and blue fields (the system's colordlg.h,
// which mingw-w64 does not ship), there once the dialog is open in full.
constexpr int kColorRed = 706, kColorGreen = 707, kColorBlue = 708;

// A stroke as words: its pen and its points, for comparing drawings.
std::string Described(const CStroke& stroke)
{
    char pen[48];
    std::snprintf(pen, sizeof pen, "width %d, color %06lX:", stroke.m_nPenWidth,
                  static_cast<unsigned long>(stroke.m_crPen));
    std::string text = pen;
    for (INT_PTR i = 0; i < stroke.m_points.GetSize(); ++i)
        text += " (" + std::to_string(stroke.m_points[i].x) + "," + std::to_string(stroke.m_points[i].y) + ")";
    return text;
}

std::vector<std::string> Described(const CEaselDoc& doc)
{
    std::vector<std::string> strokes;
    const auto& list = doc.GetStrokes();
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        strokes.push_back(Described(*list.GetNext(pos)));
    return strokes;
}

// The full text of the framework's message for a file it cannot open.
std::string CannotOpen(const fs::path& path, const char* pszReason)
{
    return "Cannot open " + path.string() + ".\n\n" + pszReason;
}

// The page of a property sheet that shows.
HWND CurrentPage(HWND hSheet)
{
    return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

bool IsColorDialog(HWND hDlg)
{
    return GetDlgItem(hDlg, kColorRed) != nullptr;
}

// The screen's pixels per inch, across and down.
SIZE ScreenDpi()
{
    qv::ScreenDC screen;
    return {GetDeviceCaps(screen.get(), LOGPIXELSX), GetDeviceCaps(screen.get(), LOGPIXELSY)};
}

// Where the mouse at device coordinate dev of the view, scrolled by scroll
// (device units), is in the drawing's units: hundredths of an inch from
// its top left corner, y up.
int DrawingX(int dev, int scroll = 0)
{
    return MulDiv(dev + scroll, 100, ScreenDpi().cx);
}
int DrawingY(int dev, int scroll = 0)
{
    return -MulDiv(dev + scroll, 100, ScreenDpi().cy);
}

// And back: the device coordinate of the view, not scrolled, that shows a
// drawing's coordinate.
int DrawingXPixel(int x)
{
    return MulDiv(x, ScreenDpi().cx, 100);
}
int DrawingYPixel(int y)
{
    return MulDiv(-y, ScreenDpi().cy, 100);
}

// To within a unit of the mapping's rounding.
bool Near(int a, int b)
{
    return std::abs(a - b) <= 1;
}

bool SamePlace(POINT logical, POINT dev, POINT scroll = {0, 0})
{
    return Near(logical.x, DrawingX(dev.x, scroll.x)) && Near(logical.y, DrawingY(dev.y, scroll.y));
}

std::string Text(POINT pt)
{
    return "(" + std::to_string(pt.x) + "," + std::to_string(pt.y) + ")";
}

// The color at the middle of a window, as it is painted on the screen.
COLORREF MiddlePixel(HWND hWnd)
{
    UpdateWindow(hWnd);
    CRect rect;
    GetClientRect(hWnd, &rect);
    CClientDC dc(CWnd::FromHandle(hWnd));
    return dc.GetPixel(rect.CenterPoint());
}

// Easel run in this process, with a profile key and a folder of its own.
class EaselTest : public qvtest::SampleAppTest {
protected:
    EaselTest() : SampleAppTest("Easel", theApp) {}

    CEaselDoc* Doc() const
    {
        return static_cast<CEaselDoc*>(static_cast<CFrameWnd*>(theApp.m_pMainWnd)->GetActiveDocument());
    }
    std::string Caption() const { return qvtest::WindowText(theApp.m_pMainWnd->m_hWnd); }

    // A stroke through the points, with the document's pen, as the view
    // makes one.
    void Draw(std::initializer_list<CPoint> points)
    {
        CStroke* pStroke = Doc()->NewStroke(*points.begin());
        for (auto it = points.begin() + 1; it != points.end(); ++it)
            pStroke->AddPoint(*it);
        Doc()->FinishStroke(pStroke, nullptr);
    }

    CMainFrame* Frame() const { return static_cast<CMainFrame*>(theApp.m_pMainWnd); }
    HWND ViewWindow() const { return GetDlgItem(theApp.m_pMainWnd->m_hWnd, AFX_IDW_PANE_FIRST); }
    CEaselView* View() const
    {
        return static_cast<CEaselView*>(static_cast<CFrameWnd*>(theApp.m_pMainWnd)->GetActiveView());
    }

    // A stroke drawn with the mouse as the user draws it: the left button
    // pressed at the first point (the view's client coordinates), moved
    // through the others, released at the last. Whether the view held the
    // mouse all the while.
    bool DrawWithMouse(const std::vector<POINT>& points)
    {
        HWND hView = ViewWindow();
        auto at = [](POINT pt) { return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)); };
        SendMessageA(hView, WM_LBUTTONDOWN, MK_LBUTTON, at(points.front()));
        bool bCaptured = GetCapture() == hView;
        for (size_t i = 1; i < points.size(); ++i) {
            SendMessageA(hView, WM_MOUSEMOVE, MK_LBUTTON, at(points[i]));
            bCaptured = bCaptured && GetCapture() == hView;
        }
        SendMessageA(hView, WM_LBUTTONUP, 0, at(points.back()));
        return bCaptured && GetCapture() == nullptr;
    }

    // The color of the view's pixel at pt, once every paint waiting is done.
    COLORREF ViewPixel(POINT pt) const
    {
        UpdateWindow(ViewWindow());
        CClientDC dc(CWnd::FromHandle(ViewWindow()));
        return dc.GetPixel(pt);
    }

    // Pen > Pen Properties, the page's width typed and OK pressed; each box
    // over the sheet recorded and closed, and then onRefused run on the
    // sheet once it takes input again (it must close the sheet).
    struct PenShown {
        int nSheets = 0;
        std::string caption;
        std::string width;  // the width the page showed as it opened
        std::string color;  // and the color
        std::vector<qvtest::ShownBox> boxes;
        HWND hWidth = nullptr;          // the width's field
        HWND hFocusAfterBox = nullptr;  // the focus once a box had gone
    };
};

}  // namespace

// Drawn strokes are written through the framework's archive (Save As): a
// new drawing starts empty, and Open brings the strokes back as they were,
// each with its own pen. A save over the file keeps its earlier content as
// the ".bak"; Save As onto a new name makes none.
TEST_F(EaselTest, SaveNewAndOpenAgain)
{
    const fs::path file = m_folder / "sketch.esl";
    Start();
    EXPECT_EQ("Drawing - Easel", Caption());
    Draw({{10, -10}, {200, -150}, {400, -20}});
    Doc()->m_nPenWidth = kMaxPenWidth;
    Doc()->m_crPen = RGB(200, 40, 10);
    Draw({{0, 0}});
    Doc()->m_nPenWidth = kMinPenWidth;
    Doc()->m_crPen = RGB(1, 2, 3);
    Draw({{kDrawingWidth, -kDrawingHeight}, {0, -kDrawingHeight}, {kDrawingWidth, 0}});
    const std::vector<std::string> drawn = Described(*Doc());
    ASSERT_EQ((std::vector<std::string>{"width 4, color 000000: (10,-10) (200,-150) (400,-20)",
                                        "width 40, color 0A28C8: (0,0)",
                                        "width 1, color 030201: (800,-600) (0,-600) (800,0)"}),
              drawn);
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ("Drawing * - Easel", Caption());

    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, file).boxes.empty());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ("sketch.esl - Easel", Caption());
    EXPECT_FALSE(fs::exists(m_folder / "sketch.bak")) << "a backup of a file that was not there";
    const std::string saved = qvtest::FileBytes(file);

    {
        qvtest::BoxRecorder none(IDCANCEL);
        Command(ID_FILE_NEW);
        EXPECT_EQ(0, none.Count()) << "a saved drawing asked to be saved";
    }
    EXPECT_TRUE(Described(*Doc()).empty());
    EXPECT_EQ(kDefaultPenWidth, Doc()->m_nPenWidth) << "a new drawing starts with the default pen";
    EXPECT_EQ(kDefaultPenColor, Doc()->m_crPen);

    EXPECT_TRUE(FileCommand(ID_FILE_OPEN, file).boxes.empty());
    EXPECT_EQ(drawn, Described(*Doc()));
    EXPECT_FALSE(Doc()->IsModified());

    Draw({{50, -50}, {60, -60}});
    Command(ID_FILE_SAVE);
    EXPECT_EQ(saved, qvtest::FileBytes(m_folder / "sketch.bak")) << "the backup lacks the earlier strokes";

    // Read back by a document of its own, as a later run would.
    CEaselDoc reader;
    {
        qvtest::BoxRecorder none(IDOK);
        ASSERT_TRUE(reader.OnOpenDocument(file.string().c_str()));
        EXPECT_EQ(0, none.Count());
    }
    std::vector<std::string> expected = drawn;
    expected.push_back("width 4, color 000000: (50,-50) (60,-60)");
    EXPECT_EQ(expected, Described(reader));
}

// A stroke's bounding rectangle, which the views repaint when it comes or
// goes, holds every point with the pen's width around it, read from a file
// as drawn.
TEST_F(EaselTest, AStrokesRectangleHoldsItsPen)
{
    const struct {
        const char* label;
        int nWidth;
        std::vector<CPoint> points;
        CRect expected;
    } cases[] = {
        {"one point", 4, {{100, -100}}, {96, -104, 104, -96}},
        {"a line up and left", 10, {{300, -50}, {20, -400}}, {10, -410, 310, -40}},
        {"a turn", 1, {{5, -5}, {50, -300}, {0, -20}}, {-1, -301, 51, -4}},
    };
    const fs::path file = m_folder / "rectangles.esl";
    Start();
    for (const auto& c : cases) {
        Doc()->m_nPenWidth = c.nWidth;
        CStroke* pStroke = Doc()->NewStroke(c.points.front());
        for (size_t i = 1; i < c.points.size(); ++i)
            pStroke->AddPoint(c.points[i]);
        Doc()->FinishStroke(pStroke, nullptr);
        EXPECT_EQ(c.expected, pStroke->GetBoundingRect()) << c.label;
    }
    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, file).boxes.empty());
    CEaselDoc reader;
    ASSERT_TRUE(reader.OnOpenDocument(file.string().c_str()));
    POSITION pos = reader.GetStrokes().GetHeadPosition();
    for (const auto& c : cases) {
        ASSERT_NE(nullptr, pos);
        EXPECT_EQ(c.expected, reader.GetStrokes().GetNext(pos)->GetBoundingRect()) << c.label << ", read back";
    }
}

// A file Easel cannot open (damaged, cut short, a stroke Easel could not
// have drawn, of a later form of the file, of another program, holding
// more than its strokes) gets the framework's message, captioned with
// Easel's name, and leaves the open drawing as it was: its strokes, its
// name, its unsaved stroke.
TEST_F(EaselTest, AFileThatCannotBeOpenedLeavesTheOpenDrawing)
{
    const fs::path good = m_folder / "good.esl";
    Start();
    Doc()->m_nPenWidth = 7;
    Doc()->m_crPen = RGB(10, 20, 30);
    Draw({{100, -100}, {300, -200}});
    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, good).boxes.empty());
    const std::string bytes = qvtest::FileBytes(good);
    Draw({{1, -1}});  // not saved
    const std::vector<std::string> open = Described(*Doc());

    // The file: the stroke count (a WORD), the class's tag (0xFFFF, the
    // schema, the name's length, "CStroke"), the width (4 bytes), the color
    // (4), the point count (a WORD), the points (x and y, 4 bytes each).
    const size_t at = bytes.find("CStroke");
    ASSERT_NE(std::string::npos, at);
    ASSERT_EQ(2u + 2 + 2 + 2, at);
    const size_t schemaAt = at - 4, widthAt = at + 7, colorAt = widthAt + 4, countAt = colorAt + 4,
                 pointsAt = countAt + 2;
    ASSERT_EQ(pointsAt + 2 * 8, bytes.size());
    auto with = [&bytes](size_t offset, std::string replacement) {
        std::string changed = bytes;
        changed.replace(offset, replacement.size(), replacement);
        return changed;
    };
    auto dword = [](DWORD value) { return std::string(reinterpret_cast<const char*>(&value), 4); };

    const char kCutShort[] = "The file ends before its content does: it may be damaged or cut short.";
    const char kDamaged[] = "The file is damaged: its content could not be read.";
    const struct {
        const char* label;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 3), kCutShort},
        {"empty", "", kCutShort},
        {"a pen too wide", with(widthAt, dword(kMaxPenWidth + 1)), kDamaged},
        {"a pen of no width", with(widthAt, dword(0)), kDamaged},
        {"a color that is no color", with(colorAt, dword(0x01000000)), kDamaged},
        {"a stroke without points", with(countAt, std::string(2, '\0')).substr(0, pointsAt), kDamaged},
        {"a point right of the drawing", with(pointsAt, dword(kDrawingWidth + 1)), kDamaged},
        {"a point above the drawing", with(pointsAt + 4, dword(1)), kDamaged},
        {"a stroke named twice", with(0, std::string("\2\0", 2)) + std::string("\2\0", 2), kDamaged},
        {"a later form of the file", with(schemaAt, std::string("\2\0", 2)),
         "The file was written by another version of the program, in a form this one does not read."},
        {"an object of another class", with(schemaAt, std::string("\0\0", 2)).replace(at, 7, "CObList"),
         "The file holds data of a kind this program does not read."},
        {"a class of another program", with(at, "CStrokX"),
         "The file holds data of a kind this program does not read."},
        {"two drawings joined", bytes + bytes,
         "The file holds more than this program reads: bytes follow its content, and a save would drop them."},
    };
    int nCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path file = m_folder / ("refused" + std::to_string(++nCase) + ".esl");
        qvtest::WriteBytes(file, c.bytes);
        // The unsaved stroke is given up (No), and then the file refused.
        std::vector<qvtest::ShownBox> boxes;
        qvtest::ModalWatch watch(
            [&](HWND hDlg) {
                if (qvtest::WindowText(hDlg) == "Easel") {
                    boxes.push_back(qvtest::BoxShown(hDlg));
                    qvtest::PressButton(hDlg, GetDlgItem(hDlg, IDNO) != nullptr ? IDNO : IDOK);
                } else {
                    qvtest::AnswerFileDialog(hDlg, file.string());
                }
            },
            qvtest::kFileDialogWait);
        Command(ID_FILE_OPEN);
        ASSERT_EQ(2u, boxes.size());
        EXPECT_EQ("Save changes to good.esl?", boxes[0].text);
        EXPECT_EQ(CannotOpen(file, c.reason), boxes[1].text);
        EXPECT_EQ("Easel", boxes[1].caption);
        ASSERT_NE(nullptr, Doc());
        EXPECT_EQ(0, lstrcmpiA(good.string().c_str(), Doc()->GetPathName())) << Doc()->GetPathName();
        EXPECT_EQ(open, Described(*Doc()));
        EXPECT_TRUE(Doc()->IsModified()) << "the unsaved stroke counts as saved";
        EXPECT_EQ("good.esl * - Easel", Caption());
    }
    EXPECT_EQ(bytes, qvtest::FileBytes(good));
}

// Edit > Undo takes away the last stroke, Edit > Clear All every one; both
// need a stroke, as their menu items say, and each change marks the
// drawing modified.
TEST_F(EaselTest, UndoAndClearAllNeedAStroke)
{
    Start();
    const struct {
        const char* label;
        int nDraw;   // strokes drawn first
        UINT nID;    // then this command
        int nLeft;   // strokes left
    } cases[] = {
        {"Undo of three", 3, ID_EDIT_UNDO, 2},
        {"Undo of one", 1, ID_EDIT_UNDO, 0},
        {"Clear All of three", 3, ID_EDIT_CLEAR_ALL, 0},
        {"Clear All of one", 1, ID_EDIT_CLEAR_ALL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Command(ID_FILE_NEW);
        ASSERT_TRUE(Described(*Doc()).empty());
        EXPECT_FALSE(MenuItemEnabled(1, ID_EDIT_UNDO)) << "with no stroke";
        EXPECT_FALSE(MenuItemEnabled(1, ID_EDIT_CLEAR_ALL)) << "with no stroke";
        for (int i = 0; i < c.nDraw; ++i)
            Draw({{10 * i, -10 * i}, {10 * i + 5, -10 * i - 5}});
        const std::vector<std::string> drawn = Described(*Doc());
        EXPECT_TRUE(MenuItemEnabled(1, ID_EDIT_UNDO));
        EXPECT_TRUE(MenuItemEnabled(1, ID_EDIT_CLEAR_ALL));
        Doc()->SetModifiedFlag(FALSE);
        Command(c.nID);
        EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + c.nLeft), Described(*Doc()));
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(c.nLeft > 0, MenuItemEnabled(1, ID_EDIT_UNDO));
        EXPECT_EQ(c.nLeft > 0, MenuItemEnabled(1, ID_EDIT_CLEAR_ALL));
        Doc()->SetModifiedFlag(FALSE);
    }
    // With nothing left, both do nothing.
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_CLEAR_ALL);
    EXPECT_FALSE(Doc()->IsModified());
}

// Pen > Pen Properties: the sheet shows the document's pen; the width
// typed is checked as OK is pressed. A width refused is told in the
// framework's words, over the sheet, the focus back on the field; the
// width put right then, the pen takes it. Cancel keeps the pen.
TEST_F(EaselTest, ThePenSheetChecksTheWidth)
{
    const char kRange[] = "Please enter an integer between 1 and 40.";
    const char kInteger[] = "Please enter an integer.";
    const struct {
        const char* label;
        const char* typed;
        const char* message;  // the refusal, or null
        int nButton;          // closing the sheet (after the width put right: 9)
        int nExpected;        // the pen's width in the end
    } cases[] = {
        {"the least width", "1", nullptr, IDOK, 1},
        {"the greatest width", "40", nullptr, IDOK, 40},
        {"blanks around it", " 12 ", nullptr, IDOK, 12},
        {"Cancel", "30", nullptr, IDCANCEL, kDefaultPenWidth},
        {"too wide", "41", kRange, IDOK, 9},
        {"no width", "0", kRange, IDOK, 9},
        {"a negative width", "-3", kRange, IDOK, 9},
        {"words", "thick", kInteger, IDOK, 9},
        {"nothing", "", kInteger, IDOK, 9},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Doc()->m_nPenWidth = kDefaultPenWidth;
        Doc()->m_crPen = RGB(0, 128, 255);
        PenShown shown;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            HWND hOwner = GetWindow(hDlg, GW_OWNER);
            if (hOwner != nullptr && CurrentPage(hOwner) != nullptr) {
                // A box over the sheet: the refusal.
                shown.boxes.push_back(qvtest::BoxShown(hDlg));
                qvtest::PressButton(hDlg, IDOK);
                qvtest::RunWhenEnabled(hOwner, [&, hOwner] {
                    shown.hFocusAfterBox = GetFocus();
                    SetDlgItemTextA(CurrentPage(hOwner), IDC_PEN_WIDTH, "9");
                    qvtest::PressButton(hOwner, IDOK);
                });
                return;
            }
            ++shown.nSheets;
            HWND hPage = CurrentPage(hDlg);
            shown.caption = qvtest::WindowText(hDlg);
            shown.width = qvtest::ItemText(hPage, IDC_PEN_WIDTH);
            shown.color = qvtest::ItemText(hPage, IDC_PEN_COLOR_TEXT);
            shown.hWidth = GetDlgItem(hPage, IDC_PEN_WIDTH);
            SetDlgItemTextA(hPage, IDC_PEN_WIDTH, c.typed);
            qvtest::PressButton(hDlg, c.nButton);
        });
        Command(ID_PEN_PROPERTIES);
        EXPECT_EQ(1, shown.nSheets);
        EXPECT_EQ("Pen Properties", shown.caption);
        EXPECT_EQ("4", shown.width);
        EXPECT_EQ("Red 0, green 128, blue 255", shown.color);
        if (c.message == nullptr) {
            EXPECT_TRUE(shown.boxes.empty()) << shown.boxes[0].text;
        } else {
            ASSERT_EQ(1u, shown.boxes.size());
            EXPECT_EQ(c.message, shown.boxes[0].text);
            EXPECT_EQ("Easel", shown.boxes[0].caption);
            EXPECT_NE(nullptr, shown.hWidth);
            EXPECT_EQ(shown.hWidth, shown.hFocusAfterBox) << "the focus is not on the width";
        }
        EXPECT_EQ(c.nExpected, Doc()->m_nPenWidth);
        EXPECT_EQ(RGB(0, 128, 255), Doc()->m_crPen) << "the color changed without being chosen";
        EXPECT_FALSE(Doc()->IsModified()) << "a pen is no change of the drawing";
    }
}

// The page's Color button opens the system's Color dialog on the pen's
// color; the color chosen there (OK) shows on the page, in words and in
// its patch, and is the pen's after the sheet's OK; the Color dialog's Cancel, or the sheet's, keeps
// the pen's color. The next stroke is drawn with the pen.
TEST_F(EaselTest, ThePenSheetChoosesTheColor)
{
    const struct {
        const char* label;
        int nColorButton;
        int nSheetButton;
        const char* shownAfter;  // the page's color once the Color dialog closed
        COLORREF patchAfter;     // and its patch
        COLORREF expected;
    } cases[] = {
        {"chosen", IDOK, IDOK, "Red 200, green 40, blue 10", RGB(200, 40, 10), RGB(200, 40, 10)},
        {"the Color dialog cancelled", IDCANCEL, IDOK, "Red 0, green 0, blue 0", RGB(0, 0, 0), kDefaultPenColor},
        {"the sheet cancelled", IDOK, IDCANCEL, "Red 200, green 40, blue 10", RGB(200, 40, 10), kDefaultPenColor},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Doc()->m_crPen = kDefaultPenColor;
        std::vector<std::string> shownInColor;
        std::string shownAfter;
        COLORREF patchAfter = CLR_INVALID;
        int nColorDialogs = 0;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            if (IsColorDialog(hDlg)) {
                ++nColorDialogs;
                HWND hSheet = GetWindow(hDlg, GW_OWNER);
                qvtest::RunWhenShown(hDlg, [&, hDlg, hSheet] {
                    for (int nID : {kColorRed, kColorGreen, kColorBlue})
                        shownInColor.push_back(qvtest::ItemText(hDlg, nID));
                    SetDlgItemTextA(hDlg, kColorRed, "200");
                    SetDlgItemTextA(hDlg, kColorGreen, "40");
                    SetDlgItemTextA(hDlg, kColorBlue, "10");
                    qvtest::PressButton(hDlg, c.nColorButton);
                    qvtest::RunWhenEnabled(hSheet, [&, hSheet] {
                        shownAfter = qvtest::ItemText(CurrentPage(hSheet), IDC_PEN_COLOR_TEXT);
                        patchAfter = MiddlePixel(GetDlgItem(CurrentPage(hSheet), IDC_PEN_SWATCH));
                        qvtest::PressButton(hSheet, c.nSheetButton);
                    });
                });
                return;
            }
            qvtest::PressButton(CurrentPage(hDlg), IDC_PEN_COLOR);
        });
        Command(ID_PEN_PROPERTIES);
        EXPECT_EQ(2, watch.Count()) << "the sheet and the Color dialog";
        EXPECT_EQ(1, nColorDialogs);
        EXPECT_EQ((std::vector<std::string>{"0", "0", "0"}), shownInColor);
        EXPECT_EQ(c.shownAfter, shownAfter);
        EXPECT_EQ(c.patchAfter, patchAfter);
        EXPECT_EQ(c.expected, Doc()->m_crPen);
        Draw({{20, -20}});
        EXPECT_EQ(c.expected, Doc()->GetStrokes().GetTail()->m_crPen);
    }
}

// The boxes of a save over a file that another program holds (the library
// cannot back it up, the framework cannot write it) are captioned with
// Easel's name, and the drawing stays unsaved.
TEST_F(EaselTest, ASaveOverAHeldFileTellsWhy)
{
    const fs::path file = m_folder / "held.esl";
    Start();
    Draw({{10, -10}});
    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, file).boxes.empty());
    const std::string saved = qvtest::FileBytes(file);
    Draw({{20, -20}});
    {
        qv::UniqueFile lock(CreateFileA(file.string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(lock);
        qvtest::BoxRecorder boxes(IDOK);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(2, boxes.Count());
        EXPECT_EQ(qvtest::Filled(qvtest::kBackupFailedFormat, file.string()), boxes.shown[0].text);
        EXPECT_EQ("Easel", boxes.shown[0].caption);
        EXPECT_EQ(0u, boxes.shown[1].text.find("Cannot save " + file.string() + ".")) << boxes.shown[1].text;
        EXPECT_EQ("Easel", boxes.shown[1].caption);
    }
    EXPECT_EQ(saved, qvtest::FileBytes(file));
    EXPECT_TRUE(Doc()->IsModified()) << "a failed save counted as saved";
}

// The left button draws a stroke with the document's pen while it is held,
// the view holding the mouse: the stroke's points are the mouse's in the
// drawing's units (hundredths of an inch, y up, after the view's
// OnPrepareDC), and the strokes show in their pens' colors as they are
// drawn, as the view paints them again, and once read back from their file.
TEST_F(EaselTest, DrawingWithTheMouse)
{
    const struct {
        const char* label;
        int nWidth;
        COLORREF color;
        std::vector<POINT> mouse;  // the view's client coordinates
    } cases[] = {
        {"a line across", 6, RGB(200, 0, 0), {{20, 20}, {120, 20}, {220, 20}}},
        {"a diagonal", 10, RGB(0, 0, 200), {{40, 200}, {140, 300}}},
        {"a turn", 3, RGB(90, 60, 30), {{300, 40}, {400, 140}, {300, 240}}},
        {"a dot", 12, RGB(0, 160, 0), {{250, 330}}},
    };
    const fs::path file = m_folder / "mouse.esl";
    Start();
    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    // What each case drew: where, and in which color.
    std::vector<std::pair<POINT, COLORREF>> inked;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Doc()->m_nPenWidth = c.nWidth;
        Doc()->m_crPen = c.color;
        const INT_PTR nBefore = Doc()->GetStrokes().GetCount();
        EXPECT_TRUE(DrawWithMouse(c.mouse)) << "the view did not hold the mouse while the button was down";
        ASSERT_EQ(nBefore + 1, Doc()->GetStrokes().GetCount());
        const CStroke& stroke = *Doc()->GetStrokes().GetTail();
        EXPECT_EQ(c.nWidth, stroke.m_nPenWidth);
        EXPECT_EQ(c.color, stroke.m_crPen);
        ASSERT_EQ(static_cast<INT_PTR>(c.mouse.size()), stroke.m_points.GetSize());
        for (size_t i = 0; i < c.mouse.size(); ++i) {
            EXPECT_TRUE(SamePlace(stroke.m_points[static_cast<INT_PTR>(i)], c.mouse[i]))
                << "point " << i << ": " << Text(stroke.m_points[static_cast<INT_PTR>(i)]) << " for the mouse at "
                << Text(c.mouse[i]);
            inked.emplace_back(c.mouse[i], c.color);
            // And halfway along the line to the next.
            if (i + 1 < c.mouse.size())
                inked.emplace_back(POINT{(c.mouse[i].x + c.mouse[i + 1].x) / 2, (c.mouse[i].y + c.mouse[i + 1].y) / 2},
                                   c.color);
        }
    }
    EXPECT_TRUE(Doc()->IsModified());
    auto pixels = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [pt, color] : inked)
            EXPECT_EQ(color, ViewPixel(pt)) << "at " << Text(pt);
        EXPECT_EQ(paper, ViewPixel({500, 330})) << "ink where no stroke went";
    };
    pixels("as drawn");
    InvalidateRect(ViewWindow(), nullptr, TRUE);
    pixels("painted again");

    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, file).boxes.empty());
    Command(ID_FILE_NEW);
    for (const auto& [pt, color] : inked)
        EXPECT_EQ(paper, ViewPixel(pt)) << "a new drawing shows ink at " << Text(pt);
    EXPECT_TRUE(FileCommand(ID_FILE_OPEN, file).boxes.empty());
    pixels("read back");
}

// The mouse held past the window's edge draws on, its points kept at the
// drawing's edge; and where the view is scrolled, a stroke lands in the
// drawing where it shows, and scrolls with it.
TEST_F(EaselTest, TheMouseDrawsWhereTheDrawingShows)
{
    // A coordinate of the stroke's last point: at the drawing's edge, or
    // (none) where the mouse was.
    const struct {
        const char* label;
        POINT to;  // the mouse's last point, from (50, 50)
        std::optional<int> x;
        std::optional<int> y;
    } edges[] = {
        {"past the left edge", {-40, 50}, 0, std::nullopt},
        {"past the top edge", {50, -30}, std::nullopt, 0},
        {"past the bottom of the drawing", {50, 3000}, std::nullopt, -kDrawingHeight},
        {"past its right", {3000, 50}, kDrawingWidth, std::nullopt},
        {"past both", {-5, -5}, 0, 0},
    };
    Start();
    for (const auto& c : edges) {
        SCOPED_TRACE(c.label);
        EXPECT_TRUE(DrawWithMouse({{50, 50}, c.to}));
        const CPoint last = Doc()->GetStrokes().GetTail()->m_points[1];
        if (c.x)
            EXPECT_EQ(*c.x, last.x);
        else
            EXPECT_TRUE(Near(DrawingX(c.to.x), last.x)) << Text(last);
        if (c.y)
            EXPECT_EQ(*c.y, last.y);
        else
            EXPECT_TRUE(Near(DrawingY(c.to.y), last.y)) << Text(last);
    }

    // Scrolled to the drawing's far corner: the view's top left is not the
    // drawing's any more.
    {
        qvtest::BoxRecorder no(IDNO);
        Command(ID_FILE_NEW);
        EXPECT_EQ(1, no.Count()) << "the strokes were dropped without asking";
    }
    View()->ScrollToPosition(CPoint(kDrawingWidth, -kDrawingHeight));
    const POINT scroll = View()->GetDeviceScrollPosition();
    ASSERT_GT(scroll.x, 0) << "the window shows the whole drawing: nothing to scroll";
    ASSERT_GT(scroll.y, 0);
    Doc()->m_crPen = RGB(0, 0, 255);
    const std::vector<POINT> mouse = {{10, 10}, {60, 10}};
    EXPECT_TRUE(DrawWithMouse(mouse));
    const CStroke& stroke = *Doc()->GetStrokes().GetTail();
    for (INT_PTR i = 0; i < 2; ++i)
        EXPECT_TRUE(SamePlace(stroke.m_points[i], mouse[static_cast<size_t>(i)], scroll))
            << Text(stroke.m_points[i]) << " for the mouse at " << Text(mouse[static_cast<size_t>(i)])
            << " scrolled by " << Text(scroll);
    EXPECT_EQ(RGB(0, 0, 255), ViewPixel({35, 10}));
    View()->ScrollToPosition(CPoint(0, 0));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), ViewPixel({35, 10})) << "the stroke did not scroll away";
    EXPECT_EQ(RGB(0, 0, 255), ViewPixel({35 + scroll.x, 10 + scroll.y})) << "the stroke is not where it was drawn";
}

// A change repaints only what it touched: Undo the rectangle of the stroke
// it took away, which then shows the paper again, the other strokes
// untouched; Clear All the whole view.
TEST_F(EaselTest, UndoRepaintsOnlyItsStroke)
{
    Start();
    Doc()->m_crPen = RGB(200, 0, 0);
    const std::vector<POINT> kept = {{20, 30}, {120, 30}};
    EXPECT_TRUE(DrawWithMouse(kept));
    Doc()->m_crPen = RGB(0, 0, 200);
    const std::vector<POINT> undone = {{300, 200}, {380, 260}};
    EXPECT_TRUE(DrawWithMouse(undone));
    HWND hView = ViewWindow();
    UpdateWindow(hView);
    auto invalid = [hView](POINT pt) {
        CRgn rgn;
        rgn.CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(hView, rgn, FALSE);
        return rgn.PtInRegion(pt) != FALSE;
    };
    ASSERT_FALSE(invalid(undone.front())) << "the view waits for a paint before the change";

    Command(ID_EDIT_UNDO);
    for (const POINT& pt : undone)
        EXPECT_TRUE(invalid(pt)) << "the stroke taken away is not repainted at " << Text(pt);
    for (const POINT& pt : kept)
        EXPECT_FALSE(invalid(pt)) << "the stroke kept is repainted too at " << Text(pt);
    const COLORREF paper = GetSysColor(COLOR_WINDOW);
    for (const POINT& pt : undone)
        EXPECT_EQ(paper, ViewPixel(pt)) << "the stroke taken away still shows at " << Text(pt);
    for (const POINT& pt : kept)
        EXPECT_EQ(RGB(200, 0, 0), ViewPixel(pt)) << Text(pt);

    Command(ID_EDIT_CLEAR_ALL);
    CRect client;
    GetClientRect(hView, &client);
    EXPECT_TRUE(invalid({client.right - 1, client.bottom - 1})) << "Clear All left part of the view as it was";
    for (const POINT& pt : kept)
        EXPECT_EQ(paper, ViewPixel(pt)) << Text(pt);
}

// Undo while the button is still held takes away the stroke being drawn:
// the view lets the mouse go, and the rest of the movement draws nothing.
TEST_F(EaselTest, UndoWhileDrawingLetsTheStrokeGo)
{
    Start();
    HWND hView = ViewWindow();
    SendMessageA(hView, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 40));
    SendMessageA(hView, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(80, 40));
    ASSERT_EQ(1, Doc()->GetStrokes().GetCount());
    ASSERT_EQ(hView, GetCapture());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(0, Doc()->GetStrokes().GetCount());
    EXPECT_EQ(nullptr, GetCapture()) << "the view still holds the mouse";
    SendMessageA(hView, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(120, 40));
    SendMessageA(hView, WM_LBUTTONUP, 0, MAKELPARAM(120, 40));
    EXPECT_EQ(0, Doc()->GetStrokes().GetCount());
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), ViewPixel({60, 40}));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), ViewPixel({100, 40}));
}

// The toolbar's buttons are enabled by the menu's own update handlers, at
// idle time (Undo only while there is a stroke), and a click on one is its
// command: Undo takes the stroke away, Pen opens the pen sheet. Each
// button's tip is its string's text after the "\n".
TEST_F(EaselTest, TheToolbarFollowsTheMenu)
{
    Start();
    CToolBar& bar = Frame()->m_wndToolBar;
    HWND hBar = bar.GetSafeHwnd();
    ASSERT_NE(nullptr, hBar);
    ASSERT_TRUE(IsWindowVisible(hBar));
    auto enabled = [hBar](UINT nID) {
        theApp.OnIdle(0);  // what the message loop does once its queue is empty
        return SendMessageA(hBar, TB_ISBUTTONENABLED, nID, 0) != 0;
    };
    auto click = [&bar, hBar](UINT nID) {
        RECT rc;
        bar.GetItemRect(bar.CommandToIndex(nID), &rc);
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        SendMessageA(hBar, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(hBar, WM_LBUTTONUP, 0, at);
    };
    EXPECT_FALSE(enabled(ID_EDIT_UNDO)) << "with no stroke";
    EXPECT_TRUE(enabled(ID_PEN_PROPERTIES));
    Draw({{10, -10}, {50, -50}});
    EXPECT_TRUE(enabled(ID_EDIT_UNDO)) << "with a stroke";
    click(ID_EDIT_UNDO);
    EXPECT_EQ(0, Doc()->GetStrokes().GetCount()) << "the Undo button took no stroke away";
    EXPECT_FALSE(enabled(ID_EDIT_UNDO));
    {
        std::string caption;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            caption = qvtest::WindowText(hDlg);
            qvtest::PressButton(hDlg, IDCANCEL);
        });
        click(ID_PEN_PROPERTIES);
        EXPECT_EQ(1, watch.Count()) << "the Pen button opened nothing";
        EXPECT_EQ("Pen Properties", caption);
    }

    const struct {
        UINT nID;
        const char* tip;
    } tips[] = {
        {ID_FILE_NEW, "New"}, {ID_FILE_SAVE, "Save"},  {ID_EDIT_UNDO, "Undo"},
        {ID_PEN_PROPERTIES, "Pen"}, {ID_FILE_PRINT, "Print"}, {ID_APP_ABOUT, "About"},
    };
    HWND hTip = reinterpret_cast<HWND>(SendMessageA(hBar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(nullptr, hTip) << "the toolbar has no tips";
    for (const auto& c : tips) {
        NMTTDISPINFOA info = {};
        info.hdr = NMHDR{hTip, c.nID, TTN_GETDISPINFOA};
        info.lpszText = info.szText;
        SendMessageA(Frame()->GetSafeHwnd(), WM_NOTIFY, c.nID, reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(nullptr, info.lpszText);
        EXPECT_STREQ(c.tip, IS_INTRESOURCE(info.lpszText) ? "(a resource)" : info.lpszText) << c.nID;
    }
}

// The status bar's first pane shows the prompt of the highlighted menu
// item, or of the toolbar's button under the mouse (the text before the
// "\n"), and "Ready" once neither is.
TEST_F(EaselTest, TheStatusBarPromptsEachCommand)
{
    Start();
    CStatusBar& status = Frame()->m_wndStatusBar;
    HMENU hMenu = GetMenu(Frame()->GetSafeHwnd());
    const struct {
        UINT nID;
        const char* prompt;
    } items[] = {
        {ID_FILE_NEW, "Start a new drawing"},
        {ID_FILE_PRINT_PREVIEW, "Show the drawing's page as it will print"},
        {ID_EDIT_UNDO, "Take away the last stroke"},
        {ID_EDIT_CLEAR_ALL, "Take away every stroke"},
        {ID_PEN_PROPERTIES, "Set the pen's width and color"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar"},
    };
    for (const auto& c : items) {
        Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.nID, MF_HILITE), reinterpret_cast<LPARAM>(hMenu));
        EXPECT_STREQ(c.prompt, status.GetPaneText(0)) << c.nID;
    }
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_STREQ("Ready", status.GetPaneText(0)) << "the menu closed";

    CToolBar& bar = Frame()->m_wndToolBar;
    RECT rc;
    bar.GetItemRect(bar.CommandToIndex(ID_PEN_PROPERTIES), &rc);
    SendMessageA(bar.GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
    EXPECT_STREQ("Set the pen's width and color", status.GetPaneText(0)) << "the Pen button under the mouse";
    SendMessageA(bar.GetSafeHwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_STREQ("Ready", status.GetPaneText(0)) << "the mouse left the toolbar";
}

// View > Toolbar and View > Status Bar hide and show their bar, their
// check marks saying which shows, and the view takes the room a hidden bar
// leaves.
TEST_F(EaselTest, TheViewMenuShowsAndHidesTheBars)
{
    Start();
    const struct {
        const char* label;
        UINT nID;
        HWND hBar;
    } bars[] = {
        {"the toolbar", ID_VIEW_TOOLBAR, Frame()->m_wndToolBar.GetSafeHwnd()},
        {"the status bar", ID_VIEW_STATUS_BAR, Frame()->m_wndStatusBar.GetSafeHwnd()},
    };
    auto checked = [this](UINT nID) { return (GetMenuState(OpenPopup(3), nID, MF_BYCOMMAND) & MF_CHECKED) != 0; };
    auto viewHeight = [this] {
        RECT rc;
        GetClientRect(ViewWindow(), &rc);
        return rc.bottom;
    };
    for (const auto& c : bars) {
        SCOPED_TRACE(c.label);
        ASSERT_NE(nullptr, c.hBar);
        EXPECT_TRUE(IsWindowVisible(c.hBar));
        EXPECT_TRUE(checked(c.nID));
        const int nHeight = viewHeight();
        Command(c.nID);
        EXPECT_FALSE(IsWindowVisible(c.hBar));
        EXPECT_FALSE(checked(c.nID));
        EXPECT_GT(viewHeight(), nHeight) << "the view did not take the bar's room";
        Command(c.nID);
        EXPECT_TRUE(IsWindowVisible(c.hBar));
        EXPECT_TRUE(checked(c.nID));
        EXPECT_EQ(nHeight, viewHeight());
    }
}

// A window's client area as it shows now, pixel by pixel (COLORREFs, row
// by row from the top).
struct Capture {
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)]; }
};

Capture CaptureClient(HWND hWnd)
{
    Capture capture;
    UpdateWindow(hWnd);
    RECT rc;
    GetClientRect(hWnd, &rc);
    capture.cx = rc.right;
    capture.cy = rc.bottom;
    CClientDC dc(CWnd::FromHandle(hWnd));
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, capture.cx, capture.cy))
        return capture;
    CBitmap* pOld = memory.SelectObject(&bitmap);
    memory.BitBlt(0, 0, capture.cx, capture.cy, &dc, 0, 0, SRCCOPY);
    memory.SelectObject(pOld);
    BITMAPINFOHEADER bih = {};
    bih.biSize = sizeof bih;
    bih.biWidth = capture.cx;
    bih.biHeight = -capture.cy;  // top row first
    bih.biPlanes = 1;
    bih.biBitCount = 32;
    bih.biCompression = BI_RGB;
    std::vector<DWORD> bits(static_cast<size_t>(capture.cx) * static_cast<size_t>(capture.cy));
    if (!GetDIBits(memory.GetSafeHdc(), static_cast<HBITMAP>(bitmap.GetSafeHandle()), 0,
                   static_cast<UINT>(capture.cy), bits.data(), reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS))
        return capture;
    for (DWORD bgrx : bits)
        capture.pixels.push_back(RGB((bgrx >> 16) & 0xFF, (bgrx >> 8) & 0xFF, bgrx & 0xFF));
    return capture;
}

// What Wine's PostScript driver writes as a pen is taken: its color, each
// part from 0 to 1 with two decimals, and its width in the printer's dots.
std::string PostScriptPen(COLORREF color, int nWidthDots)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.2f %.2f %.2f setrgbcolor\n%d setlinewidth", GetRValue(color) / 255.0,
                  GetGValue(color) / 255.0, GetBValue(color) / 255.0, nWidthDots);
    return text;
}

// File > Print prints the drawing on one page, through the system's Print
// dialog, to the prefix's printer, which writes the page to its port as
// PostScript: each stroke with its pen's color and its width at the
// drawing's size (hundredths of an inch in the printer's dots). Cancel in
// the dialog prints nothing.
TEST_F(EaselTest, PrintsTheDrawingOnOnePage)
{
    const std::string printer = qvtest::DefaultPrinter();
    const std::string port = qvtest::PrinterPort(printer);
    ASSERT_FALSE(port.empty()) << "the test prefix has no printer";
    int nDpi = 0;
    {
        CDC ic;
        ASSERT_TRUE(ic.CreateIC("WINSPOOL", printer.c_str(), nullptr, nullptr));
        nDpi = ic.GetDeviceCaps(LOGPIXELSX);
    }
    Start();
    const struct {
        COLORREF color;
        int nWidth;
    } pens[] = {{RGB(255, 0, 0), 4}, {RGB(0, 51, 255), 10}};
    Doc()->m_crPen = pens[0].color;
    Doc()->m_nPenWidth = pens[0].nWidth;
    Draw({{100, -100}, {700, -500}});
    Doc()->m_crPen = pens[1].color;
    Doc()->m_nPenWidth = pens[1].nWidth;
    Draw({{100, -500}, {700, -100}});
    for (const int nButton : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nButton == IDOK ? "Print" : "Cancel");
        DeleteFileA(port.c_str());
        int nDialogs = 0;
        qvtest::ModalWatch watch(
            [&](HWND hDlg) {
                if (qvtest::WindowText(hDlg) != "Print")
                    return;  // the abort dialog, which goes by itself
                ++nDialogs;
                qvtest::RunWhenShown(hDlg, [hDlg, nButton] { qvtest::PressButton(hDlg, nButton); });
            },
            qvtest::kFileDialogWait);
        Command(ID_FILE_PRINT);
        EXPECT_EQ(1, nDialogs);
        const std::string output = qvtest::ReadPort(port);
        if (nButton == IDCANCEL) {
            EXPECT_TRUE(output.empty()) << "a cancelled job printed";
            continue;
        }
        const qvtest::PostScript ps = qvtest::ReadPostScript(output);
        EXPECT_EQ(1, ps.nShowPages);
        EXPECT_EQ(1, ps.nPagesComment);
        for (const auto& pen : pens) {
            const std::string expected = PostScriptPen(pen.color, MulDiv(pen.nWidth, nDpi, 100));
            EXPECT_NE(std::string::npos, output.find(expected)) << expected << "\nin\n" << output;
        }
    }
    DeleteFileA(port.c_str());
}

// File > Print Preview shows the drawing's page in the main frame, in
// place of the view: the sheet of paper scaled into the window, the
// strokes on it in their pens' colors at the drawing's size on that paper.
// Close puts the view back as it was, with its toolbar and menu.
TEST_F(EaselTest, PrintPreviewShowsThePage)
{
    const std::string printer = qvtest::DefaultPrinter();
    ASSERT_FALSE(printer.empty()) << "the test prefix has no printer";
    double paperInches = 0;
    {
        CDC ic;
        ASSERT_TRUE(ic.CreateIC("WINSPOOL", printer.c_str(), nullptr, nullptr));
        paperInches = static_cast<double>(ic.GetDeviceCaps(PHYSICALWIDTH)) / ic.GetDeviceCaps(LOGPIXELSX);
    }
    Start();
    // A thick red line six inches long across the drawing's middle.
    Doc()->m_crPen = RGB(255, 0, 0);
    Doc()->m_nPenWidth = kMaxPenWidth;
    Draw({{100, -300}, {700, -300}});
    const COLORREF red = RGB(255, 0, 0);
    HWND hView = ViewWindow();
    HMENU hMenu = GetMenu(Frame()->GetSafeHwnd());

    Command(ID_FILE_PRINT_PREVIEW);
    HWND hPreview = ViewWindow();
    ASSERT_NE(hView, hPreview) << "no preview took the view's place";
    CWnd* pPreview = CWnd::FromHandlePermanent(hPreview);
    ASSERT_NE(nullptr, pPreview);
    EXPECT_TRUE(pPreview->IsKindOf(RUNTIME_CLASS(CPreviewView)));
    EXPECT_FALSE(IsWindowVisible(hView));
    const Capture page = CaptureClient(hPreview);
    ASSERT_FALSE(page.pixels.empty());
    // The row of the line: the one with the most red.
    int nBestRow = -1;
    int nBestCount = 0;
    for (int y = 0; y < page.cy; ++y) {
        int n = 0;
        for (int x = 0; x < page.cx; ++x)
            n += page.At(x, y) == red;
        if (n > nBestCount) {
            nBestCount = n;
            nBestRow = y;
        }
    }
    ASSERT_GT(nBestCount, 0) << "no red on the previewed page";
    // Along it: the line's span, and the paper's (white) around it.
    int nRedLeft = page.cx, nRedRight = -1, nPaperLeft = page.cx, nPaperRight = -1;
    const COLORREF white = RGB(255, 255, 255);
    for (int x = 0; x < page.cx; ++x) {
        const COLORREF c = page.At(x, nBestRow);
        if (c == red) {
            nRedLeft = std::min(nRedLeft, x);
            nRedRight = std::max(nRedRight, x);
        }
        if (c == white || c == red) {
            nPaperLeft = std::min(nPaperLeft, x);
            nPaperRight = std::max(nPaperRight, x);
        }
    }
    ASSERT_LT(nPaperLeft, nRedLeft) << "no paper left of the line";
    ASSERT_GT(nPaperRight, nRedRight) << "no paper right of the line";
    // The line is 6.4 inches with its round ends (six, and its width of
    // 0.4): so much of the paper's width, to within the scale's rounding.
    const double shown = static_cast<double>(nRedRight - nRedLeft + 1) / (nPaperRight - nPaperLeft + 1);
    EXPECT_NEAR(6.4 / paperInches, shown, 0.03) << "the line is " << nRedRight - nRedLeft + 1 << " of "
                                                 << nPaperRight - nPaperLeft + 1 << " pixels of paper";

    Frame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(hView, ViewWindow()) << "the view did not come back";
    EXPECT_TRUE(IsWindowVisible(hView));
    EXPECT_EQ(View(), Frame()->GetActiveView());
    EXPECT_EQ(hMenu, GetMenu(Frame()->GetSafeHwnd()));
    EXPECT_TRUE(IsWindowVisible(Frame()->m_wndToolBar.GetSafeHwnd()));
    EXPECT_EQ(red, ViewPixel({DrawingXPixel(400), DrawingYPixel(-300)})) << "the view lost its stroke";
}

// File > Print Setup is the framework's: the system's Print Setup dialog,
// on the prefix's default printer; Cancel leaves it.
TEST_F(EaselTest, PrintSetupShowsThePrinter)
{
    char szDefault[256] = "";
    DWORD cchDefault = sizeof szDefault;
    ASSERT_TRUE(GetDefaultPrinterA(szDefault, &cchDefault)) << "the test prefix has a default printer";
    Start();
    std::string caption;
    std::string printer;
    qvtest::ModalWatch watch(
        [&](HWND hDlg) {
            qvtest::RunWhenShown(hDlg, [&, hDlg] {
                caption = qvtest::WindowText(hDlg);
                printer = qvtest::ItemText(hDlg, cmb1);
                qvtest::PressButton(hDlg, IDCANCEL);
            });
        },
        qvtest::kFileDialogWait);
    Command(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(1, watch.Count());
    EXPECT_EQ("Print Setup", caption);
    EXPECT_EQ(szDefault, printer);
}

// The demo's walk (--auto) names in its transcript each call Easel makes
// into the library, as it returns: the version check and the About box;
// the pen it set and the strokes it drew (three, one taken away) are
// those it reads back.
TEST_F(EaselTest, TheDemosTranscriptNamesEachLibraryCall)
{
    const qvtest::ProgramRun demo =
        qvtest::RunToEnd("easel_demo.exe", "--key \"" + m_key + "\" --auto \"" + m_folder.string() + "\"");
    ASSERT_TRUE(demo.bStarted);
    EXPECT_EQ(0u, demo.dwExitCode);
    const std::string& transcript = demo.output;
    char version[64];
    std::snprintf(version, sizeof version, "QVGetVersion(0x%04lX) = 0x%04lX\n", kEaselRequiredStamp,
                  kEaselRequiredStamp);
    EXPECT_EQ(0u, transcript.find(version)) << transcript;
    EXPECT_NE(std::string::npos, transcript.find("\nQVAboutDlgEx(the program's own record, the main window)"))
        << transcript;
    EXPECT_NE(std::string::npos, transcript.find("\nthe pen: width 8, color 2828C8\n")) << transcript;
    EXPECT_NE(std::string::npos, transcript.find("\nstrokes read back: 2\n")) << transcript;
}

// An Easel built against a later library than the one it finds ends at
// start-up with the library's message, captioned with its name, and an
// exit code that is not 0.
TEST(EaselStartup, RefusesAnOlderLibrary)
{
    qvtest::ExpectRefusesOlderLibrary("easel_later_stamp.exe", "Easel");
}

// Easel's demo reads --auto FOLDER besides Easel's own option: either
// without its value ends the demo with exit code 2 before any window.
TEST(EaselDemo, CommandLine)
{
    qvtest::ExpectDemoRefusesAMissingValue("easel_demo.exe", "Easel");
}
