// The menu kit's screen: the keys that move the arrow and choose a row, and
// the menu as drawn, on the main and PLOTTER menu layouts.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "shell/MainMenu.h"
#include "shell/PlotterMenu.h"
#include "ui/Menu.h"

namespace korvelin {
namespace {

using testing::Rig;
namespace key = testing::key;

std::string Label(const std::string& label) {
  std::string row = std::string(34, ' ') + label;
  row.resize(80, ' ');
  return row;
}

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
    for (const auto& k : c.keys) rig.backend.Keys({k});
    MenuScreen(rig.state, c.plotter ? PlotterMenuLayout() : MainMenuLayout());
    EXPECT_EQ(rig.state.menu.menuRow, c.chosenRow) << c.what;
  }
}

// Nothing on a menu changes without a key, so an idle window sleeps there
// until one comes: no poll names a moment.
TEST(MenuScreen, MenusAndTheAnyKeyWaitWaitForKeysOnly) {
  Rig rig;
  rig.backend.clockRuns = true;
  rig.backend.Keys({"", key::kDown, "", key::kEnter, "", "x"});
  MenuScreen(rig.state, MainMenuLayout());
  WaitForAnyKey(rig.console);
  ASSERT_EQ(rig.backend.KeysRead(), 6u);
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(rig.backend.WakeAtKey(i), platform::kNoWake) << "poll " << i;
}

TEST(MenuScreen, DrawsTheMainMenuExactly) {
  Rig rig;
  rig.state.menu.menuRow = 12;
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
  for (int row = 3; row <= 25; ++row) {
    std::string expected(80, ' ');
    if (row >= 6 && row <= 22 && row % 2 == 0) expected = Label(labels[(row - 6) / 2]);
    if (row == 12) expected[31] = kMenuArrow;
    EXPECT_EQ(screen[row - 1], expected) << "row " << row;
  }
  // Three frames in the current colour (7) and nothing between them.
  const auto& d = rig.display();
  for (int inset : {0, 2, 4}) {
    EXPECT_EQ(d.GetPixel(inset, 100), 7) << inset;
    EXPECT_EQ(d.GetPixel(639 - inset, 100), 7) << inset;
    EXPECT_EQ(d.GetPixel(300, 349 - inset), 7) << inset;
  }
  EXPECT_EQ(d.GetPixel(1, 100), 0);
  EXPECT_EQ(d.GetPixel(6, 100), 0);
}

TEST(MenuScreen, ArrowLeavesABlankAndFunctionKeysDoNotMoveIt) {
  Rig rig;
  rig.state.menu.menuRow = 7;
  rig.state.menu.frameColour = 3;
  rig.backend.Keys({key::kDown, key::kDown}).Snap().Keys({key::F(4)});
  MenuSpec layout = PlotterMenuLayout();
  layout.frameColour = 3;
  MenuScreen(rig.state, layout);
  const auto& moved = rig.backend.snapshots.at(0);
  EXPECT_EQ(moved[6][31], ' ');
  EXPECT_EQ(moved[8][31], ' ');
  EXPECT_EQ(moved[10][31], kMenuArrow);
  // F4 chose row 13 at once; the arrow is still where it was.
  EXPECT_EQ(rig.state.menu.menuRow, 13);
  EXPECT_EQ(rig.display().CellAt(11, 32).character, kMenuArrow);
  EXPECT_EQ(rig.display().CellAt(13, 32).character, ' ');
  EXPECT_EQ(rig.display().GetPixel(0, 100), 3);  // frames in frameColour
  EXPECT_EQ(rig.display().GetPixel(4, 100), 0);  // two frames only
}

}  // namespace
}  // namespace korvelin
