// Printer output: the catalogue listing dialogue of the filer's PRINT item and
// the character-map plot. Both write through Console::PrinterText, so the
// bytes reach whatever stands in for the parallel printer unchanged.
#pragma once

#include <string>

#include "model/printing/PrintedText.h"
#include "state/ProgramState.h"

namespace korvelin {

// The PRINT dialogue: confirmation, then either the printed plot (PrintPlot)
// or a listing of the whole catalogue or of the current PlotList, in pages of
// 50 lines with the heading repeated. Q or q while printing cancels the line
// and ejects the page. Returns to the filer; a printer fault is thrown as the
// device error code (24, 57, 68) for the error recovery.
void PrintDialogue(ProgramState& state);

// The PlotList as a character map in condensed print with overlapping lines,
// one symbol per object chosen by magnitude. Refuses a view wider or taller
// than 60 units with a screen message; equal limits are code 11. Reorders the
// PlotList by falling yValue and leaves it so. Sends no form feed (the
// dialogue does).
void PrintPlot(ProgramState& state);

}  // namespace korvelin
