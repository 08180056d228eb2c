#include <gtest/gtest.h>

#include <array>

#include "model/astro/Time.h"

namespace korvelin {
namespace {

constexpr double kHourTolerance = 0.00005;  // the figures below are given to 4 decimals of an hour

TEST(JulianDate, KnownDates) {
  struct Case {
    float year, month, day, hour, minute;
    double expected;
  };
  const std::array<Case, 5> cases = {{
      {2000, 1, 1, 12, 0, 2451545.0},   // J2000.0
      {1980, 4, 22, 0, 0, 2444351.5},
      {1979, 12, 31, 0, 0, 2444238.5},  // epoch of the solar-system elements
      {1600, 1, 1, 0, 0, 2305447.5},    // first accepted year, Gregorian
      {1957, 10, 4, 19, 26.4f, 2436116.31},
  }};
  for (const Case& c : cases)
    EXPECT_NEAR(JulianDate(c.year, c.month, c.day, c.hour, c.minute), c.expected, 1e-5)
        << c.year << "-" << c.month << "-" << c.day;
}

TEST(JulianDate, JanuaryAndFebruaryBelongToThePreviousYear) {
  EXPECT_EQ(JulianDate(1990, 2, 28, 0, 0) + 1, JulianDate(1990, 3, 1, 0, 0));
  EXPECT_EQ(JulianDate(2000, 2, 28, 0, 0) + 2, JulianDate(2000, 3, 1, 0, 0));  // leap century
  EXPECT_EQ(JulianDate(1900, 2, 28, 0, 0) + 1, JulianDate(1900, 3, 1, 0, 0));  // no leap day
  EXPECT_EQ(JulianDate(1989, 12, 31, 0, 0) + 1, JulianDate(1990, 1, 1, 0, 0));
}

ObserverSettings April1980(float hour, float minute, float timeZone, float longitudeDeg) {
  ObserverSettings o;
  o.year = 1980;
  o.month = 4;
  o.day = 22;
  o.hour = hour;
  o.minute = minute;
  o.timeZone = timeZone;
  o.longitudeDeg = longitudeDeg;
  return o;
}

TEST(SiderealTime, GreenwichAndLocalWestOfGreenwich) {
  const TimeResults t = SiderealTimeOf(April1980(14, 36.8612f, 0, 64));
  EXPECT_NEAR(t.universalTime, 14.614353, 1e-6);
  EXPECT_NEAR(t.greenwichSiderealTime, 4.6681, kHourTolerance);  // 4 h 40 min 5.2 s
  EXPECT_NEAR(t.localSiderealTime, 0.4014, kHourTolerance);
  EXPECT_DOUBLE_EQ(t.julianDate, JulianDate(1980, 4, 22, 14, 36.8612f));
}

TEST(SiderealTime, NegativeZoneIsEastOfGreenwich) {
  // The same universal time one zone east: the longitude is added.
  const TimeResults t = SiderealTimeOf(April1980(15, 36.8612f, -1, 64));
  EXPECT_NEAR(t.greenwichSiderealTime, 4.6681, kHourTolerance);
  EXPECT_NEAR(t.localSiderealTime, 4.6681 + 64.0 / 15, kHourTolerance);
  // The Julian date stays that of the local clock time.
  EXPECT_DOUBLE_EQ(t.julianDate, JulianDate(1980, 4, 22, 15, 36.8612f));
}

TEST(SiderealTime, UniversalTimeCarriedOverMidnightKeepsTheLocalDate) {
  ObserverSettings evening = April1980(20, 30, 6, 0);
  const TimeResults t = SiderealTimeOf(evening);
  EXPECT_DOUBLE_EQ(t.universalTime, 2.5);
  // Same day number and UT as 02:30 UT on the local date, not on the next day.
  const TimeResults sameDay = SiderealTimeOf(April1980(2, 30, 0, 0));
  EXPECT_DOUBLE_EQ(t.greenwichSiderealTime, sameDay.greenwichSiderealTime);
  ObserverSettings nextDay = April1980(2, 30, 0, 0);
  nextDay.day = 23;
  EXPECT_NEAR(SiderealTimeOf(nextDay).greenwichSiderealTime - t.greenwichSiderealTime, 0.0657098, 1e-9);
}

TEST(SiderealTime, ReductionsLeaveExactly24AndStepOnlyOnce) {
  // 20:00 in zone 4 is exactly 24 h UT: not reduced.
  EXPECT_DOUBLE_EQ(SiderealTimeOf(April1980(20, 0, 4, 0)).universalTime, 24.0);
  // Above 24 it is reduced once, below 0 raised once.
  EXPECT_DOUBLE_EQ(SiderealTimeOf(April1980(22, 0, 4, 0)).universalTime, 2.0);
  EXPECT_DOUBLE_EQ(SiderealTimeOf(April1980(1, 0, -3, 0)).universalTime, 22.0);
  // A value more than a day out is moved by one day only.
  EXPECT_DOUBLE_EQ(SiderealTimeOf(April1980(23, 0, 30, 0)).universalTime, 29.0);
}

}  // namespace
}  // namespace korvelin
