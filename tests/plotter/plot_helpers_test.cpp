// The plotter's name matching, clock arithmetic and header placement, on the
// in-process fake devices.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "../support/InProcess.h"
#include "model/plotter/NameMatch.h"
#include "plotter/PlotDrawing.h"
#include "plotter/PlotWindow.h"
#include "view/ViewClock.h"

namespace korvelin {
namespace {

using testing::Rig;

TEST(PlotHelpers, GroupPrefixIsTheFirstWordWithoutItsLastCharacter) {
  struct Case {
    const char* name;
    int length;
  };
  const std::array<Case, 6> cases{{
      {"M31 GALAXY", 2},  // M3: M3, M30 to M39 ...
      {"M 31", 0},        // one-letter first word: every name
      {" LEADING", 0},    // a leading blank would give -1
      {"VEGA", 4},        // no blank: the whole name
      {"NGC 224", 2},
      {"", 0},
  }};
  for (const Case& c : cases) EXPECT_EQ(GroupPrefixLength(c.name), c.length) << '"' << c.name << '"';
}

TEST(PlotHelpers, FindTakesTheHighestSlotWithTheUpperCasePrefixAsStored) {
  Rig rig;
  Catalogue& cat = rig.state.catalogue;
  const std::array<const char*, 5> names{"SIRIUS", "VEGA", "Sirius B", "SIRIUS C", "SI"};
  for (std::size_t i = 0; i < names.size(); ++i) cat.name[i + 1] = names[i];
  cat.count = static_cast<int>(names.size());
  struct Case {
    const char* text;
    int slot;
  };
  const std::array<Case, 6> cases{{
      {"sir", 4},   // SIRIUS C, not the later "SI" nor "Sirius B"
      {"SIRIUS ", 4},
      {"vega", 2},
      {"", 5},      // an empty text matches the last object
      {"sirius b", 0},  // stored with lower-case letters: never matches
      {"SIRIUSX", 0},
  }};
  for (const Case& c : cases) EXPECT_EQ(cat.Find(c.text, FindFrom::kLast), c.slot) << '"' << c.text << '"';
}

TEST(PlotHelpers, ElapsedSecondsCountAcrossMidnight) {
  EXPECT_DOUBLE_EQ(SecondsSince(86370, 30), 60);  // 23:59:30 to 00:00:30
  EXPECT_DOUBLE_EQ(SecondsSince(100, 160.5), 60.5);
  EXPECT_DOUBLE_EQ(SecondsSince(100, 100), 0);
}

// The header on row 1 starts in column round(40 - length / 2), halves to
// even, and never left of column 1 nor beyond column 80.
TEST(PlotHelpers, HeaderIsCentredOnRowOne) {
  struct Case {
    std::size_t length;
    int column;
  };
  const std::array<Case, 5> cases{{{51, 14}, {30, 25}, {29, 26}, {79, 1}, {120, 1}}};
  for (const Case& c : cases) {
    Rig rig;
    rig.state.catalogue.summaryLine = std::string(c.length, 'H');
    ComputePlotScales(rig.state);
    DrawPlotFrame(rig.state, 15);
    const auto row = testing::ScreenText(rig.display())[0];
    const auto first = row.find('H');
    ASSERT_NE(first, std::string::npos) << c.length;
    EXPECT_EQ(static_cast<int>(first) + 1, c.column) << "length " << c.length;
    const std::size_t shown = std::min<std::size_t>(c.length, 81 - static_cast<std::size_t>(c.column));
    EXPECT_EQ(row.find_last_of('H') + 1 - first, shown) << "length " << c.length;
    EXPECT_EQ(testing::ScreenText(rig.display())[1].find('H'), std::string::npos) << "no wrap to row 2";
  }
}

// Tic counts and views that give no finite, movable spacing draw the frame
// without tics and an empty chart, and return.
TEST(PlotHelpers, DegenerateSpacingsNeitherHangNorDraw) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float xTics, yTics, widthFactor, xMin, xMax;
  };
  const std::array<Case, 6> cases{{
      {"zero tics", 0, 0, 9, 135, 225},
      {"negative tics", -10, -3, 9, 135, 225},
      {"tics too fine to move", 1e9f, 1e9f, 9, 135, 225},
      {"infinite tics", inf, inf, 9, 135, 225},
      {"no width (every object on the left edge)", 10, 10, 0, 135, 225},
      {"NaN limits", 10, 10, 9, nan, nan},
  }};
  for (const Case& c : cases) {
    Rig rig;
    ProgramState& s = rig.state;
    s.plot.xTics = c.xTics;
    s.plot.yTics = c.yTics;
    s.plot.widthFactor = c.widthFactor;
    s.plot.xMin = c.xMin;
    s.plot.xMax = c.xMax;
    s.catalogue.count = 1;
    s.catalogue.coordX[1] = 180;
    s.catalogue.coordY[1] = 40;
    s.catalogue.magnitude[1] = 5;
    ComputePlotScales(s);
    DrawPlotFrame(s, 15);
    DrawPlotGrid(s);
    BuildPlotList(s);
    if (std::string(c.what) == "NaN limits") {
      EXPECT_EQ(s.plotList.plotCount, 0) << c.what;
    }
    for (int k = 1; k <= s.plotList.plotCount; ++k) {
      EXPECT_TRUE(std::isfinite(s.plotList.pixelX[static_cast<std::size_t>(k)])) << c.what;
    }
  }
}

