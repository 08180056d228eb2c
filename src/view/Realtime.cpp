#include "view/Realtime.h"

#include <cmath>
#include <string>

#include "astro/Conversion.h"
#include "model/astro/Calendar.h"
#include "model/astro/SummaryLine.h"
#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"
#include "model/solar/CatalogueBodies.h"
#include "view/ViewMarks.h"
#include "view/ViewText.h"

namespace korvelin {

namespace {

// The computed bodies are rewritten in their own slots for the new moment:
// ComputeAllBodies appends after `count`, so `count` stands just before the
// block while it runs and comes back afterwards, also when the run fails, so
// that a failed step never loses objects the catalogue held.
void RecomputeSolarBlock(ObserverSettings& observer, SolarState& solar, Catalogue& cat) {
  const int savedCount = cat.count;
  cat.count = solar.solarBlockStart - 1;
  solar.BodyKind = 0;
  try {
    ComputeAllBodies(observer, solar, cat);
  } catch (...) {
    cat.count = savedCount;
    throw;
  }
  cat.count = savedCount;
}

}  // namespace

void AdvanceClock(ObserverSettings& observer, const MenuState& menu, float minutes) {
  AdvanceClock(observer, minutes, menu.yearMin, menu.yearMax);
}

void RealtimeStep(ProgramState& state, const ChartView& view) {
  MenuState& menu = state.menu;
  PlotSettings& p = state.plot;

  try {
    menu.batchMode = 1;
    state.observer.libraryAnswer.assign(1, 'Y');  // the whole catalogue, no result screen
    // A step moves at most an hour, so each unit carries at most once; a
    // value from a file that is not a number becomes the smallest step.
    if (!(p.realtimeIncrement >= 1)) p.realtimeIncrement = 1;
    if (p.realtimeIncrement > 60) p.realtimeIncrement = 60;
    AdvanceClock(state.observer, state.menu, p.realtimeIncrement);
    menu.objectIndex = 1;
    if (state.solar.solarBlockStart > 0) RecomputeSolarBlock(state.observer, state.solar, state.catalogue);
    ViewTextAt(state, view, 20, 33, "WORKING:");
    PositionedOutput(state, view, [&] { ConvertNow(state); });
    EraseViewMarks(state, view);
    state.catalogue.summaryLine = SummaryLineOf(state.observer);
    menu.batchMode = 0;
    ViewTextAt(state, view, 20, 33, std::string(18, ' '));
  } catch (...) {
    // A failed step abandons its view for the main menu: the conversion is
    // no longer batched and the view's clock must not go on ticking there.
    menu.batchMode = 0;
    StopViewClock(state);
    throw;
  }
}

}  // namespace korvelin
