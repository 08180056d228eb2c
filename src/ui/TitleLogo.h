#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// Draws the product name in bevelled block letters inside a white double
// frame, with random coloured stars above and below. Does not clear the screen.
void TitleLogo(ProgramState& state);

}  // namespace korvelin
