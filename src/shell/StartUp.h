// The program entry: start-up, then the menus until QUIT.
#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// Runs both start-up stages and then the main menu. Leaves only by throwing
// ProgramExit (QUIT, window closed, end of script) or FatalError.
void StartUp(ProgramState& state);

}  // namespace korvelin
