// The plot window's redraw cycle and key loop: cursor, zoom, restore, slews,
// find, group rings, grid, key help and the real-time keys.
#include "plotter/PlotWindow.h"

#include <string>

#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/Text.h"
#include "ui/Menu.h"
#include "ui/MenuRows.h"

namespace korvelin {

namespace {

using platform::ColourIndex;
using platform::LineShape;
using platform::RoundHalfEven;

constexpr float kZoomWidthFactor = 1.8f;  // half-width of a zoom view per unit of zoom
constexpr float kSlewRightLimit = 360;  // no right slew once xMax is beyond
constexpr float kSlewLeftLimit = -90;   // no left slew once xMin is below
constexpr int kRealtimeColour = 12;
constexpr int kGroupColour = 4;
constexpr double kGroupSeconds = 1;
constexpr double kIndicatorX = 49, kIndicatorY = 80;

void WindowColours(ProgramState& state) { state.console.SetColour(7, state.menu.backgroundColour); }

// The order of the four limits, X before Y and minimum before maximum, is shared by kInitialView
// and by the previousView that ZoomToCursor and FindObject fill.
void SetView(PlotSettings& p, const float view[4]) {
  p.xMin = view[0];
  p.xMax = view[1];
  p.yMin = view[2];
  p.yMax = view[3];
}

// A view of half-height zoom and half-width 1.8 x zoom around (x, y).
void CentreView(ProgramState& state, float x, float y) {
  // Only the limits change here; the pixel scales follow when RedrawCycle calls ComputePlotScales.
  // At the opening zoom of 15 the view reaches 1.8 x 15 = 27 to either side of x and 15 above and
  // below y.
  PlotSettings& p = state.plot;
  const float zoom = state.plotWindow.zoom;
  p.xMin = x - kZoomWidthFactor * zoom;
  p.xMax = x + kZoomWidthFactor * zoom;
  p.yMin = y - zoom;
  p.yMax = y + zoom;
}

// The highlighted mark blinks once: bright, dark for cursorPause, bright.
void BlinkCursor(ProgramState& state) {
  const int k = state.plotList.cursor;
  DrawPlotMark(state, k, state.menu.solarBodyColour);
  DrawPlotMark(state, k, 0);
  state.console.Delay(state.plotWindow.cursorPause);
  DrawPlotMark(state, k, state.menu.solarBodyColour);
  ShowCursorObject(state, k);
  // The mark stays bright after the blink. This flag tells the next cursor move that a
  // neighbouring mark has to go back to pointColour.
  state.plotWindow.cursorShown = true;
}

// Rings the entries whose names begin with the group prefix of `name`. With redrawMarks each
// listed mark is drawn again in the same pass, member of the group or not, because a ring in the
// erase colour also wipes the mark pixels it crosses.
void RingGroup(ProgramState& state, std::string_view name, int colour, bool redrawMarks) {
  const PlotList& list = state.plotList;
  const std::string_view prefix = name.substr(0, static_cast<std::size_t>(GroupPrefixLength(name)));
  const int pointColour = ColourIndex(state.plot.pointColour);
  for (int k = 1; k <= list.plotCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (NameBeginsWith(list.name[i].view(), prefix)) {
      state.console.Circle(RoundHalfEven(list.pixelX[i]), RoundHalfEven(list.pixelY[i]), 3, colour);
    }
    if (redrawMarks) DrawPlotMark(state, k, pointColour);
  }
}

// What the key loop asks of the redraw cycle.
enum class Next { kResetPoint, kRedrawPoint, kLeave };

// One real-time step of the window; the caller goes to the redraw point.
void WindowRealtimeStep(ProgramState& state) {
  // The redraw that follows builds a new list without a cursor, so no old highlight may be
  // repainted. Setting panned makes that redraw go over the standing frame instead of clearing the
  // screen at every step.
  state.plotWindow.cursorShown = false;
  state.plotWindow.panned = true;
  RealtimeStep(state, &ShowPlotClock, &ErasePlotMarks);
}

void RealtimeIndicator(ProgramState& state, int colour) {
  state.console.Circle(kIndicatorX, kIndicatorY, 6, colour);
  state.console.Circle(kIndicatorX, kIndicatorY, 3, colour);
}

// Handles one key a pass and returns only when the picture must be rebuilt or the window left.
// Keys that just move the cursor or change a read-out stay in the loop, and such a pass still
// reaches the real-time test further down.
Next KeyLoop(ProgramState& state) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  for (;;) {
    const std::string key = c.PollKey();
    // Keys are told by their last character: the arrows arrive as H P K M.
    char ch = keys::LastCharacter(key);
    const bool esc = key == keys::kEscKey;

    if (ch == '.') {
      // ShowZoom returns the value clamped to 1-90, so a further press at 90 stores 90 again. The
      // view itself keeps its size until X or F centres it anew.
      w.zoom = ShowZoom(state, w.zoom + 1);
    } else if (ch == ',') {
      w.zoom = ShowZoom(state, w.zoom - 1);
    } else if (ch == keys::kRightScan) {
      w.cursorPause = 0.09f;
      CursorNext(state);
    } else if (ch == keys::kLeftScan) {
      w.cursorPause = 0.09f;
      CursorPrevious(state);
    } else if (ch == '-') {
      ShowGroup(state);
    } else if (ch == keys::kUpScan) {
      w.cursorPause = 0;
      CursorNext(state);
    } else if (ch == keys::kDownScan) {
      w.cursorPause = 0;
      CursorPrevious(state);
    } else if (ch == 'Y' || ch == 'y') {
      // Y sets no pause of its own: it blinks with the one last stored, 0.06 after opening, 0.09
      // after a left or right arrow, 0 after an up or down arrow or a successful find.
      CursorNext(state);
    } else if (ch == 'G' || ch == 'g') {
      // The flag outlives a slew or a real-time step, so the redraw point draws the grid again;
      // the reset point turns it off.
      w.gridOn = true;
      DrawPlotGrid(state);
    } else if (ch == ']') {
      Slew(state, SlewDirection::kRight);
      return Next::kRedrawPoint;
    } else if (ch == '[') {
      Slew(state, SlewDirection::kLeft);
      return Next::kRedrawPoint;
    } else if (esc || ch == 'q' || ch == 'Q') {
      return Next::kLeave;
    } else if (ch == 'I' || ch == 'i') {
      RestoreInitialView(state);
      return Next::kResetPoint;
    } else if (ch == 'E' || ch == 'e') {
      ShowPlotKeys(state);
      WindowColours(state);
      // The help screen wiped the plot, so the next pass has to draw the whole frame and not just
      // refresh it.
      w.keepFrame = false;
      return Next::kResetPoint;
    } else {
      // A successful find goes on as R, which shows the view it set.
      if ((ch == 'f' || ch == 'F') && FindObject(state)) ch = 'R';
      if (ch == 'x' || ch == 'X') {
        if (ZoomToCursor(state)) return Next::kResetPoint;
      } else if (ch == 'r' || ch == 'R') {
        RestorePreviousView(state);
        return Next::kResetPoint;
      } else if (ch == 'V' || ch == 'v') {
        // A count of zero stops the timed steps below; T starts them again.
        w.realtimeRuns = 0;
        RealtimeIndicator(state, state.menu.backgroundColour);
      }
    }

    // Timed steps run only after a T. The time is stored after the step has finished, so
    // realtimeDelay counts from its end and a slow step does not make the next one due at once.
    if (w.realtimeRuns > 0 &&
        SecondsSince(w.lastStepTime, c.Seconds()) > static_cast<double>(state.plot.realtimeDelay)) {
      WindowRealtimeStep(state);
      w.lastStepTime = c.Seconds();
      return Next::kRedrawPoint;
    }

    if (ch == 't' || ch == 'T') {
      RealtimeIndicator(state, kRealtimeColour);
      WindowRealtimeStep(state);
      w.lastStepTime = c.Seconds();
      ++w.realtimeRuns;
      return Next::kRedrawPoint;
    }
  }
}

// Reset point, redraw point and key loop until the window is left.
void RedrawCycle(ProgramState& state) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  PlotSettings& p = state.plot;
  PlotList& list = state.plotList;
  Next next = Next::kResetPoint;
  for (;;) {
    if (next == Next::kResetPoint) {
      // Clearing panned here is what separates the two points: a reset may draw a full frame,
      // while a slew or a real-time step, which arrives at the redraw point with panned set, may
      // not.
      w.panned = false;
      w.gridOn = false;
      c.TickOn();
    }
    // Redraw point.
    WindowColours(state);
    if (w.gridOn) DrawPlotGrid(state);
    list.cursor = 0;
    list.plotCount = 0;
    // An X range turned round ends the window in the same way as Q, with the list already emptied.
    if (p.xMin > p.xMax) return;
    ComputePlotScales(state);
    // DrawPlotFrame is also what sets the tic spacings. A view change that keeps the frame
    // therefore goes on with the spacings of the last full frame, for the band and for the grid.
    if (!w.panned && !w.keepFrame) {
      c.ClearScreen();
      DrawPlotFrame(state, w.zoom);
    }
    RefreshPlotFrame(state);
    BuildPlotList(state);
    // FindObject can only note the slot, because the list for the new view exists only now. The
    // note is cleared after use so that later redraws leave the cursor alone.
    if (w.foundIndex != 0) {
      LocateFoundObject(state);
      w.foundIndex = 0;
    }
    WindowColours(state);
    next = KeyLoop(state);
    if (next == Next::kLeave) return;
  }
}

}  // namespace

