#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// The FILER menu: HELP, RECALL, SAVE, DIR, PRINT, MERGE, RETURN.
void FilerMenu(ProgramState& state);

}  // namespace korvelin
