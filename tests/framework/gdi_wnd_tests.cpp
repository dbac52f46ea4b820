// A window's members and message entries that hand over the drawing
// classes' objects: its contexts, font, menus and regions, ON_WM_CTLCOLOR,
// ON_WM_ERASEBKGND and ON_WM_INITMENUPOPUP, and an image list's CBitmap and
// CDC forms.
#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/framework/framework_ids.h"
#include "tests/support/gdi_count.h"
#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 255, 0);

// Erases its background itself, or declines to; paints nothing.
class EraseProbe : public CWnd {
public:
    BOOL m_bAnswer = TRUE;
    int m_nErased = 0;
    bool m_bGotPaintDC = false;
    BOOL m_bPaintErase = -1;  // the paint's fErase: what is still to erase

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC)
    {
        ++m_nErased;
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, kGreen);
        return m_bAnswer;
    }
    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        m_bPaintErase = dc.m_ps.fErase;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(EraseProbe, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

// OnEraseBkgnd gets the paint's context as a CDC; its answer tells the
// paint whether the background is still to erase.
TEST(EraseBackground, HandlerPaintsAndItsAnswerReachesThePaint)
{
    qvtest::Watchdog watchdog;
    struct {
        const char* label;
        BOOL bAnswer;
        BOOL bStillToErase;
    } const cases[] = {
        {"erased (TRUE)", TRUE, FALSE},
        {"declined (FALSE)", FALSE, TRUE},
    };
    for (const auto& c : cases) {
        EraseProbe wnd;
        wnd.m_bAnswer = c.bAnswer;
        ASSERT_TRUE(wnd.CreateEx(WS_EX_TOPMOST, nullptr, "erase", WS_POPUP | WS_VISIBLE, 10, 10, 40, 30, nullptr,
                                 nullptr));
        wnd.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_GE(wnd.m_nErased, 1) << c.label;
        EXPECT_EQ(c.bStillToErase, wnd.m_bPaintErase) << c.label;
        CClientDC dc(&wnd);
        EXPECT_EQ(kGreen, dc.GetPixel(20, 15)) << c.label;
        wnd.DestroyWindow();
    }
}

namespace {

// Answers each control's colour message with a brush of its own kind.
class ColourDialog : public CDialog {
public:
    ColourDialog() : CDialog(IDD_DDX_PROBE) {}

    struct Asked {
        UINT nCtlColor;
        HWND hControl;
        HDC hDC;
    };
    std::vector<Asked> m_asked;
    CBrush m_brushes[7];

    static COLORREF ColourOf(UINT nCtlColor) { return RGB(10 * nCtlColor, 20, 30); }

protected:
    BOOL OnInitDialog() override
    {
        for (UINT i = 0; i < 7; ++i)
            m_brushes[i].CreateSolidBrush(ColourOf(i));
        return CDialog::OnInitDialog();
    }
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        m_asked.push_back({nCtlColor, pWnd != nullptr ? pWnd->m_hWnd : nullptr, pDC != nullptr ? pDC->m_hDC : nullptr});
        if (pDC != nullptr)
            pDC->SetTextColor(kRed);
        return nCtlColor < 7 ? static_cast<HBRUSH>(m_brushes[nCtlColor].m_hObject) : nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourDialog, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

}  // namespace

// ON_WM_CTLCOLOR takes each of the WM_CTLCOLOR messages with its kind, the
// control and the context as objects; the dialog returns the brush to the
// control itself, not through DWLP_MSGRESULT (which would give it 1).
TEST(CtlColor, OneEntryAnswersEveryKindThroughTheDialog)
{
    qvtest::Watchdog watchdog;
    struct {
        const char* label;
        UINT message;
        UINT nCtlColor;
    } const cases[] = {
        {"WM_CTLCOLORMSGBOX", WM_CTLCOLORMSGBOX, CTLCOLOR_MSGBOX},
        {"WM_CTLCOLOREDIT", WM_CTLCOLOREDIT, CTLCOLOR_EDIT},
        {"WM_CTLCOLORLISTBOX", WM_CTLCOLORLISTBOX, CTLCOLOR_LISTBOX},
        {"WM_CTLCOLORBTN", WM_CTLCOLORBTN, CTLCOLOR_BTN},
        {"WM_CTLCOLORDLG", WM_CTLCOLORDLG, CTLCOLOR_DLG},
        {"WM_CTLCOLORSCROLLBAR", WM_CTLCOLORSCROLLBAR, CTLCOLOR_SCROLLBAR},
        {"WM_CTLCOLORSTATIC", WM_CTLCOLORSTATIC, CTLCOLOR_STATIC},
    };
    ColourDialog dlg;
    std::vector<LRESULT> answers;
    HWND hEdit = nullptr;
    HDC hdcEdit = nullptr;
    COLORREF crText = 0;
    qvtest::ModalWatch watch([&](HWND hDlg) {
        dlg.m_asked.clear();  // the system's own, as the dialog showed
        hEdit = GetDlgItem(hDlg, IDC_DDX_TEXT);
        hdcEdit = GetDC(hEdit);
        for (const auto& c : cases)
            answers.push_back(SendMessageA(hDlg, c.message, reinterpret_cast<WPARAM>(hdcEdit),
                                           reinterpret_cast<LPARAM>(hEdit)));
        crText = GetTextColor(hdcEdit);
        ReleaseDC(hEdit, hdcEdit);
        qvtest::PressButton(hDlg, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    ASSERT_EQ(1, watch.Count());
    ASSERT_EQ(7u, answers.size());
    ASSERT_GE(dlg.m_asked.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(reinterpret_cast<LRESULT>(dlg.m_brushes[c.nCtlColor].m_hObject), answers[i]) << c.label;
        EXPECT_EQ(c.nCtlColor, dlg.m_asked[i].nCtlColor) << c.label;
        EXPECT_EQ(hEdit, dlg.m_asked[i].hControl) << c.label;
        EXPECT_EQ(hdcEdit, dlg.m_asked[i].hDC) << c.label;
    }
    EXPECT_EQ(kRed, crText) << "the handler set the control's text colour through its CDC";
}

namespace {

// A frame whose map takes WM_INITMENUPOPUP, keeping the frame's update of
// the items, and a plain window that only records it.
class PopupFrame : public CFrameWnd {
public:
    int m_nSeen = 0;
    HMENU m_hSeen = nullptr;
    UINT m_nIndexSeen = 0;
    BOOL m_bSysSeen = -1;

protected:
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu) override
    {
        ++m_nSeen;
        m_hSeen = pPopupMenu->m_hMenu;
        m_nIndexSeen = nIndex;
        m_bSysSeen = bSysMenu;
        CFrameWnd::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    }
    void OnHandled() {}
    void OnUpdateChecked(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PopupFrame, CFrameWnd)
    ON_WM_INITMENUPOPUP()
    ON_COMMAND(ID_PROBE_VIEW, OnHandled)
    ON_UPDATE_COMMAND_UI(ID_PROBE_DOC, OnUpdateChecked)
END_MESSAGE_MAP()

}  // namespace

// ON_WM_INITMENUPOPUP hands the popup over as a CMenu with its position and
// whether it is the system menu; a frame's handler that calls the frame's
// keeps the items' update handlers (a handled command enabled, an update
// handler's check, an item without either greyed).
TEST(InitMenuPopup, HandlerGetsTheMenuAndTheFrameStillUpdatesItems)
{
    qvtest::Watchdog watchdog;
    PopupFrame frame;
    frame.m_bAutoDelete = FALSE;  // on the stack
    ASSERT_TRUE(frame.Create("popup"));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, ID_PROBE_VIEW, "handled");
    popup.AppendMenu(MF_STRING, ID_PROBE_DOC, "checked");
    popup.AppendMenu(MF_STRING, ID_PROBE_UNHANDLED, "no handler");
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), MAKELPARAM(2, FALSE));
    EXPECT_EQ(1, frame.m_nSeen);
    EXPECT_EQ(popup.m_hMenu, frame.m_hSeen) << "the popup's own object";
    EXPECT_EQ(2u, frame.m_nIndexSeen);
    EXPECT_FALSE(frame.m_bSysSeen);
    struct {
        const char* label;
        UINT nID;
        UINT nState;  // of MF_GRAYED | MF_CHECKED
    } const items[] = {
        {"a handled command", ID_PROBE_VIEW, 0},
        {"an update handler's check", ID_PROBE_DOC, MF_CHECKED},
        {"no handler", ID_PROBE_UNHANDLED, MF_GRAYED},
    };
    for (const auto& it : items)
        EXPECT_EQ(it.nState, popup.GetMenuState(it.nID, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED)) << it.label;
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), MAKELPARAM(0, TRUE));
    EXPECT_EQ(2, frame.m_nSeen);
    EXPECT_TRUE(frame.m_bSysSeen);
    frame.DestroyWindow();
    AfxGetApp()->OnIdle(0);
}