void RunPlotWindow(ProgramState& state) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;

  w.realtimeRuns = 0;
  w.zoom = 15;
  w.foundIndex = 0;
  w.cursorPause = 0.06f;
  w.clockHeld = false;
  w.clockPending = false;
  // This only installs the handler; the ticks start with TickOn at the first reset point.
  c.SetTickHandler(1, [&state] { ShowPlotClock(state); });

  try {
    RedrawCycle(state);
  } catch (...) {
    // A failure inside the window goes to the error recovery; the clock must
    // not go on printing into the screens that follow.
    c.TickOff();
    w.clockHeld = false;
    w.keepFrame = false;
    w.panned = false;
    throw;
  }

  WindowColours(state);
  c.ClearScreen();
  state.menu.menuRow = plotter_menu::kWindow.row;
  // Both ways out clear keepFrame. If it stayed set, the next opening would refresh a frame that
  // is no longer on the screen.
  w.keepFrame = false;
  w.panned = false;
  c.TickOff();
  w.clockPending = false;
  c.Locate(9, 3);
  c.PrintSpaces(9);
  c.Newline();
}

// Moves one entry on and wraps at the end, giving the mark just left its pointColour back. With
// five marks, 3 goes to 4 and mark 3 is repainted; 5 goes to 1 and mark 5 is repainted by the wrap
// branch. From 0, no cursor yet, it goes to 1.
void CursorNext(ProgramState& state) {
  PlotList& list = state.plotList;
  if (list.plotCount <= 0) return;
  const int pointColour = ColourIndex(state.plot.pointColour);
  if (list.cursor < list.plotCount) {
    ++list.cursor;
  } else {
    list.cursor = 1;
    DrawPlotMark(state, list.plotCount, pointColour);
  }
  if (state.plotWindow.cursorShown && list.cursor >= 2) DrawPlotMark(state, list.cursor - 1, pointColour);
  BlinkCursor(state);
}

