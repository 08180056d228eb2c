/*
 * Refreshes state.time from the observer settings; later changes to them need another call.
 */
#include "astro/Time.h"

#include "state/ProgramState.h"

namespace korvelin {

void SiderealTime(ProgramState& state) { state.time = SiderealTimeOf(state.observer); }

}  // namespace korvelin
