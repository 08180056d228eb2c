/*
 * Checks the chain from angle and text helpers up to the block of ten solar system bodies in the
 * catalogue. The tests that compute a body set a date in the observer record, call the
 * computation, and read the results back from the shared records. The observer record serves both
 * ways: the date goes in, the split place comes out, and AppendComputedBody takes the place from
 * there. Catalogue slots count from 1 and a new body lands at count + 1, so a test picks the slots
 * by setting count first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "../ModelRecords.h"
#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"
#include "model/solar/CatalogueBodies.h"
#include "model/solar/Places.h"
#include "model/solar/Planets.h"
#include "text/Error.h"

namespace korvelin {
namespace {

// Writes the whole moment, with zone 0 so that the clock time is universal time; a second call on
// the same record leaves no hour or minute of the first behind.
void SetDate(ObserverSettings& o, float year, float month, float day, float hour = 0, float minute = 0) {
  o.year = year;
  o.month = month;
  o.day = day;
  o.hour = hour;
  o.minute = minute;
  o.timeZone = 0;
}

TEST(QuadrantAngle, EveryQuadrantAndTheAxes) {
  struct Case {
    float y, x, expected;
  };
  const std::array<Case, 8> cases = {{
      {0, 1, 0}, {1, 0, 90}, {0, -1, 180}, {-1, 0, 270},
      {1, 1, 45}, {1, -1, 135}, {-1, -1, 225}, {-1, 1, 315},
  }};
  for (const Case& c : cases) EXPECT_NEAR(QuadrantAngle(c.y, c.x), c.expected, 1e-4) << c.y << "," << c.x;
  // The tolerance above would let 179.99999 pass; on these two axes the result has to be exact.
  EXPECT_EQ(QuadrantAngle(0, -1), 180.0f);
  EXPECT_EQ(QuadrantAngle(-1, 0), 270.0f);
  // Just below the positive x axis stays below 360.
  EXPECT_LT(QuadrantAngle(-1e-9f, 1), 360.0f);
}

TEST(SplitPlace, TruncatesAndKeepsTheSign) {
  struct Case {
    float ra, dec;
    std::array<float, 6> parts;
  };
  // Each part is cut toward zero and the rest carried on: -23.0394 gives -23, then 0.0394 x 60 =
  // 2.364 gives -2, then 0.364 x 60 = 21.8 gives -21. With -0.5 the degrees are 0, so only the
  // minutes carry the sign.
  const std::array<Case, 5> cases = {{
      {6.5f, -12.5f, {6, 30, 0, -12, -30, 0}},
      {23.99999f, -0.5f, {23, 59, 59, 0, -30, 0}},  // never 24 h; all parts non-positive
      {0, 0, {0, 0, 0, 0, 0, 0}},
      {12.2576f, 45.2576f, {12, 15, 27, 45, 15, 27}},  // 27.4 seconds cut to 27
      {18.7478f, -23.0394f, {18, 44, 52, -23, -2, -21}},
  }};
  for (const Case& c : cases) {
    const EquatorialPlace p = SplitPlace(c.ra, c.dec);
    EXPECT_EQ((std::array<float, 6>{p.raHour, p.raMin, p.raSec, p.decDeg, p.decMin, p.decSec}), c.parts)
        << c.ra << " " << c.dec;
  }
}

TEST(SplitPlace, APlaceThatIsNotANumberStaysNaN) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const EquatorialPlace p = SplitPlace(nan, nan);
  // NaN compares unequal even to itself, so the parts can't be checked with EXPECT_EQ as above.
  for (const float part : {p.raHour, p.raMin, p.raSec, p.decDeg, p.decMin, p.decSec}) EXPECT_TRUE(std::isnan(part));
}

TEST(ComputePlanet, TimeOfDayMovesOnlyTheObliquity) {
  testing::ModelRecords records;
  ObserverSettings& o = records.observer;
  for (float year : {1650.0f, 2011.0f, 2390.0f}) {
    SetDate(o, year, 7, 19, 0);
    ComputePlanet(records.observer, records.solar, 1);
    // A copy, because the next ComputePlanet overwrites the planet record. The comparisons below
    // are exact: the hour may not shift these values even in the last bit.
    const PlanetPosition midnight = records.solar.planet;
    SetDate(o, year, 7, 19, 21, 45);
    ComputePlanet(records.observer, records.solar, 1);
    EXPECT_EQ(records.solar.planet.eclipticLongitude, midnight.eclipticLongitude) << year;
    EXPECT_EQ(records.solar.planet.eclipticLatitude, midnight.eclipticLatitude) << year;
    EXPECT_EQ(records.solar.planet.distance, midnight.distance) << year;
  }
}

TEST(ComputePlanet, DistanceAndPlaceOfJupiter1990) {
  testing::ModelRecords records;
  SetDate(records.observer, 1990, 1, 1);
  ComputePlanet(records.observer, records.solar, 5);
  const ObserverSettings& o = records.observer;
  EXPECT_NEAR(records.solar.planet.distance, 4.17, 0.01);
  EXPECT_NEAR(records.solar.planet.apparentDiameter, 47.1, 0.05);
  EXPECT_EQ(records.solar.distance, records.solar.planet.distance);
  // The place replaces the single-object position: 6 h 22 m, +23 deg.
  EXPECT_NEAR(o.raHour * 60 + o.raMin, 6 * 60 + 22, 1);
  // Whole degrees, cut from about 23.23, so an exact comparison holds. The minutes are cut too,
  // 6.363 h giving 6 h 21 m, which is why the check above allows one minute.
  EXPECT_EQ(o.decDeg, 23);
  // Nothing is recorded.
  EXPECT_EQ(records.catalogue.count, 0);
}

TEST(AppendComputedBody, RecordsBothPairsAndRefusesBeyondTheLastSlot) {
  testing::ModelRecords records;
  ObserverSettings& o = records.observer;
  o.raHour = 18;
  o.raMin = 44;
  o.raSec = 52;
  o.decDeg = -23;
  o.decMin = -2;
  o.decSec = -21;
  Catalogue& c = records.catalogue;
  c.count = 41;
  AppendComputedBody(records.catalogue, records.observer);
  EXPECT_EQ(c.count, 42);
  EXPECT_FLOAT_EQ(c.celestialRa[42], 18 + 44 / 60.0f + 52 / 3600.0f);
  // All three parts carry the minus sign, so a plain sum gives -23.0392; a sign on the degrees
  // alone would give -22.9608.
  EXPECT_FLOAT_EQ(c.celestialDec[42], -(23 + 2 / 60.0f + 21 / 3600.0f));
  EXPECT_EQ(c.coordX[42], c.celestialRa[42]);
  EXPECT_EQ(c.coordY[42], c.celestialDec[42]);

  c.count = Catalogue::kLastSlot;
  try {
    AppendComputedBody(records.catalogue, records.observer);
    ADD_FAILURE() << "a record beyond slot 5001 was accepted";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kSubscriptOutOfRange);
  }
  // The refused call must leave the count as it was, not one past the last slot.
  EXPECT_EQ(c.count, Catalogue::kLastSlot);
}

// The numbers are cut, not rounded: 47.167 shows as 47.1 and .2709 as .270.
TEST(EntryNames, CutNumberTexts) {
  EXPECT_EQ(AllBodiesPlanetName("JUPITER", 4.1712f, 47.167f), "JUPITER 4.17AU  47.1arcsec");
  EXPECT_EQ(AllBodiesPlanetName("PLUTO", 30.27f, 0.2709f), "PLUTO 30.2AU  .270arcsec");
  EXPECT_EQ(SinglePlanetName(4.1712f, 47.167f), " 4.17AU 47.1arcsec");
  EXPECT_EQ(SinglePlanetName(1.5249f, 6.1538f), " 1.52AU 6.15arcsec");
}

// The block of ten bodies for 1990-01-01 0 h behind 300 catalogue objects.
TEST(ComputeAllBodies, BlockOf1990) {
  testing::ModelRecords records;
  Catalogue& c = records.catalogue;
  c.count = 300;
  c.baseCount = 300;
  c.holdsCelestial = 0;
  SetDate(records.observer, 1990, 1, 1);
  ComputeAllBodies(records.observer, records.solar, records.catalogue);

  EXPECT_EQ(c.count, 310);
  EXPECT_EQ(records.solar.solarBlockStart, 301);
  EXPECT_EQ(records.solar.moonSlot, 309);
  EXPECT_EQ(records.solar.BodyKind, 2);
  EXPECT_EQ(c.holdsCelestial, 0);

  struct Entry {
    const char* name;
    float raHours, decDegrees;  // rounded figures of the place
  };
  const std::array<Entry, 10> expected = {{
      {"MERCURY .773AU  8.71arcsec", 19.804f, -20.535f},
      {"VENUS .307AU  55.0arcsec", 20.536f, -17.022f},  // near 20 h 32 m, -17
      {"MARS 2.30AU  4.05arcsec", 16.515f, -21.885f},
      {"JUPITER 4.17AU  47.1arcsec", 6.363f, 23.226f},  // near 6 h 22 m, +23
      {"SATURN 11.0AU  14.9arcsec", 19.114f, -22.251f},
      {"URANUS 20.3AU  3.23arcsec", 18.464f, -23.566f},
      {"NEPTUNE 31.2AU  1.99arcsec", 18.817f, -22.096f},
      {"PLUTO 30.2AU  .270arcsec", 15.240f, -2.160f},  // near 15 h 14 m, -2
      {"MOON NEW", 21.904f, -11.966f},
      {"SUN", 18.748f, -23.039f},  // near 18 h 45 m, -23.0
  }};
  // The table's order is the block's order, so entry k belongs in slot 301 + k: the Moon, k = 8,
  // in 309 and the Sun in 310.
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const std::size_t slot = 301 + k;
    EXPECT_EQ(c.name[slot].str(), expected[k].name);
    EXPECT_EQ(c.magnitude[slot], 99) << expected[k].name;
    EXPECT_NEAR(c.celestialRa[slot], expected[k].raHours, 0.001) << expected[k].name;
    EXPECT_NEAR(c.celestialDec[slot], expected[k].decDegrees, 0.001) << expected[k].name;
    EXPECT_EQ(c.coordX[slot], c.celestialRa[slot]) << expected[k].name;
    EXPECT_EQ(c.coordY[slot], c.celestialDec[slot]) << expected[k].name;
  }
  // The single-object position is left holding the Sun.
  EXPECT_EQ(records.observer.raHour, 18);
  // 18.748 h is 18 h 44.9 m, cut to 44.
  EXPECT_EQ(records.observer.raMin, 44);
  EXPECT_EQ(records.observer.decDeg, -23);

  // The real-time step rewrites the same ten slots for a later moment.
  records.observer.day = 11;
  // Back to 300, so that the block starts at 301 again; left at 310, the ten bodies would be
  // appended behind the old ones.
  c.count = records.solar.solarBlockStart - 1;
  ComputeAllBodies(records.observer, records.solar, records.catalogue);
  EXPECT_EQ(c.count, 310);
  EXPECT_EQ(c.name[309].str(), "MOON FULL");
}

TEST(ComputeAllBodies, FullCatalogueKeepsWhatWasRecorded) {
  struct Case {
    int countBefore;
    int countAfter;
  };
  // 4992: eight planets and the Moon fit, the Sun does not. 4995: not even
  // the names fit, so nothing is recorded.
  const std::array<Case, 2> cases = {{{4992, 5001}, {4995, 4995}}};
  // From 4992 nine slots are free, 4993 to 5001, and the tenth body throws after nine are counted.
  // From 4995 six are free, yet the count must not move at all.
  for (const Case& tc : cases) {
    testing::ModelRecords records;
    records.catalogue.count = tc.countBefore;
    SetDate(records.observer, 1990, 1, 1);
    try {
      ComputeAllBodies(records.observer, records.solar, records.catalogue);
      ADD_FAILURE() << tc.countBefore << ": the block was accepted";
    } catch (const KorvelinError& e) {
      EXPECT_EQ(e.code(), code::kSubscriptOutOfRange);
    }
    EXPECT_EQ(records.catalogue.count, tc.countAfter);
    if (tc.countAfter == 5001) {
      EXPECT_EQ(records.catalogue.name[4993].str(), "MERCURY .773AU  8.71arcsec");
      EXPECT_EQ(records.catalogue.name[5001].str(), "MOON NEW");
    }
  }
}

}  // namespace
}  // namespace korvelin
