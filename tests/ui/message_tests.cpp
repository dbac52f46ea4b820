// Message boxes of the catalogue, caught as they open: their text, caption,
// icon and buttons, the sound before them, and the button pressed.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <string>
#include <vector>

#include "tests/support/catalogue_texts.h"
#include "tests/support/host_state.h"
#include "tests/support/import_patch.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_host.h"

using qvtest::ModalWatch;

namespace {

// MessageBeep as the library calls it, recorded.
std::vector<UINT> g_beeps;
BOOL WINAPI RecordBeep(UINT uType)
{
    g_beeps.push_back(uType);
    return TRUE;
}

// Opens boxes with MessageBeep recorded; each box is recorded and closed
// with `press`, and how many sounds came before it is kept.
class BoxTest : public testing::Test {
protected:
    void SetUp() override { g_beeps.clear(); }

    qvtest::BoxRecorder Record(int press)
    {
        return qvtest::BoxRecorder(press, [this] { beepsAtOpen.push_back(g_beeps.size()); });
    }

    qvtest::ImportPatch beep{qvtest::LibraryModule(), "user32.dll", "MessageBeep",
                             reinterpret_cast<const void*>(&RecordBeep)};
    std::vector<size_t> beepsAtOpen;
};

struct TypeCase {
    const char* label;
    UINT type;
    int press;
    LPCSTR icon;
    std::vector<int> buttons;
};

const char kLongCaption[] = "A caption of the caller's, longer than thirty-one characters";

}  // namespace

// The type gives the icon and the buttons; the sound comes first, with the
// same type; the result is the button pressed.
TEST_F(BoxTest, TypeGivesIconButtonsSoundAndResult)
{
    const TypeCase cases[] = {
        {"exclamation, OK", MB_OK | MB_ICONEXCLAMATION, IDOK, IDI_EXCLAMATION, {IDOK}},
        {"question, Yes", MB_YESNO | MB_ICONQUESTION, IDYES, IDI_QUESTION, {IDYES, IDNO}},
        {"question, No", MB_YESNO | MB_ICONQUESTION, IDNO, IDI_QUESTION, {IDYES, IDNO}},
        {"hand, OK", MB_ICONHAND, IDOK, IDI_HAND, {IDOK}},
        {"plain OK", MB_OK, IDOK, nullptr, {IDOK}},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.label);
        g_beeps.clear();
        beepsAtOpen.clear();
        qvtest::BoxRecorder watch = Record(c.press);
        const int result = QVUserMessageEx(nullptr, IDS_FILE_NOT_FOUND, kLongCaption, "C:\\Data\\plan.txt",
                                           nullptr, c.type);
        ASSERT_EQ(1, watch.Count());
        EXPECT_EQ(c.press, result);
        EXPECT_EQ(std::vector<UINT>{c.type}, g_beeps);
        ASSERT_EQ(1u, beepsAtOpen.size());
        EXPECT_EQ(1u, beepsAtOpen[0]) << "the sound comes before the box";
        EXPECT_EQ(kLongCaption, watch.shown[0].caption) << "the caller's caption is shown whole";
        EXPECT_EQ(qvtest::Filled(qvtest::kFileNotFoundFormat, "C:\\Data\\plan.txt"), watch.shown[0].text);
        EXPECT_EQ(c.icon != nullptr ? LoadIconA(nullptr, c.icon) : nullptr, watch.shown[0].hIcon);
        EXPECT_EQ(c.buttons, watch.shown[0].buttons);
    }
}

