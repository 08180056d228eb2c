// The two menus of the shell.
#pragma once

#include "state/ProgramState.h"
#include "ui/Menu.h"

namespace korvelin {

// The two layouts (title, rows, keys, frames), exposed for the tests.
const MenuSpec& MainMenuLayout();
const MenuSpec& PlotterMenuLayout();

// Shows the main menu and runs the chosen actions, drawing the menu anew
// after each. Never returns: QUIT throws ProgramExit; failures propagate as
// KorvelinError to the error recovery around it.
[[noreturn]] void MainMenu(ProgramState& state);

// Shows the PLOTTER menu until RETURN (Esc), which leaves menuRow = 12.
void PlotterMenu(ProgramState& state);

}  // namespace korvelin
