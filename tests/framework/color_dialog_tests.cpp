// The Color dialog's current color set by its host, before it opens and
// while it shows, opened fully or not; and OnColorOK asked as OK is
// pressed, with the color shown, refusing it (the dialog stays) or letting
// the dialog end with it.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/modal_watch.h"

namespace {

// The Color dialog's red, green and blue fields (the ids of the system's
// colordlg.h, which mingw-w64 does not ship).
const int kColorRed = 706, kColorGreen = 707, kColorBlue = 708;

std::vector<std::string> Fields(HWND hDlg)
{
    return {qvtest::ItemText(hDlg, kColorRed), qvtest::ItemText(hDlg, kColorGreen),
            qvtest::ItemText(hDlg, kColorBlue)};
}

// A Color dialog that refuses as many OKs as it is told, recording the
// color it was asked about each time.
class CheckedColorDialog : public CColorDialog {
public:
    using CColorDialog::CColorDialog;

    int m_nRefusals = 0;
    std::vector<COLORREF> asked;

protected:
    BOOL OnColorOK() override
    {
        asked.push_back(GetColor());
        if (m_nRefusals > 0) {
            --m_nRefusals;
            return TRUE;
        }
        return CColorDialog::OnColorOK();
    }
};

}  // namespace

// SetCurrentColor before DoModal is the color the dialog starts on (black
// too, which the constructor's clrInit cannot ask for); while the dialog
// shows, the color it ends with after OK, whether it is open fully (its
// fields showing) or not. A Cancel gives the color it started on.
TEST(ColorDialogColor, SetByItsHost)
{
    const struct {
        const char* label;
        DWORD dwFlags;
        COLORREF clrInit;
        bool bBefore;  // set before DoModal, else while it shows
        COLORREF clrSet;
        int nButton;
        COLORREF expected;
        std::vector<std::string> fields;  // as it opens
    } cases[] = {
        {"before, opened fully", CC_FULLOPEN, RGB(1, 2, 3), true, RGB(12, 34, 56), IDOK, RGB(12, 34, 56),
         {"12", "34", "56"}},
        {"before: black", CC_FULLOPEN, RGB(1, 2, 3), true, RGB(0, 0, 0), IDOK, RGB(0, 0, 0), {"0", "0", "0"}},
        {"while it shows, opened fully", CC_FULLOPEN, RGB(1, 2, 3), false, RGB(90, 80, 70), IDOK, RGB(90, 80, 70),
         {"1", "2", "3"}},
        {"while it shows, not opened fully", 0, RGB(1, 2, 3), false, RGB(90, 80, 70), IDOK, RGB(90, 80, 70),
         {"1", "2", "3"}},
        {"while it shows, then Cancel", CC_FULLOPEN, RGB(1, 2, 3), false, RGB(90, 80, 70), IDCANCEL,
         RGB(1, 2, 3), {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CColorDialog dlg(c.clrInit, c.dwFlags);
        if (c.bBefore)
            dlg.SetCurrentColor(c.clrSet);
        std::vector<std::string> opened, afterSet;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            qvtest::RunWhenShown(hDlg, [&, hDlg] {
                opened = Fields(hDlg);
                if (!c.bBefore) {
                    dlg.SetCurrentColor(c.clrSet);
                    afterSet = Fields(hDlg);
                }
                qvtest::PressButton(hDlg, c.nButton);
            });
        });
        EXPECT_EQ(c.nButton, dlg.DoModal());
        EXPECT_EQ(1, watch.Count());
        EXPECT_EQ(c.fields, opened);
        EXPECT_EQ(c.expected, dlg.GetColor());
        if (!c.bBefore) {
            EXPECT_EQ((std::vector<std::string>{std::to_string(GetRValue(c.clrSet)),
                                                std::to_string(GetGValue(c.clrSet)),
                                                std::to_string(GetBValue(c.clrSet))}),
                      afterSet)
                << "the fields show it";
        }
    }
}

// OnColorOK is asked each time OK is pressed, GetColor() then the color
// the dialog shows: a refusal keeps the dialog open (and GetColor() as it
// was), a later OK that it lets pass ends it with the color; a Cancel after
// a refusal ends it with the color it started on.
TEST(ColorDialogColor, OnColorOKDecides)
{
    const struct {
        const char* label;
        int nRefusals;
        std::vector<int> buttons;  // pressed one after another
        INT_PTR nResult;
        size_t nAsked;
        COLORREF expected;
    } cases[] = {
        {"let through", 0, {IDOK}, IDOK, 1, RGB(200, 100, 50)},
        {"refused once, then let through", 1, {IDOK, IDOK}, IDOK, 2, RGB(200, 100, 50)},
        {"refused, then cancelled", 1, {IDOK, IDCANCEL}, IDCANCEL, 1, RGB(10, 20, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CheckedColorDialog dlg(RGB(10, 20, 30), CC_FULLOPEN);
        dlg.m_nRefusals = c.nRefusals;
        std::vector<bool> openAfter;
        qvtest::ModalWatch watch([&](HWND hDlg) {
            qvtest::RunWhenShown(hDlg, [&, hDlg] {
                SetDlgItemTextA(hDlg, kColorRed, "200");
                SetDlgItemTextA(hDlg, kColorGreen, "100");
                SetDlgItemTextA(hDlg, kColorBlue, "50");
                // Each press is sent, so that the next one finds the
                // dialog as the one before left it.
                for (int nButton : c.buttons) {
                    if (!IsWindow(hDlg))
                        break;
                    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(GetDlgItem(hDlg, nButton)));
                    openAfter.push_back(IsWindowVisible(hDlg) != FALSE);
                    if (nButton == IDOK && dlg.asked.size() <= static_cast<size_t>(c.nRefusals)) {
                        EXPECT_EQ(RGB(10, 20, 30), dlg.GetColor()) << "refused: as it was";
                    }
                }
            });
        });
        EXPECT_EQ(c.nResult, dlg.DoModal());
        EXPECT_EQ(1, watch.Count());
        ASSERT_EQ(c.nAsked, dlg.asked.size());
        for (COLORREF clrAsked : dlg.asked)
            EXPECT_EQ(RGB(200, 100, 50), clrAsked) << "asked about the color shown";
        EXPECT_EQ(c.expected, dlg.GetColor());
        ASSERT_EQ(c.buttons.size(), openAfter.size());
        EXPECT_EQ(c.nRefusals > 0, openAfter.front()) << "a refusal keeps it open";
    }
}
