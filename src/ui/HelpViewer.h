#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// Shows menu.helpFileName page by page (20 lines a page, at most 3 pages).
void HelpViewer(ProgramState& state);

}  // namespace korvelin
