// The character-map plot of the last plot or atlas view.
#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// The PlotList as a character map in condensed print with overlapping lines,
// one symbol per object chosen by magnitude. Refuses a view wider or taller
// than 60 units with a screen message; equal limits are code 11. Reorders the
// PlotList by falling yValue and leaves it so. Sends no form feed (the
// dialogue does).
void PrintPlot(ProgramState& state);

}  // namespace korvelin
