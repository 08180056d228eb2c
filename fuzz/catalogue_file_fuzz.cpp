// Catalogue file reader: any bytes either load or fail with the program's
// error code. A file that loads must survive a save and a reload unchanged:
// saving it again gives the same bytes (the save/load round trip that RECALL
// and SAVE rely on).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "catalogue/CatalogueFile.h"
#include "platform/Console.h"
#include "state/ProgramState.h"
#include "support/InProcess.h"
#include "text/Error.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static testing::Rig rig;
  // The first byte picks the load: the first slot (1, near the end, or the
  // last one, where a record more must be refused) and whether the observer
  // settings are taken from the file.
  if (size < 1) return 0;
  static constexpr int kFirstSlots[] = {1, 1, 4990, Catalogue::kLastSlot};
  const int firstSlot = kFirstSlots[data[0] & 3];
  const bool restoreObserver = (data[0] & 4) != 0;
  rig.os.files.clear();
  rig.os.files["IN.DAT"] = std::string(fuzz::AsText(data + 1, size - 1));

  // Every field a load or a save touches starts from its default for each
  // input, so one run never depends on the one before.
  ProgramState& state = rig.state;
  ClearCatalogue(state.catalogue, state.plotList, state.solar);
  state.observer = ObserverSettings{};
  state.plot = PlotSettings{};
  state.solar = SolarState{};
  try {
    ReadCatalogueFile(state, "IN.DAT", firstSlot, restoreObserver);
  } catch (const KorvelinError& e) {
    rig.console.CloseAllFiles();
    if (e.code() != code::kInputPastEnd && e.code() != code::kSubscriptOutOfRange)
      fuzz::Broken("the reader failed with an unexpected code");
    const int count = state.catalogue.count;
    if (count < 0 || count > Catalogue::kLastSlot) fuzz::Broken("count outside the slots");
    return 0;
  }
  const Catalogue& cat = state.catalogue;
  if (cat.count < 0 || cat.count > Catalogue::kLastSlot || cat.baseCount != cat.count)
    fuzz::Broken("count after a load");

  WriteCatalogueFile(state, "ONE.DAT");
  const std::string first = rig.os.files["ONE.DAT"];
  ReadCatalogueFile(state, "ONE.DAT", 1, true);
  WriteCatalogueFile(state, "TWO.DAT");
  if (rig.os.files["TWO.DAT"] != first) fuzz::Broken("save, load, save changed the file");
  return 0;
}
