#include "model/solar/SunMoon.h"

#include <cmath>

#include "model/astro/Angles.h"
#include "model/astro/Horizon.h"
#include "model/astro/ObserverSettings.h"
#include "model/astro/Time.h"
#include "model/solar/Planets.h"
#include "model/solar/WholeTurns.h"

namespace korvelin {

namespace {

constexpr float kYearLength = 365.2422f;           // days
constexpr float kSunEpochLongitude = 278.83354f;   // degrees at 1979-12-31 0 h
constexpr float kSunPerigeeLongitude = 282.596403f;
constexpr float kEarthEccentricity = 0.016718f;

constexpr float kMoonDailyMotion = 13.1763966f;
constexpr float kMoonEpochLongitude = 64.975464f;
constexpr float kPerigeeDailyMotion = 0.1114041f;
constexpr float kPerigeeEpochLongitude = 349.383063f;
constexpr float kNodeEpochLongitude = 151.950429f;
constexpr float kNodeDailyRegression = 0.0529539f;
constexpr float kMoonInclination = 5.145396f;

// Into 0-360 by whole turns in either direction.
float ReduceTurns(float a) {
  a -= 360.0f * std::floor(a / 360.0f);
  if (a < 0) a += 360;
  if (a >= 360) a -= 360;
  return a;
}

float Sin(float degrees) { return std::sin(degrees * kDegToRad); }
float Cos(float degrees) { return std::cos(degrees * kDegToRad); }

}  // namespace

float SunMoonDayCount(const ObserverSettings& o) {
  const float wholeDays = static_cast<float>(JulianDate(o.year, o.month, o.day, o.hour, o.minute) -
                                             JulianDate(1979, 12, 31, o.hour, o.minute));
  const float universalTime = o.hour + o.minute / 60.0f + o.timeZone;
  return wholeDays + universalTime / 24.0f;
}

SunAngles SunAnglesOf(float d) {
  // Mean longitude gained since the epoch, into 0-360 by whole turns (code 6
  // for a day count so far off that the turns can no longer be counted).
  const float n = AddTurnsBelow0(DropTurnsAbove360((360.0f / kYearLength) * d));
  // Mean anomaly, and the longitude with the equation of the centre.
  SunAngles sun;
  sun.meanAnomaly = kSunEpochLongitude + n - kSunPerigeeLongitude;
  if (sun.meanAnomaly < 0) sun.meanAnomaly += 360;
  const float centre = (360.0f / kPi) * kEarthEccentricity * Sin(sun.meanAnomaly);
  sun.longitude = centre + n + kSunEpochLongitude;
  return sun;
}

float SunEclipticLongitude(const SunAngles& sun) {
  float longitude = sun.longitude;
  if (longitude > 360) longitude -= 360;
  return longitude;
}

MoonPlace MoonPlaceOf(float d, const SunAngles& sun) {
  MoonPlace moon;
  // Mean longitude, mean anomaly and mean node.
  const float l = ReduceTurns(kMoonDailyMotion * d + kMoonEpochLongitude);
  const float mm = ReduceTurns(l - kPerigeeDailyMotion * d - kPerigeeEpochLongitude);
  float node = kNodeEpochLongitude - kNodeDailyRegression * d;
  moon.lunar.ascendingNode = node;
  moon.lunar.descendingNode = node + 180;
  node = ReduceTurns(node);

  // Evection, annual equation and the third solar term.
  const float evection = 1.2739f * Sin(2 * (l - sun.longitude) - mm);
  const float annual = 0.1858f * Sin(sun.meanAnomaly);
  const float third = 0.37f * Sin(sun.meanAnomaly);
  // Equation of the centre on the corrected anomaly, with its second harmonic.
  const float anomaly = mm + evection - annual - third;
  const float centre = 6.2886f * Sin(anomaly);
  const float harmonic = 0.214f * Sin(2 * anomaly);
  const float corrected = l + evection + centre - annual + harmonic;
  // Variation gives the true longitude in the orbit.
  const float trueLongitude = corrected + 0.6583f * Sin(2 * (corrected - sun.longitude));

  // From the orbit to the ecliptic about the corrected node.
  const float nodeCorrected = node - 0.16f * Sin(sun.meanAnomaly);
  const float fromNode = trueLongitude - nodeCorrected;
  moon.eclipticLongitude = QuadrantAngle(Sin(fromNode) * Cos(kMoonInclination), Cos(fromNode)) + nodeCorrected;
  moon.eclipticLatitude = ArcSin(Sin(fromNode) * Sin(kMoonInclination)) * kRadToDeg;

  // Illuminated fraction, cut to three decimals.
  const float fraction = (1 - Cos(trueLongitude - sun.longitude)) / 2;
  moon.lunar.illuminatedFraction = std::floor(1000 * fraction) / 1000;
  return moon;
}

std::string PhaseWord(float f) {
  if (f > 0.8f) return " FULL";
  if (f >= 0.2f) return " QUARTER";
  return " NEW";
}

}  // namespace korvelin
