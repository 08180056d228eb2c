// How long the plot window takes to draw and to change its view over a full
// catalogue of 5000 objects, on the in-memory display (no window).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Console.h"
#include "plotter/PlotDrawing.h"
#include "plotter/PlotWindow.h"
#include "state/ProgramState.h"
#include "support/InProcess.h"

namespace {

using namespace korvelin;

// 5000 objects spread over the whole sky (azimuth 0-360, altitude -90..90)
// with magnitudes -1.5 to 99, so every mark shape is drawn.
struct Sky {
  testing::Rig rig;  // no file is read
  ProgramState& state = rig.state;

  Sky() {
    Catalogue& cat = state.catalogue;
    cat.count = Catalogue::CatalogueCapacity;
    for (int i = 1; i <= cat.count; ++i) {
      const auto k = static_cast<std::size_t>(i);
      cat.name[k] = "STAR " + std::to_string(i);
      cat.coordX[k] = static_cast<float>((i * 7919) % 36000) / 100.0f;
      cat.coordY[k] = static_cast<float>((i * 104729) % 18000) / 100.0f - 90.0f;
      cat.magnitude[k] = i % 50 == 0 ? 99.0f : static_cast<float>(i % 12) - 1.5f;
    }
    // The default view holds about an eighth of them; widen it to the whole
    // visible half so that the list is long.
    state.plot.xMin = 0;
    state.plot.xMax = 360;
    state.plot.yMin = -10;
    state.plot.yMax = 90;
    ComputePlotScales(state);
    state.console.ClearScreen();
    DrawPlotFrame(state, 15);
    RefreshPlotFrame(state);
    BuildPlotList(state);
  }
};

// Building the list and drawing every mark, once per view.
void BM_BuildPlotList5000(benchmark::State& bench) {
  Sky sky;
  for (auto _ : bench) {
    ComputePlotScales(sky.state);
    BuildPlotList(sky.state);
    benchmark::DoNotOptimize(sky.state.plotList.plotCount);
  }
  bench.counters["listed"] = sky.state.plotList.plotCount;
}
BENCHMARK(BM_BuildPlotList5000)->Unit(benchmark::kMillisecond);

// One slew as the key loop does it: erase the old marks, shift the view,
// refresh the frame and rebuild the list; alternately right and left.
void BM_Slew5000(benchmark::State& bench) {
  Sky sky;
  ProgramState& s = sky.state;
  s.plot.xMin = 135;
  s.plot.xMax = 225;
  s.plot.yMin = 0;
  s.plot.yMax = 80;
  bool right = true;
  for (auto _ : bench) {
    Slew(s, right ? SlewDirection::kRight : SlewDirection::kLeft);
    right = !right;
    ComputePlotScales(s);
    RefreshPlotFrame(s);
    BuildPlotList(s);
    benchmark::DoNotOptimize(s.plotList.plotCount);
  }
  bench.counters["listed"] = s.plotList.plotCount;
}
BENCHMARK(BM_Slew5000)->Unit(benchmark::kMillisecond);

// For comparison: the full redraw of opening (screen cleared, whole frame).
void BM_FullRedraw5000(benchmark::State& bench) {
  Sky sky;
  ProgramState& s = sky.state;
  for (auto _ : bench) {
    ComputePlotScales(s);
    s.console.ClearScreen();
    DrawPlotFrame(s, 15);
    RefreshPlotFrame(s);
    BuildPlotList(s);
    benchmark::DoNotOptimize(s.plotList.plotCount);
  }
}
BENCHMARK(BM_FullRedraw5000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
