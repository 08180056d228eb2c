// The PLOTTER menu, opened from the main menu's PLOT item and by start-up.
#pragma once

#include "state/ProgramState.h"
#include "ui/Menu.h"

namespace korvelin {

// Its layout (title, rows, keys, frames), exposed for the tests.
const MenuSpec& PlotterMenuLayout();

// Shows the PLOTTER menu until RETURN (Esc), which leaves menuRow = 12.
void PlotterMenu(ProgramState& state);

}  // namespace korvelin
