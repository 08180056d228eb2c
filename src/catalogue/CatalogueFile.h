// Reading and writing catalogue files, clearing, and the merge point.
#pragma once

#include <string>

#include "state/ProgramState.h"

namespace korvelin {

// Reads `name` into slots firstSlot onward; restoreObserver replaces the
// observer settings with the file's. count = baseCount = firstSlot - 1 + n;
// holdsCelestial = 1; plot settings and summaryLine replaced. A file longer
// than any catalogue can be is code 9 before anything is replaced. A block
// of computed bodies wholly before firstSlot stays one; any other ends.
void ReadCatalogueFile(ProgramState& state, const std::string& name, int firstSlot,
                       bool restoreObserver);

// Writes the current settings and slots 1 to count; the old file is replaced
// only once the whole new file is written.
void WriteCatalogueFile(ProgramState& state, const std::string& name);

// Empties the catalogue and the plot list.
void ClearCatalogue(Catalogue& catalogue, PlotList& plotList, SolarState& solar);

// loadPosition = count + 1.
void SetMergePoint(Catalogue& catalogue);

}  // namespace korvelin
