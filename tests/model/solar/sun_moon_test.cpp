#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "../ModelRecords.h"
#include "model/solar/CatalogueBodies.h"
#include "model/solar/SunMoon.h"

namespace korvelin {
namespace {

void SetMoment(ObserverSettings& o, float year, float month, float day, float hour, float timeZone) {
  o.year = year;
  o.month = month;
  o.day = day;
  o.hour = hour;
  o.minute = 0;
  o.timeZone = timeZone;
}

TEST(PhaseWord, BoundsAreComparedInSinglePrecision) {
  struct Case {
    float fraction;
    const char* word;
  };
  const std::array<Case, 7> cases = {{
      {0.0f, " NEW"}, {0.199f, " NEW"}, {0.2f, " QUARTER"}, {0.5f, " QUARTER"},
      {0.8f, " QUARTER"},  // the float nearest 0.8 lies above the double 0.8
      {0.801f, " FULL"}, {1.0f, " FULL"},
  }};
  for (const Case& c : cases) EXPECT_EQ(PhaseWord(c.fraction), c.word) << c.fraction;
  // A fraction cut to three decimals from just above 0.8 is still a quarter.
  EXPECT_EQ(PhaseWord(std::floor(1000 * 0.8009f) / 1000), " QUARTER");
}

TEST(ComputeMoon, PhasesOfJanuary1990) {
  struct Case {
    float day;
    float fraction;
    const char* word;
  };
  const std::array<Case, 3> cases = {{{11, 0.999f, " FULL"}, {26, 0.007f, " NEW"}, {4, 0.451f, " QUARTER"}}};
  for (const Case& c : cases) {
    testing::ModelRecords records;
    SetMoment(records.observer, 1990, 1, c.day, 0, 0);
    ComputeMoon(records.observer, records.solar, records.catalogue);
    const float f = records.solar.lunar.illuminatedFraction;
    EXPECT_NEAR(f, c.fraction, 0.0015) << c.day;
    EXPECT_EQ(f, std::floor(f * 1000 + 0.5f) / 1000) << "not cut to three decimals";
    EXPECT_EQ(PhaseWord(f), c.word) << c.day;
    EXPECT_EQ(records.catalogue.count, 1);
    EXPECT_EQ(records.catalogue.name[1].str(), "MOON");
    EXPECT_EQ(records.catalogue.magnitude[1], 99);
  }
}

TEST(ComputeSun, NewYear1990IsRecorded) {
  testing::ModelRecords records;
  records.catalogue.count = 7;
  SetMoment(records.observer, 1990, 1, 1, 0, 0);
  ComputeSun(records.observer, records.catalogue);
  const Catalogue& c = records.catalogue;
  EXPECT_EQ(c.count, 8);
  EXPECT_EQ(c.name[8].str(), "SUN");
  EXPECT_EQ(c.magnitude[8], 99);
  EXPECT_NEAR(c.celestialRa[8], 18.75, 1.0 / 60);  // 18 h 45 m
  EXPECT_NEAR(c.celestialDec[8], -23.0, 0.05);
}

TEST(SunMoonDayCount, ZoneCountsLikeTheHourAndIsNotReduced) {
  ObserverSettings a, b, midnight, late;
  SetMoment(a, 2012, 3, 14, 1, 0);
  SetMoment(b, 2012, 3, 14, 0, 1);
  SetMoment(midnight, 2012, 3, 14, 0, 0);
  SetMoment(late, 2012, 3, 14, 21, 6);  // 27 h UT: 1.125 days on the local date
  EXPECT_EQ(SunMoonDayCount(a), SunMoonDayCount(b));
  EXPECT_NEAR(SunMoonDayCount(a) - SunMoonDayCount(midnight), 1.0 / 24, 1e-3);
  EXPECT_NEAR(SunMoonDayCount(late) - SunMoonDayCount(midnight), 1.125, 1e-3);

  // Both bodies move with the hour.
  testing::ModelRecords records;
  records.observer = midnight;
  ComputeSun(records.observer, records.catalogue);
  ComputeMoon(records.observer, records.solar, records.catalogue);
  records.observer = a;
  ComputeSun(records.observer, records.catalogue);
  ComputeMoon(records.observer, records.solar, records.catalogue);
  const Catalogue& c = records.catalogue;
  EXPECT_NE(c.celestialRa[1], c.celestialRa[3]);
  EXPECT_NE(c.celestialRa[2], c.celestialRa[4]);
}

TEST(LunarState, DescendingNodeIsTheUnreducedAscendingNodePlus180) {
  // Far from 1980 the mean node lies well outside 0-360 and is kept so. The
  // difference is exact while the node and node + 180 share a power of two
  // (in single precision the sum loses its last bit when it crosses one).
  for (float year : {1700.0f, 2300.0f}) {
    testing::ModelRecords records;
    SetMoment(records.observer, year, 6, 1, 0, 0);
    ComputeMoon(records.observer, records.solar, records.catalogue);
    const LunarState& s = records.solar.lunar;
    EXPECT_EQ(static_cast<double>(s.descendingNode) - s.ascendingNode, 180.0) << year;
    EXPECT_GT(std::fabs(s.ascendingNode), 360.0f) << year;
  }
}

}  // namespace
}  // namespace korvelin
