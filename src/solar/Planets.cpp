/*
 * Turns computed positions into the observer's single-object position and records that position in
 * the catalogue. ComputePlanet hands its ecliptic coordinates to EclipticToEquatorial, which
 * converts them for the observer's date and time and stores them through SetSingleObjectPlace.
 * AppendComputedBody reads the position back from there, so the place must be set before it is
 * called.
 */
#include "solar/Planets.h"

#include <cstddef>

#include "model/astro/Time.h"
#include "state/ProgramState.h"

namespace korvelin {

void EclipticToEquatorial(ProgramState& state, float lambda, float beta) {
  const ObserverSettings& o = state.observer;
  const double jd = JulianDate(o.year, o.month, o.day, o.hour, o.minute);
  SetSingleObjectPlace(state, EquatorialPlaceOf(lambda, beta, jd));
}

void SetSingleObjectPlace(ProgramState& state, const EquatorialPlace& p) {
  ObserverSettings& o = state.observer;
  o.raHour = p.raHour;
  o.raMin = p.raMin;
  o.raSec = p.raSec;
  o.decDeg = p.decDeg;
  o.decMin = p.decMin;
  o.decSec = p.decSec;
}

void ComputePlanet(ProgramState& state, int planetNumber) {
  // A negative number becomes a huge index in the cast, so at() rejects it as well.
  const OrbitalElements& e = kOrbitalElements.at(static_cast<std::size_t>(planetNumber));
  const PlanetPosition pos = PlanetPositionOf(planetNumber, PlanetDayCount(state.observer, e));
  state.solar.planet = pos;
  state.solar.distance = pos.distance;
  EclipticToEquatorial(state, pos.eclipticLongitude, pos.eclipticLatitude);
}

void AppendComputedBody(ProgramState& state) {
  Catalogue& c = state.catalogue;
  CatalogueEntry body = c.Entry(c.count + 1);  // its name and magnitude are the caller's
  const ObserverSettings& o = state.observer;
  const float ra = ObjectRaHours<float>(o);
  const float dec = ObjectDecDegrees<float>(o);
  body.celestialRa = ra;
  body.celestialDec = dec;
  body.coordX = ra;
  body.coordY = dec;
  c.Append(body);
}

}  // namespace korvelin