// The mirror of CursorNext: with five marks, both 1 and 0 wrap to 5. After a wrap the neighbour
// test sees 6, beyond the list, and draws nothing.
void CursorPrevious(ProgramState& state) {
  PlotList& list = state.plotList;
  if (list.plotCount <= 0) return;
  const int pointColour = ColourIndex(state.plot.pointColour);
  if (list.cursor > 1) {
    --list.cursor;
  } else {
    list.cursor = list.plotCount;
    DrawPlotMark(state, 1, pointColour);
  }
  if (state.plotWindow.cursorShown && list.cursor + 1 <= list.plotCount) {
    DrawPlotMark(state, list.cursor + 1, pointColour);
  }
  BlinkCursor(state);
}

bool ZoomToCursor(ProgramState& state) {
  PlotList& list = state.plotList;
  if (list.cursor < 1 || list.cursor > list.plotCount) return false;
  // The marks are erased while the list still holds their old positions. This is needed because
  // keepFrame, set below, stops the redraw from clearing the screen.
  ErasePlotMarks(state);
  PlotSettings& p = state.plot;
  p.previousView[0] = p.xMin;
  p.previousView[1] = p.xMax;
  p.previousView[2] = p.yMin;
  p.previousView[3] = p.yMax;
  const auto k = static_cast<std::size_t>(list.cursor);
  CentreView(state, list.xValue[k], list.yValue[k]);
  WindowColours(state);
  state.plotWindow.keepFrame = true;
  return true;
}

