#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "../ModelRecords.h"
#include "model/astro/Horizon.h"
#include "model/astro/Time.h"
#include "text/NumberText.h"

namespace korvelin {
namespace {

TEST(GuardedInverses, AcceptEveryValue) {
  const std::array<float, 7> xs = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 1.0000001f, -1.5f};
  for (float x : xs) {
    EXPECT_TRUE(std::isfinite(ArcSin(x))) << x;
    EXPECT_TRUE(std::isfinite(ArcCos(x))) << x;
  }
  EXPECT_NEAR(ArcSin(1), 3.1415927 / 2, 1e-6);
  EXPECT_NEAR(ArcSin(-1), -3.1415927 / 2, 1e-6);
  EXPECT_NEAR(ArcSin(0.5f), std::asin(0.5), 1e-6);
  EXPECT_NEAR(ArcCos(0.5f), std::acos(0.5), 1e-6);
  EXPECT_NEAR(ArcCos(-1), 3.141593, 1e-6);
}

// Shown as the single-object result line shows them.
std::string Shown(double degrees) { return FormatNumberMask("###.#", degrees); }

TEST(EquatorialToHorizon, MeridianSouthOfTheZenith) {
  // Latitude 40 N, declination 10 N on the meridian: altitude 60, due south.
  const ConversionResults onMeridian = HorizonPlaceOf(6, 40, 6, 10);
  EXPECT_EQ(Shown(onMeridian.altitude), " 60.0");
  EXPECT_EQ(Shown(onMeridian.azimuth), "180.0");
  // Single-precision ArcCos of a value next to -1 falls a little short of 180.
  EXPECT_LE(onMeridian.azimuth, 180.0);
  EXPECT_GT(onMeridian.azimuth, 179.9);
  // A little west of the meridian (hour angle positive) lies beyond 180, east of it before.
  EXPECT_GT(HorizonPlaceOf(6, 40, 5.99, 10).azimuth, 180.0);
  EXPECT_LT(HorizonPlaceOf(6, 40, 6.01, 10).azimuth, onMeridian.azimuth);
}

TEST(EquatorialToHorizon, ZenithGivesNinetyWithoutError) {
  const ConversionResults zenith = HorizonPlaceOf(3, 52.5, 3, 52.5);
  EXPECT_EQ(Shown(zenith.altitude), " 90.0");
  EXPECT_TRUE(std::isfinite(zenith.azimuth));
}

// Against the usual atan2 form of the same spherical triangle.
TEST(EquatorialToHorizon, AgreesWithTheDirectFormula) {
  struct Case {
    double lst, latitude, ra, dec;
  };
  const std::array<Case, 6> cases = {{
      {0.4014, 40, 22.5, 35},   // north-east, high
      {10, -33.9, 4, -60},      // southern site, circumpolar star
      {18, 51.5, 23, -5},       // east, low
      {5, 51.5, 1, 20},         // west
      {12, 0, 17, 10},          // equator, below the horizon
      {2, 78, 14, 60},          // far north, under the pole: north, 0 or 360
  }};
  for (const Case& c : cases) {
    const double r = M_PI / 180;
    const double h = (c.lst - c.ra) * 15 * r;
    const double phi = c.latitude * r;
    const double d = c.dec * r;
    const double alt = std::asin(std::sin(phi) * std::sin(d) + std::cos(phi) * std::cos(d) * std::cos(h)) / r;
    double az = std::atan2(-std::cos(d) * std::sin(h),
                           std::sin(d) * std::cos(phi) - std::cos(d) * std::sin(phi) * std::cos(h)) /
                r;
    if (az < 0) az += 360;
    const ConversionResults got = HorizonPlaceOf(c.lst, c.latitude, c.ra, c.dec);
    EXPECT_NEAR(got.altitude, alt, 0.01) << c.ra << " " << c.dec;
    EXPECT_NEAR(std::remainder(got.azimuth - az, 360.0), 0, 0.05) << c.ra << " " << c.dec;
  }
}

TEST(EquatorialToHorizon, ReadsTheLastSiderealTimeAndTheSignedLatitudeParts) {
  testing::ModelRecords records;
  ObserverSettings& o = records.observer;
  o.year = 1980;
  o.month = 4;
  o.day = 22;
  o.hour = 14;
  o.minute = 36.8612f;
  o.longitudeDeg = 64;
  o.latitudeDeg = -33;
  o.latitudeMin = -30;  // each part carries its own sign: 33 deg 30 min south
  records.time = SiderealTimeOf(records.observer);
  records.conversion = HorizonPlaceOf(records.time, records.observer, 20.5, -17);
  const ConversionResults expected = HorizonPlaceOf(records.time.localSiderealTime, -33.5, 20.5, -17);
  EXPECT_EQ(records.conversion.altitude, expected.altitude);
  EXPECT_EQ(records.conversion.azimuth, expected.azimuth);
}

}  // namespace
}  // namespace korvelin
