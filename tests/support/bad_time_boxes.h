// The library's warning for a refused calendar time, caught as it opens:
// every box that opens on this thread while the catcher lives is recorded
// and closed with OK.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "modal_watch.h"
#include "test_host.h"

namespace qvtest {

inline constexpr char kBadTimeText[] =
    "An incorrect time or date was passed to the function QVConvertTimeToST.\nContact the development team.";

class BadTimeBoxes {
public:
    struct Shown {
        std::string caption;
        std::string text;
        HICON hIcon;
        std::vector<int> buttons;
    };

    // onOpen runs once each box has opened, before it is closed.
    explicit BadTimeBoxes(std::function<void()> onOpen = {})
        : m_onOpen(std::move(onOpen)), m_watch([this](HWND hBox) {
              shown.push_back({WindowText(hBox), MessageBoxText(hBox), MessageBoxIcon(hBox), MessageBoxButtons(hBox)});
              if (m_onOpen)
                  m_onOpen();
              PressButton(hBox, IDOK);
          })
    {
    }

    int Count() const { return m_watch.Count(); }

    // Exactly one box opened, and it was the warning: its text, the
    // application's name as the caption, the exclamation icon, OK alone.
    void ExpectOneWarning() const
    {
        ASSERT_EQ(1, Count()) << "one warning for each refused conversion";
        ASSERT_EQ(1u, shown.size());
        EXPECT_EQ(kBadTimeText, shown[0].text);
        EXPECT_EQ(kTestAppName, shown[0].caption);
        EXPECT_EQ(LoadIconA(nullptr, IDI_EXCLAMATION), shown[0].hIcon);
        EXPECT_EQ(std::vector<int>{IDOK}, shown[0].buttons);
    }

    std::vector<Shown> shown;

private:
    std::function<void()> m_onOpen;
    ModalWatch m_watch;
};

}  // namespace qvtest
