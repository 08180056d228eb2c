#include "model/astro/Horizon.h"

#include <cmath>

namespace korvelin {

namespace {

// This conversion carries its own, shorter pi; the factors are single precision.
constexpr float kConversionPi = 3.141593f;
constexpr float kToRadians = kConversionPi / 180.0f;
constexpr float kToDegrees = 180.0f / kConversionPi;

float GuardedArcTangentTerm(float x) {
  return std::atan(x / (1E-20f + std::sqrt(std::fabs(1.0f - x * x))));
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

}  // namespace korvelin
