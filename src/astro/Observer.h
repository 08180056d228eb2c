// The observer form, the clock setting and the summary line.
#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// Asks for the observer settings (HORIZON, or SOL SYSTEM when
// menu.formForSolarSystem is 1) and changes them in place.
void ObserverForm(ProgramState& state);

// Observer date and time from the computer clock, seconds dropped.
void SetFromClock(ProgramState& state);

// Rebuilds catalogue.summaryLine from the observer settings.
void BuildSummaryLine(ProgramState& state);

}  // namespace korvelin
