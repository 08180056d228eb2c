// The horizon place of an object for the program's observer.
#pragma once

#include "model/astro/Horizon.h"

namespace korvelin {

struct ProgramState;

// HorizonPlaceOf for the last SiderealTime (state.time.localSiderealTime) and
// the observer's latitude; sets state.conversion.
void EquatorialToHorizon(ProgramState& state, double raHours, double decDegrees);

}  // namespace korvelin
