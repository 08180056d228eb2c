// The clock box of a chart view: the time once a second where the view
// wants it, kept out of the way of the view's positioned texts.
#pragma once

#include "state/ProgramState.h"
#include "view/ChartView.h"

namespace korvelin {

// The time at the view's clock box, then the text cursor to row 20, column
// 44, hidden; while positioned output holds the clock, only noted as pending.
void ShowViewClock(ProgramState& state, const ChartView& view);

// The view's clock made the console's once-per-second handler, neither held
// nor pending; the caller turns the ticks on. `view` must outlive the handler.
void StartViewClock(ProgramState& state, const ChartView& view);

// The ticks off and the clock neither held nor pending: on leaving a view,
// also by a failure, so that no clock goes on printing into the screens that
// follow.
void StopViewClock(ProgramState& state);

// Blanks over the clock box.
void EraseViewClock(platform::Console& console, const ChartView& view);

}  // namespace korvelin
