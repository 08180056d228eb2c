// The main menu and the PLOTTER menu on top of the menu kit: the error line,
// what each action brings back, QUIT and the plotter's entry and exit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "shell/MainMenu.h"
#include "shell/PlotterMenu.h"
#include "text/Error.h"
#include "ui/Menu.h"

namespace korvelin {
namespace {

using testing::Rig;
namespace key = testing::key;

TEST(MainMenu, ShowsTheErrorLineOnce) {
  Rig rig;
  auto& state = rig.state;
  state.menu.menuRow = 6;
  state.menu.lastErrorCode = 53;
  state.menu.formForSolarSystem = 1;
  state.solar.solarFlag = state.solar.functionFlag = state.solar.eclipseFlag = true;
  rig.backend.Snap().Keys({key::F(8)}).Snap();
  EXPECT_THROW(MainMenu(state), testing::OutOfKeys);
  ASSERT_EQ(rig.backend.snapshots.size(), 2u);
  EXPECT_EQ(rig.backend.snapshots[0][1].substr(0, 11), " ERROR  53 ");
  EXPECT_EQ(rig.backend.snapshots[0][5][31], kMenuArrow);
  // SHELL brings the menu back with the arrow on S H E L L and no error line.
  EXPECT_EQ(rig.backend.shells, 1);
  EXPECT_EQ(rig.backend.snapshots[1][1].substr(0, 11), std::string(11, ' '));
  EXPECT_EQ(rig.backend.snapshots[1][19][31], kMenuArrow);
  EXPECT_EQ(state.menu.lastErrorCode, 0);
  EXPECT_EQ(state.menu.formForSolarSystem, 0);
  EXPECT_FALSE(state.solar.solarFlag || state.solar.functionFlag || state.solar.eclipseFlag);
}

TEST(MainMenu, EachActionBringsTheMenuBackWithTheArrowOnItsRow) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int arrowRow;
  };
  const std::vector<Case> cases{
      {"EDIT, then RETURN", {key::F(2), key::kEsc}, 8},
      {"FILE, then RETURN", {key::F(3), key::kEsc}, 10},
      {"PLOT, then RETURN", {key::F(4), key::kEsc}, 12},
      {"HORIZON with the defaults", {key::F(5), key::kEnter}, 14},
      {"SOL SYSTEM, Q at the form", {key::F(6), "q", key::kEnter}, 16},
      {"FUNCTION, Q at its first question", {key::F(7), "q", key::kEnter}, 18},
      {"SHELL", {key::F(8)}, 20},
      {"HELP", {key::F(1), " "}, 6},
  };
  for (const auto& c : cases) {
    Rig rig;
    rig.os.files["HELP1.DOC"] = "one line\r\n";
    rig.state.menu.menuRow = 22;
    for (const auto& k : c.keys) rig.backend.Keys({k});
    rig.backend.Snap();
    EXPECT_THROW(MainMenu(rig.state), testing::OutOfKeys) << c.what;
    ASSERT_EQ(rig.backend.snapshots.size(), 1u) << c.what;
    const auto& screen = rig.backend.snapshots[0];
    EXPECT_EQ(screen[1].substr(22, 14), "K    O    R   ") << c.what;
    for (int row = 6; row <= 22; row += 2)
      EXPECT_EQ(screen[row - 1][31], row == c.arrowRow ? kMenuArrow : ' ') << c.what << " row " << row;
    EXPECT_EQ(rig.console.foreground(), 7) << c.what;
  }
}

TEST(MainMenu, QuitEndsTheRunWithStatusZero) {
  Rig rig;
  rig.state.menu.menuRow = 6;
  rig.backend.Keys({key::F(9)});
  try {
    MainMenu(rig.state);
    FAIL() << "MainMenu returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
}

TEST(PlotterMenu, EntrySetsThePlotGeometryAndEscLeavesOnPlot) {
  Rig rig;
  auto& state = rig.state;
  state.plot.plotLeft = 1;
  state.plot.plotTop = 2;
  state.plot.widthFactor = 8;
  state.plot.xMax = 200;
  state.plot.heightFactor = 4;
  state.plot.yMax = 50;
  state.plotList.cursor = 0;
  state.menu.menuRow = 12;
  // PRECESS (epoch 2000.0, Q for the date) returns to the menu with the arrow
  // on its row; entry runs once.
  rig.backend.Snap().Keys({key::F(6), key::kEnter, "q", key::kEnter}).Snap().Keys({key::kEsc});
  PlotterMenu(state);
  EXPECT_EQ(state.menu.menuRow, 12);
  EXPECT_EQ(state.plot.plotLeft, 127);
  EXPECT_EQ(state.plot.plotTop, 50);
  EXPECT_EQ(state.plotList.cursor, 1);
  EXPECT_EQ(state.plot.xScale, 8.0f / 200.0f);
  EXPECT_EQ(state.plot.yScale, 4.0f / 50.0f);
  ASSERT_EQ(rig.backend.snapshots.size(), 2u);
  EXPECT_EQ(rig.backend.snapshots[0][10][31], kMenuArrow);  // W I N D O W
  EXPECT_EQ(rig.backend.snapshots[1][16][31], kMenuArrow);  // P R E C E S S
  EXPECT_EQ(rig.backend.snapshots[1][10][31], ' ');
}

}  // namespace
}  // namespace korvelin
