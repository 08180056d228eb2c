#include "view/ViewClock.h"

#include <string>

#include "platform/Console.h"

namespace korvelin {

void ShowViewClock(ProgramState& state, const ChartView& view) {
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
    c.Locate(view.clockRow, view.clockColumn);
    c.PrintText(time);
    c.Locate(20, 44, 0);
  } catch (...) {
    w.clockHeld = false;
    throw;
  }
  w.clockHeld = false;
  w.clockPending = false;
}

void StartViewClock(ProgramState& state, const ChartView& view) {
  state.plotWindow.clockHeld = false;
  state.plotWindow.clockPending = false;
  state.console.SetTickHandler(1, [&state, &view] { ShowViewClock(state, view); });
}

void StopViewClock(ProgramState& state) {
  state.console.TickOff();
  state.plotWindow.clockHeld = false;
  state.plotWindow.clockPending = false;
}

void EraseViewClock(platform::Console& console, const ChartView& view) {
  console.Locate(view.clockRow, view.clockColumn);
  console.PrintSpaces(view.clockBlanks);
  console.Newline();
}

}  // namespace korvelin
