// Dialog data exchange, modeless dialogs and the application's message
// boxes, in a real dialog with one control of each kind: what the fields
// show, what the members get, and, for a value refused, the message, the
// focus on the field with its text selected, the dialog still open and no
// member changed.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_host.h"

namespace {

const UINT WM_LIST_PROBE = WM_APP + 7;

// A list box's object, whose own map answers one message: proof that the
// control's messages pass through it.
class ProbeList : public CWnd {
public:
    int m_nProbes = 0;

protected:
    LRESULT OnProbe(WPARAM, LPARAM)
    {
        ++m_nProbes;
        return 99;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeList, CWnd)
    ON_MESSAGE(WM_LIST_PROBE, OnProbe)
END_MESSAGE_MAP()

// Every member the probe exchanges.
struct Values {
    CString text = "start";
    int nCheck = 0;
    int nRadio = 0;
    CString combo = "Alpha";
    int nDropList = 0;
    CString dropList = "Alpha";
    int nList = 0;
    int nInt = 10;
    UINT nUInt = 20;
    long lLong = 30;
    DWORD dwDword = 40;
    double dDouble = 1.5;
};

void ExpectValues(const Values& expected, const Values& actual)
{
    EXPECT_STREQ(expected.text, actual.text);
    EXPECT_EQ(expected.nCheck, actual.nCheck);
    EXPECT_EQ(expected.nRadio, actual.nRadio);
    EXPECT_STREQ(expected.combo, actual.combo);
    EXPECT_EQ(expected.nDropList, actual.nDropList);
    EXPECT_STREQ(expected.dropList, actual.dropList);
    EXPECT_EQ(expected.nList, actual.nList);
    EXPECT_EQ(expected.nInt, actual.nInt);
    EXPECT_EQ(expected.nUInt, actual.nUInt);
    EXPECT_EQ(expected.lLong, actual.lLong);
    EXPECT_EQ(expected.dwDword, actual.dwDword);
    EXPECT_EQ(expected.dDouble, actual.dDouble);
}

const char* const kItems[] = {"Alpha", "Beta", "Gamma"};

// The dialog: the members in the order the fields are exchanged, the
// numbers last, each with its check where it has one. The drop-down list
// is exchanged by index or by its text.
class ProbeDialog : public CDialog {
public:
    explicit ProbeDialog(bool bDropListByString = false)
        : CDialog(IDD_DDX_PROBE), m_bDropListByString(bDropListByString)
    {
    }

