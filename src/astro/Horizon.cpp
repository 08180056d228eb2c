/*
 * Converts one object's equatorial place for the observer. SiderealTime must run first, because
 * the stored sidereal time is read, not recomputed.
 */
#include "astro/Horizon.h"

#include "state/ProgramState.h"

namespace korvelin {

void EquatorialToHorizon(ProgramState& state, double raHours, double decDegrees) {
  const ObserverSettings& o = state.observer;
  const double latitude = SumOfParts<double>(o.latitudeDeg, o.latitudeMin, o.latitudeSec);
  state.conversion = HorizonPlaceOf(state.time.localSiderealTime, latitude, raHours, decDegrees);
}

}  // namespace korvelin
