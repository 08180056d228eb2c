// Apparent places of the Sun and the Moon from short analytic theories
// referred to 1979-12-31 0 h: a Keplerian Sun with the first-order equation of
// the centre, and a Moon from its mean longitude, anomaly and node with five
// periodic terms (evection, annual equation, a third solar term, equation of
// the centre with its second harmonic, variation). Unlike the planets both
// depend on the time of day. All arithmetic is single precision.
#pragma once

#include <string>

#include "model/solar/Places.h"

namespace korvelin {

struct ObserverSettings;

// Days from 1979-12-31 0 h UT to the observer's moment: the whole days
// between the dates plus UT / 24, UT = hour + minute / 60 + timeZone, not
// brought into 0-24 (a UT of 27 h adds 1.125 days).
float SunMoonDayCount(const ObserverSettings& observer);

// The Sun's mean anomaly and ecliptic longitude (degrees) for a day count;
// the longitude is the one before its last reduction, as the Moon's phase uses it.
struct SunAngles {
  float meanAnomaly = 0;
  float longitude = 0;
};
SunAngles SunAnglesOf(float dayCount);

// The Sun's ecliptic longitude as its place uses it: the longitude of
// SunAngles brought below 360 once.
float SunEclipticLongitude(const SunAngles& sun);

// The Moon's ecliptic place and lunar state for a day count and the Sun's angles.
struct MoonPlace {
  float eclipticLongitude = 0;  // degrees, may lie a little outside 0-360
  float eclipticLatitude = 0;   // degrees
  LunarState lunar;
};
MoonPlace MoonPlaceOf(float dayCount, const SunAngles& sun);

// " FULL" above 0.8, " QUARTER" from 0.2 to 0.8, " NEW" below 0.2. The
// fraction is compared in single precision: a stored 0.8 is the float nearest
// 0.8, which lies above the double 0.8, and must still read as a quarter.
std::string PhaseWord(float illuminatedFraction);

}  // namespace korvelin
