// Right ascension and declination to altitude and azimuth.
#pragma once

#include <span>

#include "model/astro/ObserverSettings.h"

namespace korvelin {

// Guarded inverse sine, in radians, single precision:
// atan(x / (1E-20 + sqrt(|1 - x^2|))). The 1E-20 keeps x = +-1 from dividing
// by zero (giving +-a quarter turn) and the absolute value keeps a value that
// rounding pushed a little beyond 1 from failing; for |x| > 1 the result is
// finite but meaningless. Never fails.
float ArcSin(float x);

// Guarded inverse cosine, in radians: 3.141593 / 2 minus the ArcSin formula.
float ArcCos(float x);

// Altitude and azimuth (degrees, double) of a place at right ascension
// raHours and declination decDegrees, for a local sidereal time in hours and
// a site latitude in degrees (north positive). Double-precision arithmetic
// with the single-precision factors 180 / 3.141593 and 3.141593 / 180 and the
// single-precision inverse functions, so a place on the meridian south of the
// zenith comes out a few hundredths of a degree short of azimuth 180. At the
// zenith or a pole the azimuth is some value without meaning, never an error.
ConversionResults HorizonPlaceOf(double localSiderealTime, double latitudeDegrees, double raHours,
                                 double decDegrees);

// HorizonPlaceOf for the local sidereal time of `time` (the observer's last
// SiderealTimeOf) and the observer's latitude.
ConversionResults HorizonPlaceOf(const TimeResults& time, const ObserverSettings& observer, double raHours,
                                 double decDegrees);

// What HorizonPlaceOf works out from the moment and the site alone, once for
// a pass over many objects instead of once for each.
struct HorizonSite {
  double siderealDegrees = 0;  // 15 x the local sidereal time
  double sinLatitude = 0;
  double cosLatitude = 1;
};
HorizonSite HorizonSiteOf(double localSiderealTime, double latitudeDegrees);

// HorizonPlaceOf for a prepared site, with the same operations in the same
// order and precisions, so the results are the same to the last bit.
ConversionResults HorizonPlaceAt(const HorizonSite& site, double raHours, double decDegrees);

// HorizonPlaceAt for every place of the single-precision arrays raHours and
// decDegrees (of equal length), into results (at least as long).
void HorizonPlacesAt(const HorizonSite& site, std::span<const float> raHours, std::span<const float> decDegrees,
                     std::span<ConversionResults> results);

}  // namespace korvelin
