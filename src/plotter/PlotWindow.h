// The sky plotter: the SET UP screen, the plot window's drawing (list, marks,
// frame, grid, read-outs) and the window itself, a chart view of the view
// kit. The drawing steps and key actions are public for the tests.
#pragma once

#include "model/plotter/Marks.h"
#include "model/plotter/NameMatch.h"
#include "model/plotter/PlotView.h"
#include "state/ProgramState.h"
#include "view/ChartView.h"

namespace korvelin {

// --- Settings screen ----------------------------------------------------------

// The two-page question-and-answer form of the plot settings (page 2: the
// observer's date, time, site and single object, unchecked). Returns to the
// caller, which redraws its menu.
void EditPlotSettings(ProgramState& state);

// --- Mark shapes ----------------------------------------------------------------

// Draws a shape at the whole pixel (x, y). The same pixels whatever the
// colour, so drawing in the erase colour removes exactly the mark.
void DrawMarkShape(platform::Console& console, MarkShape shape, int x, int y, int colour);

// --- The plot list and the window's drawing -----------------------------------

// ComputePlotScales of the plot settings into the window's geometry.
void ComputePlotScales(ProgramState& state);

// FillPlotList of the catalogue for the current view, then each listed mark
// drawn in pointColour, in list order.
void BuildPlotList(ProgramState& state);

// Entry `entry` (1-plotCount) of the PlotList in `colour`, at its rounded
// pixel position.
void DrawPlotMark(ProgramState& state, int entry, int colour);

// The whole furniture of the window on a cleared screen: rectangles, blue
// band, tics, labels, limits, status boxes, zoom box, header and outline.
void DrawPlotFrame(ProgramState& state, float zoom);

// Rectangles, band, header, limits and fixed fields again, without clearing.
void RefreshPlotFrame(ProgramState& state);

// Clamps zoom to 1-90, shows it in the zoom box and returns it.
float ShowZoom(ProgramState& state, float zoom);

// Lines on every second tic, at the spacings of the last DrawPlotFrame.
void DrawPlotGrid(ProgramState& state);

// Name, magnitude, X and Y value of entry `entry` in their fields.
void ShowCursorObject(ProgramState& state, int entry);

// --- The window and its key loop ------------------------------------------------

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
