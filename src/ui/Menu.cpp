/*
 * Draws a menu and waits until a row is chosen with the arrow keys and Enter, a function key or
 * Esc. The choice is left in state.menu.menuRow as a screen row, not an item number. That field
 * must hold a valid row beforehand, because drawing puts the arrow there and key moves start from
 * it.
 */
#include "ui/Menu.h"

#include <optional>
#include <utility>

#include "platform/Console.h"
#include "platform/Keys.h"

namespace korvelin {

namespace {

// Four labels from row 5 in steps of 2 end at row 11; an empty list gives firstRow.
int LastRow(const MenuSpec& menu) {
  const int items = static_cast<int>(menu.labels.size());
  return menu.firstRow + (items > 0 ? items - 1 : 0) * menu.rowStep;
}

int ArrowColumn(const MenuState& menu) { return menu.menuIndent - 2; }

// newRow must differ from the current row, since the old arrow is blanked last.
void MoveArrow(ProgramState& state, int newRow) {
  auto& c = state.console;
  const int oldRow = state.menu.menuRow;
  state.menu.menuRow = newRow;
  c.Locate(newRow, ArrowColumn(state.menu));
  c.PrintLine(std::string(1, kMenuArrow));
  c.Locate(oldRow, ArrowColumn(state.menu));
  c.PrintLine(" ");
}

}  // namespace

void WaitForAnyKey(platform::Console& c) {
  while (c.PollKey(platform::KeyWait::KeysOnly()).empty()) {
  }
}

void DrawMenu(ProgramState& state, const MenuSpec& menu) {
  auto& c = state.console;
  c.ClearScreen();
  c.Locate(2, menu.titleColumn);
  c.PrintLine(menu.title);
  c.Locate(menu.firstRow, 1);
  for (std::size_t i = 0; i < menu.labels.size(); ++i) {
    c.PrintSpaces(state.menu.menuIndent);
    c.PrintLine(menu.labels[i]);
    // The blank line keeps labels on the rows that LastRow and the arrow moves compute from
    // rowStep.
    if (menu.rowStep == 2 && i + 1 < menu.labels.size()) c.Newline();
  }
  const std::optional<int> colour =
      menu.frameColour < 0 ? std::nullopt : std::optional<int>(menu.frameColour);
  for (int f = 0; f < menu.frames; ++f) {
    // Each further frame lies 2 pixels inside the last: the second runs from (2, 2) to (637, 347).
    const int inset = 2 * f;
    c.Line(inset, inset, 639 - inset, 349 - inset, colour, platform::LineShape::kBox);
  }
  c.Locate(state.menu.menuRow, ArrowColumn(state.menu));
  c.PrintLine(std::string(1, kMenuArrow));
}

void ChooseFromMenu(ProgramState& state, const MenuSpec& menu) {
  auto& c = state.console;
  const int lastRow = LastRow(menu);
  for (;;) {
    const std::string key = c.PollKey(platform::KeyWait::KeysOnly());
    if (key.empty()) continue;
    const char last = keys::LastCharacter(key);
    // A reference, so assigning to it stores the choice in the state.
    int& row = state.menu.menuRow;
    if (last == keys::kDownScan) {
      if (row < lastRow) MoveArrow(state, row + menu.rowStep);
      continue;
    }
    if (last == keys::kUpScan) {
      if (row > menu.firstRow) MoveArrow(state, row - menu.rowStep);
      continue;
    }
    if (last == keys::kEnter) return;
    const int number = keys::FunctionKeyNumber(last);
    // With firstRow 5 and rowStep 2, F3 selects row 9.
    if (number >= 1 && number <= menu.functionKeys) {
      // Chosen at once: the arrow is drawn there only when the menu comes back.
      row = menu.firstRow + (number - 1) * menu.rowStep;
      return;
    }
    // Esc is the whole key, never a last character: NUL + 27 is no special key.
    if (menu.escRow != 0 && key == keys::kEscKey) {
      row = menu.escRow;
      return;
    }
  }
}

void MenuScreen(ProgramState& state, const MenuSpec& menu) {
  DrawMenu(state, menu);
  ChooseFromMenu(state, menu);
}

MenuSpec SubMenuLayout(std::string title, int titleColumn, const SubMenuItems& items,
                       int frameColour) {
  MenuSpec spec;
  spec.title = std::move(title);
  spec.titleColumn = titleColumn;
  // items must not be empty, as its first and last rows are read.
  spec.firstRow = items.front().row;
  spec.rowStep = 2;
  spec.labels = LabelsOf(items);
  spec.functionKeys = 6;
  spec.escRow = items.back().row;
  spec.frames = 2;
  spec.frameColour = frameColour;
  return spec;
}

}  // namespace korvelin
