#include "astro/Horizon.h"

#include "state/ProgramState.h"

namespace korvelin {

void EquatorialToHorizon(ProgramState& state, double raHours, double decDegrees) {
  const ObserverSettings& o = state.observer;
  const double latitude =
      o.latitudeDeg + static_cast<double>(o.latitudeMin) / 60 + static_cast<double>(o.latitudeSec) / 3600;
  state.conversion = HorizonPlaceOf(state.time.localSiderealTime, latitude, raHours, decDegrees);
}

}  // namespace korvelin
