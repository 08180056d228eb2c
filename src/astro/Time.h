// The observer's moment as the program keeps it.
#pragma once

#include "model/astro/Time.h"

namespace korvelin {

struct ProgramState;

// SiderealTimeOf the observer settings, kept in state.time.
void SiderealTime(ProgramState& state);

}  // namespace korvelin
