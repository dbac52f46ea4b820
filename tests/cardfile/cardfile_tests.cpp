// Cardfile's flows in real windows, driven as a user drives them: commands
// as its menus send them, a double click on the list, and each box and
// dialog answered as it opens. Most runs are Cardfile's own application
// object in this process; the runs across processes start cardfile.exe.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <commctrl.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "cardfile.h"
#include "resource.h"
#include "tests/support/catalogue_texts.h"
#include "tests/support/modal_watch.h"
#include "tests/support/sample_app.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace fs = std::filesystem;

namespace {

using Row = std::pair<std::string, std::string>;  // a card as the list shows it: name, number
using Rows = std::vector<Row>;

bool IsCardDialog(HWND hDlg)
{
    return GetDlgItem(hDlg, IDC_CARD_NAME) != nullptr && GetDlgItem(hDlg, IDC_CARD_NUMBER) != nullptr;
}

// The full text of the framework's message for a file it cannot open.
std::string CannotOpen(const fs::path& path, const char* pszReason)
{
    return "Cannot open " + path.string() + ".\n\n" + pszReason;
}

// Cardfile run in this process, with a profile key and a folder of its own.
class CardfileTest : public qvtest::SampleAppTest {
protected:
    CardfileTest() : SampleAppTest("Cardfile", theApp) {}

    CCardfileDoc* Doc() const
    {
        return static_cast<CCardfileDoc*>(static_cast<CFrameWnd*>(theApp.m_pMainWnd)->GetActiveDocument());
    }
    HWND List() const { return GetDlgItem(theApp.m_pMainWnd->m_hWnd, AFX_IDW_PANE_FIRST); }
    std::string Caption() const { return qvtest::WindowText(theApp.m_pMainWnd->m_hWnd); }

    // What the list view shows, row by row.
    Rows Shown() const
    {
        Rows rows;
        HWND hList = List();
        const int n = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char name[64] = "";
            char number[16] = "";
            ListView_GetItemText(hList, i, 0, name, sizeof name);
            ListView_GetItemText(hList, i, 1, number, sizeof number);
            rows.emplace_back(name, number);
        }
        return rows;
    }

    // A command that opens the card dialog (Add or Edit), answered with a
    // name and a number and OK; false when no card dialog opened.
    bool AnswerCard(UINT nCommand, const std::string& name, const std::string& number)
    {
        bool bOpened = false;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            if (!IsCardDialog(hDlg)) {
                qvtest::PressButton(hDlg, IDCANCEL);
                return;
            }
            bOpened = true;
            SetDlgItemTextA(hDlg, IDC_CARD_NAME, name.c_str());
            SetDlgItemTextA(hDlg, IDC_CARD_NUMBER, number.c_str());
            qvtest::PressButton(hDlg, IDOK);
        });
        Command(nCommand);
        return bOpened && watch.Count() == 1;
    }
};

}  // namespace

