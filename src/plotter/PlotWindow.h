// The plot window, a chart view of the view kit: its redraw cycle, its key
// table and its own key actions (zoom, restore, slews, find), public for the
// tests.
#pragma once

#include "state/ProgramState.h"
#include "view/ChartView.h"

namespace korvelin {

// Opens the plot window and runs its key loop until Esc or Q; returns with
// the screen cleared and menuRow on the PLOTTER menu's WINDOW item (11).
void RunPlotWindow(ProgramState& state);

// The window as the view kit sees it: its clock in the TIME box, its marks,
// read-outs, group rings, grid, real-time indicator and key table.
const ChartView& PlotWindowView();

enum class SlewDirection { kRight, kLeft };

// The window's own key actions. The view-changing ones return true when they
// changed the view (the window then redraws).
bool ZoomToCursor(ProgramState& state);
void RestorePreviousView(ProgramState& state);
void RestoreInitialView(ProgramState& state);
bool Slew(ProgramState& state, SlewDirection direction);
bool FindObject(ProgramState& state);
// The cursor walked to the first entry named like the search text of the
// find that set the view.
void LocateFoundObject(ProgramState& state);

}  // namespace korvelin
