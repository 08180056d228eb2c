#include <cmath>
#include <string>
#include <vector>

#include "model/astro/SummaryLine.h"
#include "model/printing/PrintedMap.h"
#include "printing/PrintPlot.h"
#include "printing/detail/PrinterCodes.h"
#include "text/Answers.h"
#include "ui/TitleLogo.h"

namespace korvelin {

namespace {

using namespace printing;

// How long the refusal of a map too large for the paper stays on the screen.
constexpr double kRefusalSeconds = 2;

// Moves entry `from` of the list into slot `to` (every column).
void MoveEntry(PlotList& list, std::size_t to, std::size_t from) {
  list.name[to] = list.name[from];
  list.magnitude[to] = list.magnitude[from];
  list.xValue[to] = list.xValue[from];
  list.yValue[to] = list.yValue[from];
  list.pixelX[to] = list.pixelX[from];
  list.pixelY[to] = list.pixelY[from];
}

// Entries 1 to plotCount by falling yValue (FallingYOrder). The columns are
// rearranged once, along the cycles of the order, instead of copying whole
// names at every exchange of the sort.
void SortByFallingY(PlotList& list, const MapObjects& objects) {
  std::vector<int> order = FallingYOrder(objects);
  const int n = objects.count;
  // Slot i takes the entry that was in slot order[i]; slot 0 is spare room.
  for (int start = 1; start <= n; ++start) {
    auto s = static_cast<std::size_t>(start);
    if (order[s] == start || order[s] < 0) continue;
    MoveEntry(list, 0, s);
    std::size_t to = s;
    for (;;) {
      const auto from = static_cast<std::size_t>(order[to]);
      order[to] = -1;
      if (from == s) {
        MoveEntry(list, to, 0);
        break;
      }
      MoveEntry(list, to, from);
      to = from;
    }
  }
}

void SendLine(platform::Console& con, const std::string& text) {
  con.PrinterText(text);
  con.PrinterNewline();
}

}  // namespace

void PrintPlot(ProgramState& state) {
  platform::Console& con = state.console;
  const PlotSettings& plot = state.plot;
  PlotList& list = state.plotList;
  con.ClearScreen();

  const MapView view{plot.xMin, plot.xMax, plot.yMin, plot.yMax};
  if (!MapFitsPaper(view)) {
    con.Locate(1, 1);
    con.PrintLine("REDUCE RANGE OF PLOT AND TRY AGAIN");
    // The filer menu comes back at once and would wipe the refusal before
    // it can be read; held as the program's other messages are.
    con.Delay(kRefusalSeconds);
  } else {
    TitleLogo(state.console);
    ShowWorking(con, static_cast<int>(std::lround(plot.axisColour)));
    con.PrinterWidth(255);  // map lines are longer than a printer line
    state.catalogue.summaryLine = SummaryLineOf(state.observer);
    SendLine(con, "      " + state.catalogue.summaryLine);
    con.PrinterNewline();
    con.PrinterNewline();
    SendLine(con, std::string(1, kShiftIn));
    SendLine(con, {kEscape, '3', 5});  // 5/216 inch: the lines overlap

    PrintedMap map(view);
    const MapObjects objects{list.xValue, list.yValue, list.magnitude, list.plotCount};
    SortByFallingY(list, objects);
    SendLine(con, MapLabel(plot.yMax));
    ShowQuitHint(con);

    bool quit = false;
    std::string line;
    while (map.NextRow(objects, line)) {
      SendLine(con, line);
      con.PrinterText({"\x1b\x18", 2});
      if (map.Stalled()) break;
      if (IsQuit(con.PollKey())) {
        SendCancel(con);
        quit = true;
        break;
      }
    }

    if (!quit) {
      const MapFoot foot = map.Foot(objects);
      for (int k = 0; k < foot.emptyRows; ++k) SendLine(con, foot.emptyRow);
      SendLine(con, foot.border);
      SendLine(con, foot.bottomLabel);
      for (int k = 0; k < 4; ++k) con.PrinterNewline();
      SendLine(con, foot.xLabels);
    }
  }
  SendLine(con, {kEscape, static_cast<char>(146)});
}

}  // namespace korvelin
