// The marks of a chart view as a whole: erasing them before the sky moves,
// and the rings of a group of objects.
#pragma once

#include "state/ProgramState.h"
#include "view/ChartView.h"

namespace korvelin {

// Every listed entry erased with the view's eraser: the old sky vanishes
// without clearing the screen.
void EraseViewMarks(ProgramState& state, const ChartView& view);

// The group of the cursor's entry: its name becomes the group name, and every
// listed entry whose name begins with the group prefix (GroupPrefixLength)
// gets the view's ring. Nothing without an entry under the cursor. A view
// that flashes its groups first erases the last group's rings and erases the
// new ones a second later, drawing the marks under them again.
void ShowCursorGroup(ProgramState& state, const ChartView& view);

}  // namespace korvelin
