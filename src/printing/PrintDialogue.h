// The filer's PRINT item: the catalogue listing, or the character-map plot.
// Both write through Console::PrinterText, so the bytes reach whatever
// stands in for the parallel printer unchanged.
#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// The PRINT dialogue: confirmation, then either the printed plot (PrintPlot)
// or a listing of the whole catalogue or of the current PlotList, in pages of
// 50 lines with the heading repeated. Q or q while printing cancels the line
// and ejects the page. Returns to the filer; a printer fault is thrown as the
// device error code (24, 57, 68) for the error recovery.
void PrintDialogue(ProgramState& state);

}  // namespace korvelin
