// The one menu mechanism: a full screen of spaced-out labels with an arrow.
#pragma once

#include <string>
#include <vector>

#include "state/ProgramState.h"
#include "ui/MenuRows.h"

namespace korvelin {

struct MenuSpec {
  std::string title;
  int titleColumn = 1;  // the title is always on row 2
  int firstRow = 7;
  int rowStep = 2;
  std::vector<std::string> labels;
  int functionKeys = 0;  // F1..Fn select items 1..n (at most 10)
  int escRow = 0;        // row Esc selects; 0: Esc ignored
  int frames = 2;        // box outlines: 2, or 3 on the main menu
  int frameColour = -1;  // -1: the current foreground colour
};

// The shape the PLOTTER, FILER and EDITOR menus share: their seven items
// (rows 7 to 19 two apart), F1 to F6 on the first six, Esc choosing the last
// (RETURN) row, two frames in `frameColour`.
MenuSpec SubMenuLayout(std::string title, int titleColumn, const SubMenuItems& items,
                       int frameColour);

// Draws the menu and returns when an item is chosen; menuRow then holds the
// chosen row. The caller makes sure menuRow holds one of the menu's rows.
void MenuScreen(ProgramState& state, const MenuSpec& menu);

// The two halves of MenuScreen, for a menu that shows more between drawing
// and reading keys (the main menu's error line).
void DrawMenu(ProgramState& state, const MenuSpec& menu);
void ChooseFromMenu(ProgramState& state, const MenuSpec& menu);

// Waits for a key, any key, and drops it: the end of every "PRESS ANY KEY".
void WaitForAnyKey(platform::Console& c);

// The loop of a sub-menu (EDITOR, FILER): shows `layout` and runs `action`
// with the chosen row until the RETURN row (the layout's Esc row) is chosen,
// then leaves menuRow on `parentRow`, the menu's item in the menu above. The
// menu comes back with the arrow on the item just used, whatever row the
// action left in the shared menuRow.
template <typename Action>
void RunSubMenu(ProgramState& state, const MenuSpec& layout, int parentRow, Action&& action) {
  for (;;) {
    MenuScreen(state, layout);
    const int chosen = state.menu.menuRow;
    if (chosen == layout.escRow) {
      state.menu.menuRow = parentRow;
      return;
    }
    action(chosen);
    state.menu.menuRow = chosen;
  }
}

// The character with code 26, a right-pointing arrow.
inline constexpr char kMenuArrow = '\x1a';

}  // namespace korvelin
