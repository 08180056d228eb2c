// The real-time step shared by the plot window and the atlas: the observing
// clock moves on, the computed bodies and the whole catalogue are recomputed
// for the new moment, and the view's old marks are erased so that the
// caller's redraw finds a clean chart.
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>

#include "astro/Conversion.h"
#include "astro/Observer.h"
#include "atlas/Atlas.h"
#include "plotter/PlotWindow.h"
#include "solar/AllBodies.h"

namespace korvelin {

namespace {

using ClockHandler = void (*)(ProgramState&);

ClockHandler ClockOf(ActiveView view) { return view == ActiveView::kAtlas ? &ShowAtlasClock : &ShowPlotClock; }

// A positioned text of the step, kept whole against the view's clock.
void TextAt(ProgramState& state, ActiveView view, int row, int column, std::string_view text) {
  PositionedOutput(state, ClockOf(view), [&] {
    state.console.Locate(row, column, 0);
    state.console.PrintLine(text);
  });
}

// The computed bodies are rewritten in their own slots for the new moment:
// ComputeAllBodies appends after `count`, so `count` stands just before the
// block while it runs and comes back afterwards, also when the run fails, so
// that a failed step never loses objects the catalogue held.
void RecomputeSolarBlock(ProgramState& state) {
  Catalogue& cat = state.catalogue;
  const int savedCount = cat.count;
  cat.count = state.solar.solarBlockStart - 1;
  state.solar.BodyKind = 0;
  try {
    ComputeAllBodies(state);
  } catch (...) {
    cat.count = savedCount;
    throw;
  }
  cat.count = savedCount;
}

void EraseOldMarks(ProgramState& state, ActiveView view) {
  if (view == ActiveView::kPlotWindow) {
    ErasePlotMarks(state);
    return;
  }
  // The atlas draws every object as one point; only the listed points that
  // pass the magnitude filter were drawn.
  const PlotList& list = state.plotList;
  const PlotSettings& p = state.plot;
  for (int k = 1; k <= list.plotCount && k < PlotList::kSlots; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (list.magnitude[i] >= p.minMagnitude && list.magnitude[i] <= p.maxMagnitude) {
      state.console.SetPixel(list.pixelX[i], list.pixelY[i], 0);
    }
  }
}

}  // namespace

void AdvanceClock(ProgramState& state, float minutes) {
  AdvanceClock(state.observer, minutes, state.menu.yearMin, state.menu.yearMax);
}

void RealtimeStep(ProgramState& state, ActiveView activeView) {
  auto& c = state.console;
  MenuState& menu = state.menu;
  PlotSettings& p = state.plot;

  try {
    menu.batchMode = 1;
    state.observer.libraryAnswer.assign(1, 'Y');  // the whole catalogue, no result screen
    // A step moves at most an hour, so each unit carries at most once; a
    // value from a file that is not a number becomes the smallest step.
    if (!(p.realtimeIncrement >= 1)) p.realtimeIncrement = 1;
    if (p.realtimeIncrement > 60) p.realtimeIncrement = 60;
    AdvanceClock(state, p.realtimeIncrement);
    menu.objectIndex = 1;
    if (state.solar.solarBlockStart > 0) RecomputeSolarBlock(state);
    TextAt(state, activeView, 20, 33, "WORKING:");
    PositionedOutput(state, ClockOf(activeView), [&] { ConvertNow(state); });
    EraseOldMarks(state, activeView);
    BuildSummaryLine(state);
    menu.batchMode = 0;
    TextAt(state, activeView, 20, 33, std::string(18, ' '));
  } catch (...) {
    // A failed step abandons its view for the main menu: the conversion is
    // no longer batched and the view's clock must not go on ticking there.
    menu.batchMode = 0;
    c.TickOff();
    state.plotWindow.clockHeld = false;
    state.plotWindow.clockPending = false;
    throw;
  }
}

}  // namespace korvelin
