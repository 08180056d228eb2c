// Loading and saving a full catalogue file (5001 records, the most a file may
// hold) through the real console, field reader and field writer; the files
// live in memory so the figures are the parsing and formatting, not the disk.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "catalogue/CatalogueFile.h"
#include "state/ProgramState.h"
#include "support/InProcess.h"

namespace {

using namespace korvelin;

constexpr int kRecords = Catalogue::kLastSlot;  // 5001
const std::string kFile = "FULL.DAT";

// A program whose catalogue holds 5001 records with coordinates and
// magnitudes that take the long number forms a real file has (such as
// 3.999999910593033E-2), saved once to FULL.DAT.
struct FullCatalogue {
  testing::Rig rig;  // blank glyphs: nothing here is drawn
  ProgramState& state = rig.state;

  FullCatalogue() {
    Catalogue& c = state.catalogue;
    for (int i = 1; i <= kRecords; ++i) {
      const auto k = static_cast<std::size_t>(i);
      c.coordX[k] = c.celestialRa[k] = static_cast<float>((i * 7919) % 24000) / 1000.0f + 0.0001f;
      c.coordY[k] = c.celestialDec[k] = static_cast<float>((i * 104729) % 17900) / 100.0f - 89.4937f;
      c.magnitude[k] = static_cast<float>(i % 700) / 100.0f - 1.46f;
      c.name[k] = "HR " + std::to_string(i) + " OBJ";
    }
    c.count = c.baseCount = kRecords;
    c.summaryLine = " 1 - 1 - 2000     22 :  00";
    WriteCatalogueFile(state, kFile);
  }
};

void BM_LoadCatalogue5001(benchmark::State& bench) {
  FullCatalogue f;
  for (auto _ : bench) {
    ReadCatalogueFile(f.state, kFile, 1, true);
    benchmark::DoNotOptimize(f.state.catalogue.coordX.data());
  }
  if (f.state.catalogue.count != kRecords) bench.SkipWithError("the file did not load whole");
  bench.SetItemsProcessed(bench.iterations() * kRecords);
  bench.SetBytesProcessed(bench.iterations() * static_cast<long>(f.rig.os.files[kFile].size()));
}
BENCHMARK(BM_LoadCatalogue5001)->Unit(benchmark::kMillisecond);

void BM_SaveCatalogue5001(benchmark::State& bench) {
  FullCatalogue f;
  for (auto _ : bench) {
    WriteCatalogueFile(f.state, "COPY.DAT");
    benchmark::DoNotOptimize(f.rig.os.files["COPY.DAT"].data());
  }
  if (f.rig.os.files["COPY.DAT"] != f.rig.os.files[kFile]) bench.SkipWithError("the saved copy differs");
  bench.SetItemsProcessed(bench.iterations() * kRecords);
  bench.SetBytesProcessed(bench.iterations() * static_cast<long>(f.rig.os.files[kFile].size()));
}
BENCHMARK(BM_SaveCatalogue5001)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
