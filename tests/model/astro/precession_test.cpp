// The annual-rate precession against rigorous precession (the IAU 1976
// angles as packaged in libnova) from each of the two standard epochs.
#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <cmath>

#include "model/astro/Precession.h"

namespace korvelin {
namespace {

struct Epoch {
  PrecessionRates rates;
  double julianDate;  // J2000.0, or B1950.0 for the 1950 rates
};

// The shift is linear in the years, so it leaves out the second-order
// term: a few thousandths of a second of arc times the square of the years
// away from the poles. A rate off by a hundredth of a second of time a year
// is 1.5" in a decade, well outside the bound.
double AllowedArcSeconds(double years) { return 0.1 + 0.005 * years * years; }

TEST(PrecessionShift, FirstOrderRatesFollowRigorousPrecession) {
  const Epoch epochs[] = {{kEpoch2000, 2451545.0}, {kEpoch1950, 2433282.4235}};
  for (const Epoch& e : epochs) {
    for (const float years : {-100.0f, -10.0f, 1.0f, 10.0f, 50.0f}) {
      for (int hour = 0; hour < 24; ++hour) {
        for (int dec = -60; dec <= 60; dec += 15) {
          ln_equ_posn from{hour * 15.0, static_cast<double>(dec)}, to{};
          ln_get_equ_prec2(&from, e.julianDate, e.julianDate + years * 365.2422, &to);
          const double refRaSeconds = std::remainder(to.ra - from.ra, 360.0) * 240;
          const double refDecArcSeconds = (to.dec - from.dec) * 3600;

          const PrecessionShift s =
              PrecessionShiftOf(e.rates, years, static_cast<float>(hour), static_cast<float>(dec));
          const double cosDec = std::cos(dec * M_PI / 180);
          const double allowed = AllowedArcSeconds(years);
          EXPECT_NEAR(s.raSeconds * 15 * cosDec, refRaSeconds * 15 * cosDec, allowed)
              << e.rates.epoch << " + " << years << " years at " << hour << " h, " << dec << " deg";
          EXPECT_NEAR(s.decArcSeconds, refDecArcSeconds, allowed)
              << e.rates.epoch << " + " << years << " years at " << hour << " h, " << dec << " deg";
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvelin
