// The plot rectangle in pixels and the tic spacings of the last frame.
#pragma once

namespace korvelin {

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

}  // namespace korvelin