// previousView is read but not replaced, so the view being left is not saved and a second R shows
// the same view again.
void RestorePreviousView(ProgramState& state) {
  ErasePlotMarks(state);
  SetView(state.plot, state.plot.previousView);
  WindowColours(state);
  state.plotWindow.keepFrame = true;
}

void RestoreInitialView(ProgramState& state) {
  ErasePlotMarks(state);
  SetView(state.plot, kInitialView);
  WindowColours(state);
  RefreshPlotFrame(state);
  state.plotWindow.keepFrame = true;
}

bool Slew(ProgramState& state, SlewDirection direction) {
  PlotSettings& p = state.plot;
  bool moved = false;
  if (direction == SlewDirection::kRight) {
    // The edge is tested before the move, so the last step may pass the limit: with xMax 350 and a
    // slewStep of 20 the view goes to 370, and only the next slew is refused.
    if (!(p.xMax > kSlewRightLimit)) {
      ErasePlotMarks(state);
      state.plotWindow.panned = true;
      p.xMin += p.slewStep;
      p.xMax += p.slewStep;
      moved = true;
    }
  } else if (!(p.xMin < kSlewLeftLimit)) {
    ErasePlotMarks(state);
    state.plotWindow.panned = true;
    p.xMin -= p.slewStep;
    p.xMax -= p.slewStep;
    moved = true;
  }
  WindowColours(state);
  return moved;
}

bool FindObject(ProgramState& state) {
  auto& c = state.console;
  PlotWindowState& w = state.plotWindow;
  // The prompt and its blanks fill columns 50 to 79, covering the hint at column 60.
  // RefreshPlotFrame puts the hint back.
  PositionedOutput(state, &ShowPlotClock, [&] {
    c.Locate(2, 50, 0);
    c.PrintLine("FIND :" + std::string(24, ' '));
  });
  PositionedOutput(state, &ShowPlotClock, [&] {
    c.Locate(2, 60);
    w.searchText = c.InputText(" ");
  });
  w.foundIndex = 0;
  // Without a cursor the first entry becomes current, unhighlighted, even if the search then
  // fails. For an empty list, ZoomToCursor and ShowGroup turn this 1 away by their plotCount test.
  if (state.plotList.cursor == 0) state.plotList.cursor = 1;

  const int slot = state.catalogue.Find(w.searchText, FindFrom::kLast);
  if (slot == 0) return false;
  w.foundIndex = slot;
  ErasePlotMarks(state);
  PlotSettings& p = state.plot;
  const auto s = static_cast<std::size_t>(slot);
  CentreView(state, state.catalogue.coordX[s], state.catalogue.coordY[s]);
  // Saved after centring, unlike in ZoomToCursor: KeyLoop goes on as R, which loads previousView
  // and so must find the new view there.
  p.previousView[0] = p.xMin;
  p.previousView[1] = p.xMax;
  p.previousView[2] = p.yMin;
  p.previousView[3] = p.yMax;
  return true;
}