// Edit > Add Card: the dialog's values are checked as it closes. A value
// refused is told in the framework's words (or Cardfile's own for a card
// without a name), the dialog stays open with the focus on the field, and
// the card comes in once the field is put right. A card's fields at their
// limits are taken as they are.
TEST_F(CardfileTest, AddCardChecksTheFields)
{
    const std::string forty(40, 'n');
    const std::string fortyOne(41, 'n');
    const struct {
        const char* label;
        std::string name;
        std::string number;
        const char* message;  // the refusal, or null for a card taken at once
        int nRefusedId;       // the field the focus goes back to
        Row added;            // the card the list shows in the end
    } cases[] = {
        {"a card", "Ada Lovelace", "1815", nullptr, 0, {"Ada Lovelace", "1815"}},
        {"the least number", "Least", "1", nullptr, 0, {"Least", "1"}},
        {"the greatest number", "Greatest", "9999", nullptr, 0, {"Greatest", "9999"}},
        {"blanks around the number", "Blanks", "  42 ", nullptr, 0, {"Blanks", "42"}},
        {"a name of 40 characters", forty, "40", nullptr, 0, {forty, "40"}},
        {"a number past the range", "Past", "10000", "Please enter an integer between 1 and 9999.", IDC_CARD_NUMBER,
         {"Past", "5"}},
        {"zero", "Zero", "0", "Please enter an integer between 1 and 9999.", IDC_CARD_NUMBER, {"Zero", "5"}},
        {"a negative number", "Negative", "-3", "Please enter an integer between 1 and 9999.", IDC_CARD_NUMBER,
         {"Negative", "5"}},
        {"a number too long for any card", "Long", "99999999999", "Please enter an integer between 1 and 9999.",
         IDC_CARD_NUMBER, {"Long", "5"}},
        {"words for the number", "Words", "twelve", "Please enter an integer.", IDC_CARD_NUMBER, {"Words", "5"}},
        {"no number", "None", "", "Please enter an integer.", IDC_CARD_NUMBER, {"None", "5"}},
        {"a name of 41 characters", fortyOne, "41", "Please enter no more than 40 characters.", IDC_CARD_NAME,
         {"Put right", "41"}},
        {"no name", "", "7", "Please enter a name.", IDC_CARD_NAME, {"Put right", "7"}},
    };
    Start();
    Rows expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<qvtest::ShownBox> boxes;
        HWND hFocusAfterBox = nullptr;
        HWND hRefused = nullptr;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            if (IsCardDialog(hDlg)) {
                EXPECT_EQ("Add Card", qvtest::WindowText(hDlg));
                SetDlgItemTextA(hDlg, IDC_CARD_NAME, c.name.c_str());
                SetDlgItemTextA(hDlg, IDC_CARD_NUMBER, c.number.c_str());
                qvtest::PressButton(hDlg, IDOK);
                return;
            }
            boxes.push_back(qvtest::BoxShown(hDlg));
            HWND hCard = GetWindow(hDlg, GW_OWNER);
            qvtest::PressButton(hDlg, IDOK);
            if (hCard == nullptr || !IsCardDialog(hCard))
                return;  // not over the dialog: the box is the fault, and the count tells
            hRefused = GetDlgItem(hCard, c.nRefusedId);
            qvtest::RunWhenEnabled(hCard, [&, hCard] {
                hFocusAfterBox = GetFocus();
                SetDlgItemTextA(hCard, IDC_CARD_NAME, c.added.first.c_str());
                SetDlgItemTextA(hCard, IDC_CARD_NUMBER, c.added.second.c_str());
                qvtest::PressButton(hCard, IDOK);
            });
        });
        Command(ID_EDIT_ADD_CARD);
        if (c.message == nullptr) {
            EXPECT_EQ(1, watch.Count());
            EXPECT_TRUE(boxes.empty()) << boxes[0].text;
        } else {
            EXPECT_EQ(2, watch.Count()) << "the dialog and its one box";
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(c.message, boxes[0].text);
            EXPECT_EQ("Cardfile", boxes[0].caption);
            EXPECT_EQ(std::vector<int>{IDOK}, boxes[0].buttons);
            EXPECT_NE(nullptr, hRefused);
            EXPECT_EQ(hRefused, hFocusAfterBox) << "the focus is not on the refused field";
        }
        expected.push_back(c.added);
        EXPECT_EQ(expected, Shown());
    }
    EXPECT_EQ(static_cast<int>(expected.size()), Doc()->GetCardCount());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ("Cards * - Cardfile", Caption());
}