// A clock that moves on a third of a second at every reading, so that the
// once-per-second clock falls due between any two operations.
class RacingClock : public testing::FakeBackend {
 public:
  platform::ClockReading Now() override {
    seconds_ += 1.0 / 3.0;
    platform::ClockReading r = clock;
    r.secondsSinceMidnight += seconds_;
    const int whole = static_cast<int>(r.secondsSinceMidnight);
    r.hour = whole / 3600;
    r.minute = whole / 60 % 60;
    r.second = whole % 60;
    return r;
  }

 private:
  double seconds_ = 0;
};

// The clock moves the text cursor to row 20, column 44; it must never run
// between a cursor move and the text that belongs there.
TEST(PlotHelpers, TheClockNeverSplitsAPositionedText) {
  platform::Font font;
  RacingClock backend;
  testing::MemoryOs os;
  platform::Console console(font, backend, os);
  auto state = std::make_unique<ProgramState>(console);
  ProgramState& s = *state;
  s.catalogue.summaryLine = "HEADER";
  s.plotList.plotCount = 1;
  s.plotList.name[1] = "VEGA";
  s.plotList.magnitude[1] = 0.03f;
  s.plotList.xValue[1] = 180;
  s.plotList.yValue[1] = 40;
  console.SetTickHandler(1, [&s] { ShowViewClock(s, PlotWindowView()); });
  console.TickOn();
  for (int pass = 0; pass < 20; ++pass) {
    ComputePlotScales(s);
    DrawPlotFrame(s, 15);
    RefreshPlotFrame(s);
    ShowCursorObject(s, 1);
  }
  const auto rows = testing::ScreenText(console.display());
  EXPECT_EQ(rows[19], std::string(80, ' ')) << "text landed at the clock's cursor";
  EXPECT_EQ(rows[8].substr(2, 3), "21:") << "the clock ran";
  EXPECT_EQ(rows[18].substr(2, 6), " 180.0");
  EXPECT_EQ(rows[15].substr(2, 5), " 40.0");
  EXPECT_EQ(rows[1].substr(1, 4), "VEGA");
}

// Whatever ends the window abnormally (here the fake keyboard running dry),
// its clock stops with it and does not print into the screens that follow.
TEST(PlotHelpers, LeavingTheWindowByAFailureStopsItsClock) {
  Rig rig;
  EXPECT_THROW(RunPlotWindow(rig.state), testing::OutOfKeys);
  rig.console.ClearScreen();
  rig.backend.clock.secondsSinceMidnight += 5;
  rig.backend.clock.second += 5;
  rig.console.Locate(1, 1);
  rig.console.PrintText("after");
  EXPECT_EQ(testing::ScreenText(rig.display())[8], std::string(80, ' '));
}

}  // namespace
}  // namespace korvelin
