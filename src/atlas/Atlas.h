// The atlas: the sky above the horizon as a disc, zenith in the centre,
// horizon on the rim, north up and east right, with a cursor stepping from
// object to object, find, group rings, altitude circles, key help and the
// real-time mode of the plot window. It shares the PlotList, its cursor and
// the PlotWindowState fields with the plot window.
#pragma once

#include "model/atlas/Projection.h"
#include "state/ProgramState.h"
#include "ui/ViewText.h"

namespace korvelin {

// The real-time step the atlas runs: the plotter's RealtimeStep, handed in
// by the main menu, so that the atlas does not reach into the plotter.
using RealtimeStepRoutine = void (*)(ProgramState& state, ViewRoutine clock, ViewRoutine eraseMarks);

// Opens the atlas and runs its key loop until Esc or Q; returns with pixel
// coordinates again and menuRow on the PLOTTER menu's ATLAS item (13).
void RunAtlas(ProgramState& state, RealtimeStepRoutine realtimeStep);

// The redraw point, reached after opening, after T and after every real-time
// step: the disc and its furniture, then the list of every object strictly
// above the horizon and inside the magnitude filter, each drawn as one point.
// The screen is not cleared; the world window must be set.
void AtlasRedraw(ProgramState& state);

// The key actions, public for the tests.
void AtlasCursorNext(ProgramState& state);
// `cursorPause` as the arrow keys set it; the altitude read-out of a backward
// step stands one column further right.
void AtlasCursorPrevious(ProgramState& state);
void AtlasFind(ProgramState& state);
void AtlasGroup(ProgramState& state);
void DrawAtlasGrid(ProgramState& state);
// Waits for a key; the caller opens the atlas afresh afterwards.
void ShowAtlasKeys(ProgramState& state);

// The once-per-second clock of the atlas: the time at row 2, column 70, then
// the text cursor to row 20, column 44, hidden. Noted for later while the
// clock is held by a positioned text.
void ShowAtlasClock(ProgramState& state);

// The listed points in colour 0, before a real-time step's redraw.
void EraseAtlasPoints(ProgramState& state);

}  // namespace korvelin
