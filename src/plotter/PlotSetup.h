// The SET UP screen of the plotter.
#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// The two-page question-and-answer form of the plot settings (page 2: the
// observer's date, time, site and single object, unchecked). Returns to the
// caller, which redraws its menu.
void EditPlotSettings(ProgramState& state);

}  // namespace korvelin
