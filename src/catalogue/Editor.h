// The catalogue editor: the EDITOR menu with HELP, TIME, ENTER, ADD, CHANGE
// (with insert, delete and find) and CLEAR.
#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// Shows the EDITOR menu until RETURN (Esc), which leaves menuRow = 8 (the
// "E D I T [F2]" row of the main menu). The caller sets menuRow to the row
// the arrow starts on.
void EditorMenu(ProgramState& state);

}  // namespace korvelin
