// The real-time step of the chart views: the observing clock moves on, the
// computed bodies and the whole catalogue are recomputed for the new moment
// with the conversion's own screen step, and the view's old marks are erased
// so that the view's redraw finds a clean chart.
#pragma once

#include "state/ProgramState.h"
#include "view/ChartView.h"

namespace korvelin {

// One real-time step for `view`; the caller redraws. Its texts are kept whole
// against the view's clock.
void RealtimeStep(ProgramState& state, const ChartView& view);

// Moves the observer's date and time on by `minutes` (at most 60), carrying
// once into the hour, the day, the month and the year.
void AdvanceClock(ObserverSettings& observer, const MenuState& menu, float minutes);

}  // namespace korvelin
