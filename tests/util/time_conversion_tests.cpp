// Calendar time to SYSTEMTIME, in UTC and in the run's local zone
// (Europe/Brussels, with daylight saving), and the refusal of times before
// 1970.
#include <gtest/gtest.h>
#include <quorvanev6.h>

#include <climits>
#include <cstring>

#include "tests/support/bad_time_boxes.h"
#include "tests/support/run_zone.h"
#include "tests/support/test_host.h"

namespace {

struct ConversionCase {
    const char* label;
    __time32_t time;
    SYSTEMTIME expected;  // year, month, day of week, day, hour, minute, 0, 0
};

void ExpectRecord(const SYSTEMTIME& expected, const SYSTEMTIME& actual)
{
    EXPECT_EQ(expected.wYear, actual.wYear);
    EXPECT_EQ(expected.wMonth, actual.wMonth);
    EXPECT_EQ(expected.wDayOfWeek, actual.wDayOfWeek);
    EXPECT_EQ(expected.wDay, actual.wDay);
    EXPECT_EQ(expected.wHour, actual.wHour);
    EXPECT_EQ(expected.wMinute, actual.wMinute);
    EXPECT_EQ(expected.wSecond, actual.wSecond);
    EXPECT_EQ(expected.wMilliseconds, actual.wMilliseconds);
}

// Converts with no box expected; the record is junk-filled first, so every
// field must have been written.
template <size_t N>
void ExpectConversions(const ConversionCase (&cases)[N], bool bLocal)
{
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.label);
        qvtest::BadTimeBoxes boxes;
        SYSTEMTIME st;
        qvtest::FillJunk(st);
        QVConvertTimeToST(c.time, &st, bLocal);
        EXPECT_EQ(0, boxes.Count());
        ExpectRecord(c.expected, st);
    }
}

}  // namespace

// In UTC: the fields of gmtime, to the minute.
TEST(ConvertTime, Utc)
{
    const ConversionCase cases[] = {
        {"0, the first second", 0, {1970, 1, 4, 1, 0, 0, 0, 0}},
        {"2000-02-29, a leap day", 951782400, {2000, 2, 2, 29, 0, 0, 0, 0}},
        {"2024-12-31 23:59:59", 1735689599, {2024, 12, 2, 31, 23, 59, 0, 0}},
        {"2147483647, the last: 03:14:07 with seconds dropped", 2147483647, {2038, 1, 2, 19, 3, 14, 0, 0}},
    };
    ExpectConversions(cases, false);
}

// In local time: the zone's offset, with daylight saving from the last
// Sunday of March 01:00 UTC to the last Sunday of October 01:00 UTC.
TEST(ConvertTime, LocalFollowsTheZoneAndDaylightSaving)
{
    ASSERT_NO_FATAL_FAILURE(qvtest::AssertRunZone());
    const ConversionCase cases[] = {
        {"0: one hour east", 0, {1970, 1, 4, 1, 1, 0, 0, 0}},
        {"2024-02-01 12:00 UTC, winter: +1 h", 1706788800, {2024, 2, 4, 1, 13, 0, 0, 0}},
        {"2024-07-01 12:00 UTC, summer: +2 h", 1719835200, {2024, 7, 1, 1, 14, 0, 0, 0}},
        {"2024-03-31 00:59 UTC, the last minute of winter", 1711846740, {2024, 3, 0, 31, 1, 59, 0, 0}},
        {"2024-03-31 01:00 UTC, the first of summer", 1711846800, {2024, 3, 0, 31, 3, 0, 0, 0}},
        {"2024-10-27 00:59 UTC, the last minute of summer", 1729990740, {2024, 10, 0, 27, 2, 59, 0, 0}},
        {"2024-10-27 01:00 UTC, the first of winter", 1729990800, {2024, 10, 0, 27, 2, 0, 0, 0}},
        {"2147483647: 04:14 local", 2147483647, {2038, 1, 2, 19, 4, 14, 0, 0}},
    };
    ExpectConversions(cases, true);
}

// Every second of one minute gives the same record, and the next minute
// another.
TEST(ConvertTime, SecondsOfOneMinuteGiveOneRecord)
{
    ASSERT_NO_FATAL_FAILURE(qvtest::AssertRunZone());
    // The last minute that has all its 60 seconds starts at 2147483580.
    const __time32_t minutes[] = {0, 1719835200, 2147483580};
    for (const bool bLocal : {false, true}) {
        for (const __time32_t start : minutes) {
            SCOPED_TRACE(testing::Message() << (bLocal ? "local" : "UTC") << ", minute from " << start);
            SYSTEMTIME first;
            SYSTEMTIME last;
            SYSTEMTIME next;
            qvtest::FillJunk(first, 0x11);
            qvtest::FillJunk(last, 0x22);
            qvtest::FillJunk(next, 0x33);
            QVConvertTimeToST(start, &first, bLocal);
            QVConvertTimeToST(start + 59, &last, bLocal);
            EXPECT_EQ(0, std::memcmp(&first, &last, sizeof first));
            EXPECT_EQ(0, first.wSecond);
            QVConvertTimeToST(start + 60, &next, bLocal);
            EXPECT_NE(0, std::memcmp(&first, &next, sizeof first));
        }
    }
}

// Every time before 1970 is refused, in local time and in UTC: one warning
// per conversion, and once it is closed the whole record is zero.
TEST(ConvertTime, NegativeTimesAreRefused)
{
    struct RefusedCase {
        const char* label;
        __time32_t time;
        bool bLocal;
    };
    const RefusedCase cases[] = {
        {"-1, local", -1, true},
        {"-1, UTC", -1, false},
        {"INT_MIN, local", INT_MIN, true},
        {"INT_MIN, UTC", INT_MIN, false},
        {"-3600, local: midnight 1970-01-01 in the zone, still before 1970 UTC", -3600, true},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.label);
        SYSTEMTIME st;
        qvtest::FillJunk(st);
        SYSTEMTIME junk = st;
        bool bJunkWhileShown = false;
        {
            qvtest::BadTimeBoxes boxes(
                [&] { bJunkWhileShown = std::memcmp(&st, &junk, sizeof st) == 0; });
            QVConvertTimeToST(c.time, &st, c.bLocal);
            boxes.ExpectOneWarning();
        }
        EXPECT_TRUE(bJunkWhileShown) << "the record is cleared after the warning is closed";
        const SYSTEMTIME zero = {};
        EXPECT_EQ(0, std::memcmp(&zero, &st, sizeof st));
    }
}
