/*
 * Moves a chart view's cursor through the shared plot list, drawing with the functions the view
 * supplies; the walk reads the search text that asking stored, so asking comes first.
 */
#include "view/ViewCursor.h"

#include <string>

#include "platform/Console.h"
#include "platform/Graphics.h"
#include "text/CodePage.h"
#include "view/ViewText.h"

namespace korvelin {

void StepViewCursor(ProgramState& state, const ChartView& view, CursorDirection direction) {
  PlotList& list = state.plotList;
  PlotWindowState& w = state.plotWindow;
  if (list.plotCount <= 0) return;
  const CursorStep step = StepCursor(list.cursor, list.plotCount, direction, w.cursorShown);
  list.cursor = step.cursor;
  // Zero means the step leaves no mark to put back.
  if (step.restored != 0) view.drawMark(state, step.restored, platform::ColourIndex(state.plot.pointColour));
  const int bright = state.menu.solarBodyColour;
  view.drawMark(state, list.cursor, bright);
  view.drawMark(state, list.cursor, 0);
  state.console.Delay(w.cursorPause);
  view.drawMark(state, list.cursor, bright);
  view.showEntry(state, list.cursor, direction);
  w.cursorShown = true;
}

void AskSearchText(ProgramState& state, const ChartView& view) {
  auto& c = state.console;
  ViewTextAt(state, view, 2, 50, "FIND :" + std::string(static_cast<std::size_t>(view.findBlanks), ' '));
  // The clock is held while the user types, so a tick cannot move the text cursor mid-input.
  PositionedOutput(state, view, [&] {
    c.Locate(2, 60);
    state.plotWindow.searchText = c.InputText(" ");
  });
}

void WalkCursorToName(ProgramState& state, const ChartView& view) {
  const PlotList& list = state.plotList;
  const int target = FirstEntryNamed(list, UpperCase(state.plotWindow.searchText));
  // Fixed before the loop because each step moves list.cursor: from 2 to a match at 5 takes 3
  // steps, and a match behind the cursor gives a negative count, so nothing moves.
  const int steps = target != 0 ? target - list.cursor : list.plotCount;
  for (int k = 0; k < steps; ++k) StepViewCursor(state, view, CursorDirection::kNext);
}

}  // namespace korvelin