// With a second insert the two-insert formatter fills "%1" and "%2"; with
// none, "%2" stays.
TEST_F(BoxTest, InsertsFillThePlaceholders)
{
    qvtest::BoxRecorder watch = Record(IDOK);
    QVUserMessageEx(nullptr, IDS_ABOUT_VERSION, "c", "03.10", "213.07", MB_OK);
    QVUserMessageEx(nullptr, IDS_ABOUT_VERSION, "c", "03.10", nullptr, MB_OK);
    ASSERT_EQ(2, watch.Count());
    EXPECT_EQ(qvtest::Filled(qvtest::kAboutVersionFormat, "03.10", "213.07"), watch.shown[0].text);
    EXPECT_EQ(qvtest::Filled(qvtest::kAboutVersionFormat, "03.10"), watch.shown[1].text);
}

// An id that no module holds shows a box with an empty text.
TEST_F(BoxTest, UnknownIdShowsEmptyText)
{
    qvtest::BoxRecorder watch = Record(IDOK);
    EXPECT_EQ(IDOK, QVUserMessage(nullptr, 31999, "insert", nullptr, MB_OK));
    ASSERT_EQ(1, watch.Count());
    EXPECT_EQ("", watch.shown[0].text);
}

namespace {

// A top-level window of a class of its own, titled differently.
class OwnerWindow {
public:
    explicit OwnerWindow(const char* pszClass)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = pszClass;
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA(pszClass, "The title, not the class", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                               nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~OwnerWindow() { DestroyWindow(m_hWnd); }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    HWND get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

}  // namespace

// The default caption: the application's name without a window, the
// owner's class name with one; either cut to 31 characters.
TEST_F(BoxTest, DefaultCaption)
{
    qvtest::BoxRecorder watch = Record(IDOK);
    QVUserMessage(nullptr, IDS_FILE_NOT_FOUND, "x", nullptr, MB_OK);
    {
        qvtest::ScopedAppName name("An application name of forty characters");
        QVUserMessage(nullptr, IDS_FILE_NOT_FOUND, "x", nullptr, MB_OK);
    }
    OwnerWindow owner("QvOwnerClass");
    ASSERT_NE(nullptr, owner.get());
    QVUserMessage(owner.get(), IDS_FILE_NOT_FOUND, "x", nullptr, MB_OK);
    OwnerWindow longOwner("QvOwnerClassWithANameOfMoreThan31Characters");
    ASSERT_NE(nullptr, longOwner.get());
    QVUserMessage(longOwner.get(), IDS_FILE_NOT_FOUND, "x", nullptr, MB_OK);

    ASSERT_EQ(4, watch.Count());
    EXPECT_EQ(qvtest::kTestAppName, watch.shown[0].caption);
    EXPECT_EQ(std::string("An application name of forty characters").substr(0, 31), watch.shown[1].caption);
    EXPECT_EQ("QvOwnerClass", watch.shown[2].caption);
    EXPECT_EQ(std::string("QvOwnerClassWithANameOfMoreThan31Characters").substr(0, 31), watch.shown[3].caption);
}

// With an owner, the owner is disabled while the box is shown; without
// one, the host's windows stay usable.
TEST_F(BoxTest, OwnerIsDisabledWhileTheBoxIsShown)
{
    OwnerWindow owner("QvOwnerClass");
    ASSERT_NE(nullptr, owner.get());
    bool bOwnerEnabled = true;
    bool bOtherEnabled = false;
    ModalWatch watch([&](HWND hBox) {
        qvtest::RunSoon(hBox, [&, hBox] {
            if (watch.Count() == 1)
                bOwnerEnabled = IsWindowEnabled(owner.get()) != FALSE;
            else
                bOtherEnabled = IsWindowEnabled(owner.get()) != FALSE;
            qvtest::PressButton(hBox, IDOK);
        });
    });
    QVUserMessage(owner.get(), IDS_FILE_NOT_FOUND, "x", nullptr, MB_OK);
    QVUserMessage(nullptr, IDS_FILE_NOT_FOUND, "x", nullptr, MB_OK);
    ASSERT_EQ(2, watch.Count());
    EXPECT_FALSE(bOwnerEnabled);
    EXPECT_TRUE(bOtherEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner.get()));
}
