// How the sky plot looks and behaves, and the list of objects last drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/Text.h"

namespace korvelin {

// All numbers single precision.
struct PlotSettings {
  float xMin = 135, xMax = 225, xTics = 10;  // view X limits (degrees or hours), X divisions
  float yMin = 0, yMax = 80, yTics = 10;     // view Y limits, Y divisions
  std::string xAxisName = "AZIMUTH";
  std::string yAxisName = "ALTITUDE";
  float pointColour = 7, axisColour = 11, eraseColour = 0;
  float xScale = 9.0f / 225.0f;  // pixels per X unit of the last view drawn
  float yScale = 5.9f / 80.0f;   // pixels per Y unit
  float plotLeft = 127, plotTop = 50;  // pixel position of the plot rectangle
  float widthFactor = 9;     // plot width in units of 56 pixels
  float heightFactor = 5.9f;  // plot height in units of 42 pixels
  float realtimeIncrement = 10;  // minutes per real-time step
  float realtimeDelay = 60;      // seconds between real-time steps
  float minMagnitude = -10, maxMagnitude = 100;  // magnitude filter
  float slewStep = 30;  // X shift of one slew
  float previousView[4] = {135, 225, 0, 80};  // xMin, xMax, yMin, yMax
  std::string moreAnswer;  // last answer to "more?"
};

// The objects drawn in the current plot or atlas view, entries 1 to plotCount,
// capacity that of the catalogue; fixed columns allocated once.
struct PlotList {
  static constexpr int kSlots = 5002;
  std::vector<FixedName> name = std::vector<FixedName>(kSlots);
  std::vector<float> magnitude = std::vector<float>(kSlots);
  std::vector<float> xValue = std::vector<float>(kSlots);  // X as plotted
  std::vector<float> yValue = std::vector<float>(kSlots);
  std::vector<float> pixelX = std::vector<float>(kSlots);  // unrounded screen x
  std::vector<float> pixelY = std::vector<float>(kSlots);  // unrounded screen y
  int plotCount = 0;
  int cursor = 1;  // entry under the cursor, 0 for none; also the next slot for a computed body
};

// The pixel rectangle of the plot as the window last derived it
// (ComputePlotScales), and the tic spacings of the last full frame, which the
// grid reuses. Single precision, as the window computes them.
struct PlotGeometry {
  float left = 127;      // L: pixel x of the left edge (plotLeft)
  float top = 50;        // T: pixel y of the top edge (plotTop)
  float width = 504;     // W = widthFactor x 56 pixels
  float height = 247.8f;  // H = heightFactor x 42 pixels; T + H keeps its fraction
  float xTicSpacing = 50.4f;  // sx = W / xTics, pixels (may be infinite or negative)
  float yTicSpacing = 24.78f;  // sy = H / yTics, pixels
};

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
