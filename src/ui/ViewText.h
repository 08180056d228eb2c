// Positioned output of the chart views (the plot window and the atlas), kept
// whole against the view's once-per-second clock, which moves the text cursor.
#pragma once

#include <string_view>

#include "state/ProgramState.h"

namespace korvelin {

// A routine a view hands to shared steps: its clock (ShowPlotClock,
// ShowAtlasClock) or its mark eraser.
using ViewRoutine = void (*)(ProgramState&);

// Runs `output` (a cursor move and its text) with the clock held, then shows
// a clock tick that fell due meanwhile by calling `clock`. A view's clock
// routine must begin like ShowClockAt: while clockHeld is set it only sets
// clockPending and returns.
template <typename Output>
void PositionedOutput(ProgramState& state, ViewRoutine clock, Output&& output) {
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
    clock(state);
  }
}

// The clock text at (row, column), then the text cursor to row 20, column
// 44; while positioned output holds the clock, only noted as pending. The
// plot window's and the atlas's clocks differ only in where they stand.
void ShowClockAt(ProgramState& state, int row, int column);

// The text at (row, column) with the text cursor hidden, then a line end.
void ViewTextAt(ProgramState& state, ViewRoutine clock, int row, int column, std::string_view text);

// The value through a PrintFormatted mask at (row, column), cursor hidden,
// then a line end.
void ViewNumberAt(ProgramState& state, ViewRoutine clock, int row, int column, std::string_view mask,
                  double value);

// The summary line centred on row 1 at round(40 - length / 2) (halves to
// even), never left of column 1 and cut at the row's end: a header edited on
// the settings screen or read from a file may be as wide as the screen.
void ShowViewHeader(ProgramState& state, ViewRoutine clock);

}  // namespace korvelin
