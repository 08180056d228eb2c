// The main menu of the shell.
#pragma once

#include "state/ProgramState.h"
#include "ui/Menu.h"

namespace korvelin {

// Its layout (title, rows, keys, frames), exposed for the tests.
const MenuSpec& MainMenuLayout();

// The colours of the shell's menus: the sub-functions they open run in
// textColour, the menus themselves (and the chart views) in white.
void SubFunctionColours(ProgramState& state);
void MenuColours(ProgramState& state);

// Shows the main menu and runs the chosen actions, drawing the menu anew
// after each. Never returns: QUIT throws ProgramExit; failures propagate as
// KorvelinError to the error recovery around it.
[[noreturn]] void MainMenu(ProgramState& state);

}  // namespace korvelin
