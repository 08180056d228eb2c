#include "catalogue/CatalogueFile.h"

#include <algorithm>
#include <string>

#include "model/catalogue/CatalogueFormat.h"
#include "platform/Console.h"
#include "text/Error.h"

namespace korvelin {

// Fields arrive as one stream, in file order, and every field is stored the
// moment it is read: a file that ends early leaves the settings and records
// read so far in place (the error recovery reports the failure).
void ReadCatalogueFile(ProgramState& state, const std::string& name, int firstSlot,
                       bool restoreObserver) {
  platform::Console& con = state.console;
  Catalogue& cat = state.catalogue;

  if (!con.OpenForInput(name, kMostCatalogueBytes)) {
    // More than any catalogue can hold: reported as a load that would need
    // more slots, before anything is replaced.
    Fail(code::kSubscriptOutOfRange, name + " is longer than any catalogue file");
  }

  // The observer settings are kept only when asked for; the stored plot
  // settings and the summary line are always replaced.
  const int n = ReadCatalogueHeader(con, restoreObserver ? &state.observer : nullptr, state.plot, cat);

  // From here the load owns the slots from firstSlot on. A block of computed
  // bodies that reaches into them is gone (overwritten, or beyond the new
  // count), so the real-time step must no longer rewrite ten slots there. A
  // block wholly before firstSlot (a RECALL after MERGE) stays in the
  // catalogue and keeps moving with the clock.
  SolarState& solar = state.solar;
  if (solar.solarBlockStart > 0 && solar.solarBlockStart + kSolarBlockLength > firstSlot)
    solar.solarBlockStart = 0;

  ReadCatalogueRecords(con, cat, firstSlot, n);
  con.CloseFile();
  cat.holdsCelestial = 1;
}

void WriteCatalogueFile(ProgramState& state, const std::string& name) {
  platform::Console& con = state.console;
  con.OpenForOutput(name);
  WriteCatalogueFields(con.writer(), state.observer, state.plot, state.catalogue);
  con.CloseFile();
}

void ClearCatalogue(Catalogue& cat, PlotList& list, SolarState& solar) {
  cat.count = 0;
  cat.baseCount = 0;
  cat.loadPosition = 1;
  cat.holdsCelestial = 1;
  list.plotCount = 0;
  list.cursor = 1;
  solar.solarBlockStart = 0;

  for (int k = 0; k < Catalogue::kSlots; ++k) cat.SetEntry(k, CatalogueEntry{});
  for (auto* column : {&list.magnitude, &list.xValue, &list.yValue, &list.pixelX, &list.pixelY})
    std::fill(column->begin(), column->end(), 0.0f);
  list.name.clearAll();

  // Slot 1 holds a harmless point so that a plot of the empty catalogue still
  // has a valid first entry.
  CatalogueEntry harmless;
  harmless.coordX = 0.01f;
  harmless.coordY = 0.01f;
  harmless.magnitude = 8;
  cat.SetEntry(1, harmless);
}

void SetMergePoint(Catalogue& catalogue) { catalogue.loadPosition = catalogue.count + 1; }

}  // namespace korvelin
