#include "solar/Planets.h"

#include <cstddef>

#include "model/astro/Time.h"
#include "platform/Error.h"
#include "state/ProgramState.h"

namespace korvelin {

void EclipticToEquatorial(ProgramState& state, float lambda, float beta) {
  ObserverSettings& o = state.observer;
  const double jd = JulianDate(o.year, o.month, o.day, o.hour, o.minute);
  const EquatorialPlace p = EquatorialPlaceOf(lambda, beta, jd);
  o.raHour = p.raHour;
  o.raMin = p.raMin;
  o.raSec = p.raSec;
  o.decDeg = p.decDeg;
  o.decMin = p.decMin;
  o.decSec = p.decSec;
}

void ComputePlanet(ProgramState& state, int planetNumber) {
  const OrbitalElements& e = kOrbitalElements.at(static_cast<std::size_t>(planetNumber));
  const PlanetPosition pos = PlanetPositionOf(planetNumber, PlanetDayCount(state.observer, e));
  state.solar.planet = pos;
  state.solar.distance = pos.distance;
  EclipticToEquatorial(state, pos.eclipticLongitude, pos.eclipticLatitude);
}

void AppendComputedBody(ProgramState& state) {
  Catalogue& c = state.catalogue;
  const int slot = c.count + 1;
  if (slot > Catalogue::kLastSlot) Fail(code::kSubscriptOutOfRange);
  const ObserverSettings& o = state.observer;
  const float ra = ObjectRaHours<float>(o);
  const float dec = ObjectDecDegrees<float>(o);
  const auto i = static_cast<std::size_t>(slot);
  c.celestialRa[i] = ra;
  c.celestialDec[i] = dec;
  c.coordX[i] = ra;
  c.coordY[i] = dec;
  c.count = slot;
}

}  // namespace korvelin
