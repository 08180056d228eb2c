/*
 * Runs the top-level loop: reset the mode flags, draw the menu, show a pending error, take a
 * choice and run it. The choice travels in state.menu.menuRow, which RunMainAction switches on and
 * which some actions overwrite to place the arrow of the menu they open. The loop has no exit of
 * its own, so control leaves it only by an exception.
 */
#include "shell/MainMenu.h"

#include "astro/Conversion.h"
#include "astro/Observer.h"
#include "catalogue/Editor.h"
#include "catalogue/Filer.h"
#include "platform/Console.h"
#include "shell/ErrorRecovery.h"
#include "shell/PlotterMenu.h"
#include "solar/SolarScreens.h"
#include "tables/FunctionTables.h"
#include "text/Error.h"
#include "ui/HelpViewer.h"
#include "ui/MenuRows.h"

namespace korvelin {

void SubFunctionColours(ProgramState& state) {
  state.console.SetColour(state.menu.textColour, state.menu.backgroundColour);
}

void MenuColours(ProgramState& state) { state.console.SetColour(7, state.menu.backgroundColour); }

namespace {

void RunMainAction(ProgramState& state) {
  auto& c = state.console;
  switch (state.menu.menuRow) {
    case main_menu::kHelp.row:
      state.menu.helpFileName = "HELP1.DOC";
      HelpViewer(state);
      break;
    case main_menu::kEdit.row:
      // The editor opens with its arrow on CHANGE and leaves it on EDIT.
      state.menu.menuRow = editor_menu::kChange.row;
      SubFunctionColours(state);
      EditorMenu(state);
      MenuColours(state);
      break;
    case main_menu::kFile.row:
      // The filer opens with its arrow on RECALL and leaves it on FILE.
      state.menu.menuRow = filer_menu::kRecall.row;
      SubFunctionColours(state);
      FilerMenu(state);
      MenuColours(state);
      break;
    case main_menu::kPlot.row:
      // PlotterMenu swaps this colour pair the other way round for its plot window and atlas, so
      // it relies on being entered in the sub-function colours.
      SubFunctionColours(state);
      PlotterMenu(state);
      MenuColours(state);
      break;
    case main_menu::kHorizon.row:
      SubFunctionColours(state);
      state.menu.formForSolarSystem = 0;
      ObserverForm(state);
      HorizonConversion(state);
      MenuColours(state);
      break;
    case main_menu::kSolarSystem.row:
      SubFunctionColours(state);
      RunSolarSystem(state);
      MenuColours(state);
      break;
    case main_menu::kFunction.row:
      SubFunctionColours(state);
      RunFunctionTables(state);
      MenuColours(state);
      break;
    case main_menu::kShell.row:
      c.ClearScreen();
      c.RunShell();
      break;
    case main_menu::kQuit.row:
      // The screen is restored before the throw, since nothing after it in this function runs.
      c.ClearScreen();
      c.SetScreenMode(0);
      c.KeyLineOn();
      throw ProgramExit{0};
    default:
      break;
  }
}

}  // namespace

const MenuSpec& MainMenuLayout() {
  // Built on the first call and kept, so the returned reference stays valid. A new entry in kItems
  // reaches the labels and key count by itself but needs its own case in RunMainAction, where an
  // unmatched row does nothing.
  static const MenuSpec layout{
      .title = "K    O    R    V    E    L    I    N",
      .titleColumn = 23,
      .firstRow = main_menu::kItems.front().row,
      .rowStep = 2,
      .labels = LabelsOf(main_menu::kItems),
      .functionKeys = static_cast<int>(main_menu::kItems.size()),
      .escRow = 0,
      .frames = 3,
      .frameColour = -1,
  };
  return layout;
}

void MainMenu(ProgramState& state) {
  for (;;) {
    // Cleared on every pass so that values left by the previous action don't carry into the next.
    state.solar.solarFlag = false;
    state.solar.functionFlag = false;
    state.solar.eclipseFlag = false;
    state.menu.formForSolarSystem = 0;
    DrawMenu(state, MainMenuLayout());
    // Comes after the drawing so the line lands on the finished menu; a recorded 24 shows on this
    // pass and is gone on the next.
    ShowErrorLine(state);
    ChooseFromMenu(state, MainMenuLayout());
    RunMainAction(state);
  }
}

}  // namespace korvelin
