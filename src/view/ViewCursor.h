// The cursor of a chart view: a step to the next or previous listed object,
// which blinks it and shows its read-outs, and the walk of a find.
#pragma once

#include "model/plotter/CursorStep.h"
#include "state/ProgramState.h"
#include "view/ChartView.h"

namespace korvelin {

// One step of the cursor (StepCursor): the mark it leaves back in the point
// colour, the new one blinking once (bright, dark for cursorPause, bright)
// and its read-outs. Nothing when the list is empty.
void StepViewCursor(ProgramState& state, const ChartView& view, CursorDirection direction);

// "FIND :" at row 2, column 50, and the search text read at column 60.
void AskSearchText(ProgramState& state, const ChartView& view);

// The cursor walks forward visibly, one step at a time, from where it stands
// (no entry, or the first) to the first entry whose name begins with the
// search text; it takes as many steps as the list is long when none does.
void WalkCursorToName(ProgramState& state, const ChartView& view);

}  // namespace korvelin
