// Precession of a right ascension and declination from a standard epoch.
#pragma once

namespace korvelin {

// Annual rates of one standard epoch: the change in right ascension is
// (m + n sin(ra) tan(dec)) seconds of time a year, the change in declination
// n' cos(ra) seconds of arc a year (the classical first-order approximation).
struct PrecessionRates {
  int epoch;               // 2000 or 1950
  float m;                 // seconds of time a year
  float n;                 // seconds of time a year
  float nPrime;            // seconds of arc a year
};

inline constexpr PrecessionRates kEpoch2000{2000, 3.0742f, 1.33589f, 20.0383f};
inline constexpr PrecessionRates kEpoch1950{1950, 3.07327f, 1.33617f, 20.0426f};

// Change of one place over `years` (negative before the epoch), single
// precision: right ascension in seconds of time, declination in seconds of arc.
struct PrecessionShift {
  float raSeconds = 0;
  float decArcSeconds = 0;
};
PrecessionShift PrecessionShiftOf(const PrecessionRates& rates, float years, float raHours,
                                  float decDegrees);

}  // namespace korvelin
