// Form views in real frames: the window and controls made from a dialog
// template in its font, data exchange with the view's members (a refused
// value keeps the form, the focus back on its field), the form's keys
// through the message loop, its controls' commands, and scrolling when the
// frame is smaller than the form.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/framework/view_ids.h"
#include "tests/support/modal_watch.h"
#include "tests/support/take_quit.h"
#include "tests/support/watchdog.h"

namespace {

class ProbeForm : public CFormView {
    DECLARE_DYNCREATE(ProbeForm)
public:
    enum { IDD = IDD_VIEW_FORM };
    ProbeForm() : CFormView(IDD) {}

    CString m_strName = "Ada";
    int m_nNumber = 7;
    int m_nClicks = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CFormView::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_FORM_NAME, m_strName);
        DDX_Text(pDX, IDC_FORM_NUMBER, m_nNumber);
        DDV_MinMaxInt(pDX, m_nNumber, 1, 50);
    }
    void OnCount() { ++m_nClicks; }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(ProbeForm, CFormView)
BEGIN_MESSAGE_MAP(ProbeForm, CFormView)
    ON_BN_CLICKED(IDC_FORM_BUTTON, OnCount)
END_MESSAGE_MAP()

// A form taller and wider than the frame it is shown in, by its name.
class TallForm : public CFormView {
    DECLARE_DYNCREATE(TallForm)
public:
    TallForm() : CFormView(MAKEINTRESOURCEA(IDD_VIEW_TALL_FORM)) {}
};
IMPLEMENT_DYNCREATE(TallForm, CFormView)

