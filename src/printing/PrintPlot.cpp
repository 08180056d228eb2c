#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "model/astro/SummaryLine.h"
#include "platform/Error.h"
#include "printing/detail/PrinterCodes.h"
#include "printing/Printing.h"
#include "ui/TitleLogo.h"

namespace korvelin {

namespace {

using namespace printing;

constexpr float kMaxRange = 60;     // wider or taller views do not fit the paper
constexpr float kMapColumns = 120;  // the full X range
constexpr float kMapRows = 180;     // the full Y range
constexpr int kMaxRun = 130;        // a run of blanks never passes the border
const std::string kPrefix = "      |";

// Moves entry `from` of the list into slot `to` (every column).
void MoveEntry(PlotList& list, std::size_t to, std::size_t from) {
  list.name[to] = list.name[from];
  list.magnitude[to] = list.magnitude[from];
  list.xValue[to] = list.xValue[from];
  list.yValue[to] = list.yValue[from];
  list.pixelX[to] = list.pixelX[from];
  list.pixelY[to] = list.pixelY[from];
}

// Entries 1 to plotCount by yValue, largest first, exactly as the exchange
// sort orders them (for every pair i < j, i and j trade places when
// yValue(i) <= yValue(j), so equal values do change order). The sort runs
// on slot numbers and the columns are rearranged once, along the cycles of
// the result, instead of copying whole names at every exchange.
void SortByFallingY(PlotList& list) {
  const int n = list.plotCount;
  if (n < 2) return;
  std::vector<int> order(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) order[static_cast<std::size_t>(i)] = i;
  for (int i = 1; i < n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      int& a = order[static_cast<std::size_t>(i)];
      int& b = order[static_cast<std::size_t>(j)];
      if (list.yValue[static_cast<std::size_t>(a)] <= list.yValue[static_cast<std::size_t>(b)]) {
        std::swap(a, b);
      }
    }
  }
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

// A run of blanks: the nearest whole number (halves to even) of `columns`,
// kept within 1 .. 130 so two objects never share a column and no run passes
// the border.
int RunLength(float columns) {
  if (std::isnan(columns)) return 1;
  const float clamped = std::clamp(columns, 1.0f, static_cast<float>(kMaxRun));
  return static_cast<int>(std::nearbyint(clamped));
}

void SendLine(platform::Console& con, const std::string& text) {
  con.PrinterText(text);
  con.PrinterNewline();
}

std::string Masked(float value) { return FormatNumberMask("###.#", value); }

}  // namespace

void PrintPlot(ProgramState& state) {
  platform::Console& con = state.console;
  const PlotSettings& plot = state.plot;
  PlotList& list = state.plotList;
  con.ClearScreen();

  const float width = plot.xMax - plot.xMin;
  const float height = plot.yMax - plot.yMin;
  if (width > kMaxRange || height > kMaxRange) {
    con.Locate(1, 1);
    con.PrintLine("REDUCE RANGE OF PLOT AND TRY AGAIN");
  } else {
    TitleLogo(state);
    ShowWorking(con, static_cast<int>(std::lround(plot.axisColour)));
    con.PrinterWidth(255);  // map lines are longer than a printer line
    state.catalogue.summaryLine = SummaryLineOf(state.observer);
    SendLine(con, "      " + state.catalogue.summaryLine);
    con.PrinterNewline();
    con.PrinterNewline();
    SendLine(con, std::string(1, kShiftIn));
    SendLine(con, {kEscape, '3', 5});  // 5/216 inch: the lines overlap

    if (width == 0 || height == 0) Fail(code::kDivisionByZero);
    const float sx = kMapColumns / width;  // columns per X unit
    const float sy = kMapRows / height;    // rows per Y unit
    const float rowStep = 1 / sy;

    SortByFallingY(list);
    float rowTop = plot.yMax;
    float rowBottom = plot.yMax - rowStep;
    SendLine(con, Masked(plot.yMax));
    ShowQuitHint(con);

    // The list falls in y, so each row's objects follow one another; `next`
    // is the first entry below the rows already printed. An object exactly
    // at yMax is above the first row and never printed.
    int next = 1;
    std::vector<int> row;
    bool quit = false;
    const auto y = [&](int i) { return list.yValue[static_cast<std::size_t>(i)]; };
    const auto x = [&](int i) { return list.xValue[static_cast<std::size_t>(i)]; };
    while (list.plotCount >= 1 && y(list.plotCount) <= rowTop) {
      while (next <= list.plotCount && y(next) >= rowTop) ++next;
      row.clear();
      while (next <= list.plotCount && y(next) >= rowBottom) row.push_back(next++);
      std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return x(a) < x(b); });

      std::string line = kPrefix;
      float previous = plot.xMin;
      float offset = 6;  // the first run also skips to column 14
      for (int i : row) {
        const float columns = sx * (x(i) - previous) + offset;
        line.append(static_cast<std::size_t>(RunLength(columns)), ' ');
        line += static_cast<char>(PlotSymbolFor(list.magnitude[static_cast<std::size_t>(i)]));
        previous = x(i);
        offset = 0;
      }
      SendLine(con, line);
      con.PrinterText({"\x1b\x18", 2});

      // Limits so close to their size that the boundaries stop falling would
      // never reach the last object; the map ends there instead.
      const float lowerTop = rowTop - rowStep;
      if (!(lowerTop < rowTop)) break;
      rowTop = lowerTop;
      rowBottom -= rowStep;
      if (IsQuitKey(con.PollKey())) {
        SendCancel(con);
        quit = true;
        break;
      }
    }

    if (!quit) {
      const float lowest = list.plotCount >= 1 ? y(list.plotCount) : plot.yMax;
      const float emptyRows = std::floor(sy * (lowest - plot.yMin));
      const int count = std::isfinite(emptyRows) && emptyRows > 0 ? static_cast<int>(emptyRows) : 0;
      for (int k = 0; k < count; ++k) SendLine(con, kPrefix);
      SendLine(con, "      " + std::string(1, static_cast<char>(200)) +
                        std::string(static_cast<std::size_t>(kMaxRun), static_cast<char>(205)));
      SendLine(con, Masked(plot.yMin));
      for (int k = 0; k < 4; ++k) con.PrinterNewline();
      SendLine(con, "     " + Masked(plot.xMin) + std::string(122, ' ') + Masked(plot.xMax));
    }
  }
  SendLine(con, {kEscape, static_cast<char>(146)});
}

}  // namespace korvelin
