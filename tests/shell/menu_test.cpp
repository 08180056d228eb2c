/*
 * Runs the menus in process on a Rig, which holds the program state, a backend that plays queued
 * keys and snapshots, and a display that can be read back. The MenuScreen tests stop as soon as a
 * key chooses a row; the MainMenu and PlotterMenu tests let the chosen action run and come back.
 * The row travels through state.menu.menuRow: the arrow's start before the call, the chosen row
 * after it. Snap and Keys play in the order queued, so a snapshot shows the screen between two
 * keys. A menu that still wants input after the last key ends in OutOfKeys.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "platform/Error.h"
#include "shell/MainMenu.h"
#include "ui/Menu.h"

namespace korvelin {
namespace {

using testing::Rig;
namespace key = testing::key;

// Builds a full 80-column row with the label starting in column 35 and no arrow; a test that
// expects the arrow writes it into index 31 afterwards.
std::string Label(const std::string& label) {
  std::string row = std::string(34, ' ') + label;
  row.resize(80, ' ');
  return row;
}

// startRow goes into menuRow before the call and chosenRow is what must stand there afterwards.
// Rows are screen rows: function key n means row 6 + 2(n - 1) on the main menu and 7 + 2(n - 1) on
// the plotter menu, so F6 gives 17 there.
struct KeyCase {
  const char* what;
  bool plotter;
  int startRow;
  std::vector<std::string> keys;
  int chosenRow;
};

// The rules in order: Down/Up by last character without wrap, Enter, the
// menu's function keys (at once), Esc only as the whole key where accepted.
const std::array<KeyCase, 16> kKeyCases{{
    {"Enter chooses the arrow's row", false, 12, {key::kEnter}, 12},
    {"Down moves two rows", false, 6, {key::kDown, key::kEnter}, 8},
    {"capital P is Down", false, 6, {"P", key::kEnter}, 8},
    {"capital H is Up", false, 12, {"H", key::kEnter}, 10},
    {"Down stops on the last row", false, 20, {key::kDown, key::kDown, key::kDown, key::kEnter}, 22},
    {"Up stops on the first row", false, 8, {key::kUp, key::kUp, key::kEnter}, 6},
    {"; is F1", false, 12, {";"}, 6},
    {"F9 chooses QUIT at once", false, 6, {key::F(9)}, 22},
    {"capital A is F7", false, 6, {"A"}, 18},
    {"F10 is beyond the main menu", false, 14, {key::F(10), key::kEnter}, 14},
    {"Esc does nothing on the main menu", false, 16, {key::kEsc, key::kEnter}, 16},
    {"Esc chooses RETURN on the plotter menu", true, 11, {key::kEsc}, 19},
    {"NUL plus Esc is no Esc", true, 11, {std::string(1, '\0') + "\x1b", key::kEnter}, 11},
    {"F7 is beyond the plotter menu", true, 11, {key::F(7), "A", key::kEnter}, 11},
    {"F6 chooses PRECESS", true, 7, {key::F(6)}, 17},
    {"other keys are ignored", true, 9, {"x", "1", " ", key::kEnter}, 9},
}};

TEST(MenuScreen, KeysChooseRowsByTheRules) {
  for (const auto& c : kKeyCases) {
    Rig rig;
    rig.state.menu.menuRow = c.startRow;
    // The last key of each case is the one that chooses. If the menu ignored it, the queue would
    // run dry and the case would fail instead of hanging.
    for (const auto& k : c.keys) rig.backend.Keys({k});
    MenuScreen(rig.state, c.plotter ? PlotterMenuLayout() : MainMenuLayout());
    EXPECT_EQ(rig.state.menu.menuRow, c.chosenRow) << c.what;
  }
}

TEST(MenuScreen, DrawsTheMainMenuExactly) {
  Rig rig;
  rig.state.menu.menuRow = 12;
  // The snapshot is queued ahead of Enter, so it catches the finished menu while it waits for its
  // first key.
  rig.backend.Snap().Keys({key::kEnter});
  MenuScreen(rig.state, MainMenuLayout());
  const auto& screen = rig.backend.snapshots.at(0);
  const std::array<const char*, 9> labels{"H E L P [F1]",         "E D I T [F2]",
                                          "F I L E [F3]",         "P L O T [F4]",
                                          "H O R I Z O N [F5]",   "S O L   S Y S T E M [F6]",
                                          "F U N C T I O N [F7]", "S H E L L [F8]",
                                          "Q U I T [F9]"};
  std::string title = std::string(22, ' ') + "K    O    R    V    E    L    I    N";
  title.resize(80, ' ');
  EXPECT_EQ(screen[1], title);
  // Snapshot rows count from 0 and screen rows from 1, hence row - 1. Items stand on even rows 6
  // to 22: row 12 takes label (12 - 6) / 2 = 3, P L O T. The other rows must be blank across all
  // 80 columns.
  for (int row = 3; row <= 25; ++row) {
    std::string expected(80, ' ');
    if (row >= 6 && row <= 22 && row % 2 == 0) expected = Label(labels[(row - 6) / 2]);
    if (row == 12) expected[31] = kMenuArrow;
    EXPECT_EQ(screen[row - 1], expected) << "row " << row;
  }
  // Three frames in the current colour (7) and nothing between them.
  const auto& d = rig.display();
  // Each frame is sampled on its left and right sides at height 100 and on its bottom edge at x =
  // 300. Inset 2, for example, is read at x = 2, x = 637 and y = 347.
  for (int inset : {0, 2, 4}) {
    EXPECT_EQ(d.GetPixel(inset, 100), 7) << inset;
    EXPECT_EQ(d.GetPixel(639 - inset, 100), 7) << inset;
    EXPECT_EQ(d.GetPixel(300, 349 - inset), 7) << inset;
  }
  // Pixel 1 lies between the first two frames, and pixel 6 is where a fourth frame would run.
  EXPECT_EQ(d.GetPixel(1, 100), 0);
  EXPECT_EQ(d.GetPixel(6, 100), 0);
}

TEST(MenuScreen, ArrowLeavesABlankAndFunctionKeysDoNotMoveIt) {
  Rig rig;
  rig.state.menu.menuRow = 7;
  rig.state.menu.frameColour = 3;
  // The arrow goes from 7 to 9 to 11, and the snapshot is taken there, before F4 ends the menu.
  // Both rows it left must be blank again.
  rig.backend.Keys({key::kDown, key::kDown}).Snap().Keys({key::F(4)});
  // The layout is a local copy, so the colour set on it affects this test only.
  MenuSpec layout = PlotterMenuLayout();
  layout.frameColour = 3;
  MenuScreen(rig.state, layout);
  const auto& moved = rig.backend.snapshots.at(0);
  EXPECT_EQ(moved[6][31], ' ');
  EXPECT_EQ(moved[8][31], ' ');
  EXPECT_EQ(moved[10][31], kMenuArrow);
  // F4 chose row 13 at once; the arrow is still where it was.
  EXPECT_EQ(rig.state.menu.menuRow, 13);
  // CellAt counts rows and columns from 1, so (11, 32) is the same cell as moved[10][31].
  EXPECT_EQ(rig.display().CellAt(11, 32).character, kMenuArrow);
  EXPECT_EQ(rig.display().CellAt(13, 32).character, ' ');
  EXPECT_EQ(rig.display().GetPixel(0, 100), 3);  // frames in frameColour
  EXPECT_EQ(rig.display().GetPixel(4, 100), 0);  // two frames only
}

TEST(MainMenu, ShowsTheErrorLineOnce) {
  Rig rig;
  auto& state = rig.state;
  state.menu.menuRow = 6;
  state.menu.lastErrorCode = 53;
  state.menu.formForSolarSystem = 1;
  // The flags, the form marker and the error code start out set, so the checks at the end prove
  // that MainMenu cleared them.
  state.solar.solarFlag = state.solar.functionFlag = state.solar.eclipseFlag = true;
  rig.backend.Snap().Keys({key::F(8)}).Snap();
  // MainMenu keeps looping after SHELL, and the exception raised once the keys are used up is the
  // test's way out.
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
    // Row 22 is the expected row of none of the cases, so an arrow that was simply left alone
    // would fail.
    rig.state.menu.menuRow = 22;
    for (const auto& k : c.keys) rig.backend.Keys({k});
    // This snapshot comes after the action's own keys, so it can only be reached once the menu is
    // waiting again.
    rig.backend.Snap();
    EXPECT_THROW(MainMenu(rig.state), testing::OutOfKeys) << c.what;
    ASSERT_EQ(rig.backend.snapshots.size(), 1u) << c.what;
    const auto& screen = rig.backend.snapshots[0];
    EXPECT_EQ(screen[1].substr(22, 14), "K    O    R   ") << c.what;
    for (int row = 6; row <= 22; row += 2)
      EXPECT_EQ(screen[row - 1][31], row == c.arrowRow ? kMenuArrow : ' ') << c.what << " row " << row;
    // Whatever colour an action used, text must be back in colour 7 when the menu returns.
    EXPECT_EQ(rig.console.foreground(), 7) << c.what;
  }
}

TEST(MainMenu, QuitEndsTheRunWithStatusZero) {
  Rig rig;
  rig.state.menu.menuRow = 6;
  rig.backend.Keys({key::F(9)});
  try {
    MainMenu(rig.state);
    // QUIT leaves by throwing ProgramExit; reaching this line means that MainMenu came back to its
    // caller.
    FAIL() << "MainMenu returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
}

TEST(PlotterMenu, EntrySetsThePlotGeometryAndEscLeavesOnPlot) {
  Rig rig;
  auto& state = rig.state;
  // These start values differ from the ones expected below, so the checks show that entering the
  // menu really set them.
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
  // The caller gets its own row back: 12 is P L O T on the main menu, although the plotter menu
  // used rows 11 and 17 in between.
  EXPECT_EQ(state.menu.menuRow, 12);
  EXPECT_EQ(state.plot.plotLeft, 127);
  EXPECT_EQ(state.plot.plotTop, 50);
  EXPECT_EQ(state.plotList.cursor, 1);
  // The scales are factor over maximum: 8 / 200 = 0.04 across and 4 / 50 = 0.08 down.
  EXPECT_EQ(state.plot.xScale, 8.0f / 200.0f);
  EXPECT_EQ(state.plot.yScale, 4.0f / 50.0f);
  ASSERT_EQ(rig.backend.snapshots.size(), 2u);
  EXPECT_EQ(rig.backend.snapshots[0][10][31], kMenuArrow);  // W I N D O W
  EXPECT_EQ(rig.backend.snapshots[1][16][31], kMenuArrow);  // P R E C E S S
  EXPECT_EQ(rig.backend.snapshots[1][10][31], ' ');
}

}  // namespace
}  // namespace korvelin
