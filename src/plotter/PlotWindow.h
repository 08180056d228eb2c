// The sky plotter: the SET UP screen, the plot window's drawing (list, marks,
// frame, grid, read-outs, clock), its key loop and the real-time step that
// the atlas runs too (handed to it by the main menu). The drawing steps and
// key actions are public for the real-time step and the tests.
#pragma once

#include <string_view>

#include "model/plotter/Marks.h"
#include "model/plotter/NameMatch.h"
#include "model/plotter/PlotView.h"
#include "state/ProgramState.h"
#include "ui/ViewText.h"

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

// Every listed mark in eraseColour: the old view vanishes without clearing
// the screen.
void ErasePlotMarks(ProgramState& state);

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

// The once-per-second clock of the window: the time in the TIME box, the
// text cursor to row 20, column 44. Noted for later while the clock is held.
void ShowPlotClock(ProgramState& state);

// --- The window and its key loop ------------------------------------------------

// Opens the plot window and runs its key loop until Esc or Q; returns with
// the screen cleared and menuRow on the PLOTTER menu's WINDOW item (11).
void RunPlotWindow(ProgramState& state);

enum class SlewDirection { kRight, kLeft };

// The key actions, public for the atlas and the tests. The view-changing ones
// return true when they changed the view (the window then redraws).
void CursorNext(ProgramState& state);
void CursorPrevious(ProgramState& state);
bool ZoomToCursor(ProgramState& state);
void RestorePreviousView(ProgramState& state);
void RestoreInitialView(ProgramState& state);
bool Slew(ProgramState& state, SlewDirection direction);
bool FindObject(ProgramState& state);
void LocateFoundObject(ProgramState& state);
void ShowGroup(ProgramState& state);
void ClearGroupRings(ProgramState& state, std::string_view name);
void ShowPlotKeys(ProgramState& state);

// --- Real time ------------------------------------------------------------------

// One real-time step for the view that calls it: advances the observing time,
// recomputes the sky and erases the view's old marks with `eraseMarks`; the
// caller redraws. Its texts are kept whole against the view's `clock`.
void RealtimeStep(ProgramState& state, ViewRoutine clock, ViewRoutine eraseMarks);

// Moves the observer's date and time on by `minutes` (at most 60), carrying
// once into the hour, the day, the month and the year.
void AdvanceClock(ProgramState& state, float minutes);

}  // namespace korvelin
