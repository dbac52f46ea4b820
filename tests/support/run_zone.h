// The time zone that the run gives Wine: Europe/Brussels, one hour east of
// UTC and two in summer. Tests of local time check it first, since in any
// other zone their expectations mean nothing.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>

namespace qvtest {

inline void AssertRunZone()
{
    ASSERT_EQ(nullptr, std::getenv("TZ")) << "TZ in the host's environment: msvcrt would parse it itself";
    TIME_ZONE_INFORMATION tzi;
    ASSERT_NE(TIME_ZONE_ID_INVALID, GetTimeZoneInformation(&tzi));
    ASSERT_EQ(-60, tzi.Bias) << "Wine's zone is not Europe/Brussels: run the Wine processes with TZ=Europe/Brussels";
    ASSERT_EQ(-60, tzi.DaylightBias);
    ASSERT_EQ(3, tzi.DaylightDate.wMonth) << "summer time from March";
    ASSERT_EQ(10, tzi.StandardDate.wMonth) << "winter time from October";
}

}  // namespace qvtest
