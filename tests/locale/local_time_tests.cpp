// The local date and time of a calendar time as the user's text, under the
// user locale of the run, in the run's zone (Europe/Brussels).
#include <afxwin.h>
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <cstring>
#include <initializer_list>
#include <string>

#include "tests/support/bad_time_boxes.h"
#include "tests/locale/local_texts.h"
#include "tests/support/run_zone.h"
#include "tests/support/test_host.h"

using qvtest::InstantTexts;
using qvtest::PrintCase;
using qvtest::PrintResult;

// Each function gives the user's text for the instant, and nothing of what
// the string held before; the count is the text's length plus one. The
// time never shows seconds, though the instant has some and the user's
// time format holds them.
TEST(LocalText, EachFunctionGivesTheUsersText)
{
    const qvtest::LocaleTexts* pTexts = qvtest::TextsForThisRun();
    ASSERT_NE(nullptr, pTexts) << "no texts for user locale 0x" << std::hex << qvtest::ExpectedLcid();
    ASSERT_NO_FATAL_FAILURE(qvtest::AssertRunZone());
    ASSERT_EQ(qvtest::ExpectedLcid(), GetUserDefaultLCID());
    char userTimeFormat[80] = "";
    ASSERT_NE(0, GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, userTimeFormat, sizeof userTimeFormat));
    ASSERT_NE(nullptr, std::strstr(userTimeFormat, "ss")) << userTimeFormat;

    for (const InstantTexts* pInstant : {&pTexts->winter, &pTexts->summer}) {
        for (const PrintCase& p : qvtest::kPrints) {
            for (const char* pszEarlier : qvtest::kEarlierTexts) {
                SCOPED_TRACE(testing::Message() << pInstant->label << ", " << p.label << ", string held \""
                                                << pszEarlier << "\"");
                const PrintResult expected =
                    qvtest::ExpectedPrint(p, pszEarlier, qvtest::DateFor(p, *pInstant), pInstant->time);
                qvtest::ExpectPrinted(p, pInstant->instant, pszEarlier, expected);
            }
        }
    }
}

// A refused time is told once, by the conversion, and the all-zero record
// is formatted: it has no date, so the string keeps its earlier text for
// the date, but it has a time (midnight). QVPrintLocalDateTime converts
// once, so it too shows one warning.
TEST(LocalText, RefusedTimeIsToldOnceAndTheZeroRecordFormatted)
{
    const qvtest::LocaleTexts* pTexts = qvtest::TextsForThisRun();
    ASSERT_NE(nullptr, pTexts) << "no texts for user locale 0x" << std::hex << qvtest::ExpectedLcid();
    ASSERT_NO_FATAL_FAILURE(qvtest::AssertRunZone());
    const std::string earlier = "earlier";

    for (const PrintCase& p : qvtest::kPrints) {
        SCOPED_TRACE(p.label);
        const PrintResult expected = qvtest::ExpectedPrint(p, earlier, nullptr, pTexts->zeroTime);
        CString text(earlier.c_str());
        int nCount = -1;
        {
            qvtest::BadTimeBoxes boxes;
            nCount = p.print(-1, text);
            boxes.ExpectOneWarning();
        }
        EXPECT_EQ(expected.text, static_cast<const char*>(text));
        EXPECT_EQ(expected.count, nCount);
    }
}
