// Precession of the catalogue's right ascensions and declinations from a
// standard epoch to a target date.
#pragma once

namespace korvelin {

struct ProgramState;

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

// PLOTTER "P R E C E S S [F6]": asks for the epoch and the target date and
// moves the working pair (RA hours, Dec degrees) of objects 1 to count in
// place; the celestial copy is left alone. Refused while the catalogue holds
// horizon coordinates. Esc during the pass stops it, keeping the objects
// already moved. New values are not reduced to 0-24 h or +-90 degrees.
// Leaves menuRow = 17.
void Precession(ProgramState& state);

}  // namespace korvelin
