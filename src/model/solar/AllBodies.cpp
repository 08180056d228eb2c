/*
 * Computes one body of the block for the observer's moment: the index selects the Sun, the Moon or
 * a planet, and each branch turns an ecliptic longitude and latitude into a place through
 * EquatorialPlaceOf, using one shared Julian date.
 */
#include "model/solar/AllBodies.h"

#include <array>
#include <cstddef>

#include "model/astro/ObserverSettings.h"
#include "model/astro/Time.h"
#include "model/solar/BodyNames.h"
#include "model/solar/Planets.h"
#include "model/solar/SunMoon.h"

namespace korvelin {

namespace {

// Rows of kOrbitalElements by block index, without 3 for the Earth: index 2 gives row 4.
constexpr std::array<int, 8> kBlockPlanets = {1, 2, 4, 5, 6, 7, 8, 9};

}  // namespace

const char* BlockBodyName(int index) {
  if (index == kBlockMoon) return "MOON";
  if (index == kBlockSun) return "SUN";
  // A negative index becomes a huge unsigned value, so at() throws for it as for one past 9.
  const int number = kBlockPlanets.at(static_cast<std::size_t>(index));
  return kOrbitalElements[static_cast<std::size_t>(number)].name;
}

BlockBody BlockBodyOf(int index, const ObserverSettings& o) {
  const double jd = JulianDate(o.year, o.month, o.day, o.hour, o.minute);
  BlockBody body;
  if (index == kBlockSun) {
    // The Sun's latitude is 0 because its apparent path defines the ecliptic.
    body.place = EquatorialPlaceOf(SunEclipticLongitude(SunAnglesOf(SunMoonDayCount(o))), 0, jd);
    body.name = "SUN";
  } else if (index == kBlockMoon) {
    const float d = SunMoonDayCount(o);
    const MoonPlace moon = MoonPlaceOf(d, SunAnglesOf(d));
    body.lunar = moon.lunar;
    body.place = EquatorialPlaceOf(moon.eclipticLongitude, moon.eclipticLatitude, jd);
    body.name = std::string("MOON") + PhaseWord(moon.lunar.illuminatedFraction);
  } else {
    const int number = kBlockPlanets.at(static_cast<std::size_t>(index));
    const OrbitalElements& e = kOrbitalElements[static_cast<std::size_t>(number)];
    body.planet = PlanetPositionOf(number, PlanetDayCount(o, e));
    body.place = EquatorialPlaceOf(body.planet.eclipticLongitude, body.planet.eclipticLatitude, jd);
    body.name = AllBodiesPlanetName(e.name, body.planet.distance, body.planet.apparentDiameter);
  }
  return body;
}

}  // namespace korvelin
