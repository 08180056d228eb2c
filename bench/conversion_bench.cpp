// Whole-catalogue horizon conversion of 5000 objects (with and without the
// running counter drawn on a headless console), the all-bodies run, and
// libnova's equatorial-to-horizon conversion of the same places as a yardstick.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "astro/Conversion.h"
#include "platform/Console.h"
#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"
#include "model/solar/CatalogueBodies.h"
#include "state/ProgramState.h"
#include "support/FakeDevices.h"

#ifdef KORVELIN_BENCH_LIBNOVA
#include <libnova/transform.h>
#include <libnova/julian_day.h>
#endif

namespace korvelin {
namespace {

// Times the horizon conversion of a whole catalogue, the computation of all bodies and, where
// libnova is built in, the same conversion done by that library. Each benchmark builds its own
// Program before its timed loop, so filling the catalogue and loading the font stay out of the
// figures. The observer set here feeds the program's own code, while the libnova run repeats the
// site by hand and reads its places from the celestial columns, so a change of site must be made
// in both.
struct Program {
  Program() : font(LoadFont()), console(font, backend, os), state(std::make_unique<ProgramState>(console)) {
    ObserverSettings& o = state->observer;
    o.year = 2026;
    o.month = 3;
    o.day = 14;
    o.hour = 21;
    o.minute = 7;
    o.timeZone = -1;
    o.longitudeDeg = 10;
    o.longitudeMin = 45;
    o.latitudeDeg = 59;
    o.latitudeMin = 55;
    Catalogue& c = state->catalogue;
    // 5000 places spread over the sky.
    for (int i = 1; i <= Catalogue::CatalogueCapacity; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // Slots count from 1. The right ascension is in hours from 0 to 23.999; i = 1 gives 7919 /
      // 1000 = 7.919.
      c.celestialRa[k] = c.coordX[k] = static_cast<float>((i * 7919) % 24000) / 1000.0f;
      // Declination runs from -89.5 to 89.49 degrees; i = 1 gives 15229 / 100 - 89.5 = 62.79.
      c.celestialDec[k] = c.coordY[k] = static_cast<float>((i * 104729) % 17900) / 100.0f - 89.5f;
    }
    c.count = c.baseCount = Catalogue::CatalogueCapacity;
  }
  // Static because it runs in the initialiser list, before any member exists.
  static platform::Font LoadFont() {
    try {
      return platform::Font::Load(platform::Font::DefaultDirectory());
    } catch (...) {
      return platform::Font{};  // blank glyphs: the cells are still drawn
    }
  }
  // Members are built in declaration order: the console takes the font, backend and os, and the
  // state takes the console, so these must stay above their users.
  platform::Font font;
  // A console that draws into its framebuffer and nothing else.
  testing::FakeBackend backend;
  testing::MemoryOs os;
  platform::Console console;
  std::unique_ptr<ProgramState> state;
};

void BM_ConversionPass(benchmark::State& bench, bool counter) {
  Program p;
  for (auto _ : bench) {
    ConvertCatalogue(*p.state, counter);
    benchmark::DoNotOptimize(p.state->catalogue.coordX.data());
  }
  bench.SetItemsProcessed(bench.iterations() * Catalogue::CatalogueCapacity);
}
BENCHMARK_CAPTURE(BM_ConversionPass, without_counter, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConversionPass, with_counter, true)->Unit(benchmark::kMillisecond);

void BM_AllBodies(benchmark::State& bench) {
  Program p;
  p.state->catalogue.count = p.state->catalogue.baseCount = 0;
  for (auto _ : bench) {
    // Each pass starts from an empty catalogue, not from the count the last one left.
    p.state->catalogue.count = 0;
    ComputeAllBodies((*p.state).observer, (*p.state).solar, (*p.state).catalogue);
    benchmark::DoNotOptimize(p.state->catalogue.coordX.data());
  }
}
BENCHMARK(BM_AllBodies)->Unit(benchmark::kMicrosecond);

#ifdef KORVELIN_BENCH_LIBNOVA
void BM_LibnovaBaseline(benchmark::State& bench) {
  Program p;
  const Catalogue& c = p.state->catalogue;
  ln_lnlat_posn site{10.75, 59 + 55 / 60.0};
  const double jd = 2461114.333;  // 2026-03-14 20:07 UT
  // Indexed by slot like the catalogue, so element 0 stays unused.
  std::vector<ln_hrz_posn> out(Catalogue::kSlots);
  for (auto _ : bench) {
    for (int i = 1; i <= c.count; ++i) {
      const auto k = static_cast<std::size_t>(i);
      // libnova wants degrees: 7.919 h * 15 = 118.785.
      ln_equ_posn equ{c.celestialRa[k] * 15.0, c.celestialDec[k]};
      ln_get_hrz_from_equ(&equ, &site, jd, &out[k]);
    }
    benchmark::DoNotOptimize(out.data());
  }
  bench.SetItemsProcessed(bench.iterations() * c.count);
}
BENCHMARK(BM_LibnovaBaseline)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace korvelin

BENCHMARK_MAIN();
