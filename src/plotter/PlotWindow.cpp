// The plot window's redraw cycle, its key table and its own key actions:
// zoom, restore, slews and find. The cursor, group rings, grid, key help,
// clock and real time are the view kit's, run for this view.
#include "plotter/PlotWindow.h"

#include <string>

#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "plotter/PlotDrawing.h"
#include "ui/MenuRows.h"
#include "view/ViewClock.h"
#include "view/ViewCursor.h"
#include "view/ViewKeys.h"
#include "view/ViewMarks.h"
#include "view/ViewText.h"

namespace korvelin {

namespace {

using platform::ColourIndex;
using platform::RoundHalfEven;

constexpr float kZoomWidthFactor = 1.8f;  // half-width of a zoom view per unit of zoom
constexpr float kSlewRightLimit = 360;  // no right slew once xMax is beyond
constexpr float kSlewLeftLimit = -90;   // no left slew once xMin is below
constexpr int kRealtimeColour = 12;
constexpr double kIndicatorX = 49, kIndicatorY = 80;

void SetView(PlotSettings& p, const float view[4]) {
  p.xMin = view[0];
  p.xMax = view[1];
  p.yMin = view[2];
  p.yMax = view[3];
}

// A view of half-height zoom and half-width 1.8 x zoom around (x, y).
void CentreView(PlotSettings& p, float zoom, float x, float y) {
  p.xMin = x - kZoomWidthFactor * zoom;
  p.xMax = x + kZoomWidthFactor * zoom;
  p.yMin = y - zoom;
  p.yMax = y + zoom;
}

void KeepAsPreviousView(PlotSettings& p) {
  p.previousView[0] = p.xMin;
  p.previousView[1] = p.xMax;
  p.previousView[2] = p.yMin;
  p.previousView[3] = p.yMax;
}

// The view kit's hooks into the window's drawing.

void EraseMark(ProgramState& state, int entry) {
  DrawPlotMark(state, entry, ColourIndex(state.plot.eraseColour));
}

void ShowEntry(ProgramState& state, int entry, CursorDirection) { ShowCursorObject(state, entry); }

void RingMember(ProgramState& state, int entry, int colour) {
  const auto k = static_cast<std::size_t>(entry);
  state.console.Circle(RoundHalfEven(state.plotList.pixelX[k]), RoundHalfEven(state.plotList.pixelY[k]), 3, colour);
}

void RealtimeIndicator(ProgramState& state, bool on) {
  const int colour = on ? kRealtimeColour : state.menu.backgroundColour;
  state.console.Circle(kIndicatorX, kIndicatorY, 6, colour);
  state.console.Circle(kIndicatorX, kIndicatorY, 3, colour);
}

// A step erases every mark, the cursor's too, and moves the sky under a frame
// that stays.
void BeforeRealtimeStep(ProgramState& state) {
  state.plotWindow.cursorShown = false;
  state.plotWindow.panned = true;
}

// The window's own keys.

KeyResult ZoomOutKey(ProgramState& state, const ChartView&) {
  state.plotWindow.zoom = ShowZoom(state, state.plotWindow.zoom + 1);
  return KeyResult::kStay;
}

KeyResult ZoomInKey(ProgramState& state, const ChartView&) {
  state.plotWindow.zoom = ShowZoom(state, state.plotWindow.zoom - 1);
  return KeyResult::kStay;
}

KeyResult SlewRightKey(ProgramState& state, const ChartView&) {
  Slew(state, SlewDirection::kRight);
  return KeyResult::kRedraw;
}

KeyResult SlewLeftKey(ProgramState& state, const ChartView&) {
  Slew(state, SlewDirection::kLeft);
  return KeyResult::kRedraw;
}

KeyResult ZoomKey(ProgramState& state, const ChartView&) {
  return ZoomToCursor(state) ? KeyResult::kRestart : KeyResult::kStay;
}

KeyResult RestoreKey(ProgramState& state, const ChartView&) {
  RestorePreviousView(state);
  return KeyResult::kRestart;
}

// A successful find goes on as R, which shows the view it set.
KeyResult FindKey(ProgramState& state, const ChartView& view) {
  return FindObject(state) ? RestoreKey(state, view) : KeyResult::kStay;
}

KeyResult InitialViewKey(ProgramState& state, const ChartView&) {
  RestoreInitialView(state);
  return KeyResult::kRestart;
}

// The key help cleared the screen: the frame is drawn afresh.
KeyResult ExplainKey(ProgramState& state, const ChartView& view) {
  ShowViewKeys(state, view);
  state.plotWindow.keepFrame = false;
  return KeyResult::kRestart;
}

constexpr ViewKey kPlotKeys[] = {
    {'G', 'g', GridKey, "G     DRAW GRID"},
    {'F', 'f', FindKey, "F     FIND OBJECT"},
    {']', ']', SlewRightKey, "]     SLEW WINDOW RIGHT", true},
    {'[', '[', SlewLeftKey, "[     SLEW WINDOW LEFT"},
    {'X', 'x', ZoomKey, "X     ZOOM IN/OUT "},
    {'R', 'r', RestoreKey, "R     RESTORE PREVIOUS VIEW "},
    {'.', '.', ZoomOutKey, ">     DEC ZOOM RESOLUTION"},
    {',', ',', ZoomInKey, "<     INC ZOOM RESOLUTION"},
    {'I', 'i', InitialViewKey, "I     RESTORE INITIAL COORDINATES"},
    {'T', 't', StartRealtimeKey, "T     START REALTIME UPDATE", true},
    {'V', 'v', StopRealtimeKey, "V     END REALTIME UPDATE"},
    {'-', '-', GroupKey, "-     SHOW GROUP OF OBJECTS"},
    {'Q', 'q', QuitKey, "Q     QUIT"},
    {keys::kUpScan, keys::kUpScan, CursorUpKey, "\x18     FAST MOVE", true},
    {keys::kDownScan, keys::kDownScan, CursorDownKey, "\x19     FAST MOVE"},
    {keys::kRightScan, keys::kRightScan, CursorRightKey, "\x1a     MOVE CURSOR"},
    {keys::kLeftScan, keys::kLeftScan, CursorLeftKey, "\x1b     MOVE CURSOR"},
    {'Y', 'y', AdvanceCursorKey, "Y     ADVANCE CURSOR"},
    {'E', 'e', ExplainKey, ""},  // the window says so itself: [PRESS E TO EXPLAIN]
};

constexpr ChartView kPlotWindowView{
    .clockRow = 9,
    .clockColumn = 3,
    .clockBlanks = 9,
    .drawMark = DrawPlotMark,
    .eraseMark = EraseMark,
    .showEntry = ShowEntry,
    .ringMember = RingMember,
    .flashGroup = true,
    .drawGrid = DrawPlotGrid,
    .realtimeIndicator = RealtimeIndicator,
    .beforeRealtimeStep = BeforeRealtimeStep,
    .findBlanks = 24,
    .keyHelpRow = 2,
    .screenBox = {0, 0, 639, 349},
    .keys = kPlotKeys,
};

// Reset point, redraw point and key loop until the window is left.
void RedrawCycle(ProgramState& state) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  PlotSettings& p = state.plot;
  PlotList& list = state.plotList;
  KeyResult next = KeyResult::kRestart;
  for (;;) {
    if (next == KeyResult::kRestart) {
      w.panned = false;
      w.gridOn = false;
      c.TickOn();
    }
    // Redraw point.
    ViewColours(state);
    if (w.gridOn) DrawPlotGrid(state);
    list.cursor = 0;
    list.plotCount = 0;
    if (p.xMin > p.xMax) return;
    ComputePlotScales(state);
    if (!w.panned && !w.keepFrame) {
      c.ClearScreen();
      DrawPlotFrame(state, w.zoom);
    }
    RefreshPlotFrame(state);
    BuildPlotList(state);
    if (w.foundIndex != 0) {
      LocateFoundObject(state);
      w.foundIndex = 0;
    }
    ViewColours(state);
    next = RunViewKeys(state, kPlotWindowView);
    if (next == KeyResult::kLeave) return;
  }
}

}  // namespace

