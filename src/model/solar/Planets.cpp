#include "model/solar/Planets.h"

#include <cmath>
#include <cstddef>

#include "model/astro/Angles.h"
#include "model/astro/Horizon.h"
#include "model/astro/ObserverSettings.h"
#include "model/astro/Time.h"
#include "model/solar/WholeTurns.h"

namespace korvelin {

// Elements at 1979-12-31 0 h (Pluto: 1980-01-01 0 h).
const std::array<OrbitalElements, 10> kOrbitalElements = {{
    {"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {"MERCURY", 0.24085f, 231.2973f, 77.1442128f, 0.2056306, 0.3870986f, 48.0941733f, 7.0043579f, 6.74f,
     1979, 12, 31},
    {"VENUS", 0.61521f, 355.73352f, 131.2895792f, 0.0067826, 0.7233316f, 76.4997524f, 3.394435f, 16.92f,
     1979, 12, 31},
    {"EARTH", 1.00004f, 98.83354f, 102.596403f, 0.016718, 1.0f, 0, 0, 0, 1979, 12, 31},
    {"MARS", 1.88089f, 126.30783f, 335.6908166f, 0.0933865, 1.5236883f, 49.4032001f, 1.8498011f, 9.36f,
     1979, 12, 31},
    {"JUPITER", 11.86224f, 146.966365f, 14.0095493f, 0.0484658, 5.202561f, 100.2520175f, 1.3041819f,
     196.74f, 1979, 12, 31},
    {"SATURN", 29.45771f, 165.322242f, 92.6653974f, 0.0556155, 9.554747f, 113.4888341f, 2.4893741f, 165.6f,
     1979, 12, 31},
    {"URANUS", 84.01247f, 228.0708551f, 172.7363288f, 0.0463232, 19.21814f, 73.8768642f, 0.7729895f, 65.8f,
     1979, 12, 31},
    {"NEPTUNE", 164.79558f, 260.3578998f, 47.8672148f, 0.0090021, 30.10957f, 131.5606494f, 1.7716017f,
     62.2f, 1979, 12, 31},
    {"PLUTO", 250.9f, 209.439f, 222.972f, 0.25387, 39.78459f, 109.941f, 17.137f, 8.2f, 1980, 1, 1},
}};

namespace {

// Degrees a year of `period` 1 advances the mean longitude each day.
constexpr double kMeanDailyMotion = 0.9856473321;
// 360 / pi: the first-order equation of the centre is e * (360 / pi) * sin M degrees.
constexpr double kCentreFactor = 114.5915573;

bool IsInferior(int planetNumber) { return planetNumber == 1 || planetNumber == 2; }

}  // namespace

HeliocentricPlace HeliocentricPosition(const OrbitalElements& e, float dayCount) {
  // Mean longitude gained since the epoch: the day count over the period is a
  // single-precision quotient, the longitude itself is double, brought below
  // 360 by whole turns (code 6 when there are too many to count).
  const double n = DropTurnsAbove360((dayCount / e.period) * kMeanDailyMotion);

  // Mean anomaly, single precision.
  float m = static_cast<float>(e.epochLongitude + n - e.perihelionLongitude);
  if (m > 360) m -= 360;

  // Heliocentric longitude with the equation of the centre.
  HeliocentricPlace place;
  double l = e.eccentricity * kCentreFactor * std::sin(m * kDegToRad) + n + e.epochLongitude;
  if (l > 360) l -= 360;
  if (l < 0) l += 360;
  place.longitude = l;

  // True anomaly and radius vector.
  const float v = static_cast<float>(l - e.perihelionLongitude);
  place.radiusVector = static_cast<float>(e.semiMajorAxis * (1 - e.eccentricity * e.eccentricity) /
                                          (1 + e.eccentricity * std::cos(v * kDegToRad)));
  return place;
}

float ObliquityOfDate(double julianDate) {
  const float t = static_cast<float>((julianDate - 2415020) / 36525.0f);
  return 23.452294f - (46.845f * t + 0.0059f * t * t - 0.00181f * t * t * t) / 3600.0f;
}

float QuadrantAngle(float y, float x) {
  if (x == 0) {
    if (y > 0) return 90;
    if (y < 0) return 270;
    return 0;
  }
  float a = std::atan(y / x) * kRadToDeg;
  if (x < 0) {
    a += 180;
  } else if (a < 0) {
    a += 360;
  }
  // A tiny negative angle plus 360 can round to 360 itself.
  if (a >= 360) a -= 360;
  return a;
}

EquatorialPlace SplitPlace(float raHours, float decDegrees) {
  EquatorialPlace p;
  // Right ascension: floor at every step, so a value just short of 24 h stays 23 59 59.
  p.raHour = std::floor(raHours);
  const float minutesLeft = (raHours - p.raHour) * 60.0f;
  p.raMin = std::floor(minutesLeft);
  p.raSec = std::floor((minutesLeft - p.raMin) * 60.0f);
  if (p.raHour >= 24) {
    p.raHour = 23;
    p.raMin = 59;
    p.raSec = 59;
  }

  // Declination: toward zero, so every part keeps the declination's sign.
  p.decDeg = std::trunc(decDegrees);
  const float arcMinutesLeft = (decDegrees - p.decDeg) * 60.0f;
  p.decMin = std::trunc(arcMinutesLeft);
  p.decSec = std::trunc((arcMinutesLeft - p.decMin) * 60.0f);
  return p;
}

EquatorialPlace EquatorialPlaceOf(float lambda, float beta, double julianDate) {
  const float epsilon = ObliquityOfDate(julianDate) * kDegToRad;
  const float l = lambda * kDegToRad;
  const float b = beta * kDegToRad;
  const float dec =
      ArcSin(std::cos(epsilon) * std::sin(b) + std::sin(epsilon) * std::cos(b) * std::sin(l)) * kRadToDeg;
  const float ra = QuadrantAngle(std::cos(epsilon) * std::sin(l) - std::sin(epsilon) * std::tan(b),
                                 std::cos(l)) /
                   15.0f;
  return SplitPlace(ra, dec);
}

float PlanetDayCount(const ObserverSettings& o, const OrbitalElements& e) {
  return static_cast<float>(JulianDate(o.year, o.month, o.day, o.hour, o.minute) -
                            JulianDate(e.epochYear, e.epochMonth, e.epochDay, o.hour, o.minute));
}

PlanetPosition PlanetPositionOf(int planetNumber, float dayCount) {
  const OrbitalElements& e = kOrbitalElements.at(static_cast<std::size_t>(planetNumber));
  PlanetPosition pos;

  // Heliocentric places of the planet and the Earth.
  const HeliocentricPlace planet = HeliocentricPosition(e, dayCount);
  const HeliocentricPlace earth = HeliocentricPosition(kOrbitalElements[kEarth], dayCount);
  const double l = planet.longitude;
  const float r = planet.radiusVector;
  const double bigL = earth.longitude;
  const float bigR = earth.radiusVector;
  pos.heliocentricLongitude = l;
  pos.radiusVector = r;
  pos.earthLongitude = bigL;
  pos.earthRadiusVector = bigR;

  // Heliocentric latitude, and longitude and radius projected on the ecliptic.
  const float inclination = e.inclination * kDegToRad;
  const double fromNode = (l - e.nodeLongitude) * kDegToRad;
  const float psi = ArcSin(static_cast<float>(std::sin(inclination) * std::sin(fromNode))) * kRadToDeg;
  const float lp = e.nodeLongitude + QuadrantAngle(static_cast<float>(std::cos(inclination) * std::sin(fromNode)),
                                                   static_cast<float>(std::cos(fromNode)));
  const float rp = r * std::cos(psi * kDegToRad);

  // Geocentric ecliptic longitude; the one-argument arctangent is right for
  // each kind as the formulas are arranged.
  float lambda = 0;
  if (IsInferior(planetNumber)) {
    const double a = (bigL - lp) * kDegToRad;
    lambda = static_cast<float>(bigL + 180 + std::atan(rp * std::sin(a) / (bigR - rp * std::cos(a))) * kRadToDeg);
  } else {
    const double a = (lp - bigL) * kDegToRad;
    lambda = static_cast<float>(lp + std::atan(bigR * std::sin(a) / (rp - bigR * std::cos(a))) * kRadToDeg);
  }
  if (lambda < 0) lambda += 360;
  if (lambda > 360) lambda -= 360;
  pos.eclipticLongitude = lambda;

  // Geocentric ecliptic latitude, the same formula for both kinds.
  pos.eclipticLatitude = static_cast<float>(
      std::atan(rp * std::tan(psi * kDegToRad) * std::sin((lambda - lp) * kDegToRad) /
                (bigR * std::sin((lp - bigL) * kDegToRad))) *
      kRadToDeg);

  // Distance from the true (not projected) places; never 0.
  float rho = static_cast<float>(
      std::sqrt(std::fabs(bigR * bigR + r * r - 2 * bigR * r * std::cos((l - bigL) * kDegToRad))));
  if (rho == 0) rho = 1;
  pos.distance = rho;
  pos.apparentDiameter = e.diameterAt1AU / rho;
  return pos;
}
}  // namespace korvelin
