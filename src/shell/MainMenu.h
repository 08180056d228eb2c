// The main menu of the shell.
#pragma once

#include "shell/PlotterMenu.h"  // the menu its PLOT item opens, at hand with it
#include "state/ProgramState.h"
#include "ui/Menu.h"

namespace korvelin {

// Its layout (title, rows, keys, frames), exposed for the tests.
const MenuSpec& MainMenuLayout();

// Shows the main menu and runs the chosen actions, drawing the menu anew
// after each. Never returns: QUIT throws ProgramExit; failures propagate as
// KorvelinError to the error recovery around it.
[[noreturn]] void MainMenu(ProgramState& state);

}  // namespace korvelin
