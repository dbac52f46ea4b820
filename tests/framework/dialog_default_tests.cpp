// What a dialog's handler gets from its base class's default (Default()):
// the dialog manager's answer, as the dialog would get without the handler,
// never a plain window's.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include "tests/support/modal_watch.h"
#include "tests/support/watchdog.h"
#include "win/handles.h"

namespace {

// A dialog whose WM_ERASEBKGND handler does its own work, then its base's.
class ErasingDialog : public CDialog {
public:
    ErasingDialog() : CDialog(IDD_USER_ASK) {}
    int m_nErased = 0;

protected:
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        ++m_nErased;
        return CDialog::OnEraseBkgnd(pDC);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ErasingDialog, CDialog)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// A dialog whose WM_CLOSE handler does its own work, then its base's.
class ClosingDialog : public CDialog {
public:
    ClosingDialog() : CDialog(IDD_USER_ASK) {}
    int m_nClosed = 0;
    int m_nCancelled = 0;

protected:
    void OnClose()
    {
        ++m_nClosed;
        CDialog::OnClose();
    }
    void OnCancel() override
    {
        ++m_nCancelled;
        CDialog::OnCancel();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ClosingDialog, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

}  // namespace

// The base OnEraseBkgnd of a dialog fills the background with the dialog's
// brush, as the dialog manager erases a dialog (a plain window's default
// erases with its class's brush, and a dialog's class has none).
TEST(DialogDefault, TheBaseOnEraseBkgndOfADialogFillsItsBackground)
{
    qvtest::Watchdog watchdog;
    ErasingDialog dlg;
    COLORREF crErased = CLR_INVALID;
    LRESULT lErased = -1;
    int nHandled = 0;
    qvtest::ModalWatch watch([&](HWND hWnd) {
        qvtest::RunWhenShown(hWnd, [&, hWnd] {
            qv::ScreenDC screen;
            qv::UniqueMemoryDC mem(CreateCompatibleDC(screen.get()));
            qv::UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), 16, 16));
            qv::SelectedObject keep(mem.get(), bitmap.get());
            const RECT rc = {0, 0, 16, 16};
            qv::UniqueGdiObject magenta(CreateSolidBrush(RGB(255, 0, 255)));
            FillRect(mem.get(), &rc, static_cast<HBRUSH>(magenta.get()));
            const int nBefore = dlg.m_nErased;
            lErased = SendMessageA(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(mem.get()), 0);
            nHandled = dlg.m_nErased - nBefore;
            crErased = GetPixel(mem.get(), 8, 8);
            qvtest::PressButton(hWnd, IDCANCEL);
        });
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, nHandled) << "the handler runs once, not again from its default";
    EXPECT_NE(0, lErased) << "the background was not erased";
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), crErased);
}

// The base OnClose of a dialog is the dialog manager's: Cancel, which ends
// a modal dialog with IDCANCEL through OnCancel (a plain window's default
// would destroy the dialog box under its own loop).
TEST(DialogDefault, TheBaseOnCloseOfADialogIsCancel)
{
    qvtest::Watchdog watchdog;
    ClosingDialog dlg;
    qvtest::ModalWatch watch([](HWND hWnd) {
        qvtest::RunWhenShown(hWnd, [hWnd] { PostMessageA(hWnd, WM_CLOSE, 0, 0); });
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1, dlg.m_nClosed);
    EXPECT_EQ(1, dlg.m_nCancelled);
}
