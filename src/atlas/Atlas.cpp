// The atlas view: opening, the redraw cycle, its key table and the routines
// the view kit draws it with.
#include "atlas/Atlas.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "model/plotter/PlotView.h"
#include "platform/Console.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "ui/MenuRows.h"
#include "view/ViewClock.h"
#include "view/ViewCursor.h"
#include "view/ViewKeys.h"
#include "view/ViewText.h"

namespace korvelin {

namespace {

using platform::ColourIndex;
using platform::LineShape;

constexpr double kHorizonRadii[2] = {96, 97};
constexpr double kGridRadii[2] = {64, 31};
constexpr double kIndicatorX = -132, kIndicatorY = -40;
constexpr double kIndicatorRadii[2] = {4, 2};
constexpr double kGroupRingRadius = 1;
constexpr int kPlotterAtlasRow = plotter_menu::kAtlas.row;
// Read-out boxes around the magnitude, altitude and azimuth fields.
constexpr double kReadoutBoxes[3][4] = {{-154, -28, -110, 0}, {-154, 8, -110, 36}, {-154, 44, -110, 72}};
const std::string kNameMask = "\\" + std::string(32, ' ') + "\\";

const ChartView& View() { return AtlasView(); }

// Positioned texts of the atlas, kept whole against its clock.
void TextAt(ProgramState& state, int row, int column, std::string_view text) {
  ViewTextAt(state, View(), row, column, text);
}

void NumberAt(ProgramState& state, int row, int column, std::string_view mask, double value) {
  ViewNumberAt(state, View(), row, column, mask, value);
}

// Every object is one point.
void SetPoint(ProgramState& state, int entry, int colour) {
  const auto k = static_cast<std::size_t>(entry);
  state.console.SetPixel(state.plotList.pixelX[k], state.plotList.pixelY[k], colour);
}

// Only the listed points that pass the magnitude filter were drawn.
void ErasePoint(ProgramState& state, int entry) {
  const auto i = static_cast<std::size_t>(entry);
  const float magnitude = state.plotList.magnitude[i];
  if (magnitude >= state.plot.minMagnitude && magnitude <= state.plot.maxMagnitude) SetPoint(state, entry, 0);
}

// The read-outs of the cursor's entry.
void ShowEntry(ProgramState& state, int entry, CursorDirection direction) {
  const PlotList& list = state.plotList;
  const auto i = static_cast<std::size_t>(entry);
  NumberAt(state, 20, 3, "####.#", list.xValue[i]);
  // A backward step shows the altitude one column wider, one column further
  // right; the narrower forward read-out blanks that column after itself, so
  // that no stale digit of the wider one stands behind it as a decimal.
  PositionedOutput(state, View(), [&] {
    state.console.Locate(16, 3, 0);
    if (direction == CursorDirection::kNext) {
      state.console.PrintFormatted("###.#", list.yValue[i]);
      state.console.PrintText(" ");
    } else {
      state.console.PrintFormatted("####.#", list.yValue[i]);
    }
    state.console.Newline();
  });
  PositionedOutput(state, View(), [&] {
    state.console.Locate(2, 2, 0);
    state.console.PrintFormatted(kNameMask, list.name[i].view());
    state.console.Newline();
  });
  if (list.magnitude[i] < 99) {
    NumberAt(state, 12, 3, "###.#", list.magnitude[i]);
  } else {
    TextAt(state, 12, 3, std::string(9, ' '));
  }
}

void RingMember(ProgramState& state, int entry, int colour) {
  const auto i = static_cast<std::size_t>(entry);
  state.console.Circle(state.plotList.pixelX[i], state.plotList.pixelY[i], kGroupRingRadius, colour);
}

// The altitude circles.
void DrawGrid(ProgramState& state) {
  const int point = ColourIndex(state.plot.pointColour);
  for (double r : kGridRadii) state.console.Circle(0, 0, r, point);
}

void RealtimeIndicator(ProgramState& state, bool on) {
  const int colour = on ? state.menu.solarBodyColour : 0;
  for (double r : kIndicatorRadii) state.console.Circle(kIndicatorX, kIndicatorY, r, colour);
}

// The cursor walks visibly through the list from its first entry and rests
// on the first match.
KeyResult FindKey(ProgramState& state, const ChartView& view) {
  AskSearchText(state, view);
  state.plotList.cursor = 1;
  WalkCursorToName(state, view);
  return KeyResult::kStay;
}

KeyResult ExplainKey(ProgramState& state, const ChartView& view) {
  ShowViewKeys(state, view);
  return KeyResult::kRestart;
}

constexpr ViewKey kAtlasKeys[] = {
    {'G', 'g', GridKey, "G     DRAW GRID"},
    {'F', 'f', FindKey, "F     FIND OBJECT"},
    {'T', 't', StartRealtimeKey, "T     START REALTIME UPDATE", true},
    {'V', 'v', StopRealtimeKey, "V     END REALTIME UPDATE"},
    {'-', '-', GroupKey, "-     SHOW GROUP OF OBJECTS", true},
    {'Q', 'q', QuitKey, "Q     QUIT"},
    {keys::kUpScan, keys::kUpScan, CursorUpKey, "\x18     FAST MOVE", true},
    {keys::kDownScan, keys::kDownScan, CursorDownKey, "\x19     FAST MOVE", true},
    {keys::kRightScan, keys::kRightScan, CursorRightKey, "\x1a     MOVE CURSOR"},
    {keys::kLeftScan, keys::kLeftScan, CursorLeftKey, "\x1b     MOVE CURSOR"},
    {'Y', 'y', AdvanceCursorKey, ""},
    {'E', 'e', ExplainKey, ""},  // the atlas says so itself: PRESS E TO EXPLAIN
};

constexpr ChartView kAtlasView{
    .clockRow = 2,
    .clockColumn = 70,
    .clockBlanks = 8,
    .drawMark = SetPoint,
    .eraseMark = ErasePoint,
    .showEntry = ShowEntry,
    .ringMember = RingMember,
    .flashGroup = false,
    .drawGrid = DrawGrid,
    .realtimeIndicator = RealtimeIndicator,
    .beforeRealtimeStep = nullptr,
    .findBlanks = 23,
    .keyHelpRow = 4,
    .screenBox = {kAtlasLeft, kAtlasTop, kAtlasRight, kAtlasBottom},
    .keys = kAtlasKeys,
};

// Steps 1 to 3 of an opening: a cleared screen, grid and real time off.
void OpenAtlas(ProgramState& state) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  c.ClearScreen();
  w.gridOn = false;
  StartViewClock(state, kAtlasView);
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

// Later screens draw in pixels, and the atlas clock must not tick over them.
void LeaveAtlas(ProgramState& state) {
  state.console.SetWorldWindow();
  StopViewClock(state);
}

}  // namespace

const ChartView& AtlasView() { return kAtlasView; }

void AtlasRedraw(ProgramState& state) {
  auto& c = state.console;
  const int axis = ColourIndex(state.plot.axisColour);
  for (double r : kHorizonRadii) c.Circle(0, 0, r, axis);
  ViewColours(state);
  TextAt(state, 13, 67, "E");
  TextAt(state, 13, 15, "W");
  TextAt(state, 2, 40, "N");
  TextAt(state, 24, 40, "S");
  if (state.plotWindow.gridOn) DrawGrid(state);
  ShowViewHeader(state, kAtlasView);
  c.Line(kAtlasLeft, kAtlasTop, kAtlasRight, kAtlasBottom, axis, LineShape::kBox);
  TextAt(state, 11, 3, "MAGNITUDE:");
  TextAt(state, 15, 3, "ALTITUDE:");
  TextAt(state, 19, 3, "AZIMUTH:");
  for (const auto& box : kReadoutBoxes) c.Line(box[0], box[1], box[2], box[3], axis, LineShape::kBox);

  // Every listed object as one point.
  PlotList& list = state.plotList;
  FillAtlasList(state.catalogue, state.plot, list);
  const int point = ColourIndex(state.plot.pointColour);
  for (int k = 1; k <= list.plotCount; ++k) SetPoint(state, k, point);
}

void RunAtlas(ProgramState& state) {
  try {
    OpenAtlas(state);
    for (;;) {
      AtlasRedraw(state);
      const KeyResult next = RunViewKeys(state, kAtlasView);
      if (next == KeyResult::kLeave) break;
      if (next == KeyResult::kRestart) OpenAtlas(state);
    }
  } catch (...) {
    // A failure leaves for the main menu.
    LeaveAtlas(state);
    throw;
  }
  LeaveAtlas(state);
  EraseViewClock(state.console, kAtlasView);
  state.menu.menuRow = kPlotterAtlasRow;
}

}  // namespace korvelin
