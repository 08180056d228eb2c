// What a chart view (the plot window, the atlas) supplies to the view kit:
// where its clock stands, how it draws, erases and rings a listed object,
// its read-outs, grid and real-time indicator, and its key table. The kit
// does the rest (cursor, find, group, key help, clock, real-time step, key
// loop) alike for both views.
#pragma once

#include <span>

#include "model/plotter/CursorStep.h"
#include "state/ProgramState.h"
#include "view/ViewKey.h"

namespace korvelin {

using ViewRoutine = void (*)(ProgramState& state);

struct ChartView {
  // The clock box: the once-per-second time at (clockRow, clockColumn), and
  // the blanks that clear it when the view is left.
  int clockRow;
  int clockColumn;
  int clockBlanks;
  // PlotList entry `entry` in `colour`: the cursor's blink and the mark of
  // the entry the cursor leaves.
  void (*drawMark)(ProgramState& state, int entry, int colour);
  // Entry `entry` erased, before the sky moves under the view.
  void (*eraseMark)(ProgramState& state, int entry);
  // The read-outs of the cursor's entry after a step in `direction`.
  void (*showEntry)(ProgramState& state, int entry, CursorDirection direction);
  // A ring in `colour` around entry `entry`, a member of the group shown.
  void (*ringMember)(ProgramState& state, int entry, int colour);
  // The plot window shows a group for a moment and erases its rings (they
  // would cut into the marks); the atlas's rings stay until its next redraw.
  bool flashGroup;
  ViewRoutine drawGrid;
  // The sign that real time runs, drawn (`on`) or taken away.
  void (*realtimeIndicator)(ProgramState& state, bool on);
  // What the view forgets before a real-time step; may be null.
  ViewRoutine beforeRealtimeStep;
  // Blanks after "FIND :" that clear the last search text.
  int findBlanks;
  // The key help's first row, and the screen's corners (left, top, right,
  // bottom) in the view's coordinates, which the help's frames follow.
  int keyHelpRow;
  double screenBox[4];
  std::span<const ViewKey> keys;
};

}  // namespace korvelin
