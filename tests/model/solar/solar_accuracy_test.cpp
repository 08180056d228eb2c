// Sun, Moon and planet places against a high-precision reference (VSOP87,
// ELP 2000-82B and the Pluto series, as packaged in libnova), over the whole
// accepted range of years and densely around the elements' epoch. The bounds
// are what the compact theory meets, not what a modern theory would.
#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/astro/ObserverSettings.h"
#include "model/solar/AllBodies.h"

namespace korvelin {
namespace {

constexpr double kArcmin = 1.0 / 60;  // degrees

// Julian date of 1980 January 1.0: the planets' mean longitudes advance at
// sidereal rates from fixed perihelia and nodes, so their places stay in the
// frame of the elements' epoch. The Sun and the Moon advance at tropical
// rates and are places of the date.
constexpr double kElementsFrame = 2444239.5;

// Terrestrial minus universal time, seconds: a long-term parabola, good to a
// minute or so over these centuries, which moves the Moon by well under 1'.
double DeltaTSeconds(double year) {
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u;
}

// Angle-aware check: right ascension wrapped at 24 h and scaled by cos(dec),
// declination plain; the message shows value, expected, tolerance and how
// many times over the tolerance the difference is.
::testing::AssertionResult PlaceNear(const char* what, double raHours, double decDegrees, double refRaHours,
                                     double refDecDegrees, double tolerance) {
  const double dRa = std::remainder((raHours - refRaHours) * 15, 360.0) * std::cos(refDecDegrees * M_PI / 180);
  const double dDec = decDegrees - refDecDegrees;
  const double worst = std::max(std::fabs(dRa), std::fabs(dDec));
  if (worst <= tolerance) return ::testing::AssertionSuccess();
  char text[256];
  std::snprintf(text, sizeof text,
                "%s: RA %.4f h Dec %+.3f deg, expected RA %.4f h Dec %+.3f deg; off by %.1f' in RA, %.1f' in Dec; "
                "tolerance %.1f' (%.1f times over)",
                what, raHours, decDegrees, refRaHours, refDecDegrees, dRa * 60, dDec * 60, tolerance * 60,
                worst / tolerance);
  return ::testing::AssertionFailure() << text;
}

struct Body {
  const char* name;
  void (*reference)(double, ln_equ_posn*);
  bool ofDate;
  double nearTolerance;  // 1980-2030
  double farTolerance;   // the rest of 1600-2400
  int firstYear = 1600, lastYear = 2400;  // span the reference series is valid for
};

// The bodies of the all-bodies block, in its order.
const std::array<Body, 10> kBodies = {{
    {"MERCURY", ln_get_mercury_equ_coords, false, 175 * kArcmin, 210 * kArcmin},
    {"VENUS", ln_get_venus_equ_coords, false, 90 * kArcmin, 90 * kArcmin},
    {"MARS", ln_get_mars_equ_coords, false, 110 * kArcmin, 120 * kArcmin},
    {"JUPITER", ln_get_jupiter_equ_coords, false, 25 * kArcmin, 35 * kArcmin},
    {"SATURN", ln_get_saturn_equ_coords, false, 40 * kArcmin, 85 * kArcmin},
    {"URANUS", ln_get_uranus_equ_coords, false, 75 * kArcmin, 70 * kArcmin},
    {"NEPTUNE", ln_get_neptune_equ_coords, false, 45 * kArcmin, 45 * kArcmin},
    {"PLUTO", ln_get_pluto_equ_coords, false, 380 * kArcmin, 380 * kArcmin, 1885, 2099},
    {"MOON", ln_get_lunar_equ_coords, true, 12 * kArcmin, 17 * kArcmin},
    {"SUN", ln_get_solar_equ_coords, true, 3 * kArcmin, 17 * kArcmin},
}};

struct Moment {
  int year, month, day, hour;
};

// Every 40 years over the accepted range, every 2 years from 1980 to 2030,
// with month, day and hour varied so that no season or phase is favoured.
std::vector<Moment> Moments() {
  std::vector<Moment> moments;
  int k = 0;
  auto add = [&](int year) {
    moments.push_back({year, 1 + (k * 5) % 12, 1 + (k * 11) % 28, (k * 7) % 24});
    ++k;
  };
  for (int year = 1600; year <= 2400; year += 40) add(year);
  for (int year = 1981; year <= 2029; year += 2) add(year);
  return moments;
}

TEST(SolarSystemAccuracy, PlacesAgainstReferenceTheories) {
  ObserverSettings o;
  for (const Moment& m : Moments()) {
    o.year = static_cast<float>(m.year);
    o.month = static_cast<float>(m.month);
    o.day = static_cast<float>(m.day);
    o.hour = static_cast<float>(m.hour);
    o.minute = 0;
    o.timeZone = 0;

    ln_date date{m.year, m.month, m.day, m.hour, 0, 0.0};
    const double jdUt = ln_get_julian_day(&date);
    const double jdTt = jdUt + DeltaTSeconds(m.year) / 86400;
    const bool near = m.year >= 1980 && m.year <= 2030;
    for (std::size_t b = 0; b < kBodies.size(); ++b) {
      const Body& body = kBodies[b];
      if (m.year < body.firstYear || m.year > body.lastYear) continue;
      ln_equ_posn j2000{};
      ln_equ_posn ref{};
      body.reference(jdTt, &j2000);
      ln_get_equ_prec(&j2000, body.ofDate ? jdUt : kElementsFrame, &ref);
      // The place as the catalogue keeps it: the split parts summed in
      // single precision.
      const EquatorialPlace place = BlockBodyOf(static_cast<int>(b), o).place;
      const float ra = SumOfParts<float>(place.raHour, place.raMin, place.raSec);
      const float dec = SumOfParts<float>(place.decDeg, place.decMin, place.decSec);
      const std::string what = std::string(body.name) + " " + std::to_string(m.year) + "-" +
                               std::to_string(m.month) + "-" + std::to_string(m.day) + " " +
                               std::to_string(m.hour) + "h";
      EXPECT_TRUE(
          PlaceNear(what.c_str(), ra, dec, ref.ra / 15, ref.dec, near ? body.nearTolerance : body.farTolerance));
    }
  }
}

}  // namespace
}  // namespace korvelin