// Cancel adds nothing, straight away or after a value was refused.
TEST_F(CardfileTest, CancelAddsNothing)
{
    const struct {
        const char* label;
        const char* number;  // typed before OK, or null: Cancel at once
        int nWindows;        // the dialog, and the box of a refusal
    } cases[] = {
        {"at once", nullptr, 1},
        {"after a refusal", "100000", 2},
    };
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qvtest::ModalWatch watch([&](HWND hDlg) {
            if (!IsCardDialog(hDlg)) {
                HWND hCard = GetWindow(hDlg, GW_OWNER);
                qvtest::PressButton(hDlg, IDOK);
                qvtest::RunWhenEnabled(hCard, [hCard] { qvtest::PressButton(hCard, IDCANCEL); });
                return;
            }
            SetDlgItemTextA(hDlg, IDC_CARD_NAME, "Cancelled");
            if (c.number == nullptr) {
                qvtest::PressButton(hDlg, IDCANCEL);
                return;
            }
            SetDlgItemTextA(hDlg, IDC_CARD_NUMBER, c.number);
            qvtest::PressButton(hDlg, IDOK);
        });
        Command(ID_EDIT_ADD_CARD);
        EXPECT_EQ(c.nWindows, watch.Count());
        EXPECT_TRUE(Shown().empty());
        EXPECT_FALSE(Doc()->IsModified());
    }
}

