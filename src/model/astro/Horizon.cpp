#include "model/astro/Horizon.h"

#include <cmath>
#include <cstddef>

namespace korvelin {

namespace {

// This conversion carries its own, shorter pi; the factors are single precision.
constexpr float kConversionPi = 3.141593f;
constexpr float kToRadians = kConversionPi / 180.0f;
constexpr float kToDegrees = 180.0f / kConversionPi;

float GuardedArcTangentTerm(float x) {
  return std::atan(x / (1E-20f + std::sqrt(std::fabs(1.0f - x * x))));
}

// HorizonPlaceOf for `lanes` places side by side, with the site's part done.
// Each place goes through every operation of HorizonPlaceOf in the same order
// and precision (the sine and cosine of the latitude are the ones it computes
// too), so no result differs in any bit. A place is one long chain of steps
// that each wait for the one before (sine and cosine, square root, division,
// arc tangent, and again); taking the places step by step lets the steps of
// one run while those of another wait.
template <std::size_t lanes>
void PlacesAt(const HorizonSite& site, const double* raHours, const double* decDegrees, ConversionResults* results) {
  double hourAngle[lanes], sinDec[lanes], s[lanes], c[lanes];
  float term[lanes];
  for (std::size_t l = 0; l < lanes; ++l) {
    hourAngle[l] = (site.siderealDegrees - 15 * raHours[l]) * kToRadians;
    const double dec = decDegrees[l] * kToRadians;
    sinDec[l] = std::sin(dec);
    s[l] = site.cosLatitude * std::cos(dec) * std::cos(hourAngle[l]) + site.sinLatitude * sinDec[l];
  }
  for (std::size_t l = 0; l < lanes; ++l) term[l] = GuardedArcTangentTerm(static_cast<float>(s[l]));
  for (std::size_t l = 0; l < lanes; ++l) {
    results[l].altitude = static_cast<double>(term[l]) * kToDegrees;
    const double h = results[l].altitude * kToRadians;
    c[l] = (sinDec[l] - std::sin(h) * site.sinLatitude) / (std::cos(h) * site.cosLatitude);
  }
  for (std::size_t l = 0; l < lanes; ++l) {
    term[l] = kConversionPi / 2.0f - GuardedArcTangentTerm(static_cast<float>(c[l]));
  }
  for (std::size_t l = 0; l < lanes; ++l) {
    results[l].azimuth = static_cast<double>(term[l]) * kToDegrees;
    if (std::sin(hourAngle[l]) > 0) results[l].azimuth = 360 - results[l].azimuth;
  }
}

// PlacesAt for `lanes` places of the arrays from `first` on.
template <std::size_t lanes>
void PlacesFrom(const HorizonSite& site, std::span<const float> raHours, std::span<const float> decDegrees,
                std::span<ConversionResults> results, std::size_t first) {
  double ra[lanes], dec[lanes];
  for (std::size_t l = 0; l < lanes; ++l) {
    ra[l] = raHours[first + l];
    dec[l] = decDegrees[first + l];
  }
  PlacesAt<lanes>(site, ra, dec, &results[first]);
}

}  // namespace

float ArcSin(float x) { return GuardedArcTangentTerm(x); }

float ArcCos(float x) { return kConversionPi / 2.0f - GuardedArcTangentTerm(x); }

ConversionResults HorizonPlaceOf(double localSiderealTime, double latitudeDegrees, double raHours,
                                 double decDegrees) {
  ConversionResults result;
  // Hour angle, latitude and declination in radians.
  const double hourAngle = (15 * localSiderealTime - 15 * raHours) * kToRadians;
  const double phi = latitudeDegrees * kToRadians;
  const double dec = decDegrees * kToRadians;

  // Altitude from the sine rule.
  const double s = std::cos(phi) * std::cos(dec) * std::cos(hourAngle) + std::sin(phi) * std::sin(dec);
  result.altitude = static_cast<double>(ArcSin(static_cast<float>(s))) * kToDegrees;
  const double h = result.altitude * kToRadians;

  // Azimuth from the cosine rule, measured from north; west of the meridian
  // the cosine alone cannot tell the side, so it is mirrored.
  const double c = (std::sin(dec) - std::sin(h) * std::sin(phi)) / (std::cos(h) * std::cos(phi));
  result.azimuth = static_cast<double>(ArcCos(static_cast<float>(c))) * kToDegrees;
  if (std::sin(hourAngle) > 0) result.azimuth = 360 - result.azimuth;
  return result;
}

HorizonSite HorizonSiteOf(double localSiderealTime, double latitudeDegrees) {
  const double phi = latitudeDegrees * kToRadians;
  return HorizonSite{15 * localSiderealTime, std::sin(phi), std::cos(phi)};
}

ConversionResults HorizonPlaceAt(const HorizonSite& site, double raHours, double decDegrees) {
  ConversionResults result;
  PlacesAt<1>(site, &raHours, &decDegrees, &result);
  return result;
}

void HorizonPlacesAt(const HorizonSite& site, std::span<const float> raHours, std::span<const float> decDegrees,
                     std::span<ConversionResults> results) {
  std::size_t k = 0;
  // Four places at a time hide most of the waiting; eight gain little more.
  for (; k + 4 <= raHours.size(); k += 4) PlacesFrom<4>(site, raHours, decDegrees, results, k);
  for (; k < raHours.size(); ++k) PlacesFrom<1>(site, raHours, decDegrees, results, k);
}

ConversionResults HorizonPlaceOf(const TimeResults& time, const ObserverSettings& o, double raHours,
                                 double decDegrees) {
  const double latitude = SumOfParts<double>(o.latitudeDeg, o.latitudeMin, o.latitudeSec);
  return HorizonPlaceOf(time.localSiderealTime, latitude, raHours, decDegrees);
}

}  // namespace korvelin
