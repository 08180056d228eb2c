// The atlas view: opening, the redraw cycle, the key loop and its actions.
#include "atlas/Atlas.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "model/plotter/NameMatch.h"
#include "model/plotter/PlotView.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Text.h"
#include "ui/Menu.h"
#include "ui/MenuRows.h"

namespace korvelin {

namespace {

using platform::ColourIndex;
using platform::LineShape;

constexpr double kHorizonRadii[2] = {96, 97};
constexpr double kGridRadii[2] = {64, 31};
constexpr double kIndicatorX = -132, kIndicatorY = -40;
constexpr double kIndicatorRadii[2] = {4, 2};
constexpr double kGroupRingRadius = 1;
constexpr int kGroupColour = 4;
constexpr float kArrowPause = 0.09f;  // seconds of the blink after Left and Right
constexpr int kPlotterAtlasRow = plotter_menu::kAtlas.row;
// Read-out boxes around the magnitude, altitude and azimuth fields.
constexpr double kReadoutBoxes[3][4] = {{-154, -28, -110, 0}, {-154, 8, -110, 36}, {-154, 44, -110, 72}};
const std::string kNameMask = "\\" + std::string(32, ' ') + "\\";

void AtlasColours(ProgramState& state) { state.console.SetColour(7, state.menu.backgroundColour); }

// Positioned texts of the atlas, kept whole against its clock.
void TextAt(ProgramState& state, int row, int column, std::string_view text) {
  ViewTextAt(state, &ShowAtlasClock, row, column, text);
}

void NumberAt(ProgramState& state, int row, int column, std::string_view mask, double value) {
  ViewNumberAt(state, &ShowAtlasClock, row, column, mask, value);
}

void SetPoint(ProgramState& state, int entry, int colour) {
  const auto k = static_cast<std::size_t>(entry);
  state.console.SetPixel(state.plotList.pixelX[k], state.plotList.pixelY[k], colour);
}

enum class Step { kNext, kPrevious };

// The cursor point blinks (bright, dark for cursorPause, bright) and the
// read-outs show the entry.
void BlinkAndShow(ProgramState& state, Step step) {
  const PlotList& list = state.plotList;
  const int k = list.cursor;
  const int bright = state.menu.solarBodyColour;
  SetPoint(state, k, bright);
  SetPoint(state, k, 0);
  state.console.Delay(state.plotWindow.cursorPause);
  SetPoint(state, k, bright);

  const auto i = static_cast<std::size_t>(k);
  NumberAt(state, 20, 3, "####.#", list.xValue[i]);
  // A backward step shows the altitude one column wider, one column further
  // right; the narrower forward read-out blanks that column after itself, so
  // that no stale digit of the wider one stands behind it as a decimal.
  PositionedOutput(state, &ShowAtlasClock, [&] {
    state.console.Locate(16, 3, 0);
    if (step == Step::kNext) {
      state.console.PrintFormatted("###.#", list.yValue[i]);
      state.console.PrintText(" ");
    } else {
      state.console.PrintFormatted("####.#", list.yValue[i]);
    }
    state.console.Newline();
  });
  PositionedOutput(state, &ShowAtlasClock, [&] {
    state.console.Locate(2, 2, 0);
    state.console.PrintFormatted(kNameMask, list.name[i].view());
    state.console.Newline();
  });
  if (list.magnitude[i] < 99) {
    NumberAt(state, 12, 3, "###.#", list.magnitude[i]);
  } else {
    TextAt(state, 12, 3, std::string(9, ' '));
  }
  state.plotWindow.cursorShown = true;
}

void Indicator(ProgramState& state, int colour) {
  for (double r : kIndicatorRadii) state.console.Circle(kIndicatorX, kIndicatorY, r, colour);
}

// Steps 1 to 3 of an opening: a cleared screen, grid and real time off.
void OpenAtlas(ProgramState& state) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  c.ClearScreen();
  w.gridOn = false;
  c.SetTickHandler(1, [&state] { ShowAtlasClock(state); });
  c.SetWorldWindow(kAtlasLeft, kAtlasTop, kAtlasRight, kAtlasBottom);
  TextAt(state, 23, 60, "PRESS E TO EXPLAIN");
  c.TickOn();
  state.plotList.plotCount = 0;
  state.plotList.cursor = 0;
  w.cursorShown = false;
  w.realtimeRuns = 0;
  // The Moon-only shortcut of the function tables and the eclipse finder must
  // not cut short the bodies a real-time step recomputes.
  state.solar.functionFlag = false;
  state.solar.eclipseFlag = false;
}

}  // namespace

