#include "shell/MainMenu.h"

#include "astro/Conversion.h"
#include "astro/Observer.h"
#include "astro/Precession.h"
#include "atlas/Atlas.h"
#include "catalogue/Editor.h"
#include "catalogue/Filer.h"
#include "eclipse/EclipseFinder.h"
#include "model/astro/SummaryLine.h"
#include "platform/Error.h"
#include "plotter/PlotWindow.h"
#include "shell/ErrorRecovery.h"
#include "solar/SolarScreens.h"
#include "tables/FunctionTables.h"
#include "ui/HelpViewer.h"

namespace korvelin {

namespace {

// Rows of the main menu items.
enum MainRow {
  kMainHelp = 6,
  kMainEdit = 8,
  kMainFile = 10,
  kMainPlot = 12,
  kMainHorizon = 14,
  kMainSolarSystem = 16,
  kMainFunction = 18,
  kMainShell = 20,
  kMainQuit = 22,
};

// Rows of the PLOTTER menu items.
enum PlotterRow {
  kPlotterHelp = 7,
  kPlotterSetUp = 9,
  kPlotterWindow = 11,
  kPlotterAtlas = 13,
  kPlotterEclipse = 15,
  kPlotterPrecess = 17,
  kPlotterReturn = 19,
};

// Sub-functions run in textColour; the menus themselves in white.
void SubFunctionColours(ProgramState& state) {
  state.console.SetColour(state.menu.textColour, state.menu.backgroundColour);
}
void MenuColours(ProgramState& state) {
  state.console.SetColour(7, state.menu.backgroundColour);
}

void RunMainAction(ProgramState& state) {
  auto& c = state.console;
  switch (state.menu.menuRow) {
    case kMainHelp:
      state.menu.helpFileName = "HELP1.DOC";
      HelpViewer(state);
      break;
    case kMainEdit:
      // The editor opens with its arrow on CHANGE and leaves it on EDIT.
      state.menu.menuRow = 15;
      SubFunctionColours(state);
      EditorMenu(state);
      MenuColours(state);
      break;
    case kMainFile:
      // The filer opens with its arrow on RECALL and leaves it on FILE.
      state.menu.menuRow = 9;
      SubFunctionColours(state);
      FilerMenu(state);
      MenuColours(state);
      break;
    case kMainPlot:
      SubFunctionColours(state);
      PlotterMenu(state);
      MenuColours(state);
      break;
    case kMainHorizon:
      SubFunctionColours(state);
      state.menu.formForSolarSystem = 0;
      ObserverForm(state);
      HorizonConversion(state);
      MenuColours(state);
      break;
    case kMainSolarSystem:
      SubFunctionColours(state);
      RunSolarSystem(state);
      MenuColours(state);
      break;
    case kMainFunction:
      SubFunctionColours(state);
      RunFunctionTables(state);
      MenuColours(state);
      break;
    case kMainShell:
      c.ClearScreen();
      c.RunShell();
      break;
    case kMainQuit:
      c.ClearScreen();
      c.SetScreenMode(0);
      c.KeyLineOn();
      throw ProgramExit{0};
    default:
      break;
  }
}

void RunPlotterAction(ProgramState& state) {
  switch (state.menu.menuRow) {
    case kPlotterHelp:
      state.menu.helpFileName = "HELP2.DOC";
      HelpViewer(state);
      break;
    case kPlotterSetUp:
      EditPlotSettings(state);
      break;
    case kPlotterWindow:
      MenuColours(state);
      RunPlotWindow(state);
      SubFunctionColours(state);
      break;
    case kPlotterAtlas:
      MenuColours(state);
      RunAtlas(state, &RealtimeStep);
      SubFunctionColours(state);
      break;
    case kPlotterEclipse:
      RunEclipseFinder(state);
      break;
    case kPlotterPrecess:
      Precession(state);
      break;
    default:
      break;
  }
}

}  // namespace

const MenuSpec& MainMenuLayout() {
  static const MenuSpec layout{
      .title = "K    O    R    V    E    L    I    N",
      .titleColumn = 23,
      .firstRow = kMainHelp,
      .rowStep = 2,
      .labels = {"H E L P [F1]", "E D I T [F2]", "F I L E [F3]", "P L O T [F4]",
                 "H O R I Z O N [F5]", "S O L   S Y S T E M [F6]", "F U N C T I O N [F7]",
                 "S H E L L [F8]", "Q U I T [F9]"},
      .functionKeys = 9,
      .escRow = 0,
      .frames = 3,
      .frameColour = -1,
  };
  return layout;
}

const MenuSpec& PlotterMenuLayout() {
  static const MenuSpec layout = SubMenuLayout(
      "P     L     O     T     T     E     R", 22,
      {"H E L P [F1]", "S E T  U P [F2]", "W I N D O W [F3]", "A T L A S [F4]",
       "E C L I P S E [F5]", "P R E C E S S [F6]", "R E T U R N <ESC>"},
      -1);  // frameColour is set when drawn
  return layout;
}

void MainMenu(ProgramState& state) {
  for (;;) {
    state.solar.solarFlag = false;
    state.solar.functionFlag = false;
    state.solar.eclipseFlag = false;
    state.menu.formForSolarSystem = 0;
    DrawMenu(state, MainMenuLayout());
    ShowErrorLine(state);
    ChooseFromMenu(state, MainMenuLayout());
    RunMainAction(state);
  }
}

void PlotterMenu(ProgramState& state) {
  state.catalogue.summaryLine = SummaryLineOf(state.observer);
  auto& plot = state.plot;
  plot.plotLeft = 127;
  plot.plotTop = 50;
  state.plotList.cursor = 1;
  // Provisional scales; the plot window recomputes them before it draws.
  plot.xScale = plot.widthFactor / plot.xMax;
  plot.yScale = plot.heightFactor / plot.yMax;
  state.menu.menuRow = kPlotterWindow;

  MenuSpec layout = PlotterMenuLayout();
  for (;;) {
    layout.frameColour = state.menu.frameColour;
    MenuScreen(state, layout);
    if (state.menu.menuRow == kPlotterReturn) {
      state.menu.menuRow = kMainPlot;
      return;
    }
    RunPlotterAction(state);
  }
}

}  // namespace korvelin
