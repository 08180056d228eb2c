/*
 * Waits for a key or for the next real-time step, lets the view's table choose the action, and
 * hands back what the redraw cycle has to do next. Actions change the program state and answer
 * with a KeyResult: kStay and kStartRealtime are dealt with inside the loop, the others end it.
 * While realtimeRuns is above zero, steps fall due by lastStepTime. A step empties the plot list,
 * so kRedraw follows each one.
 */
#include "view/ViewKeys.h"

#include <cstddef>
#include <string>

#include "model/plotter/PlotView.h"
#include "platform/Console.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "ui/Menu.h"
#include "view/Realtime.h"
#include "view/ViewCursor.h"
#include "view/ViewMarks.h"
#include "view/ViewText.h"

namespace korvelin {

namespace {

constexpr float kArrowPause = 0.09f;  // seconds the cursor stays dark after Left and Right

// The first line of the table that matches wins. A character the table lacks gives nullptr, and
// the key loop then treats it as kStay.
const ViewKey* KeyFor(const ChartView& view, char ch) {
  for (const ViewKey& k : view.keys) {
    if (ch == k.key || ch == k.alsoKey) return &k;
  }
  return nullptr;
}

// A real-time step and what the view keeps of it: the time of the step, and
// no list until the redraw builds the new one.
void ViewRealtimeStep(ProgramState& state, const ChartView& view) {
  if (view.beforeRealtimeStep != nullptr) view.beforeRealtimeStep(state);
  RealtimeStep(state, view);
  // Taken after the step, so the delay runs from its end and a slow step does not make the next
  // one due at once.
  state.plotWindow.lastStepTime = state.console.Seconds();
  state.plotList.plotCount = 0;
}

KeyResult MoveCursor(ProgramState& state, const ChartView& view, float pause, CursorDirection direction) {
  // The pause stays in the state after the move, which is how AdvanceCursorKey, setting none,
  // moves with the last one.
  state.plotWindow.cursorPause = pause;
  StepViewCursor(state, view, direction);
  return KeyResult::kStay;
}

}  // namespace

KeyResult RunViewKeys(ProgramState& state, const ChartView& view) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  for (;;) {
    // Between keys only the clock display (the console's tick handler) and a
    // real-time step change the view.
    const std::string key =
        c.PollKey(w.realtimeRuns > 0
                      ? platform::KeyWait::SecondsAfter(w.lastStepTime, static_cast<double>(state.plot.realtimeDelay))
                      : platform::KeyWait::KeysOnly());
    KeyResult result = KeyResult::kStay;
    if (key == keys::kEscKey) {
      result = KeyResult::kLeave;
    } else if (const ViewKey* k = KeyFor(view, keys::LastCharacter(key))) {
      result = k->action(state, view);
    }
    // Leaving, restarting and redrawing go ahead of a step that is due.
    if (result != KeyResult::kStay && result != KeyResult::kStartRealtime) return result;

    // Also reached with kStartRealtime: if a step is due, it is run and the start request dropped,
    // as real time is already on.
    if (w.realtimeRuns > 0 &&
        SecondsSince(w.lastStepTime, c.Seconds()) > static_cast<double>(state.plot.realtimeDelay)) {
      ViewRealtimeStep(state, view);
      return KeyResult::kRedraw;
    }
    if (result == KeyResult::kStartRealtime) {
      view.realtimeIndicator(state, true);
      ViewRealtimeStep(state, view);
      ++w.realtimeRuns;
      return KeyResult::kRedraw;
    }
  }
}

void ShowViewKeys(ProgramState& state, const ChartView& view) {
  auto& c = state.console;
  c.TickOff();
  // A tick still pending here would otherwise be drawn by the next PositionedOutput.
  state.plotWindow.clockPending = false;
  c.ClearScreen();
  c.SetColour(14, state.menu.backgroundColour);
  c.Locate(view.keyHelpRow, 1);
  // The indent has to be at least 8, since the difference becomes an unsigned length; 20 gives 12
  // spaces.
  const std::string indent(static_cast<std::size_t>(state.menu.menuIndent - 8), ' ');
  for (const ViewKey& k : view.keys) {
    if (k.help.empty()) continue;
    if (k.gapBefore) c.Newline();
    c.PrintText(indent + std::string(k.help));
    c.Newline();
  }
  c.Locate(24, 28, 0);
  c.PrintLine("P R E S S   A N Y   K E Y");
  const int axis = platform::ColourIndex(state.plot.axisColour);
  const double* box = view.screenBox;
  // Three nested boxes make the thick frame: corners 0,0 and 639,349 are followed by 1,1 and
  // 638,348, then 2,2 and 637,347.
  for (double inset : {0.0, 1.0, 2.0}) {
    c.Line(box[0] + inset, box[1] + inset, box[2] - inset, box[3] - inset, axis, platform::LineShape::kBox);
  }
  WaitForAnyKey(c);
  // Replaces the help's colour 14 before the clock's ticks start again.
  ViewColours(state);
  c.TickOn();
}

KeyResult AdvanceCursorKey(ProgramState& state, const ChartView& view) {
  StepViewCursor(state, view, CursorDirection::kNext);
  return KeyResult::kStay;
}

KeyResult CursorRightKey(ProgramState& state, const ChartView& view) {
  return MoveCursor(state, view, kArrowPause, CursorDirection::kNext);
}

KeyResult CursorLeftKey(ProgramState& state, const ChartView& view) {
  return MoveCursor(state, view, kArrowPause, CursorDirection::kPrevious);
}

KeyResult CursorUpKey(ProgramState& state, const ChartView& view) {
  return MoveCursor(state, view, 0, CursorDirection::kNext);
}

KeyResult CursorDownKey(ProgramState& state, const ChartView& view) {
  return MoveCursor(state, view, 0, CursorDirection::kPrevious);
}

KeyResult GroupKey(ProgramState& state, const ChartView& view) {
  ShowCursorGroup(state, view);
  return KeyResult::kStay;
}

KeyResult GridKey(ProgramState& state, const ChartView& view) {
  // The grid is drawn here at once because kStay brings no redraw.
  state.plotWindow.gridOn = true;
  view.drawGrid(state);
  return KeyResult::kStay;
}

KeyResult StartRealtimeKey(ProgramState&, const ChartView&) { return KeyResult::kStartRealtime; }

KeyResult StopRealtimeKey(ProgramState& state, const ChartView& view) {
  // Zero ends real time however often it was started: the loop waits for keys only and finds no
  // step due.
  state.plotWindow.realtimeRuns = 0;
  view.realtimeIndicator(state, false);
  return KeyResult::kStay;
}

KeyResult QuitKey(ProgramState&, const ChartView&) { return KeyResult::kLeave; }

}  // namespace korvelin