void AtlasRedraw(ProgramState& state) {
  auto& c = state.console;
  const int axis = ColourIndex(state.plot.axisColour);
  for (double r : kHorizonRadii) c.Circle(0, 0, r, axis);
  AtlasColours(state);
  TextAt(state, 13, 67, "E");
  TextAt(state, 13, 15, "W");
  TextAt(state, 2, 40, "N");
  TextAt(state, 24, 40, "S");
  if (state.plotWindow.gridOn) DrawAtlasGrid(state);
  ShowViewHeader(state, &ShowAtlasClock);
  c.Line(kAtlasLeft, kAtlasTop, kAtlasRight, kAtlasBottom, axis, LineShape::kBox);
  TextAt(state, 11, 3, "MAGNITUDE:");
  TextAt(state, 15, 3, "ALTITUDE:");
  TextAt(state, 19, 3, "AZIMUTH:");
  for (const auto& box : kReadoutBoxes) c.Line(box[0], box[1], box[2], box[3], axis, LineShape::kBox);

  // Every listed object as one point.
  PlotList& list = state.plotList;
  FillAtlasList(state.catalogue, state.plot, list);
  const int point = ColourIndex(state.plot.pointColour);
  for (int k = 1; k <= list.plotCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    c.SetPixel(list.pixelX[i], list.pixelY[i], point);
  }
}

namespace {

// How a pass of the key loop ends.
enum class Next { kRedraw, kReopen, kLeave };

Next KeyLoop(ProgramState& state, RealtimeStepRoutine realtimeStep) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  for (;;) {
    const std::string key = c.PollKey();
    // Keys are told by their last character: the arrows arrive as H P K M.
    const char ch = keys::LastCharacter(key);

    if (ch == 'F' || ch == 'f') {
      AtlasFind(state);
    } else if (ch == '-') {
      AtlasGroup(state);
    } else if (key == keys::kEscKey || ch == 'Q' || ch == 'q') {
      // No key tested in between ends in Q or q, so leaving here is the
      // same as leaving at Q's place in the key order.
      return Next::kLeave;
    } else if (ch == keys::kRightScan) {
      w.cursorPause = kArrowPause;
      AtlasCursorNext(state);
    } else if (ch == keys::kLeftScan) {
      w.cursorPause = kArrowPause;
      AtlasCursorPrevious(state);
    } else if (ch == keys::kUpScan) {
      w.cursorPause = 0;
      AtlasCursorNext(state);
    } else if (ch == keys::kDownScan) {
      w.cursorPause = 0;
      AtlasCursorPrevious(state);
    } else if (ch == 'E' || ch == 'e') {
      ShowAtlasKeys(state);
      return Next::kReopen;
    } else if (ch == 'Y' || ch == 'y') {
      AtlasCursorNext(state);
    } else if (ch == 'G' || ch == 'g') {
      DrawAtlasGrid(state);
    } else if (ch == 'V' || ch == 'v') {
      Indicator(state, 0);
      w.realtimeRuns = 0;
    }

    if (w.realtimeRuns > 0 &&
        SecondsSince(w.lastStepTime, c.Seconds()) > static_cast<double>(state.plot.realtimeDelay)) {
      realtimeStep(state, &ShowAtlasClock, &EraseAtlasPoints);
      w.lastStepTime = c.Seconds();
      state.plotList.plotCount = 0;
      return Next::kRedraw;
    }

    if (ch == 'T' || ch == 't') {
      Indicator(state, state.menu.solarBodyColour);
      realtimeStep(state, &ShowAtlasClock, &EraseAtlasPoints);
      w.lastStepTime = c.Seconds();
      ++w.realtimeRuns;
      state.plotList.plotCount = 0;
      return Next::kRedraw;
    }
  }
}

void LeaveAtlas(ProgramState& state) {
  auto& c = state.console;
  c.SetWorldWindow();
  c.TickOff();
  state.plotWindow.clockHeld = false;
  state.plotWindow.clockPending = false;
}

}  // namespace

void RunAtlas(ProgramState& state, RealtimeStepRoutine realtimeStep) {
  state.plotWindow.clockHeld = false;
  state.plotWindow.clockPending = false;
  try {
    OpenAtlas(state);
    for (;;) {
      AtlasRedraw(state);
      const Next next = KeyLoop(state, realtimeStep);
      if (next == Next::kLeave) break;
      if (next == Next::kReopen) OpenAtlas(state);
    }
  } catch (...) {
    // A failure leaves for the main menu: later screens draw in pixels and
    // the atlas clock must not tick over them.
    LeaveAtlas(state);
    throw;
  }
  LeaveAtlas(state);
  state.console.Locate(2, 70);
  state.console.PrintSpaces(8);
  state.console.Newline();
  state.menu.menuRow = kPlotterAtlasRow;
}

