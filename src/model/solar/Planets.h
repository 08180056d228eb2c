// Planet positions from a compact first-order theory, and the pieces the Sun,
// the Moon and the eclipse finder share with it: the obliquity of the
// ecliptic and the ecliptic-to-equatorial conversion.
//
// Each planet moves on a fixed Keplerian ellipse given by mean elements at one
// epoch; the true anomaly is the mean anomaly plus the first-order equation of
// the centre, so nothing iterates. The Earth is treated alike. No precession,
// nutation, aberration or light time is applied.
#pragma once

#include <array>

#include "model/solar/Places.h"

namespace korvelin {

struct ObserverSettings;

// Mean elements of one body. Single precision except the eccentricity, whose
// square and products enter the radius vector and the longitude in double.
struct OrbitalElements {
  const char* name;
  float period;               // years of 360 / 0.9856473321 days
  float epochLongitude;       // mean longitude at the epoch, degrees
  float perihelionLongitude;  // degrees
  double eccentricity;
  float semiMajorAxis;  // AU
  float nodeLongitude;  // longitude of the ascending node, degrees
  float inclination;    // to the ecliptic, degrees
  float diameterAt1AU;  // apparent diameter seen from 1 AU, seconds of arc
  float epochYear, epochMonth, epochDay;  // calendar date at 0 h the longitudes refer to
};

// Rows 1-9 by planet number; 3 is the Earth (never a target), 0 is unused.
// 1 and 2 are the inferior planets, 4 to 9 the superior ones.
extern const std::array<OrbitalElements, 10> kOrbitalElements;
inline constexpr int kEarth = 3;

// Heliocentric longitude l (degrees, double) and radius vector r (AU).
struct HeliocentricPlace {
  double longitude = 0;
  float radiusVector = 0;
};

// l and r of a body `dayCount` days after its epoch. The mean longitude is
// brought below 360 by whole turns but a negative one (before the epoch) is
// left alone; the mean anomaly and l are reduced at most once. Every later
// use goes through a sine or cosine, so the unreduced values do no harm.
HeliocentricPlace HeliocentricPosition(const OrbitalElements& elements, float dayCount);

// Obliquity of the ecliptic in degrees for a Julian date.
float ObliquityOfDate(double julianDate);

// Two-argument arctangent in degrees, in [0, 360): the angle whose sine and
// cosine have the signs of y and x and whose tangent is y / x.
float QuadrantAngle(float y, float x);

// Splits a right ascension (hours, 0-24) and a declination (degrees) into
// whole parts by truncation; see EquatorialPlace.
EquatorialPlace SplitPlace(float raHours, float decDegrees);

// Equatorial place of ecliptic longitude and latitude (degrees) with the
// obliquity of the Julian date.
EquatorialPlace EquatorialPlaceOf(float eclipticLongitude, float eclipticLatitude, double julianDate);

// Whole days from a planet's epoch to the observer's date: both Julian dates
// are taken at the observer's clock time, so the time of day drops out.
float PlanetDayCount(const ObserverSettings& observer, const OrbitalElements& elements);

// Geocentric position of planet 1, 2 or 4-9 `dayCount` days after its epoch.
// The Earth is evaluated with the same count (for Pluto, from its own epoch).
PlanetPosition PlanetPositionOf(int planetNumber, float dayCount);

}  // namespace korvelin
