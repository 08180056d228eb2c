// How the cost of the hot paths grows with the work: the whole-catalogue
// conversion, the plot window's real-time step, loading and saving a
// catalogue file at 500, 1000, 2500 and 5000 objects, and the eclipse
// search over 1, 10 and 100 years. bench/process.py divides each figure by
// its size to tell whether the growth is linear.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <iterator>
#include <memory>
#include <string>

#include "astro/Conversion.h"
#include "catalogue/CatalogueFile.h"
#include "eclipse/EclipseFinder.h"
#include "platform/Console.h"
#include "plotter/PlotDrawing.h"
#include "plotter/PlotWindow.h"
#include "view/Realtime.h"
#include "state/ProgramState.h"
#include "support/InProcess.h"

namespace {

using namespace korvelin;

// The observer of the other benchmarks: 50 N 10 E on 2026-03-14 21:07.
void SetObserver(ObserverSettings& o) {
  o.year = 2026;
  o.month = 3;
  o.day = 14;
  o.hour = 21;
  o.minute = 7;
  o.latitudeDeg = 50;
  o.longitudeDeg = 10;
}

// `n` objects spread over the whole celestial sphere with magnitudes and
// names of the usual lengths, as the full-catalogue benchmarks have them.
void FillSky(ProgramState& state, int n) {
  Catalogue& cat = state.catalogue;
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    cat.name[k] = "STAR " + std::to_string(i);
    cat.celestialRa[k] = cat.coordX[k] = static_cast<float>((i * 7919) % 24000) / 1000.0f + 0.0001f;
    cat.celestialDec[k] = cat.coordY[k] = static_cast<float>((i * 104729) % 17900) / 100.0f - 89.4937f;
    cat.magnitude[k] = static_cast<float>(i % 700) / 100.0f - 1.46f;
  }
  cat.count = cat.baseCount = n;
}

int Objects(const benchmark::State& bench) { return static_cast<int>(bench.range(0)); }

void BM_ConversionAt(benchmark::State& bench) {
  testing::Rig rig;
  SetObserver(rig.state.observer);
  FillSky(rig.state, Objects(bench));
  for (auto _ : bench) {
    ConvertCatalogue(rig.state, false);
    benchmark::DoNotOptimize(rig.state.catalogue.coordX.data());
  }
  bench.SetItemsProcessed(bench.iterations() * Objects(bench));
}
BENCHMARK(BM_ConversionAt)->Arg(500)->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

// T in the plot window over the visible half of the sky, with the redraw
// point that follows it (as BM_PlotWindowRealtimeStep, without the bodies).
void BM_PlotWindowRealtimeStepAt(benchmark::State& bench) {
  testing::Rig rig;
  ProgramState& s = rig.state;
  SetObserver(s.observer);
  FillSky(s, Objects(bench));
  ConvertNow(s);
  s.plot.realtimeIncrement = 10;
  s.plot.xMin = 0;
  s.plot.xMax = 360;
  s.plot.yMin = 0;
  s.plot.yMax = 90;
  ComputePlotScales(s);
  s.console.ClearScreen();
  DrawPlotFrame(s, 15);
  RefreshPlotFrame(s);
  BuildPlotList(s);
  for (auto _ : bench) {
    RealtimeStep(s, PlotWindowView());
    ComputePlotScales(s);
    RefreshPlotFrame(s);
    BuildPlotList(s);
    benchmark::DoNotOptimize(s.plotList.plotCount);
  }
  bench.counters["listed"] = s.plotList.plotCount;
}
BENCHMARK(BM_PlotWindowRealtimeStepAt)->Arg(500)->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

const std::string kFile = "SKY.DAT";

void BM_LoadCatalogueAt(benchmark::State& bench) {
  testing::Rig rig;
  FillSky(rig.state, Objects(bench));
  WriteCatalogueFile(rig.state, kFile);
  for (auto _ : bench) {
    ReadCatalogueFile(rig.state, kFile, 1, true);
    benchmark::DoNotOptimize(rig.state.catalogue.coordX.data());
  }
  if (rig.state.catalogue.count != Objects(bench)) bench.SkipWithError("the file did not load whole");
  bench.SetItemsProcessed(bench.iterations() * Objects(bench));
}
BENCHMARK(BM_LoadCatalogueAt)->Arg(500)->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_SaveCatalogueAt(benchmark::State& bench) {
  testing::Rig rig;
  FillSky(rig.state, Objects(bench));
  for (auto _ : bench) {
    WriteCatalogueFile(rig.state, kFile);
    benchmark::DoNotOptimize(rig.os.files[kFile].data());
  }
  bench.SetItemsProcessed(bench.iterations() * Objects(bench));
}
BENCHMARK(BM_SaveCatalogueAt)->Arg(500)->Arg(1000)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The keyboard of one year's search: the four answers (the year and the
// Sun-Moon window kept, January, a node window of 0 so that no day stops
// for a key), a poll that finds no key on each of the 365 days, and the key
// that closes the search. Nothing is recorded, so a long run stays small.
class SearchKeys : public testing::FakeBackend {
 public:
  std::string PollKey(const platform::Display&) override {
    static constexpr const char* kAnswers[] = {"\r", "1", "\r", "\r", "0", "\r"};
    constexpr int kAnswerCount = static_cast<int>(std::size(kAnswers));
    const int poll = polls_++;
    if (poll < kAnswerCount) return kAnswers[poll];
    if (poll < kAnswerCount + kDays) return "";
    polls_ = 0;
    return "x";
  }

 private:
  static constexpr int kDays = 365;  // 29 February is never examined
  int polls_ = 0;
};

// The eclipse finder through its screen, one whole year after another.
void BM_EclipseSearchYears(benchmark::State& bench) {
  platform::Font font;
  SearchKeys keys;
  testing::MemoryOs os;
  platform::Console console{font, keys, os};
  auto state = std::make_unique<ProgramState>(console);
  SetObserver(state->observer);
  const int years = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    for (int y = 0; y < years; ++y) {
      state->observer.year = static_cast<float>(2000 + y);
      state->catalogue.count = 0;  // each year's search starts from an empty catalogue
      RunEclipseFinder(*state);
    }
    benchmark::DoNotOptimize(state->observer.day);
  }
  // Every day of the last year searched leaves its SUN and MOON entries.
  if (state->observer.month != 12 || state->observer.day != 31 || state->catalogue.count != 2 * 365)
    bench.SkipWithError("the search did not walk the whole year");
  bench.SetItemsProcessed(bench.iterations() * years * 365);
}
BENCHMARK(BM_EclipseSearchYears)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