void AtlasCursorNext(ProgramState& state) {
  PlotList& list = state.plotList;
  if (list.plotCount <= 0) return;
  const int point = ColourIndex(state.plot.pointColour);
  if (list.cursor < list.plotCount) {
    ++list.cursor;
  } else {
    list.cursor = 1;
    SetPoint(state, list.plotCount, point);
  }
  if (state.plotWindow.cursorShown && list.cursor >= 2) SetPoint(state, list.cursor - 1, point);
  BlinkAndShow(state, Step::kNext);
}

void AtlasCursorPrevious(ProgramState& state) {
  PlotList& list = state.plotList;
  if (list.plotCount <= 0) return;
  const int point = ColourIndex(state.plot.pointColour);
  // A real-time step keeps the cursor's number while the list may shrink
  // under it: stepping back from beyond the end lands on the last entry.
  if (list.cursor > list.plotCount + 1) list.cursor = list.plotCount + 1;
  if (list.cursor > 1) {
    --list.cursor;
  } else {
    list.cursor = list.plotCount;
    SetPoint(state, 1, point);
  }
  if (state.plotWindow.cursorShown && list.cursor + 1 <= list.plotCount) SetPoint(state, list.cursor + 1, point);
  BlinkAndShow(state, Step::kPrevious);
}

void AtlasFind(ProgramState& state) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  PlotList& list = state.plotList;
  TextAt(state, 2, 50, "FIND :" + std::string(23, ' '));
  PositionedOutput(state, &ShowAtlasClock, [&] {
    c.Locate(2, 60);
    w.searchText = c.InputText(" ");
  });
  const std::string wanted = UpperCase(w.searchText);
  // The cursor walks visibly through the list and rests on the first match.
  list.cursor = 1;
  for (int k = 1; k <= list.plotCount; ++k) {
    if (NameBeginsWith(list.name[static_cast<std::size_t>(k)].view(), wanted)) break;
    AtlasCursorNext(state);
  }
}

void AtlasGroup(ProgramState& state) {
  const PlotList& list = state.plotList;
  PlotWindowState& w = state.plotWindow;
  if (list.cursor < 1 || list.cursor > list.plotCount) return;
  w.groupName = list.name[static_cast<std::size_t>(list.cursor)].str();
  const std::string_view prefix =
      std::string_view(w.groupName).substr(0, static_cast<std::size_t>(GroupPrefixLength(w.groupName)));
  for (int k = 1; k <= list.plotCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (NameBeginsWith(list.name[i].view(), prefix)) {
      state.console.Circle(list.pixelX[i], list.pixelY[i], kGroupRingRadius, kGroupColour);
    }
  }
}

void DrawAtlasGrid(ProgramState& state) {
  state.plotWindow.gridOn = true;
  const int point = ColourIndex(state.plot.pointColour);
  for (double r : kGridRadii) state.console.Circle(0, 0, r, point);
}

void ShowAtlasKeys(ProgramState& state) {
  auto& c = state.console;
  c.TickOff();
  state.plotWindow.clockPending = false;
  c.ClearScreen();
  c.SetColour(14, state.menu.backgroundColour);
  c.Locate(4, 1);
  const std::string indent(static_cast<std::size_t>(state.menu.menuIndent - 8), ' ');
  const std::string lines[] = {
      "G     DRAW GRID",
      "F     FIND OBJECT",
      "",
      "T     START REALTIME UPDATE",
      "V     END REALTIME UPDATE",
      "",
      "-     SHOW GROUP OF OBJECTS",
      "Q     QUIT",
      "",
      std::string(1, '\x18') + "     FAST MOVE",
      "",
      std::string(1, '\x19') + "     FAST MOVE",
      std::string(1, '\x1a') + "     MOVE CURSOR",
      std::string(1, '\x1b') + "     MOVE CURSOR",
  };
  for (const std::string& line : lines) {
    if (!line.empty()) c.PrintText(indent + line);
    c.Newline();
  }
  c.Locate(24, 28, 0);
  c.PrintLine("P R E S S   A N Y   K E Y");
  const int axis = ColourIndex(state.plot.axisColour);
  for (double inset : {0.0, 1.0, 2.0}) {
    c.Line(kAtlasLeft + inset, kAtlasTop + inset, kAtlasRight - inset, kAtlasBottom - inset, axis, LineShape::kBox);
  }
  WaitForAnyKey(c);
  AtlasColours(state);
  c.TickOn();
}

void ShowAtlasClock(ProgramState& state) { ShowClockAt(state, 2, 70); }

void EraseAtlasPoints(ProgramState& state) {
  // Every object is one point; only the listed points that pass the
  // magnitude filter were drawn.
  const PlotList& list = state.plotList;
  const PlotSettings& p = state.plot;
  for (int k = 1; k <= list.plotCount && k < PlotList::kSlots; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (list.magnitude[i] >= p.minMagnitude && list.magnitude[i] <= p.maxMagnitude) {
      state.console.SetPixel(list.pixelX[i], list.pixelY[i], 0);
    }
  }
}

}  // namespace korvelin