// A double click on a card, or Edit > Edit Card, opens it with its fields;
// the card changes as the dialog closes. Edit Card and Delete Card need a
// card selected.
TEST_F(CardfileTest, EditAndDeleteCards)
{
    Start();
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Charles Babbage", "1791"));
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Grace Hopper", "1906"));
    HWND hList = List();

    // Nothing selected: the menu says so, and the commands do nothing.
    ListView_SetItemState(hList, -1, 0, LVIS_SELECTED);
    EXPECT_FALSE(MenuItemEnabled(1, ID_EDIT_EDIT_CARD));
    EXPECT_FALSE(MenuItemEnabled(1, ID_EDIT_DELETE_CARD));
    EXPECT_TRUE(MenuItemEnabled(1, ID_EDIT_ADD_CARD));
    {
        qvtest::ModalWatch none([](HWND hDlg) { qvtest::PressButton(hDlg, IDCANCEL); });
        Command(ID_EDIT_EDIT_CARD);
        EXPECT_EQ(0, none.Count()) << "a dialog opened with no card selected";
    }

    // A double click on the first card.
    RECT rc = {};
    rc.left = LVIR_LABEL;
    ASSERT_TRUE(SendMessageA(hList, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc)));
    const LPARAM at = MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2);
    std::string shownName;
    std::string shownNumber;
    {
        qvtest::ModalWatch watch([&](HWND hDlg) {
            shownName = qvtest::ItemText(hDlg, IDC_CARD_NAME);
            shownNumber = qvtest::ItemText(hDlg, IDC_CARD_NUMBER);
            EXPECT_EQ("Edit Card", qvtest::WindowText(hDlg));
            SetDlgItemTextA(hDlg, IDC_CARD_NUMBER, "1792");
            qvtest::PressButton(hDlg, IDOK);
        });
        SendMessageA(hList, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageA(hList, WM_LBUTTONUP, 0, at);
        SendMessageA(hList, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        SendMessageA(hList, WM_LBUTTONUP, 0, at);
        EXPECT_EQ(1, watch.Count()) << "a double click opened no dialog";
    }
    EXPECT_EQ("Charles Babbage", shownName);
    EXPECT_EQ("1791", shownNumber);
    EXPECT_EQ((Rows{{"Charles Babbage", "1792"}, {"Grace Hopper", "1906"}}), Shown());

    // Edit > Edit Card on the second.
    ListView_SetItemState(hList, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_TRUE(AnswerCard(ID_EDIT_EDIT_CARD, "Grace Brewster Hopper", "1906"));
    EXPECT_EQ((Rows{{"Charles Babbage", "1792"}, {"Grace Brewster Hopper", "1906"}}), Shown());

    Command(ID_EDIT_DELETE_CARD);
    EXPECT_EQ((Rows{{"Charles Babbage", "1792"}}), Shown());
    EXPECT_EQ(1, Doc()->GetCardCount());
}

// Save As writes the cards through the framework's archive; a new card
// file starts empty, and Open brings the cards back as they were. A save
// over the file keeps its earlier content as the ".bak".
TEST_F(CardfileTest, SaveNewAndOpenAgain)
{
    const fs::path file = m_folder / "extensions.crd";
    Start();
    EXPECT_EQ("Cards - Cardfile", Caption());
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Ada Lovelace", "1815"));
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Alan Turing", "1912"));
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Caf\xE9 au lait", "9999"));
    const Rows cards = Shown();
    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, file).boxes.empty());
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ("extensions.crd - Cardfile", Caption());
    EXPECT_FALSE(fs::exists(m_folder / "extensions.bak")) << "a backup of a file that was not there";
    const std::string saved = qvtest::FileBytes(file);

    {
        qvtest::BoxRecorder none(IDCANCEL);
        Command(ID_FILE_NEW);
        EXPECT_EQ(0, none.Count()) << "a saved card file asked to be saved";
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ("Cards - Cardfile", Caption());

    EXPECT_TRUE(FileCommand(ID_FILE_OPEN, file).boxes.empty());
    EXPECT_EQ(cards, Shown());
    EXPECT_EQ(0, lstrcmpiA(file.string().c_str(), Doc()->GetPathName()));
    EXPECT_FALSE(Doc()->IsModified());

    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Edsger Dijkstra", "1930"));
    Command(ID_FILE_SAVE);
    EXPECT_EQ(saved, qvtest::FileBytes(m_folder / "extensions.bak")) << "the backup lacks the earlier cards";
    EXPECT_NE(saved, qvtest::FileBytes(file));

    // Read back by a document of its own, as a later run would.
    CCardfileDoc reader;
    {
        qvtest::BoxRecorder none(IDOK);
        ASSERT_TRUE(reader.OnOpenDocument(file.string().c_str()));
        EXPECT_EQ(0, none.Count());
    }
    ASSERT_EQ(4, reader.GetCardCount());
    EXPECT_EQ("Edsger Dijkstra", std::string(reader.GetCard(3).m_strName));
    EXPECT_EQ(1930, reader.GetCard(3).m_nNumber);
    EXPECT_EQ("Caf\xE9 au lait", std::string(reader.GetCard(2).m_strName));
}

// A file Cardfile cannot open (damaged, cut short, holding more than its
// cards, held by another program, gone since it went on the recent list)
// gets the framework's message, captioned with Cardfile's name, and leaves
// the open card file as it was: its cards, its name, its unsaved card.
TEST_F(CardfileTest, AFileThatCannotBeOpenedLeavesTheOpenCards)
{
    const fs::path good = m_folder / "good.crd";
    Start();
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Ada Lovelace", "1815"));
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Alan Turing", "1912"));
    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, good).boxes.empty());
    const std::string bytes = qvtest::FileBytes(good);
    ASSERT_GT(bytes.size(), 8u);
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Grace Hopper", "1906"));  // not saved
    const Rows open = Shown();
    ASSERT_EQ(3u, open.size());

    std::string numberZero = bytes;  // the last card's number, the file's last four bytes
    numberZero.replace(numberZero.size() - 4, 4, std::string(4, '\0'));
    std::string otherClass = bytes;
    const size_t at = otherClass.find("CCard");
    ASSERT_NE(std::string::npos, at);
    otherClass[at + 4] = 'X';
    std::string longName = bytes;  // the first name, "Ada Lovelace", said to be 200 characters
    const size_t nameAt = longName.find("Ada Lovelace");
    ASSERT_NE(std::string::npos, nameAt);
    longName[nameAt - 1] = static_cast<char>(200);
    longName.insert(nameAt, std::string(188, 'a'));

    const char kCutShort[] = "The file ends before its content does: it may be damaged or cut short.";
    const char kDamaged[] = "The file is damaged: its content could not be read.";
    enum class How { kOpenDialog, kHeldByAnother, kRecentButGone };
    const struct {
        const char* label;
        std::string bytes;
        How how;
        const char* reason;
    } cases[] = {
        {"cut short", bytes.substr(0, bytes.size() - 3), How::kOpenDialog, kCutShort},
        {"empty", "", How::kOpenDialog, kCutShort},
        {"a number out of range", numberZero, How::kOpenDialog, kDamaged},
        {"a name too long", longName, How::kOpenDialog, kDamaged},
        {"a class of another program", otherClass, How::kOpenDialog,
         "The file holds data of a kind this program does not read."},
        {"two card files joined", bytes + bytes, How::kOpenDialog,
         "The file holds more than this program reads: bytes follow its content, and a save would drop them."},
        {"held by another program", bytes, How::kHeldByAnother, "The file is in use by another program."},
        {"gone since it went on the recent list", bytes, How::kRecentButGone, "The file was not found."},
    };
    int nCase = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path file = m_folder / ("refused" + std::to_string(++nCase) + ".crd");
        qvtest::WriteBytes(file, c.bytes);
        qv::UniqueFile holder;
        if (c.how == How::kHeldByAnother) {
            holder.reset(CreateFileA(file.string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(holder);
        }
        if (c.how == How::kRecentButGone) {
            theApp.AddToRecentFileList(file.string().c_str());
            fs::remove(file);
        }
        // The unsaved card is given up (No), and then the file refused.
        std::vector<qvtest::ShownBox> boxes;
        qvtest::ModalWatch watch(
            [&](HWND hDlg) {
                if (qvtest::WindowText(hDlg) == "Cardfile") {
                    boxes.push_back(qvtest::BoxShown(hDlg));
                    qvtest::PressButton(hDlg, GetDlgItem(hDlg, IDNO) != nullptr ? IDNO : IDOK);
                } else {
                    qvtest::AnswerFileDialog(hDlg, file.string());
                }
            },
            qvtest::kFileDialogWait);
        Command(c.how == How::kRecentButGone ? ID_FILE_MRU_FILE1 : ID_FILE_OPEN);
        holder.reset();
        ASSERT_EQ(2u, boxes.size());
        EXPECT_EQ("Save changes to good.crd?", boxes[0].text);
        EXPECT_EQ(CannotOpen(file, c.reason), boxes[1].text);
        EXPECT_EQ("Cardfile", boxes[1].caption);
        ASSERT_NE(nullptr, Doc());
        EXPECT_EQ(0, lstrcmpiA(good.string().c_str(), Doc()->GetPathName())) << Doc()->GetPathName();
        EXPECT_EQ(open, Shown());
        EXPECT_EQ(3, Doc()->GetCardCount());
        EXPECT_TRUE(Doc()->IsModified()) << "the unsaved card counts as saved";
        EXPECT_EQ("good.crd * - Cardfile", Caption());
        EXPECT_EQ(c.how == How::kRecentButGone ? "(missing)" : c.bytes, qvtest::FileBytes(file));
    }
    EXPECT_EQ(bytes, qvtest::FileBytes(good));
}

