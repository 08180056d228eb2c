// The sky plot's records (settings, the list of objects last drawn, the
// pixel geometry) and the pure steps of a view: its scales, the list of the
// objects inside it and the clock difference of the real-time timer.
#pragma once

#include <string>
#include <vector>

#include "model/catalogue/Catalogue.h"
#include "text/FixedName.h"

namespace korvelin {

// All numbers single precision.
// The units of the plot rectangle's size: the width and height factors
// count these many pixels.
inline constexpr float kPlotWidthUnit = 56;
inline constexpr float kPlotHeightUnit = 42;

// The view every run starts from and the plot window's I key brings back
// (xMin, xMax, yMin, yMax): azimuth 135 to 225, the southern sky, up to 80
// degrees of altitude.
inline constexpr float kInitialView[4] = {135, 225, 0, 80};
// The plot rectangle's first size, in kPlotWidthUnit and kPlotHeightUnit.
inline constexpr float kInitialWidthFactor = 9;
inline constexpr float kInitialHeightFactor = 5.9f;

// Every member starts at the value a run starts from: start-up and the
// PLOTTER menu take their defaults from a fresh PlotSettings, so that each
// value is written here only.
struct PlotSettings {
  float xMin = kInitialView[0], xMax = kInitialView[1], xTics = 10;  // view X limits (degrees or hours), X divisions
  float yMin = kInitialView[2], yMax = kInitialView[3], yTics = 10;  // view Y limits, Y divisions
  std::string xAxisName = "AZIMUTH";
  std::string yAxisName = "ALTITUDE";
  float pointColour = 7, axisColour = 11, eraseColour = 0;
  float xScale = kInitialWidthFactor / kInitialView[1];   // pixels per X unit of the last view drawn
  float yScale = kInitialHeightFactor / kInitialView[3];  // pixels per Y unit
  float plotLeft = 127, plotTop = 50;  // pixel position of the plot rectangle
  float widthFactor = kInitialWidthFactor;    // plot width in units of kPlotWidthUnit pixels
  float heightFactor = kInitialHeightFactor;  // plot height in units of kPlotHeightUnit pixels
  float realtimeIncrement = 10;  // minutes per real-time step
  float realtimeDelay = 60;      // seconds between real-time steps
  float minMagnitude = -10, maxMagnitude = 100;  // magnitude filter
  float slewStep = 30;  // X shift of one slew
  float previousView[4] = {kInitialView[0], kInitialView[1], kInitialView[2], kInitialView[3]};  // as kInitialView
  std::string moreAnswer;  // last answer to "more?"
};

// The objects drawn in the current plot or atlas view, entries 1 to plotCount,
// capacity that of the catalogue; fixed columns allocated once.
struct PlotList {
  static constexpr int kSlots = 5002;
  Column<FixedName> name = Column<FixedName>(kSlots);
  Column<float> magnitude = Column<float>(kSlots);
  Column<float> xValue = Column<float>(kSlots);  // X as plotted
  Column<float> yValue = Column<float>(kSlots);
  Column<float> pixelX = Column<float>(kSlots);  // unrounded screen x
  Column<float> pixelY = Column<float>(kSlots);  // unrounded screen y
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

// Derives the geometry's rectangle from the settings and stores xScale and
// yScale (pixels per unit, single precision; infinite for equal limits). The
// tic spacings are left as they are.
void ComputePlotScales(PlotSettings& plot, PlotGeometry& geometry);

// Empties the list and fills it with every catalogue object inside the view
// and the magnitude filter, in catalogue order, with its pixel position. A
// view whose scales are not finite lists nothing, so no infinite value ever
// becomes a pixel position.
void FillPlotList(const Catalogue& catalogue, const PlotSettings& plot, const PlotGeometry& geometry,
                  PlotList& list);

// Seconds from `earlier` to `later` on the clock that restarts at midnight.
double SecondsSince(double earlier, double later);

}  // namespace korvelin
