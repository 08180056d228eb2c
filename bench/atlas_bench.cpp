// How long one real-time step takes over a full catalogue (4991 objects and
// the ten computed bodies fill all 5001 slots), for the plot window and for
// the atlas, each with the redraw that follows it, and the atlas redraw on
// its own; on the in-memory display (no window).
#include <benchmark/benchmark.h>

#include <string>

#include "astro/Conversion.h"
#include "atlas/Atlas.h"
#include "platform/Console.h"
#include "plotter/PlotDrawing.h"
#include "plotter/PlotWindow.h"
#include "view/Realtime.h"
#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"
#include "model/solar/CatalogueBodies.h"
#include "state/ProgramState.h"
#include "support/InProcess.h"

namespace {

using namespace korvelin;

constexpr int kObjects = Catalogue::kLastSlot - 10;

// Objects spread over the whole celestial sphere, the ten bodies after them,
// everything converted once for 50 N on 2026-03-14 21:07.
struct FullSky {
  testing::Rig rig;  // no file is read
  ProgramState& state = rig.state;

  FullSky() {
    ObserverSettings& o = state.observer;
    o.year = 2026;
    o.month = 3;
    o.day = 14;
    o.hour = 21;
    o.minute = 7;
    o.latitudeDeg = 50;
    o.longitudeDeg = 10;
    Catalogue& cat = state.catalogue;
    for (int i = 1; i <= kObjects; ++i) {
      const auto k = static_cast<std::size_t>(i);
      cat.name[k] = "STAR " + std::to_string(i);
      cat.celestialRa[k] = cat.coordX[k] = static_cast<float>((i * 7919) % 24000) / 1000.0f;
      cat.celestialDec[k] = cat.coordY[k] = static_cast<float>((i * 104729) % 18000) / 100.0f - 90.0f;
      cat.magnitude[k] = static_cast<float>(i % 12) - 1.5f;
    }
    cat.count = cat.baseCount = kObjects;
    ComputeAllBodies(state.observer, state.solar, state.catalogue);
    ConvertNow(state);
    state.plot.realtimeIncrement = 10;
  }
};

// T in the plot window: the step, then the redraw point that keeps the frame.
void BM_PlotWindowRealtimeStep(benchmark::State& bench) {
  FullSky sky;
  ProgramState& s = sky.state;
  // The whole visible half, so that the list is long.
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
  bench.counters["slots"] = s.catalogue.count;
}
BENCHMARK(BM_PlotWindowRealtimeStep)->Unit(benchmark::kMillisecond);

struct OpenAtlas {
  explicit OpenAtlas(ProgramState& s) : state(s) {
    s.console.ClearScreen();
    s.console.SetWorldWindow(kAtlasLeft, kAtlasTop, kAtlasRight, kAtlasBottom);
    AtlasRedraw(s);
  }
  ~OpenAtlas() { state.console.SetWorldWindow(); }
  ProgramState& state;
};

// T in the atlas: the step, then the redraw point (the screen is not cleared).
void BM_AtlasRealtimeStep(benchmark::State& bench) {
  FullSky sky;
  ProgramState& s = sky.state;
  OpenAtlas atlas(s);
  for (auto _ : bench) {
    RealtimeStep(s, AtlasView());
    s.plotList.plotCount = 0;
    AtlasRedraw(s);
    benchmark::DoNotOptimize(s.plotList.plotCount);
  }
  bench.counters["listed"] = s.plotList.plotCount;
}
BENCHMARK(BM_AtlasRealtimeStep)->Unit(benchmark::kMillisecond);

// The atlas redraw alone: the disc, its furniture and the list of every
// object above the horizon.
void BM_AtlasRedraw(benchmark::State& bench) {
  FullSky sky;
  ProgramState& s = sky.state;
  OpenAtlas atlas(s);
  for (auto _ : bench) {
    AtlasRedraw(s);
    benchmark::DoNotOptimize(s.plotList.plotCount);
  }
  bench.counters["listed"] = s.plotList.plotCount;
}
BENCHMARK(BM_AtlasRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
