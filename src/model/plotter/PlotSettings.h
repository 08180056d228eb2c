// The sky plot's settings: the view, tics, colours, rectangle, real-time
// step and magnitude filter, with the values every run starts from.
#pragma once

#include <string>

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

}  // namespace korvelin
