#include "model/solar/CatalogueBodies.h"

#include <cstddef>

#include "model/astro/Time.h"
#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"
#include "model/solar/Planets.h"
#include "model/solar/SunMoon.h"

namespace korvelin {

namespace {

void Record(Catalogue& catalogue, const ObserverSettings& observer, const char* name) {
  AppendComputedBody(catalogue, observer);
  const auto slot = static_cast<std::size_t>(catalogue.count);
  catalogue.name[slot] = name;
  catalogue.magnitude[slot] = 99;
}

}  // namespace

void SetSingleObjectPlace(ObserverSettings& o, const EquatorialPlace& p) {
  o.raHour = p.raHour;
  o.raMin = p.raMin;
  o.raSec = p.raSec;
  o.decDeg = p.decDeg;
  o.decMin = p.decMin;
  o.decSec = p.decSec;
}

EquatorialPlace EquatorialPlaceAt(const ObserverSettings& o, float lambda, float beta) {
  return EquatorialPlaceOf(lambda, beta, JulianDate(o.year, o.month, o.day, o.hour, o.minute));
}

void ComputePlanet(ObserverSettings& observer, SolarState& solar, int planetNumber) {
  const OrbitalElements& e = kOrbitalElements.at(static_cast<std::size_t>(planetNumber));
  const PlanetPosition pos = PlanetPositionOf(planetNumber, PlanetDayCount(observer, e));
  solar.planet = pos;
  solar.distance = pos.distance;
  SetSingleObjectPlace(observer, EquatorialPlaceAt(observer, pos.eclipticLongitude, pos.eclipticLatitude));
}

void AppendComputedBody(Catalogue& c, const ObserverSettings& o) {
  CatalogueEntry body = c.Entry(c.count + 1);  // its name and magnitude are the caller's
  const float ra = ObjectRaHours<float>(o);
  const float dec = ObjectDecDegrees<float>(o);
  body.celestialRa = ra;
  body.celestialDec = dec;
  body.coordX = ra;
  body.coordY = dec;
  c.Append(body);
}

void ComputeSun(ObserverSettings& observer, Catalogue& catalogue) {
  const float longitude = SunEclipticLongitude(SunAnglesOf(SunMoonDayCount(observer)));
  SetSingleObjectPlace(observer, EquatorialPlaceAt(observer, longitude, 0));
  Record(catalogue, observer, "SUN");
}

void ComputeMoon(ObserverSettings& observer, SolarState& solar, Catalogue& catalogue) {
  const float d = SunMoonDayCount(observer);
  const MoonPlace moon = MoonPlaceOf(d, SunAnglesOf(d));
  solar.lunar = moon.lunar;
  SetSingleObjectPlace(observer, EquatorialPlaceAt(observer, moon.eclipticLongitude, moon.eclipticLatitude));
  Record(catalogue, observer, "MOON");
}

void ComputeAllBodies(ObserverSettings& observer, SolarState& solar, Catalogue& c) {
  // Names and magnitudes of the nine bodies before the Sun, before anything
  // is computed: a catalogue without room for them fails here.
  solar.solarBlockStart = c.count + 1;
  for (int k = 0; k <= kBlockMoon; ++k) {
    const int slot = c.count + 1 + k;
    CatalogueEntry body = c.Entry(slot);
    body.name = BlockBodyName(k);
    body.magnitude = 99;
    c.SetEntry(slot, body);
  }
  solar.moonSlot = c.count + 9;

  // Each body in turn leaves its place in the single-object position, as the
  // planet, Moon and Sun steps do, and is recorded from there; the Moon keeps
  // the lunar state and the Sun, last, the body kind 2.
  for (int k = 0; k < kBlockBodies; ++k) {
    if (k == kBlockMoon) solar.BodyKind = 1;
    if (k == kBlockSun) solar.BodyKind = 2;
    const BlockBody body = BlockBodyOf(k, observer);
    if (k < kBlockMoon) {
      solar.planet = body.planet;
      solar.distance = body.planet.distance;
    } else if (k == kBlockMoon) {
      solar.lunar = body.lunar;
    }
    SetSingleObjectPlace(observer, body.place);
    CatalogueEntry entry = c.Entry(c.count + 1);
    entry.name = body.name;
    entry.magnitude = 99;
    c.SetEntry(c.count + 1, entry);
    AppendComputedBody(c, observer);
  }
}

}  // namespace korvelin
