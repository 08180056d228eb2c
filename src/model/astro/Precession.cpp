/*
 * Scales the yearly rates by the whole span in one step, evaluating them at the starting place
 * only.
 */
#include "model/astro/Precession.h"

#include <cmath>

#include "model/astro/Angles.h"

namespace korvelin {

PrecessionShift PrecessionShiftOf(const PrecessionRates& rates, float years, float raHours,
                                  float decDegrees) {
  // An hour is 15 degrees, so 6 h gives 90 degrees and a sine of 1.
  const float a = 15 * raHours * kDegToRad;
  const float d = decDegrees * kDegToRad;
  PrecessionShift s;
  s.raSeconds = years * (rates.m + rates.n * std::sin(a) * std::tan(d));
  s.decArcSeconds = years * rates.nPrime * std::cos(a);
  return s;
}

}  // namespace korvelin
