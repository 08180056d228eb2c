// The items of the main, PLOTTER, EDITOR and FILER menus, each with its row
// and its label side by side. The menus are drawn from these tables, and a
// screen that leaves the arrow on an item when it ends names the item here,
// so a label and the row its callers use cannot drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// One menu item: the screen row of its label, which is where the arrow
// stands while the item is chosen, and the label.
struct MenuItem {
  int row;
  std::string_view label;
};

// True when the items stand `step` rows apart in order, the one shape a menu
// draws (MenuSpec's firstRow and rowStep).
template <std::size_t N>
constexpr bool EvenlySpaced(const std::array<MenuItem, N>& items, int step) {
  for (std::size_t i = 1; i < N; ++i) {
    if (items[i].row != items[i - 1].row + step) return false;
  }
  return true;
}

// The labels of a menu's items in order, as MenuSpec holds them.
template <std::size_t N>
std::vector<std::string> LabelsOf(const std::array<MenuItem, N>& items) {
  std::vector<std::string> labels;
  labels.reserve(N);
  for (const MenuItem& item : items) labels.emplace_back(item.label);
  return labels;
}

// The main menu: F1 to F9 choose the items in order; Esc does nothing.
namespace main_menu {
inline constexpr MenuItem kHelp{6, "H E L P [F1]"};
inline constexpr MenuItem kEdit{8, "E D I T [F2]"};
inline constexpr MenuItem kFile{10, "F I L E [F3]"};
inline constexpr MenuItem kPlot{12, "P L O T [F4]"};
inline constexpr MenuItem kHorizon{14, "H O R I Z O N [F5]"};
inline constexpr MenuItem kSolarSystem{16, "S O L   S Y S T E M [F6]"};
inline constexpr MenuItem kFunction{18, "F U N C T I O N [F7]"};
inline constexpr MenuItem kShell{20, "S H E L L [F8]"};
inline constexpr MenuItem kQuit{22, "Q U I T [F9]"};
inline constexpr std::array kItems{kHelp,        kEdit,     kFile,  kPlot, kHorizon,
                                   kSolarSystem, kFunction, kShell, kQuit};
static_assert(EvenlySpaced(kItems, 2));
}  // namespace main_menu

// The three sub-menus share one shape (SubMenuLayout): seven items two rows
// apart from row 7, F1 to F6 on the first six, Esc choosing the last, RETURN.
namespace plotter_menu {
inline constexpr MenuItem kHelp{7, "H E L P [F1]"};
inline constexpr MenuItem kSetUp{9, "S E T  U P [F2]"};
inline constexpr MenuItem kWindow{11, "W I N D O W [F3]"};
inline constexpr MenuItem kAtlas{13, "A T L A S [F4]"};
inline constexpr MenuItem kEclipse{15, "E C L I P S E [F5]"};
inline constexpr MenuItem kPrecess{17, "P R E C E S S [F6]"};
inline constexpr MenuItem kReturn{19, "R E T U R N <ESC>"};
inline constexpr std::array kItems{kHelp, kSetUp, kWindow, kAtlas, kEclipse, kPrecess, kReturn};
}  // namespace plotter_menu

namespace editor_menu {
inline constexpr MenuItem kHelp{7, "H E L P [F1]"};
inline constexpr MenuItem kTime{9, "T I M E [F2]"};
inline constexpr MenuItem kEnter{11, "E N T E R [F3]"};
inline constexpr MenuItem kAdd{13, "A D D [F4]"};
inline constexpr MenuItem kChange{15, "C H A N G E [F5]"};
inline constexpr MenuItem kClear{17, "C L E A R [F6]"};
inline constexpr MenuItem kReturn{19, "R E T U R N <ESC>"};
inline constexpr std::array kItems{kHelp, kTime, kEnter, kAdd, kChange, kClear, kReturn};
}  // namespace editor_menu

namespace filer_menu {
inline constexpr MenuItem kHelp{7, "H E L P [F1]"};
inline constexpr MenuItem kRecall{9, "R E C A L L [F2]"};
inline constexpr MenuItem kSave{11, "S A V E [F3]"};
inline constexpr MenuItem kDir{13, "D I R [F4]"};
inline constexpr MenuItem kPrint{15, "P R I N T [F5]"};
inline constexpr MenuItem kMerge{17, "M E R G E [F6]"};
inline constexpr MenuItem kReturn{19, "R E T U R N <ESC>"};
inline constexpr std::array kItems{kHelp, kRecall, kSave, kDir, kPrint, kMerge, kReturn};
}  // namespace filer_menu

// The items of a sub-menu, in the order F1 to F6 choose them, RETURN last.
using SubMenuItems = std::array<MenuItem, 7>;
static_assert(EvenlySpaced(plotter_menu::kItems, 2));
static_assert(EvenlySpaced(editor_menu::kItems, 2));
static_assert(EvenlySpaced(filer_menu::kItems, 2));

}  // namespace korvelin