// The window's members in the drawing classes' terms: its contexts given
// back, its font, its menu bar and system menu, its update region.
TEST(WindowMembers, ContextsFontsMenusAndRegions)
{
    qvtest::Watchdog watchdog;
    ASSERT_TRUE(qvtest::GdiObjectCountMoves());
    CWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(WS_EX_TOPMOST, nullptr, "members", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 200, 150,
                             nullptr, nullptr));
    wnd.UpdateWindow();
    for (int i = 0; i < 2; ++i) {  // the first round fills the system's cache of contexts
        const DWORD dwBefore = qvtest::GdiObjectCount();
        for (int n = 0; n < 20; ++n) {
            CDC* pDC = wnd.GetDC();
            ASSERT_NE(nullptr, pDC);
            pDC->SetPixel(5, 5, kRed);
            EXPECT_EQ(kRed, pDC->GetPixel(5, 5));
            EXPECT_EQ(1, wnd.ReleaseDC(pDC));
            CDC* pWindowDC = wnd.GetWindowDC();
            ASSERT_NE(nullptr, pWindowDC);
            EXPECT_EQ(1, wnd.ReleaseDC(pWindowDC));
        }
        if (i == 1) {
            EXPECT_EQ(dwBefore, qvtest::GdiObjectCount()) << "every context given back";
        }
    }

    CWnd label;
    ASSERT_TRUE(label.CreateEx(0, "STATIC", "label", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, wnd.m_hWnd, nullptr));
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(140, "Arial"));
    label.SetFont(&font);
    EXPECT_EQ(&font, label.GetFont()) << "the font's own object";
    label.SetFont(static_cast<CFont*>(nullptr));
    EXPECT_EQ(nullptr, label.GetFont()) << "the system's font";

    CMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDR_PROBE_FRAME));
    ASSERT_TRUE(wnd.SetMenu(&bar));
    EXPECT_EQ(&bar, wnd.GetMenu());
    CMenu* pSystem = wnd.GetSystemMenu(FALSE);
    ASSERT_NE(nullptr, pSystem);
    EXPECT_GT(pSystem->GetMenuItemCount(), 0);
    EXPECT_NE(0xFFFFFFFFu, pSystem->GetMenuState(SC_CLOSE, MF_BYCOMMAND)) << "the system menu holds Close";
    wnd.SetMenu(nullptr);

    wnd.UpdateWindow();
    CRgn part, update;
    ASSERT_TRUE(part.CreateRectRgn(10, 10, 30, 20));
    ASSERT_TRUE(update.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(NULLREGION, wnd.GetUpdateRgn(&update));
    wnd.InvalidateRgn(&part, FALSE);
    EXPECT_EQ(SIMPLEREGION, wnd.GetUpdateRgn(&update));
    EXPECT_TRUE(update.EqualRgn(&part));
    wnd.ValidateRgn(&part);
    EXPECT_EQ(NULLREGION, wnd.GetUpdateRgn(&update));
    EXPECT_TRUE(wnd.RedrawWindow(nullptr, &part, RDW_INVALIDATE));
    EXPECT_EQ(SIMPLEREGION, wnd.GetUpdateRgn(&update));
    EXPECT_TRUE(update.EqualRgn(&part)) << "RedrawWindow's region";
    wnd.DestroyWindow();
    AfxGetApp()->OnIdle(0);
}

