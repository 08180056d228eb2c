/*
 * Computes the Sun or the Moon for the observer's moment, sets the single-object position from it,
 * and only then calls Record, which appends that position.
 */
#include "solar/SunMoon.h"

#include <cstddef>

#include "solar/Planets.h"
#include "state/ProgramState.h"

namespace korvelin {

namespace {

void Record(ProgramState& state, const char* name) {
  AppendComputedBody(state);
  // The append has already raised count, so count is now the new entry's own slot.
  const auto slot = static_cast<std::size_t>(state.catalogue.count);
  state.catalogue.name[slot] = name;
  state.catalogue.magnitude[slot] = 99;
}

}  // namespace

void ComputeSun(ProgramState& state) {
  // The Sun's latitude is 0 because its path defines the ecliptic.
  EclipticToEquatorial(state, SunEclipticLongitude(SunAnglesOf(SunMoonDayCount(state.observer))), 0);
  Record(state, "SUN");
}

void ComputeMoon(ProgramState& state) {
  const float d = SunMoonDayCount(state.observer);
  const MoonPlace moon = MoonPlaceOf(d, SunAnglesOf(d));
  state.solar.lunar = moon.lunar;
  EclipticToEquatorial(state, moon.eclipticLongitude, moon.eclipticLatitude);
  Record(state, "MOON");
}

}  // namespace korvelin
