// The working state of the chart views (the plot window and the atlas); the
// settings, the list of objects last drawn and the geometry are model records.
#pragma once

#include <string>

#include "model/plotter/PlotView.h"

namespace korvelin {

// The state of the plot window's key loop. zoom, cursorPause and realtimeRuns
// are set afresh on every opening; the rest outlives the window and is shared
// with the atlas view.
struct PlotWindowState {
  float zoom = 15;  // half-height of a zoom or find view in Y units (1-90); half-width 1.8 x zoom
  float cursorPause = 0.06f;  // seconds the blinking cursor mark stays dark
  bool gridOn = false;     // redraw the grid before each redraw that keeps the frame
  bool keepFrame = false;  // set by zoom, restore and find: the next redraw keeps the frame
  bool panned = false;     // set by slews and real-time steps: the next redraw keeps the frame
  int realtimeRuns = 0;    // real time runs while above 0
  double lastStepTime = 0;  // Seconds (since midnight) after the last real-time step
  int foundIndex = 0;      // catalogue slot of the last successful find, 0 none
  bool cursorShown = false;  // a cursor mark has been drawn since the last real-time step
  std::string searchText;  // last text typed at FIND
  std::string groupName;   // name that defined the last group display ("" at first)
  PlotGeometry geometry;
  // A positioned text (cursor move and text together) must not be split by
  // the clock, which moves the cursor: while clockHeld is set a due clock
  // tick is only noted in clockPending and shown right after the text.
  bool clockHeld = false;
  bool clockPending = false;
};

}  // namespace korvelin
