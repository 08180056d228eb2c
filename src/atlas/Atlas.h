// The atlas: the sky above the horizon as a disc, zenith in the centre,
// horizon on the rim, north up and east right, a chart view of the view kit
// (cursor stepping from object to object, find, group rings, key help, clock
// and real time, as in the plot window) with altitude circles for its grid.
// It shares the PlotList, its cursor and the PlotWindowState fields with the
// plot window.
#pragma once

#include "model/atlas/Projection.h"
#include "state/ProgramState.h"
#include "view/ChartView.h"

namespace korvelin {

// Opens the atlas and runs its key loop until Esc or Q; returns with pixel
// coordinates again and menuRow on the PLOTTER menu's ATLAS item (13).
void RunAtlas(ProgramState& state);

// The atlas as the view kit sees it: its clock at row 2, column 70, its
// points, read-outs, group rings, grid, real-time indicator and key table.
const ChartView& AtlasView();

// The redraw point, reached after opening, after T and after every real-time
// step: the disc and its furniture, then the list of every object strictly
// above the horizon and inside the magnitude filter, each drawn as one point.
// The screen is not cleared; the world window must be set.
void AtlasRedraw(ProgramState& state);

}  // namespace korvelin
