// The PLOTTER menu: help, the plot settings, the plot window, the atlas, the
// eclipse finder and the precession. It stands in the shell beside the main
// menu because it opens the screens of several subsystems.
#include "shell/PlotterMenu.h"

#include "astro/PrecessionScreen.h"
#include "atlas/Atlas.h"
#include "eclipse/EclipseFinder.h"
#include "model/astro/SummaryLine.h"
#include "plotter/PlotSetup.h"
#include "plotter/PlotWindow.h"
#include "shell/MainMenu.h"
#include "ui/HelpViewer.h"
#include "ui/MenuRows.h"

namespace korvelin {

namespace {

void RunPlotterAction(ProgramState& state) {
  switch (state.menu.menuRow) {
    case plotter_menu::kHelp.row:
      state.menu.helpFileName = "HELP2.DOC";
      HelpViewer(state);
      break;
    case plotter_menu::kSetUp.row:
      EditPlotSettings(state);
      break;
    case plotter_menu::kWindow.row:
      MenuColours(state);
      RunPlotWindow(state);
      SubFunctionColours(state);
      break;
    case plotter_menu::kAtlas.row:
      MenuColours(state);
      RunAtlas(state);
      SubFunctionColours(state);
      break;
    case plotter_menu::kEclipse.row:
      RunEclipseFinder(state);
      break;
    case plotter_menu::kPrecess.row:
      Precession(state);
      break;
    default:
      break;
  }
}

}  // namespace

const MenuSpec& PlotterMenuLayout() {
  static const MenuSpec layout =
      SubMenuLayout("P     L     O     T     T     E     R", 22, plotter_menu::kItems,
                    -1);  // frameColour is set when drawn
  return layout;
}

void PlotterMenu(ProgramState& state) {
  state.catalogue.summaryLine = SummaryLineOf(state.observer);
  auto& plot = state.plot;
  const PlotSettings fresh;
  plot.plotLeft = fresh.plotLeft;
  plot.plotTop = fresh.plotTop;
  state.plotList.cursor = 1;
  // Provisional scales; the plot window recomputes them before it draws.
  plot.xScale = plot.widthFactor / plot.xMax;
  plot.yScale = plot.heightFactor / plot.yMax;
  state.menu.menuRow = plotter_menu::kWindow.row;

  MenuSpec layout = PlotterMenuLayout();
  for (;;) {
    layout.frameColour = state.menu.frameColour;
    MenuScreen(state, layout);
    if (state.menu.menuRow == plotter_menu::kReturn.row) {
      state.menu.menuRow = main_menu::kPlot.row;
      return;
    }
    RunPlotterAction(state);
  }
}

}  // namespace korvelin