// An image list takes CBitmap objects (copying them) and draws on a CDC.
TEST(ImageListDrawing, BitmapObjectsInAndDrawnOnAContext)
{
    CImageList list;
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR24 | ILC_MASK, 2, 2));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 32;
    bi.bmiHeader.biHeight = -32;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    CBitmap canvas, red, blue;
    ASSERT_TRUE(canvas.Attach(::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0)));
    ASSERT_TRUE(red.CreateCompatibleBitmap(nullptr, 8, 8));
    ASSERT_TRUE(blue.CreateCompatibleBitmap(nullptr, 8, 8));
    CBitmap* pOld = memory.SelectObject(&red);
    memory.FillSolidRect(0, 0, 8, 8, kRed);
    memory.SelectObject(&blue);
    memory.FillSolidRect(0, 0, 8, 8, RGB(0, 0, 255));
    memory.FillSolidRect(0, 0, 4, 8, RGB(255, 0, 255));  // the left half the mask colour
    memory.SelectObject(pOld);
    EXPECT_EQ(0, list.Add(&red, static_cast<CBitmap*>(nullptr)));
    EXPECT_EQ(1, list.Add(&blue, RGB(255, 0, 255)));
    EXPECT_EQ(2, list.GetImageCount());
    EXPECT_NE(0u, ::GetObjectType(red.m_hObject)) << "the bitmap stays its object's";

    pOld = memory.SelectObject(&canvas);
    memory.FillSolidRect(0, 0, 32, 32, RGB(255, 255, 255));
    EXPECT_TRUE(list.Draw(&memory, 0, CPoint(0, 0), ILD_NORMAL));
    EXPECT_TRUE(list.Draw(&memory, 1, CPoint(16, 0), ILD_TRANSPARENT));
    const struct {
        const char* label;
        POINT pt;
        COLORREF cr;
    } probes[] = {
        {"image 0", {4, 4}, kRed},
        {"image 1, opaque half", {22, 4}, RGB(0, 0, 255)},
        {"image 1, masked half", {17, 4}, RGB(255, 255, 255)},
        {"beside them", {10, 4}, RGB(255, 255, 255)},
    };
    for (const auto& p : probes)
        EXPECT_EQ(p.cr, memory.GetPixel(p.pt)) << p.label;
    EXPECT_TRUE(list.Replace(0, &blue, static_cast<CBitmap*>(nullptr)));
    EXPECT_TRUE(list.Draw(&memory, 0, CPoint(0, 16), ILD_NORMAL));
    EXPECT_EQ(RGB(0, 0, 255), memory.GetPixel(6, 20)) << "replaced";
    memory.SelectObject(pOld);
}
