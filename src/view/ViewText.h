// Positioned output of the chart views (the plot window and the atlas), kept
// whole against the view's once-per-second clock, which moves the text cursor.
#pragma once

#include <string_view>

#include "state/ProgramState.h"
#include "view/ChartView.h"
#include "view/ViewClock.h"

namespace korvelin {

// Runs `output` (a cursor move and its text) with the clock held, then shows
// a clock tick that fell due meanwhile.
template <typename Output>
void PositionedOutput(ProgramState& state, const ChartView& view, Output&& output) {
  PlotWindowState& w = state.plotWindow;
  const bool wasHeld = w.clockHeld;
  w.clockHeld = true;
  try {
    output();
  } catch (...) {
    w.clockHeld = wasHeld;
    throw;
  }
  w.clockHeld = wasHeld;
  if (!wasHeld && w.clockPending) {
    w.clockPending = false;
    ShowViewClock(state, view);
  }
}

// The text at (row, column) with the text cursor hidden, then a line end.
void ViewTextAt(ProgramState& state, const ChartView& view, int row, int column, std::string_view text);

// The value through a PrintFormatted mask at (row, column), cursor hidden,
// then a line end.
void ViewNumberAt(ProgramState& state, const ChartView& view, int row, int column, std::string_view mask,
                  double value);

// The summary line centred on row 1 at round(40 - length / 2) (halves to
// even), never left of column 1 and cut at the row's end: a header edited on
// the settings screen or read from a file may be as wide as the screen.
void ShowViewHeader(ProgramState& state, const ChartView& view);

// The colours both views draw their texts in: white on the background.
void ViewColours(ProgramState& state);

}  // namespace korvelin
