// The real-time step: the clock advance with its carries, the recomputed
// bodies and catalogue, the corrected increment, a failing step, and the T
// and V keys of the plot window end to end.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "../support/ScriptRun.h"
#include "astro/Conversion.h"
#include "model/solar/AllBodies.h"
#include "model/solar/BodyNames.h"
#include "model/solar/CatalogueBodies.h"
#include "plotter/PlotWindow.h"
#include "text/Error.h"
#include "view/Realtime.h"

namespace korvelin {
namespace {

using testing::DataFile;
using testing::Rig;
using testing::RunScript;

struct Moment {
  float year, month, day, hour, minute;
};

void SetMoment(ProgramState& s, const Moment& m) {
  s.observer.year = m.year;
  s.observer.month = m.month;
  s.observer.day = m.day;
  s.observer.hour = m.hour;
  s.observer.minute = m.minute;
}

TEST(AdvanceClock, CarriesOnceIntoEachUnitWithTheLeapDaysOfTheAcceptedYears) {
  struct Case {
    Moment from;
    float minutes;
    Moment to;
  };
  const std::array<Case, 11> cases{{
      {{1999, 12, 31, 23, 55}, 10, {2000, 1, 1, 0, 5}},
      {{2000, 2, 28, 23, 55}, 10, {2000, 2, 29, 0, 5}},   // every fourth year
      {{2000, 2, 29, 23, 55}, 10, {2000, 3, 1, 0, 5}},
      {{1900, 2, 28, 23, 55}, 10, {1900, 3, 1, 0, 5}},    // a skipped century
      {{2404, 2, 28, 23, 55}, 10, {2404, 3, 1, 0, 5}},    // beyond 2400: no leap days
      {{1600, 2, 28, 23, 55}, 10, {1600, 2, 29, 0, 5}},
      {{2026, 4, 30, 23, 59}, 1, {2026, 5, 1, 0, 0}},
      {{2026, 3, 14, 12, 30}, 60, {2026, 3, 14, 13, 30}},
      {{2026, 3, 14, 21, 7}, 10, {2026, 3, 14, 21, 17}},
      // 0 and 13 are in the table and hold no days: the date carries.
      {{2026, 0, 5, 12, 0}, 10, {2026, 1, 1, 12, 10}},
      {{2026, 13, 5, 12, 0}, 10, {2027, 1, 1, 12, 10}},
  }};
  for (const Case& c : cases) {
    Rig rig;
    ProgramState& s = rig.state;
    SetMoment(s, c.from);
    AdvanceClock(s.observer, s.menu, c.minutes);
    const ObserverSettings& o = s.observer;
    EXPECT_EQ((std::array<float, 5>{o.year, o.month, o.day, o.hour, o.minute}),
              (std::array<float, 5>{c.to.year, c.to.month, c.to.day, c.to.hour, c.to.minute}))
        << c.from.year << "-" << c.from.month << "-" << c.from.day << " " << c.from.hour << ":" << c.from.minute;
  }
}

TEST(AdvanceClock, AMonthOutsideTheTableIsAnIndexBeyondIt) {
  // The month as stored indexes the table (rounded to the nearest index), at
  // every step and not only when the day carries.
  for (const float month : {14.0f, 13.6f, -1.0f, -0.6f, 1e30f, std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()}) {
    Rig rig;
    SetMoment(rig.state, {2026, month, 5, 12, 0});
    try {
      AdvanceClock(rig.state.observer, rig.state.menu, 10);
      ADD_FAILURE() << "month " << month << " was read";
    } catch (const KorvelinError& e) {
      EXPECT_EQ(e.code(), code::kSubscriptOutOfRange) << month;
    }
  }
}

// Three ordinary objects in celestial coordinates at 50 N, 2024-06-21 22:30.
void SmallSky(ProgramState& s) {
  SetMoment(s, {2024, 6, 21, 22, 30});
  s.observer.latitudeDeg = 50;
  s.observer.longitudeDeg = 10;
  Catalogue& c = s.catalogue;
  const std::array<std::array<float, 2>, 3> places{{{5.5f, -5.4f}, {18.6f, 38.8f}, {12.0f, 80.0f}}};
  for (std::size_t k = 0; k < places.size(); ++k) {
    c.name[k + 1] = "STAR " + std::to_string(k + 1);
    c.magnitude[k + 1] = 1;
    c.celestialRa[k + 1] = c.coordX[k + 1] = places[k][0];
    c.celestialDec[k + 1] = c.coordY[k + 1] = places[k][1];
  }
  c.count = c.baseCount = 3;
  c.holdsCelestial = 1;
}

TEST(RealtimeStep, GivesTheSkyOfTheAdvancedMomentWithTheBodiesInTheirOwnSlots) {
  for (const bool withBodies : {true, false}) {
    Rig rig, reference;
    ProgramState& s = rig.state;
    ProgramState& r = reference.state;
    SmallSky(s);
    SmallSky(r);
    if (withBodies) ComputeAllBodies(s.observer, s.solar, s.catalogue);  // slots 4 to 13, still celestial
    const int count = s.catalogue.count;
    s.catalogue.name[static_cast<std::size_t>(count + 1)] = "UNCOUNTED";
    s.plot.realtimeIncrement = 10;

    RealtimeStep(s, PlotWindowView());

    // The reference: the same catalogue set up directly for 22:40.
    r.observer.minute = 40;
    if (withBodies) ComputeAllBodies(r.observer, r.solar, r.catalogue);
    ConvertCatalogue(r, false);
    const Catalogue& got = s.catalogue;
    const Catalogue& want = r.catalogue;
    ASSERT_EQ(got.count, count) << withBodies;
    ASSERT_EQ(want.count, count);
    for (int k = 1; k <= count; ++k) {
      const auto i = static_cast<std::size_t>(k);
      EXPECT_EQ(got.name[i].str(), want.name[i].str()) << k;
      EXPECT_EQ(got.coordX[i], want.coordX[i]) << k;
      EXPECT_EQ(got.coordY[i], want.coordY[i]) << k;
      EXPECT_EQ(got.celestialRa[i], want.celestialRa[i]) << k;
    }
    EXPECT_EQ(got.name[static_cast<std::size_t>(count + 1)].str(), "UNCOUNTED") << "nothing written past count";
    EXPECT_EQ(s.solar.solarBlockStart, withBodies ? 4 : 0);
    EXPECT_EQ(got.holdsCelestial, 0);
    EXPECT_EQ(s.menu.batchMode, 0);
    EXPECT_EQ(got.summaryLine.find("22 :  40") != std::string::npos, true) << got.summaryLine;
    // The bodies really moved: the Moon's right ascension is not that of 22:30.
    if (withBodies) {
      Rig earlier;
      SmallSky(earlier.state);
      ComputeAllBodies(earlier.state.observer, earlier.state.solar, earlier.state.catalogue);
      const auto moon = static_cast<std::size_t>(s.solar.moonSlot);
      EXPECT_NE(got.celestialRa[moon], earlier.state.catalogue.celestialRa[moon]);
    }
  }
}

TEST(RealtimeStep, CorrectsTheIncrementIntoOneToSixtyAndKeepsIt) {
  struct Case {
    float increment, kept;
  };
  const std::array<Case, 5> cases{{{0, 1}, {-5, 1}, {90, 60}, {25, 25}, {std::numeric_limits<float>::quiet_NaN(), 1}}};
  for (const Case& c : cases) {
    Rig rig;
    ProgramState& s = rig.state;
    SmallSky(s);
    s.plot.realtimeIncrement = c.increment;
    RealtimeStep(s, PlotWindowView());
    EXPECT_EQ(s.plot.realtimeIncrement, c.kept) << c.increment;
    const float minutes = (s.observer.hour - 22) * 60 + s.observer.minute - 30;
    EXPECT_EQ(minutes, c.kept) << c.increment;
  }
}

TEST(RealtimeStep, AFailingBodyRunKeepsTheCatalogueCountAndStopsTheClock) {
  Rig rig;
  ProgramState& s = rig.state;
  SmallSky(s);
  // A block that once ran out of slots: its recomputation does so again.
  s.catalogue.count = Catalogue::kLastSlot;
  s.solar.solarBlockStart = 4996;
  int ticks = 0;
  s.console.SetTickHandler(1, [&ticks] { ++ticks; });
  s.console.TickOn();
  rig.backend.clock.secondsSinceMidnight += 2;
  s.console.ClearScreen();
  ASSERT_EQ(ticks, 1) << "the clock ticks before the step";
  try {
    RealtimeStep(s, PlotWindowView());
    FAIL() << "the step should fail";
  } catch (const KorvelinError& e) {
    EXPECT_EQ(e.code(), code::kSubscriptOutOfRange);
  }
  EXPECT_EQ(s.catalogue.count, Catalogue::kLastSlot);
  EXPECT_EQ(s.menu.batchMode, 0);
  // The error recovery shows its message for seconds: no clock over it.
  rig.backend.clock.secondsSinceMidnight += 5;
  s.console.ClearScreen();
  EXPECT_EQ(ticks, 1);
}

// T and V in the plot window, end to end from start-up (which appends the ten
// bodies): the saved catalogue after one step is byte for byte the one that
// a start-up ten minutes later saves, and not the one of the first moment.
std::string SaveAfter(const std::string& clock, const std::string& inWindow) {
  return "clock 2026-03-14 " + clock +
         "\nuntil [PRESS E TO EXPLAIN] 10\n" + inWindow +
         "keys {ESC}\nuntil R E T U R N <ESC> 10\nkeys {ESC}\nuntil Q U I T [F9] 10\n"
         "keys {F3}\nwait 1\nkeys {F3}OUT.DAT{ENTER}\nwait 1\nquit\n";
}

TEST(RealtimeScript, OneStepOfTheWindowEqualsAStartUpAtTheAdvancedMoment) {
  const std::vector<testing::FixtureFile> files{DataFile("plotter_data", "SKY.DAT", "ASTRO.DAT")};
  const auto stepped = RunScript(SaveAfter("21:07:30", "keys T\nwait 1\n"), files);
  const auto later = RunScript(SaveAfter("21:17:30", ""), files);
  const auto still = RunScript(SaveAfter("21:07:30", ""), files);
  for (const auto* r : {&stepped, &later, &still}) ASSERT_EQ(r->exitStatus, 0) << r->err;
  EXPECT_EQ(stepped.File("OUT.DAT"), later.File("OUT.DAT"));
  EXPECT_NE(stepped.File("OUT.DAT"), still.File("OUT.DAT"));
  // The ten body lines are the last ten; each of them moved.
  auto lastLines = [](const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(bytes.substr(start, end - start));
    return std::vector<std::string>(lines.end() - 10, lines.end());
  };
  const auto moved = lastLines(stepped.File("OUT.DAT")), before = lastLines(still.File("OUT.DAT"));
  for (std::size_t k = 0; k < 10; ++k) EXPECT_NE(moved[k], before[k]) << before[k];
}

TEST(RealtimeScript, TheHeaderAdvancesAtEachStepUntilV) {
  const auto r = RunScript("clock 2026-03-14 21:07:30\nuntil [PRESS E TO EXPLAIN] 10\n"
                           "keys T\nwait 1\nscreen\nwait 61\nscreen\nkeys V\nwait 62\nscreen\nquit\n",
                           {DataFile("plotter_data", "SKY.DAT", "ASTRO.DAT")});
  ASSERT_EQ(r.exitStatus, 0) << r.err;
  const std::array<std::string, 3> times{"21 :  17", "21 :  27", "21 :  27"};
  for (int n = 1; n <= 3; ++n) {
    EXPECT_NE(r.screen(n).Row(1).find(times[static_cast<std::size_t>(n - 1)]), std::string::npos)
        << r.screen(n).All();
    EXPECT_EQ(r.screen(n).Text(20, 33, 8), std::string(8, ' ')) << "WORKING: is gone after the step";
  }
}

}  // namespace
}  // namespace korvelin