// A frame with a form of class V, as a document type makes them, its
// views told the document is loaded; ended with the test. bActive: the
// frame is the display's active window (a test of the focus, run alone).
template <typename V>
class FormFrame {
public:
    explicit FormFrame(bool bActive = false)
    {
        m_doc.m_bAutoDelete = FALSE;
        m_pFrame = new CFrameWnd;
        CCreateContext context = {RUNTIME_CLASS(V), &m_doc, nullptr};
        if (!m_pFrame->LoadFrame(IDR_VIEW_FRAME, WS_OVERLAPPEDWINDOW, nullptr, &context)) {
            delete m_pFrame;
            m_pFrame = nullptr;
            return;
        }
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pView = static_cast<V*>(m_pFrame->GetActiveView());
        ::SetWindowPos(m_hFrame, nullptr, 20, 20, 500, 400, SWP_NOZORDER | SWP_NOACTIVATE);
        m_pSavedMain = AfxGetApp()->m_pMainWnd;
        if (bActive) {
            AfxGetApp()->m_pMainWnd = m_pFrame;
            m_pFrame->InitialUpdateFrame(&m_doc, TRUE);
        } else {
            m_pFrame->InitialUpdateFrame(&m_doc, FALSE);
            ::ShowWindow(m_hFrame, SW_SHOWNOACTIVATE);
        }
    }
    ~FormFrame()
    {
        AfxGetApp()->m_pMainWnd = m_pSavedMain;
        if (m_hFrame != nullptr && ::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        qvtest::TakeQuit();
    }
    FormFrame(const FormFrame&) = delete;
    FormFrame& operator=(const FormFrame&) = delete;

    bool Made() const { return m_pView != nullptr; }
    V* View() const { return m_pView; }
    HWND Hwnd() const { return m_pView->GetSafeHwnd(); }
    HWND Frame() const { return m_hFrame; }
    HWND Item(int nID) const { return ::GetDlgItem(Hwnd(), nID); }

private:
    qvtest::Watchdog m_watchdog{20000};
    CDocument m_doc;
    CFrameWnd* m_pFrame = nullptr;
    CWnd* m_pSavedMain = nullptr;
    HWND m_hFrame = nullptr;
    V* m_pView = nullptr;
};

// Where a child lies in its parent's client area.
RECT PlaceIn(HWND hParent, HWND hChild)
{
    RECT rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

std::string Text(HWND hWnd)
{
    char sz[256] = {};
    ::GetWindowTextA(hWnd, sz, sizeof sz);
    return sz;
}

// Runs the queue as the application's loop does: each message offered to
// the thread first, dispatched when nobody took it.
void RunQueue()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!AfxGetThread()->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

}  // namespace

// The form is the frame's view, a child without a dialog box's frame, and
// its controls lie where the template puts them in its own font's units.
TEST(FormView, MadeFromTheTemplate)
{
    FormFrame<ProbeForm> f;
    ASSERT_TRUE(f.Made());
    EXPECT_EQ(f.Hwnd(), ::GetDlgItem(f.Frame(), AFX_IDW_PANE_FIRST));
    EXPECT_EQ(f.Frame(), ::GetParent(f.Hwnd()));
    const LONG dwStyle = ::GetWindowLongA(f.Hwnd(), GWL_STYLE);
    EXPECT_NE(0, dwStyle & WS_CHILD);
    EXPECT_NE(0, dwStyle & WS_VISIBLE);
    EXPECT_EQ(0, dwStyle & (WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME));
    EXPECT_NE(0, ::GetWindowLongA(f.Hwnd(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    const HFONT hFormFont = reinterpret_cast<HFONT>(::SendMessageA(f.Hwnd(), WM_GETFONT, 0, 0));
    ASSERT_NE(nullptr, hFormFont) << "the template's font was made";
    LOGFONTA lf = {};
    ASSERT_NE(0, ::GetObjectA(hFormFont, sizeof lf, &lf));
    EXPECT_STREQ("MS Sans Serif", lf.lfFaceName);

    const struct {
        const char* label;
        int nID;
        RECT dialogUnits;  // x, y, width, height, as the template gives them
        const char* text;
    } controls[] = {
        {"the name field", IDC_FORM_NAME, {50, 7, 140, 12}, "Ada"},
        {"the number field", IDC_FORM_NUMBER, {50, 25, 60, 12}, "7"},
        {"the button", IDC_FORM_BUTTON, {50, 45, 60, 14}, "&Count"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.label);
        HWND hItem = f.Item(c.nID);
        ASSERT_NE(nullptr, hItem);
        RECT expected = c.dialogUnits;
        ::MapDialogRect(f.Hwnd(), &expected);
        const RECT place = PlaceIn(f.Hwnd(), hItem);
        // The dialog manager turns the place and the size each on its own.
        EXPECT_EQ(expected.left, place.left);
        EXPECT_EQ(expected.top, place.top);
        EXPECT_EQ(expected.right, place.right - place.left);
        EXPECT_EQ(expected.bottom, place.bottom - place.top);
        EXPECT_EQ(hFormFont, reinterpret_cast<HFONT>(::SendMessageA(hItem, WM_GETFONT, 0, 0)));
        EXPECT_EQ(c.text, Text(hItem)) << "filled from the members by the initial update";
    }
    // The form scrolls over the template's size.
    RECT form = {0, 0, 200, 90};
    ::MapDialogRect(f.Hwnd(), &form);
    EXPECT_EQ(CSize(form.right, form.bottom), f.View()->GetTotalSize());
}

// UpdateData takes what was typed into the members, and gives the members
// back to the controls.
TEST(FormView, UpdateDataBothWays)
{
    FormFrame<ProbeForm> f;
    ASSERT_TRUE(f.Made());
    ::SetWindowTextA(f.Item(IDC_FORM_NAME), "Grace");
    ::SetWindowTextA(f.Item(IDC_FORM_NUMBER), " 42 ");
    EXPECT_TRUE(f.View()->UpdateData(true));
    EXPECT_STREQ("Grace", f.View()->m_strName);
    EXPECT_EQ(42, f.View()->m_nNumber);

    f.View()->m_strName = "Edsger";
    f.View()->m_nNumber = 3;
    EXPECT_TRUE(f.View()->UpdateData(false));
    EXPECT_EQ("Edsger", Text(f.Item(IDC_FORM_NAME)));
    EXPECT_EQ("3", Text(f.Item(IDC_FORM_NUMBER)));
}

// A button of the form is a command of the form's own map.
TEST(FormView, ControlsNotifyTheFormsMap)
{
    FormFrame<ProbeForm> f;
    ASSERT_TRUE(f.Made());
    ::SendMessageA(f.Item(IDC_FORM_BUTTON), BM_CLICK, 0, 0);
    ::SendMessageA(f.Item(IDC_FORM_BUTTON), BM_CLICK, 0, 0);
    EXPECT_EQ(2, f.View()->m_nClicks);
}

// A frame smaller than its form shows bars; scrolling moves the controls
// with what is shown.
TEST(FormView, ScrollsWhenTheFrameIsSmaller)
{
    FormFrame<TallForm> f;
    ASSERT_TRUE(f.Made());
    RECT form = {0, 0, 400, 600};
    ::MapDialogRect(f.Hwnd(), &form);
    int nMode = 0;
    SIZE total, page, line;
    f.View()->GetDeviceScrollSizes(nMode, total, page, line);
    EXPECT_EQ(MM_TEXT, nMode);
    EXPECT_EQ(CSize(form.right, form.bottom), CSize(total));
    const LONG dwStyle = ::GetWindowLongA(f.Hwnd(), GWL_STYLE);
    EXPECT_NE(0, dwStyle & WS_VSCROLL);
    EXPECT_NE(0, dwStyle & WS_HSCROLL);

    const struct {
        const char* label;
        CPoint to;
    } steps[] = {
        {"down 100", {0, 100}},
        {"right 50 and down 30", {50, 130}},
        {"back to the start", {0, 0}},
    };
    HWND hLast = f.Item(IDC_FORM_LAST);
    RECT lastAt = {290, 570, 100, 12};  // x, y, width, height
    ::MapDialogRect(f.Hwnd(), &lastAt);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.label);
        f.View()->ScrollToPosition(s.to);
        ASSERT_EQ(s.to, f.View()->GetScrollPosition());
        const RECT place = PlaceIn(f.Hwnd(), hLast);
        EXPECT_EQ(lastAt.left - s.to.x, place.left);
        EXPECT_EQ(lastAt.top - s.to.y, place.top);
    }
    f.View()->SendMessage(WM_VSCROLL, SB_BOTTOM);
    RECT rc;
    ::GetClientRect(f.Hwnd(), &rc);
    EXPECT_EQ(rc.bottom, PlaceIn(f.Hwnd(), hLast).top + (form.bottom - lastAt.top))
        << "the form's bottom at the window's";
}

// A refused value is told, the form stays with the focus on the field and
// every member as it was; a value in range is taken.
TEST(FormViewValidation, RefusedValueKeepsTheForm)
{
    const struct {
        const char* label;
        const char* typed;
        const char* message;  // null: taken
        int nStored;
    } cases[] = {
        {"in range", "12", nullptr, 12},
        {"above the range", "51", "Please enter an integer between 1 and 50.", 7},
        {"below the range", "0", "Please enter an integer between 1 and 50.", 7},
        {"letters", "seven", "Please enter an integer.", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        FormFrame<ProbeForm> f(true);
        ASSERT_TRUE(f.Made());
        ::SetWindowTextA(f.Item(IDC_FORM_NAME), "Barbara");
        ::SetWindowTextA(f.Item(IDC_FORM_NUMBER), c.typed);
        std::string shown;
        qvtest::ModalWatch watch([&](HWND hBox) {
            shown = qvtest::MessageBoxText(hBox);
            qvtest::PressButton(hBox, IDOK);
        });
        const bool bTaken = f.View()->UpdateData(true);
        RunQueue();
        EXPECT_EQ(c.message == nullptr, bTaken);
        EXPECT_EQ(c.nStored, f.View()->m_nNumber);
        if (c.message == nullptr) {
            EXPECT_EQ(0, watch.Count());
            EXPECT_STREQ("Barbara", f.View()->m_strName);
            continue;
        }
        ASSERT_EQ(1, watch.Count()) << "one box";
        EXPECT_EQ(c.message, shown);
        EXPECT_STREQ("Ada", f.View()->m_strName) << "nothing stored";
        EXPECT_TRUE(::IsWindow(f.Hwnd()) && ::IsWindowVisible(f.Hwnd())) << "the form stays";
        EXPECT_EQ(f.Item(IDC_FORM_NUMBER), ::GetFocus()) << "the focus is back on the field";
    }
}

// Tab and Shift+Tab go from control to control through the message loop,
// as in a dialog.
TEST(FormViewValidation, TabMovesTheFocus)
{
    FormFrame<ProbeForm> f(true);
    ASSERT_TRUE(f.Made());
    ::SetFocus(f.Item(IDC_FORM_NAME));
    ASSERT_EQ(f.Item(IDC_FORM_NAME), ::GetFocus());
    const struct {
        const char* label;
        bool bShift;
        int nExpected;
    } steps[] = {
        {"Tab: the number", false, IDC_FORM_NUMBER},
        {"Tab: the button", false, IDC_FORM_BUTTON},
        {"Shift+Tab: the number again", true, IDC_FORM_NUMBER},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.label);
        // Shift held as the thread's keyboard state says, which is what the
        // dialog manager asks.
        BYTE state[256];
        ASSERT_TRUE(::GetKeyboardState(state));
        const BYTE shift = state[VK_SHIFT];
        state[VK_SHIFT] = s.bShift ? 0x80 : 0;
        ::SetKeyboardState(state);
        ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        RunQueue();
        state[VK_SHIFT] = shift;
        ::SetKeyboardState(state);
        EXPECT_EQ(f.Item(s.nExpected), ::GetFocus());
    }
}