void LocateFoundObject(ProgramState& state) {
  PlotWindowState& w = state.plotWindow;
  const PlotList& list = state.plotList;
  w.cursorPause = 0;
  const std::string wanted = UpperCase(w.searchText);
  // Relies on the cursor being 0 on entry, as RedrawCycle leaves it, so that entry k is the one
  // CursorNext has just reached. Without a match the cursor ends on the last entry.
  for (int k = 1; k <= list.plotCount; ++k) {
    CursorNext(state);
    if (NameBeginsWith(list.name[static_cast<std::size_t>(k)].view(), wanted)) break;
  }
}

void ShowGroup(ProgramState& state) {
  PlotList& list = state.plotList;
  PlotWindowState& w = state.plotWindow;
  if (list.cursor < 1 || list.cursor > list.plotCount) return;
  // Rings of the earlier group are removed while groupName still names it.
  ClearGroupRings(state, w.groupName);
  w.groupName = list.name[static_cast<std::size_t>(list.cursor)].str();
  RingGroup(state, w.groupName, kGroupColour, false);
  state.console.Delay(kGroupSeconds);
  ClearGroupRings(state, w.groupName);
}

void ClearGroupRings(ProgramState& state, std::string_view name) {
  RingGroup(state, name, ColourIndex(state.plot.eraseColour), true);
}

void ShowPlotKeys(ProgramState& state) {
  auto& c = state.console;
  // The clock is stopped first, as a tick would print into the help screen.
  c.TickOff();
  c.ClearScreen();
  c.SetColour(14, state.menu.backgroundColour);
  c.Locate(2, 1);
  // menuIndent must be at least 8, since the difference becomes a string length.
  const std::string indent(static_cast<std::size_t>(state.menu.menuIndent - 8), ' ');
  // The characters 18 to 1B hex are the up, down, right and left arrows of code page 437. The 21
  // entries, blank ones included, fill rows 2 to 22 and leave row 24 for the prompt.
  const std::string lines[] = {
      "G     DRAW GRID",
      "F     FIND OBJECT",
      "",
      "]     SLEW WINDOW RIGHT",
      "[     SLEW WINDOW LEFT",
      "X     ZOOM IN/OUT ",
      "R     RESTORE PREVIOUS VIEW ",
      ">     DEC ZOOM RESOLUTION",
      "<     INC ZOOM RESOLUTION",
      "I     RESTORE INITIAL COORDINATES",
      "",
      "T     START REALTIME UPDATE",
      "V     END REALTIME UPDATE",
      "-     SHOW GROUP OF OBJECTS",
      "Q     QUIT",
      "",
      std::string(1, '\x18') + "     FAST MOVE",
      std::string(1, '\x19') + "     FAST MOVE",
      std::string(1, '\x1a') + "     MOVE CURSOR",
      std::string(1, '\x1b') + "     MOVE CURSOR",
      "Y     ADVANCE CURSOR",
  };
  for (const std::string& line : lines) {
    if (line.empty()) {
      c.Newline();
    } else {
      c.PrintText(indent);
      c.PrintLine(line);
    }
  }
  c.Locate(24, 28, 0);
  c.PrintLine("P R E S S   A N Y   K E Y");
  const int axis = ColourIndex(state.plot.axisColour);
  c.Line(0, 0, 639, 349, axis, LineShape::kBox);
  c.Line(1, 1, 638, 348, axis, LineShape::kBox);
  c.Line(2, 2, 637, 347, axis, LineShape::kBox);
  WaitForAnyKey(c);
  WindowColours(state);
  c.TickOn();
}

}  // namespace korvelin
