/*
 * Prints the views' texts and numbers with cursor move and output inside one PositionedOutput
 * call, so a clock tick cannot move the cursor between them. Colours are left to the caller.
 */
#include "view/ViewText.h"

#include <cstddef>
#include <string>

#include "platform/Console.h"
#include "platform/Graphics.h"

namespace korvelin {

void ViewTextAt(ProgramState& state, const ChartView& view, int row, int column, std::string_view text) {
  PositionedOutput(state, view, [&] {
    state.console.Locate(row, column, 0);
    state.console.PrintLine(text);
  });
}

void ViewNumberAt(ProgramState& state, const ChartView& view, int row, int column, std::string_view mask,
                  double value) {
  PositionedOutput(state, view, [&] {
    state.console.Locate(row, column, 0);
    state.console.PrintFormatted(mask, value);
    state.console.Newline();
  });
}

void ShowViewHeader(ProgramState& state, const ChartView& view) {
  const std::string& header = state.catalogue.summaryLine;
  // A header of 13 characters gives 33.5 and so column 34; one of 80 gives 0, which is raised to 1
  // and leaves room for 81 - 1 = 80 characters.
  int column = platform::RoundHalfEven(40.0 - static_cast<double>(header.size()) / 2.0);
  if (column < 1) column = 1;
  ViewTextAt(state, view, 1, column, std::string_view(header).substr(0, static_cast<std::size_t>(81 - column)));
}

void ViewColours(ProgramState& state) { state.console.SetColour(7, state.menu.backgroundColour); }

}  // namespace korvelin