    Values v;
    ProbeList m_ctlList;
    bool m_bDropListByString;
    bool m_bDoubleLeftOut = false;  // the DWORD is exchanged last

protected:
    BOOL OnInitDialog() override
    {
        for (const char* item : kItems) {
            ::SendDlgItemMessageA(m_hWnd, IDC_DDX_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            ::SendDlgItemMessageA(m_hWnd, IDC_DDX_DROPLIST, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
            ::SendDlgItemMessageA(m_hWnd, IDC_DDX_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
        return CDialog::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_DDX_LIST, m_ctlList);
        DDX_Text(pDX, IDC_DDX_TEXT, v.text);
        DDV_MaxChars(pDX, v.text, 8);
        DDX_Check(pDX, IDC_DDX_CHECK, v.nCheck);
        DDX_Radio(pDX, IDC_DDX_RADIO1, v.nRadio);
        DDX_CBString(pDX, IDC_DDX_COMBO, v.combo);
        if (m_bDropListByString)
            DDX_CBString(pDX, IDC_DDX_DROPLIST, v.dropList);
        else
            DDX_CBIndex(pDX, IDC_DDX_DROPLIST, v.nDropList);
        DDX_LBIndex(pDX, IDC_DDX_LIST, v.nList);
        DDX_Text(pDX, IDC_DDX_INT, v.nInt);
        DDV_MinMaxInt(pDX, v.nInt, -50, 50);
        DDX_Text(pDX, IDC_DDX_UINT, v.nUInt);
        DDV_MinMaxUInt(pDX, v.nUInt, 1, 1000);
        DDX_Text(pDX, IDC_DDX_LONG, v.lLong);
        DDX_Text(pDX, IDC_DDX_DWORD, v.dwDword);
        if (!m_bDoubleLeftOut)
            DDX_Text(pDX, IDC_DDX_DOUBLE, v.dDouble);
    }
};

// The application's main window for the length of a test: a frame, which
// the dialogs and boxes are owned by.
class MainFrame {
public:
    MainFrame() : m_pSaved(AfxGetApp()->m_pMainWnd)
    {
        m_frame.m_bAutoDelete = FALSE;  // on the stack
        m_bMade = m_frame.Create("Data exchange main frame");
        AfxGetApp()->m_pMainWnd = &m_frame;
    }
    ~MainFrame()
    {
        AfxGetApp()->m_pMainWnd = m_pSaved;
        m_frame.DestroyWindow();
    }
    MainFrame(const MainFrame&) = delete;
    MainFrame& operator=(const MainFrame&) = delete;

    bool Made() const { return m_bMade; }
    HWND Handle() const { return m_frame.m_hWnd; }
    CFrameWnd& Frame() { return m_frame; }

private:
    CWnd* m_pSaved;
    CFrameWnd m_frame;
    bool m_bMade;
};

std::pair<DWORD, DWORD> Selection(HWND hEdit)
{
    DWORD dwStart = 0, dwEnd = 0;
    SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), reinterpret_cast<LPARAM>(&dwEnd));
    return {dwStart, dwEnd};
}

// What the fields other than the one a row is about are changed to: a
// refusal must give these members back their values too.
void TypeOthers(HWND hDlg, int nIDC)
{
    if (nIDC != IDC_DDX_TEXT)
        SetDlgItemTextA(hDlg, IDC_DDX_TEXT, "changed");
    SendDlgItemMessageA(hDlg, IDC_DDX_CHECK, BM_SETCHECK, BST_CHECKED, 0);
    CheckRadioButton(hDlg, IDC_DDX_RADIO1, IDC_DDX_RADIO3, IDC_DDX_RADIO3);
    SetDlgItemTextA(hDlg, IDC_DDX_COMBO, "Typed");
    SendDlgItemMessageA(hDlg, IDC_DDX_DROPLIST, CB_SETCURSEL, 2, 0);
    SendDlgItemMessageA(hDlg, IDC_DDX_LIST, LB_SETCURSEL, 1, 0);
}

void OthersStored(Values& v, int nIDC)
{
    if (nIDC != IDC_DDX_TEXT)
        v.text = "changed";
    v.nCheck = 1;
    v.nRadio = 2;
    v.combo = "Typed";
    v.nDropList = 2;
    v.nList = 1;
}

}  // namespace

// One field at a time is typed into and OK pressed. A value taken is
// stored, with everything else; a value refused shows its message in a box
// of the dialog, puts the focus back on the field with all its text
// selected, keeps the dialog open, and leaves every member as it was,
// those exchanged before the field included. A whole number too large for
// its member is told with the range of the check that follows it, which
// says what the dialog allows; without one, as no number of its type,
// whether another field comes after it or none.
TEST(DataValidation, TypedValuesAreTakenOrRefused)
{
    const char kInteger[] = "Please enter an integer.";
    const char kPositive[] = "Please enter a positive integer.";
    const char kNumber[] = "Please enter a number.";
    const struct {
        const char* label;
        int nIDC;
        const char* typed;
        const char* message;  // null: the value is taken
        void (*stored)(Values&);
        bool bDoubleLeftOut = false;
    } cases[] = {
        {"text: good", IDC_DDX_TEXT, "hello", nullptr, [](Values& v) { v.text = "hello"; }},
        {"text: empty", IDC_DDX_TEXT, "", nullptr, [](Values& v) { v.text = ""; }},
        {"text: at the limit", IDC_DDX_TEXT, "12345678", nullptr, [](Values& v) { v.text = "12345678"; }},
        {"text: too long", IDC_DDX_TEXT, "123456789", "Please enter no more than 8 characters.", nullptr},

        {"int: good, blanks around", IDC_DDX_INT, " -42 ", nullptr, [](Values& v) { v.nInt = -42; }},
        {"int: the range's top", IDC_DDX_INT, "+50", nullptr, [](Values& v) { v.nInt = 50; }},
        {"int: letters", IDC_DDX_INT, "12a", kInteger, nullptr},
        {"int: a blank inside", IDC_DDX_INT, "1 2", kInteger, nullptr},
        {"int: a fraction", IDC_DDX_INT, "1.5", kInteger, nullptr},
        {"int: out of range", IDC_DDX_INT, "51", "Please enter an integer between -50 and 50.", nullptr},
        {"int: below the range", IDC_DDX_INT, "-51", "Please enter an integer between -50 and 50.", nullptr},
        {"int: beyond the type", IDC_DDX_INT, "2147483648", "Please enter an integer between -50 and 50.", nullptr},
        {"int: far beyond the type", IDC_DDX_INT, "99999999999", "Please enter an integer between -50 and 50.",
         nullptr},
        {"int: far below the type", IDC_DDX_INT, " -99999999999", "Please enter an integer between -50 and 50.",
         nullptr},
        {"int: empty", IDC_DDX_INT, "", kInteger, nullptr},
        {"int: a sign alone", IDC_DDX_INT, "-", kInteger, nullptr},

        {"UINT: good", IDC_DDX_UINT, "+7", nullptr, [](Values& v) { v.nUInt = 7; }},
        {"UINT: letters", IDC_DDX_UINT, "x", kPositive, nullptr},
        {"UINT: negative", IDC_DDX_UINT, "-1", kPositive, nullptr},
        {"UINT: out of range", IDC_DDX_UINT, "1001", "Please enter an integer between 1 and 1000.", nullptr},
        {"UINT: zero, below the range", IDC_DDX_UINT, "0", "Please enter an integer between 1 and 1000.", nullptr},
        {"UINT: beyond the type", IDC_DDX_UINT, "4294967296", "Please enter an integer between 1 and 1000.",
         nullptr},
        {"UINT: negative, beyond the type", IDC_DDX_UINT, "-99999999999", kPositive, nullptr},
        {"UINT: empty", IDC_DDX_UINT, "", kPositive, nullptr},

        {"long: the type's bottom", IDC_DDX_LONG, "-2147483648", nullptr, [](Values& v) { v.lLong = LONG_MIN; }},
        {"long: beyond the type, no check after it", IDC_DDX_LONG, "2147483648", kInteger, nullptr},
        {"long: letters", IDC_DDX_LONG, "ten", kInteger, nullptr},
        {"long: empty", IDC_DDX_LONG, "", kInteger, nullptr},

        {"DWORD: the type's top", IDC_DDX_DWORD, "4294967295", nullptr, [](Values& v) { v.dwDword = ULONG_MAX; }},
        {"DWORD: beyond the type, no check after it", IDC_DDX_DWORD, "4294967296", kPositive, nullptr},
        {"DWORD: beyond the type, the last field", IDC_DDX_DWORD, "4294967296", kPositive, nullptr, true},
        {"DWORD: hexadecimal", IDC_DDX_DWORD, "0x10", kPositive, nullptr},
        {"DWORD: negative", IDC_DDX_DWORD, "-0", kPositive, nullptr},
        {"DWORD: empty", IDC_DDX_DWORD, "", kPositive, nullptr},

        {"double: exponent", IDC_DDX_DOUBLE, "2.5e3", nullptr, [](Values& v) { v.dDouble = 2500.0; }},
        {"double: no leading digit", IDC_DDX_DOUBLE, " -.5", nullptr, [](Values& v) { v.dDouble = -0.5; }},
        {"double: a comma", IDC_DDX_DOUBLE, "1,5", kNumber, nullptr},
        {"double: letters", IDC_DDX_DOUBLE, "abc", kNumber, nullptr},
        {"double: infinity", IDC_DDX_DOUBLE, "inf", kNumber, nullptr},
        {"double: beyond the type", IDC_DDX_DOUBLE, "1e999", kNumber, nullptr},
        {"double: an exponent without digits", IDC_DDX_DOUBLE, "1e", kNumber, nullptr},
        {"double: empty", IDC_DDX_DOUBLE, "", kNumber, nullptr},
    };
    MainFrame main;
    ASSERT_TRUE(main.Made());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeDialog dlg;
        dlg.m_bDoubleLeftOut = c.bDoubleLeftOut;
        const Values initial = dlg.v;
        HWND hDlg = nullptr;
        struct Seen {
            std::string caption, text;
            HWND hOwner = nullptr, hFocus = nullptr, hField = nullptr;
            std::pair<DWORD, DWORD> selection{99, 99};
            bool bOpen = false;
            Values members;
        } seen;
        qvtest::ModalWatch watch([&](HWND hWnd) {
            if (hDlg == nullptr) {
                hDlg = hWnd;
                TypeOthers(hDlg, c.nIDC);
                SetDlgItemTextA(hDlg, c.nIDC, c.typed);
                qvtest::PressButton(hDlg, IDOK);
                return;
            }
            // The box of a refusal: read, closed, and then the dialog as
            // the user finds it again.
            seen.caption = qvtest::WindowText(hWnd);
            seen.text = qvtest::MessageBoxText(hWnd);
            seen.hOwner = GetWindow(hWnd, GW_OWNER);
            qvtest::PressButton(hWnd, IDOK);
            qvtest::RunSoon(hDlg, [&] {
                seen.hFocus = GetFocus();
                seen.hField = GetDlgItem(hDlg, c.nIDC);
                seen.selection = Selection(GetDlgItem(hDlg, c.nIDC));
                seen.bOpen = IsWindow(hDlg) && IsWindowVisible(hDlg);
                seen.members = dlg.v;
                qvtest::PressButton(hDlg, IDCANCEL);
            });
        });
        const INT_PTR nResult = dlg.DoModal();
        Values expected = initial;
        if (c.message == nullptr) {
            EXPECT_EQ(IDOK, nResult);
            EXPECT_EQ(1, watch.Count()) << "no box for a value taken";
            OthersStored(expected, c.nIDC);
            c.stored(expected);
            ExpectValues(expected, dlg.v);
            continue;
        }
        EXPECT_EQ(IDCANCEL, nResult) << "OK does not end the dialog";
        ASSERT_EQ(2, watch.Count()) << "one box";
        EXPECT_EQ(c.message, seen.text);
        EXPECT_EQ(qvtest::kTestAppName, seen.caption);
        EXPECT_EQ(hDlg, seen.hOwner) << "the box belongs to the dialog";
        EXPECT_TRUE(seen.bOpen);
        EXPECT_EQ(seen.hField, seen.hFocus) << "the focus is back on the field";
        const DWORD nLength = static_cast<DWORD>(lstrlenA(c.typed));
        EXPECT_EQ(0u, seen.selection.first);
        EXPECT_EQ(nLength, seen.selection.second) << "the whole text is selected";
        {
            SCOPED_TRACE("while the dialog is still open");
            ExpectValues(initial, seen.members);
        }
        ExpectValues(initial, dlg.v);
    }
}

// The members as the fields show them when the dialog opens.
TEST(DataExchange, MembersFillTheControls)
{
    const struct {
        const char* label;
        bool bDropListByString;
        void (*set)(Values&);
        const char* text;
        const char* nInt;
        const char* nUInt;
        const char* lLong;
        const char* dwDword;
        const char* dDouble;
        int nCheck;
        int nRadioChecked;  // the index of the one button checked, -1 for none
        const char* combo;
        int nComboSel;
        int nDropListSel;
        int nListSel;
    } cases[] = {
        {"the types' extremes", false,
         [](Values& v) {
             v.text = "edge";
             v.nInt = INT_MIN;
             v.nUInt = UINT_MAX;
             v.lLong = LONG_MAX;
             v.dwDword = ULONG_MAX;
             v.dDouble = 0.1;
             v.nCheck = 2;
             v.nRadio = 2;
             v.combo = "be";  // the first item it starts, whatever the case
             v.nDropList = 1;
             v.nList = 2;
         },
         "edge", "-2147483648", "4294967295", "2147483647", "4294967295", "0.1", BST_INDETERMINATE, 2, "Beta", 1, 1,
         2},
        {"nothing chosen", false,
         [](Values& v) {
             v.text = "";
             v.nInt = 0;
             v.nUInt = 0;
             v.lLong = -1;
             v.dwDword = 0;
             v.dDouble = 1e20;
             v.nCheck = 7;  // no state of a check box: shown unchecked
             v.nRadio = -1;
             v.combo = "zzz";  // no such item: the edit shows it
             v.nDropList = -1;
             v.nList = -1;
         },
         "", "0", "0", "-1", "0", "1e+20", BST_UNCHECKED, -1, "zzz", -1, -1, -1},
        {"fifteen digits of a third, a drop-down list by its text", true,
         [](Values& v) {
             v.dDouble = 1.0 / 3.0;
             v.dropList = "gam";
         },
         "start", "10", "20", "30", "40", "0.333333333333333", BST_UNCHECKED, 0, "Alpha", 0, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeDialog dlg(c.bDropListByString);
        c.set(dlg.v);
        struct Shown {
            std::string text, nInt, nUInt, lLong, dwDword, dDouble, combo;
            LRESULT nCheck = -9, nComboSel = -9, nDropListSel = -9, nListSel = -9, nLimit = -9;
            int nRadioChecked = -9;
            int nRadiosChecked = 0;
        } shown;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            shown.text = qvtest::ItemText(hDlg, IDC_DDX_TEXT);
            shown.nInt = qvtest::ItemText(hDlg, IDC_DDX_INT);
            shown.nUInt = qvtest::ItemText(hDlg, IDC_DDX_UINT);
            shown.lLong = qvtest::ItemText(hDlg, IDC_DDX_LONG);
            shown.dwDword = qvtest::ItemText(hDlg, IDC_DDX_DWORD);
            shown.dDouble = qvtest::ItemText(hDlg, IDC_DDX_DOUBLE);
            shown.combo = qvtest::ItemText(hDlg, IDC_DDX_COMBO);
            shown.nCheck = SendDlgItemMessageA(hDlg, IDC_DDX_CHECK, BM_GETCHECK, 0, 0);
            shown.nComboSel = SendDlgItemMessageA(hDlg, IDC_DDX_COMBO, CB_GETCURSEL, 0, 0);
            shown.nDropListSel = SendDlgItemMessageA(hDlg, IDC_DDX_DROPLIST, CB_GETCURSEL, 0, 0);
            shown.nListSel = SendDlgItemMessageA(hDlg, IDC_DDX_LIST, LB_GETCURSEL, 0, 0);
            shown.nLimit = SendDlgItemMessageA(hDlg, IDC_DDX_TEXT, EM_GETLIMITTEXT, 0, 0);
            const int radios[] = {IDC_DDX_RADIO1, IDC_DDX_RADIO2, IDC_DDX_RADIO3};
            for (int i = 0; i < 3; ++i)
                if (IsDlgButtonChecked(hDlg, radios[i]) == BST_CHECKED) {
                    shown.nRadioChecked = i;
                    ++shown.nRadiosChecked;
                }
            qvtest::PressButton(hDlg, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        ASSERT_EQ(1, watch.Count());
        EXPECT_EQ(c.text, shown.text);
        EXPECT_EQ(c.nInt, shown.nInt);
        EXPECT_EQ(c.nUInt, shown.nUInt);
        EXPECT_EQ(c.lLong, shown.lLong);
        EXPECT_EQ(c.dwDword, shown.dwDword);
        EXPECT_EQ(c.dDouble, shown.dDouble);
        EXPECT_EQ(c.nCheck, shown.nCheck);
        if (c.nRadioChecked < 0) {
            EXPECT_EQ(0, shown.nRadiosChecked);
        } else {
            EXPECT_EQ(1, shown.nRadiosChecked);
            EXPECT_EQ(c.nRadioChecked, shown.nRadioChecked);
        }
        EXPECT_EQ(c.combo, shown.combo);
        EXPECT_EQ(c.nComboSel, shown.nComboSel);
        EXPECT_EQ(c.nDropListSel, shown.nDropListSel);
        EXPECT_EQ(c.nListSel, shown.nListSel);
        EXPECT_EQ(8, shown.nLimit) << "DDV_MaxChars limits the field";
    }
}

// The controls other than edits, as the user leaves them, taken by OK.
TEST(DataExchange, ControlsFillTheMembers)
{
    const struct {
        const char* label;
        bool bDropListByString;
        void (*act)(HWND);
        void (*stored)(Values&);
    } cases[] = {
        {"the check box's third state", false,
         [](HWND h) { SendDlgItemMessageA(h, IDC_DDX_CHECK, BM_SETCHECK, BST_INDETERMINATE, 0); },
         [](Values& v) { v.nCheck = 2; }},
        {"the group's second button", false,
         [](HWND h) { CheckRadioButton(h, IDC_DDX_RADIO1, IDC_DDX_RADIO3, IDC_DDX_RADIO2); },
         [](Values& v) { v.nRadio = 1; }},
        {"no button of the group, the next group's checked", false,
         [](HWND h) {
             CheckRadioButton(h, IDC_DDX_RADIO1, IDC_DDX_RADIO3, 0);
             CheckDlgButton(h, IDC_DDX_AFTER, BST_CHECKED);
         },
         [](Values& v) { v.nRadio = -1; }},
        {"the combo's edit, not its selected item", false,
         [](HWND h) {
             SendDlgItemMessageA(h, IDC_DDX_COMBO, CB_SETCURSEL, 2, 0);
             SetDlgItemTextA(h, IDC_DDX_COMBO, "Gam");
         },
         [](Values& v) { v.combo = "Gam"; }},
        {"nothing selected in the lists", false,
         [](HWND h) {
             SendDlgItemMessageA(h, IDC_DDX_DROPLIST, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
             SendDlgItemMessageA(h, IDC_DDX_LIST, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
         },
         [](Values& v) {
             v.nDropList = -1;
             v.nList = -1;
         }},
        {"a drop-down list's selected item", true,
         [](HWND h) { SendDlgItemMessageA(h, IDC_DDX_DROPLIST, CB_SETCURSEL, 1, 0); },
         [](Values& v) { v.dropList = "Beta"; }},
        {"a drop-down list with nothing selected", true,
         [](HWND h) { SendDlgItemMessageA(h, IDC_DDX_DROPLIST, CB_SETCURSEL, static_cast<WPARAM>(-1), 0); },
         [](Values& v) { v.dropList = ""; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ProbeDialog dlg(c.bDropListByString);
        Values expected = dlg.v;
        c.stored(expected);
        qvtest::ModalWatch watch([&](HWND hDlg) {
            c.act(hDlg);
            qvtest::PressButton(hDlg, IDOK);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        EXPECT_EQ(1, watch.Count());
        ExpectValues(expected, dlg.v);
    }
}

// DDX_Control attaches the control once, whatever the number of
// exchanges: its messages go through the object's map, the system's list
// box behind it, and the object lets go when the dialog ends.
TEST(DataExchange, ControlIsAttachedOnce)
{
    ProbeDialog dlg;
    HWND hList = nullptr;
    CWnd* pFound = nullptr;
    LRESULT nProbe = 0, nCount = 0;
    bool bUpdated = false;
    qvtest::ModalWatch watch([&](HWND hDlg) {
        hList = GetDlgItem(hDlg, IDC_DDX_LIST);
        bUpdated = dlg.UpdateData(false) && dlg.UpdateData(true);
        pFound = CWnd::FromHandlePermanent(hList);
        nProbe = SendMessageA(hList, WM_LIST_PROBE, 0, 0);
        nCount = SendMessageA(hList, LB_GETCOUNT, 0, 0);
        qvtest::PressButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1, watch.Count());
    EXPECT_TRUE(bUpdated);
    EXPECT_EQ(&dlg.m_ctlList, pFound);
    EXPECT_EQ(99, nProbe);
    EXPECT_EQ(1, dlg.m_ctlList.m_nProbes) << "one pass through the map per message";
    EXPECT_EQ(3, nCount) << "the list box's own procedure answers the rest";
    EXPECT_EQ(nullptr, dlg.m_ctlList.m_hWnd);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hList));
}

namespace {

struct Lives {
    int made = 0;
    int gone = 0;
};

// A modeless dialog as a host writes one: OK takes the data and, when it
// was taken, destroys the window; Cancel destroys it.
class ModelessProbe : public ProbeDialog {
public:
    explicit ModelessProbe(Lives& lives) : m_lives(lives) { ++m_lives.made; }
    ~ModelessProbe() override { ++m_lives.gone; }

    bool m_bThrowOnInit = false;

protected:
    BOOL OnInitDialog() override
    {
        if (m_bThrowOnInit)
            AfxThrowMemoryException();
        return ProbeDialog::OnInitDialog();
    }
    void OnOK() override
    {
        if (UpdateData(true))
            DestroyWindow();
    }
    void OnCancel() override { DestroyWindow(); }

private:
    Lives& m_lives;
};

// Runs this thread's messages as the application's loop would, until
// done() or the time is up.
bool PumpUntil(const std::function<bool()>& done, DWORD dwTimeout = 5000)
{
    const DWORD dwStart = GetTickCount();
    while (!done()) {
        if (GetTickCount() - dwStart > dwTimeout)
            return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    }
    return true;
}

enum class End { kCancelPressed, kDestroyWindow, kOwnerDestroyed, kObjectDeleted };

}  // namespace

// A modeless dialog lives until its window is destroyed, however that
// comes; made with new and told to, it deletes itself then, exactly once;
// one on the stack is left to its scope, which destroys a window still
// open.
TEST(ModelessDialog, EndsOnceHoweverItEnds)
{
    const struct {
        const char* label;
        bool bHeap;
        End end;
    } cases[] = {
        {"on the heap, Cancel pressed", true, End::kCancelPressed},
        {"on the heap, DestroyWindow", true, End::kDestroyWindow},
        {"on the heap, its owner destroyed", true, End::kOwnerDestroyed},
        {"on the stack, Cancel pressed", false, End::kCancelPressed},
        {"on the stack, its owner destroyed", false, End::kOwnerDestroyed},
        {"on the stack, left while its window is open", false, End::kObjectDeleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Lives lives;
        CFrameWnd owner;
        owner.m_bAutoDelete = FALSE;  // on the stack
        ASSERT_TRUE(owner.Create("Modeless owner"));
        HWND hDlg = nullptr;
        {
            ModelessProbe stackDialog(lives);
            ModelessProbe* pDlg = &stackDialog;
            if (c.bHeap) {
                pDlg = new ModelessProbe(lives);
                pDlg->m_bAutoDelete = TRUE;
            }
            ASSERT_TRUE(pDlg->Create(IDD_DDX_PROBE, &owner));
            hDlg = pDlg->m_hWnd;
            ASSERT_NE(nullptr, hDlg);
            EXPECT_EQ(owner.m_hWnd, GetWindow(hDlg, GW_OWNER));
            EXPECT_EQ(pDlg, CWnd::FromHandlePermanent(hDlg));
            pDlg->ShowWindow(SW_SHOW);
            EXPECT_EQ("Alpha", qvtest::ItemText(hDlg, IDC_DDX_COMBO)) << "OnInitDialog filled the controls";
            switch (c.end) {
            case End::kCancelPressed:
                qvtest::PressButton(hDlg, IDCANCEL);
                EXPECT_TRUE(PumpUntil([&] { return !IsWindow(hDlg); }));
                break;
            case End::kDestroyWindow:
                EXPECT_TRUE(pDlg->DestroyWindow());
                break;
            case End::kOwnerDestroyed:
                owner.DestroyWindow();
                break;
            case End::kObjectDeleted:
                break;
            }
            if (c.end != End::kObjectDeleted) {
                EXPECT_FALSE(IsWindow(hDlg));
                EXPECT_EQ(c.bHeap ? 2 : 1, lives.made);
                EXPECT_EQ(c.bHeap ? 1 : 0, lives.gone) << "deleted with its window only when told";
                if (!c.bHeap) {
                    EXPECT_EQ(nullptr, pDlg->m_hWnd);
                }
            }
        }
        EXPECT_FALSE(IsWindow(hDlg));
        EXPECT_EQ(lives.made, lives.gone) << "every object destroyed exactly once";
        owner.DestroyWindow();
    }
}

// A modeless dialog's OK with a value refused: the box, and the dialog
// stays, its object alive; a value taken then ends it.
TEST(ModelessDialog, RefusedValueKeepsItOpen)
{
    MainFrame main;
    ASSERT_TRUE(main.Made());
    Lives lives;
    auto* pDlg = new ModelessProbe(lives);
    pDlg->m_bAutoDelete = TRUE;
    ASSERT_TRUE(pDlg->Create(IDD_DDX_PROBE));
    HWND hDlg = pDlg->m_hWnd;
    EXPECT_EQ(main.Handle(), GetWindow(hDlg, GW_OWNER)) << "owned by the main window";
    pDlg->ShowWindow(SW_SHOW);
    SetDlgItemTextA(hDlg, IDC_DDX_INT, "99");
    {
        qvtest::BoxRecorder boxes;
        qvtest::PressButton(hDlg, IDOK);
        EXPECT_TRUE(PumpUntil([&] { return boxes.Count() == 1 && boxes.shown.size() == 1; }));
        PumpUntil([] { return false; }, 200);  // no second box, the dialog not ended
        ASSERT_EQ(1u, boxes.shown.size());
        EXPECT_EQ("Please enter an integer between -50 and 50.", boxes.shown[0].text);
    }
    EXPECT_TRUE(IsWindow(hDlg));
    EXPECT_EQ(0, lives.gone);
    EXPECT_EQ(10, pDlg->v.nInt);
    SetDlgItemTextA(hDlg, IDC_DDX_INT, "-9");
    qvtest::PressButton(hDlg, IDOK);
    EXPECT_TRUE(PumpUntil([&] { return lives.gone == 1; }));
    EXPECT_FALSE(IsWindow(hDlg));
}

// A dialog that cannot be made leaves its object to the caller, even one
// told to delete itself: no template, or OnInitDialog threw (the
// exception then reaches the caller of Create, and no window is left).
TEST(ModelessDialog, FailedCreationLeavesTheObject)
{
    const struct {
        const char* label;
        UINT nIDTemplate;
        bool bThrow;
    } cases[] = {
        {"no such template", 31999, false},
        {"OnInitDialog threw", IDD_DDX_PROBE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Lives lives;
        auto* pDlg = new ModelessProbe(lives);
        pDlg->m_bAutoDelete = TRUE;
        pDlg->m_bThrowOnInit = c.bThrow;
        qvtest::ModalWatch watch(nullptr);
        bool bCreated = true, bCaught = false;
        try {
            bCreated = pDlg->Create(c.nIDTemplate);
        } catch (CMemoryException* e) {
            bCaught = true;
            e->Delete();
        }
        EXPECT_EQ(c.bThrow, bCaught);
        if (!c.bThrow) {
            EXPECT_FALSE(bCreated);
        }
        EXPECT_EQ(c.bThrow ? 1 : 0, watch.Count()) << "a window only for a template";
        EXPECT_EQ(nullptr, pDlg->m_hWnd);
        EXPECT_EQ(0, lives.gone) << "the caller deletes it";
        delete pDlg;
        EXPECT_EQ(1, lives.gone);
    }
}

// The application's message boxes: the application's name as caption, the
// main window as owner, the icon that the buttons call for unless one is
// given, the prompt by id through the resource chain, and the button
// pressed as the result.
TEST(AfxMessageBox, CaptionOwnerIconAndText)
{
    const struct {
        const char* label;
        int (*show)();
        int nPress;
        const char* text;
        LPCSTR icon;  // null: none
        std::vector<int> buttons;
    } cases[] = {
        {"text, OK", [] { return AfxMessageBox("Plain text"); }, IDOK, "Plain text", IDI_EXCLAMATION, {IDOK}},
        {"text, Yes and No", [] { return AfxMessageBox("Sure?", MB_YESNO); }, IDNO, "Sure?", IDI_QUESTION,
         {IDYES, IDNO}},
        {"text, an icon given", [] { return AfxMessageBox("Note", MB_OKCANCEL | MB_ICONINFORMATION); }, IDCANCEL,
         "Note", IDI_ASTERISK, {IDOK, IDCANCEL}},
        {"text, Retry and Cancel: no icon", [] { return AfxMessageBox("Again?", MB_RETRYCANCEL); }, IDRETRY,
         "Again?", nullptr, {IDCANCEL, IDRETRY}},
        {"by id", [] { return AfxMessageBox(IDS_DDX_PROMPT); }, IDOK, "A prompt of the test host's own",
         IDI_EXCLAMATION, {IDOK}},
        {"by an id no module holds", [] { return AfxMessageBox(31998u, MB_YESNOCANCEL); }, IDYES, "",
         IDI_QUESTION, {IDCANCEL, IDYES, IDNO}},
    };
    MainFrame main;
    ASSERT_TRUE(main.Made());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        HWND hOwner = nullptr;
        qvtest::ShownBox shown{};
        qvtest::ModalWatch watch([&](HWND hBox) {
            shown = {qvtest::WindowText(hBox), qvtest::MessageBoxText(hBox), qvtest::MessageBoxIcon(hBox),
                     qvtest::MessageBoxButtons(hBox)};
            hOwner = GetWindow(hBox, GW_OWNER);
            qvtest::PressButton(hBox, c.nPress);
        });
        EXPECT_EQ(c.nPress, c.show());
        ASSERT_EQ(1, watch.Count());
        EXPECT_EQ(qvtest::kTestAppName, shown.caption);
        EXPECT_EQ(c.text, shown.text);
        EXPECT_EQ(c.icon != nullptr ? LoadIconA(nullptr, c.icon) : nullptr, shown.hIcon);
        EXPECT_EQ(c.buttons, shown.buttons);
        EXPECT_EQ(main.Handle(), hOwner);
    }
}
