// The results of the solar-system computation: split equatorial places, a
// planet's position and the Moon's state.
#pragma once

namespace korvelin {

// A computed body's place split into whole parts: right ascension truncated
// to whole seconds of time (never 24 h), declination truncated toward zero to
// whole seconds of arc, every declination part carrying the declination's
// sign (-12.5 degrees is -12, -30, 0). It is handed on through the
// single-object position of ObserverSettings. The parts are whole numbers held
// in single precision like the fields they go to, so a place that cannot be
// computed (NaN from an absurd date) stays NaN instead of becoming an integer.
struct EquatorialPlace {
  float raHour = 0, raMin = 0, raSec = 0;     // hours, minutes, seconds of time
  float decDeg = 0, decMin = 0, decSec = 0;  // degrees, arc minutes, arc seconds
};

// Result of the last planet computation.
struct PlanetPosition {
  double heliocentricLongitude = 0;  // l, degrees, reduced at most once
  float radiusVector = 0;            // r, AU
  double earthLongitude = 0;         // L, degrees, reduced at most once
  float earthRadiusVector = 0;       // R, AU
  float eclipticLongitude = 0;       // geocentric lambda, degrees (0-360)
  float eclipticLatitude = 0;        // geocentric beta, degrees
  float distance = 0;                // Earth-planet distance, AU (never 0)
  float apparentDiameter = 0;        // seconds of arc
};

// Kept from the last Moon computation until the next.
struct LunarState {
  float illuminatedFraction = 0;  // 0-1, truncated to three decimals
  float ascendingNode = 0;        // mean node, degrees, not reduced to 0-360
  float descendingNode = 0;       // ascendingNode + 180, single precision
};

}  // namespace korvelin
