#include "ui/ViewText.h"

#include <cstddef>
#include <string>

#include "platform/Graphics.h"

namespace korvelin {

void ShowClockAt(ProgramState& state, int row, int column) {
  PlotWindowState& w = state.plotWindow;
  if (w.clockHeld) {
    w.clockPending = true;
    return;
  }
  // Shown late (after a held text) this runs outside the tick handler, so its
  // own cursor move and text are held too; a tick due meanwhile is this one.
  auto& c = state.console;
  w.clockHeld = true;
  try {
    const std::string time = c.TimeText();
    c.Locate(row, column);
    c.PrintText(time);
    c.Locate(20, 44, 0);
  } catch (...) {
    w.clockHeld = false;
    throw;
  }
  w.clockHeld = false;
  w.clockPending = false;
}

void ViewTextAt(ProgramState& state, ViewRoutine clock, int row, int column, std::string_view text) {
  PositionedOutput(state, clock, [&] {
    state.console.Locate(row, column, 0);
    state.console.PrintLine(text);
  });
}

void ViewNumberAt(ProgramState& state, ViewRoutine clock, int row, int column, std::string_view mask,
                  double value) {
  PositionedOutput(state, clock, [&] {
    state.console.Locate(row, column, 0);
    state.console.PrintFormatted(mask, value);
    state.console.Newline();
  });
}

void ShowViewHeader(ProgramState& state, ViewRoutine clock) {
  const std::string& header = state.catalogue.summaryLine;
  int column = platform::RoundHalfEven(40.0 - static_cast<double>(header.size()) / 2.0);
  if (column < 1) column = 1;
  ViewTextAt(state, clock, 1, column, std::string_view(header).substr(0, static_cast<std::size_t>(81 - column)));
}

}  // namespace korvelin
