// The plot window's drawing: the list of drawn objects, the mark shapes, the
// screen furniture around the plot rectangle, the grid and the read-outs of
// the cursor's object.
#pragma once

#include "model/plotter/Marks.h"
#include "model/plotter/PlotView.h"
#include "platform/Console.h"
#include "state/ProgramState.h"

namespace korvelin {

// Draws a shape at the whole pixel (x, y). The same pixels whatever the
// colour, so drawing in the erase colour removes exactly the mark.
void DrawMarkShape(platform::Console& console, MarkShape shape, int x, int y, int colour);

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

}  // namespace korvelin