const ChartView& PlotWindowView() { return kPlotWindowView; }

void RunPlotWindow(ProgramState& state) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  const PlotWindowState fresh;

  w.realtimeRuns = 0;
  w.zoom = fresh.zoom;
  w.foundIndex = 0;
  w.cursorPause = fresh.cursorPause;
  StartViewClock(state, kPlotWindowView);

  try {
    RedrawCycle(state);
  } catch (...) {
    // A failure inside the window goes to the error recovery; the clock must
    // not go on printing into the screens that follow.
    StopViewClock(state);
    w.keepFrame = false;
    w.panned = false;
    throw;
  }

  ViewColours(state);
  c.ClearScreen();
  state.menu.menuRow = plotter_menu::kWindow.row;
  w.keepFrame = false;
  w.panned = false;
  StopViewClock(state);
  EraseViewClock(state.console, kPlotWindowView);
}

bool ZoomToCursor(ProgramState& state) {
  PlotList& list = state.plotList;
  if (list.cursor < 1 || list.cursor > list.plotCount) return false;
  EraseViewMarks(state, kPlotWindowView);
  KeepAsPreviousView(state.plot);
  const auto k = static_cast<std::size_t>(list.cursor);
  CentreView(state.plot, state.plotWindow.zoom, list.xValue[k], list.yValue[k]);
  ViewColours(state);
  state.plotWindow.keepFrame = true;
  return true;
}

