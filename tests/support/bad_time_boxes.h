// The library's warning for a refused calendar time, caught as it opens:
// every box that opens on this thread while the catcher lives is recorded
// and closed with OK.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/catalogue_texts.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_host.h"

namespace qvtest {

// The warning names QVConvertTimeToST, whichever of the time functions
// was called.
inline const std::string kBadTimeText = Filled(kBadTimeFormat, "QVConvertTimeToST");

class BadTimeBoxes : public BoxRecorder {
public:
    // onOpen runs once each box has opened, before it is closed.
    explicit BadTimeBoxes(std::function<void()> onOpen = {}) : BoxRecorder(IDOK, std::move(onOpen)) {}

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
};

}  // namespace qvtest