// The boxes Cardfile shows, the framework's and the library's on its
// behalf among them, are captioned with its name, whatever window owns
// them: the question before unsaved cards are dropped, and a save over a
// file that another program holds (the library cannot back it up, the
// framework cannot write it).
TEST_F(CardfileTest, MessagesCarryCardfilesName)
{
    const fs::path file = m_folder / "held.crd";
    Start();
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Ada Lovelace", "1815"));
    {
        qvtest::BoxRecorder cancel(IDCANCEL);
        Command(ID_FILE_NEW);
        ASSERT_EQ(1, cancel.Count());
        EXPECT_EQ("Save changes to Cards?", cancel.shown[0].text);
        EXPECT_EQ("Cardfile", cancel.shown[0].caption);
        EXPECT_EQ((std::vector<int>{IDCANCEL, IDYES, IDNO}), cancel.shown[0].buttons);
    }
    EXPECT_EQ(1, Doc()->GetCardCount()) << "Cancel dropped the cards";

    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, file).boxes.empty());
    const std::string saved = qvtest::FileBytes(file);
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Alan Turing", "1912"));
    {
        qv::UniqueFile lock(CreateFileA(file.string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(lock);
        qvtest::BoxRecorder boxes(IDOK);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(2, boxes.Count());
        EXPECT_EQ(qvtest::Filled(qvtest::kBackupFailedFormat, file.string()), boxes.shown[0].text);
        EXPECT_EQ("Cardfile", boxes.shown[0].caption);
        EXPECT_EQ(0u, boxes.shown[1].text.find("Cannot save " + file.string() + "."))
            << boxes.shown[1].text;
        EXPECT_EQ("Cardfile", boxes.shown[1].caption);
    }
    EXPECT_EQ(saved, qvtest::FileBytes(file));
    EXPECT_TRUE(Doc()->IsModified()) << "a failed save counted as saved";
}

namespace {

// cardfile.exe, or a build of it, as a process of its own.
class CardfileProcess : public qvtest::SampleProcess {
public:
    using SampleProcess::SampleProcess;

    // What the process's list view shows, read through its own memory.
    Rows Shown(HWND hList) const
    {
        Rows rows;
        struct Remote {
            LVITEMA item;
            char text[64];
        };
        void* pRemote = VirtualAllocEx(Handle(), nullptr, sizeof(Remote), MEM_COMMIT, PAGE_READWRITE);
        if (pRemote == nullptr)
            return rows;
        auto* pRemoteText = static_cast<char*>(pRemote) + offsetof(Remote, text);
        const int n = static_cast<int>(SendMessageA(hList, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            std::string cells[2];
            for (int nSub = 0; nSub < 2; ++nSub) {
                Remote local = {};
                local.item.iSubItem = nSub;
                local.item.pszText = pRemoteText;
                local.item.cchTextMax = sizeof local.text;
                SIZE_T cb = 0;
                WriteProcessMemory(Handle(), pRemote, &local, sizeof local, &cb);
                SendMessageA(hList, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(pRemote));
                ReadProcessMemory(Handle(), pRemote, &local, sizeof local, &cb);
                local.text[sizeof local.text - 1] = '\0';
                cells[nSub] = local.text;
            }
            rows.emplace_back(cells[0], cells[1]);
        }
        VirtualFreeEx(Handle(), pRemote, 0, MEM_RELEASE);
        return rows;
    }

};

}  // namespace

// A card file saved here, opened by cardfile.exe from its command line:
// its window shows the file's cards; a damaged one gets the framework's
// message and an empty card file instead. Closed, it ends with 0.
TEST_F(CardfileTest, AnotherProcessOpensTheFile)
{
    const fs::path file = m_folder / "phones.crd";
    const fs::path damaged = m_folder / "damaged.crd";
    Start();
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Ada Lovelace", "1815"));
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Alan Turing", "1912"));
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Grace Hopper", "1906"));
    const Rows cards = Shown();
    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, file).boxes.empty());
    const std::string bytes = qvtest::FileBytes(file);
    qvtest::WriteBytes(damaged, bytes.substr(0, bytes.size() / 2));
    Stop();

    const struct {
        const char* label;
        fs::path file;
        const char* message;  // the box before the window, or null
        std::string caption;
        Rows shown;
    } cases[] = {
        {"its own file", file, nullptr, "phones.crd - Cardfile", cards},
        {"a damaged file", damaged,
         "The file ends before its content does: it may be damaged or cut short.", "Cards - Cardfile", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        qvtest::Watchdog watchdog(30000);
        CardfileProcess process("cardfile.exe", KeyOption() + " " + qvtest::Quoted(c.file));
        ASSERT_TRUE(process.Started());
        if (c.message != nullptr) {
            HWND hBox = process.WaitForWindow("#32770");
            ASSERT_NE(nullptr, hBox) << "no message came";
            EXPECT_EQ(CannotOpen(c.file, c.message), qvtest::MessageBoxText(hBox));
            EXPECT_EQ("Cardfile", qvtest::WindowText(hBox));
            qvtest::PressButton(hBox, IDOK);
        }
        HWND hMain = process.WaitForMainWindow();
        ASSERT_NE(nullptr, hMain) << "no main window came";
        HWND hList = GetDlgItem(hMain, AFX_IDW_PANE_FIRST);
        ASSERT_NE(nullptr, hList);
        EXPECT_EQ(c.caption, qvtest::WindowText(hMain));
        EXPECT_EQ(c.shown, process.Shown(hList));
        EXPECT_EQ(0u, process.Close(hMain));
    }
    EXPECT_EQ(bytes, qvtest::FileBytes(file)) << "the other process changed the file";
}

namespace {

const char kChangedByAnother[] =
    " was changed by another program since it was opened or saved here.\n\nReplace it with this document?";

// Adds a card in cardfile.exe, as its user would: Edit > Add Card, the
// dialog's fields typed, OK.
void AddCardIn(const CardfileProcess& process, HWND hMain, const char* pszName, const char* pszNumber)
{
    PostMessageA(hMain, WM_COMMAND, ID_EDIT_ADD_CARD, 0);
    HWND hDlg = process.WaitForWindow("#32770");
    ASSERT_NE(nullptr, hDlg) << "no card dialog came";
    SetDlgItemTextA(hDlg, IDC_CARD_NAME, pszName);
    SetDlgItemTextA(hDlg, IDC_CARD_NUMBER, pszNumber);
    qvtest::PressButton(hDlg, IDOK);
    while (IsWindow(hDlg))
        Sleep(20);
}

}  // namespace

// Two copies of Cardfile open on one file, this one and cardfile.exe: the
// other adds a card and saves. This one's save of its own card then asks
// before it replaces the file: No leaves the file (with the other's card)
// and this card file unsaved, Yes replaces it. The other, saving again
// after that, asks in its turn.
TEST_F(CardfileTest, AFileSavedByAnotherCopyIsReplacedOnlyWhenAsked)
{
    const fs::path file = m_folder / "shared.crd";
    Start();
    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Ada Lovelace", "1815"));
    EXPECT_TRUE(FileCommand(ID_FILE_SAVE_AS, file).boxes.empty());
    const std::string first = qvtest::FileBytes(file);

    CardfileProcess other("cardfile.exe", "--key \"" + m_key + "\" \"" + file.string() + "\"");
    ASSERT_TRUE(other.Started());
    HWND hOther = other.WaitForWindow("QvFrameworkWnd");
    ASSERT_NE(nullptr, hOther) << "no main window came";
    AddCardIn(other, hOther, "Grace Hopper", "1906");
    const qvtest::FileStamp before = qvtest::StampOf(file);
    PostMessageA(hOther, WM_COMMAND, ID_FILE_SAVE, 0);
    // Its save asked nothing: the file changes, and it ends saved (the file
    // is in place a moment before its caption says so). Only then are the
    // bytes read.
    qvtest::WaitForFileChange(file, before);
    while (qvtest::WindowText(hOther) != "shared.crd - Cardfile")
        Sleep(20);
    const std::string theOthers = qvtest::FileBytes(file);
    ASSERT_NE(first, theOthers);

    ASSERT_TRUE(AnswerCard(ID_EDIT_ADD_CARD, "Alan Turing", "1912"));
    for (int nAnswer : {IDNO, IDYES}) {
        SCOPED_TRACE(nAnswer == IDNO ? "No" : "Yes");
        qvtest::BoxRecorder boxes(nAnswer);
        Command(ID_FILE_SAVE);
        ASSERT_EQ(1, boxes.Count());
        EXPECT_EQ(file.string() + kChangedByAnother, boxes.shown[0].text);
        EXPECT_EQ("Cardfile", boxes.shown[0].caption);
        if (nAnswer == IDNO) {
            EXPECT_EQ(theOthers, qvtest::FileBytes(file));
            EXPECT_TRUE(Doc()->IsModified());
            EXPECT_EQ("shared.crd * - Cardfile", Caption());
        }
    }
    EXPECT_FALSE(Doc()->IsModified());
    const std::string ours = qvtest::FileBytes(file);
    EXPECT_NE(theOthers, ours);
    CCardfileDoc reader;
    ASSERT_TRUE(reader.OnOpenDocument(file.string().c_str()));
    ASSERT_EQ(2, reader.GetCardCount());
    EXPECT_EQ("Alan Turing", std::string(reader.GetCard(1).m_strName));

    // The other's turn: its save asks too, and No keeps this one's file.
    AddCardIn(other, hOther, "Edsger Dijkstra", "1930");
    PostMessageA(hOther, WM_COMMAND, ID_FILE_SAVE, 0);
    HWND hBox = other.WaitForWindow("#32770");
    ASSERT_NE(nullptr, hBox) << "the other saved without asking";
    EXPECT_EQ(file.string() + kChangedByAnother, qvtest::MessageBoxText(hBox));
    EXPECT_EQ("Cardfile", qvtest::WindowText(hBox));
    qvtest::PressButton(hBox, IDNO);
    while (IsWindow(hBox))
        Sleep(20);
    EXPECT_EQ(ours, qvtest::FileBytes(file));
    EXPECT_EQ("shared.crd * - Cardfile", qvtest::WindowText(hOther));
    {
        // Closed, it asks to save its changes: No.
        PostMessageA(hOther, WM_CLOSE, 0, 0);
        HWND hAsk = other.WaitForWindow("#32770");
        ASSERT_NE(nullptr, hAsk);
        qvtest::PressButton(hAsk, IDNO);
    }
    EXPECT_EQ(0u, other.WaitForExit());
    EXPECT_EQ(ours, qvtest::FileBytes(file));
}

// The demo's walk (--auto) names in its transcript each call Cardfile
// makes into the library, as it returns: the version check and the About
// box.
TEST_F(CardfileTest, TheDemosTranscriptNamesEachLibraryCall)
{
    const qvtest::ProgramRun demo =
        qvtest::RunToEnd("cardfile_demo.exe", "--key \"" + m_key + "\" --auto \"" + m_folder.string() + "\"");
    ASSERT_TRUE(demo.bStarted);
    EXPECT_EQ(0u, demo.dwExitCode);
    const std::string& transcript = demo.output;
    char version[64];
    std::snprintf(version, sizeof version, "QVGetVersion(0x%04lX) = 0x%04lX\n", kCardfileRequiredStamp,
                  kCardfileRequiredStamp);
    EXPECT_EQ(0u, transcript.find(version)) << transcript;
    EXPECT_NE(std::string::npos, transcript.find("\nQVAboutDlgEx(the program's own record, the main window)"))
        << transcript;
}

// A Cardfile built against a later library than the one it finds ends at
// start-up with the library's message, captioned with its name, and an
// exit code that is not 0.
TEST(CardfileStartup, RefusesAnOlderLibrary)
{
    qvtest::ExpectRefusesOlderLibrary("cardfile_later_stamp.exe", "Cardfile");
}

// Cardfile's demo, cardfile_demo.exe, reads --auto FOLDER besides
// Cardfile's own option: either without its value ends the demo with exit
// code 2 before any window.
TEST(CardfileDemo, CommandLine)
{
    qvtest::ExpectDemoRefusesAMissingValue("cardfile_demo.exe", "Cardfile");
}