void RestorePreviousView(ProgramState& state) {
  EraseViewMarks(state, kPlotWindowView);
  SetView(state.plot, state.plot.previousView);
  ViewColours(state);
  state.plotWindow.keepFrame = true;
}

void RestoreInitialView(ProgramState& state) {
  EraseViewMarks(state, kPlotWindowView);
  SetView(state.plot, kInitialView);
  ViewColours(state);
  RefreshPlotFrame(state);
  state.plotWindow.keepFrame = true;
}

bool Slew(ProgramState& state, SlewDirection direction) {
  PlotSettings& p = state.plot;
  bool moved = false;
  if (direction == SlewDirection::kRight) {
    if (!(p.xMax > kSlewRightLimit)) {
      EraseViewMarks(state, kPlotWindowView);
      state.plotWindow.panned = true;
      p.xMin += p.slewStep;
      p.xMax += p.slewStep;
      moved = true;
    }
  } else if (!(p.xMin < kSlewLeftLimit)) {
    EraseViewMarks(state, kPlotWindowView);
    state.plotWindow.panned = true;
    p.xMin -= p.slewStep;
    p.xMax -= p.slewStep;
    moved = true;
  }
  ViewColours(state);
  return moved;
}

bool FindObject(ProgramState& state) {
  PlotWindowState& w = state.plotWindow;
  AskSearchText(state, kPlotWindowView);
  w.foundIndex = 0;
  if (state.plotList.cursor == 0) state.plotList.cursor = 1;

  const int slot = state.catalogue.Find(w.searchText, FindFrom::kLast);
  if (slot == 0) return false;
  w.foundIndex = slot;
  EraseViewMarks(state, kPlotWindowView);
  const auto s = static_cast<std::size_t>(slot);
  CentreView(state.plot, state.plotWindow.zoom, state.catalogue.coordX[s], state.catalogue.coordY[s]);
  KeepAsPreviousView(state.plot);
  return true;
}

void LocateFoundObject(ProgramState& state) {
  state.plotWindow.cursorPause = 0;
  WalkCursorToName(state, kPlotWindowView);
}

}  // namespace korvelin
