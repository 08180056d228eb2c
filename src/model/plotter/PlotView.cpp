#include "model/plotter/PlotView.h"

#include <cmath>
#include <cstddef>

namespace korvelin {

void ComputePlotScales(PlotSettings& p, PlotGeometry& g) {
  g.left = p.plotLeft;
  g.top = p.plotTop;
  g.width = p.widthFactor * kPlotWidthUnit;
  g.height = p.heightFactor * kPlotHeightUnit;
  p.xScale = g.width / (p.xMax - p.xMin);
  p.yScale = g.height / (p.yMax - p.yMin);
}

void FillPlotList(const Catalogue& cat, const PlotSettings& p, const PlotGeometry& g, PlotList& list) {
  list.plotCount = 0;
  // Equal limits give an infinite scale (and 0 x infinity for an object on
  // the limit): such a view stays empty.
  if (!std::isfinite(p.xScale) || !std::isfinite(p.yScale)) return;

  const double left = g.left;
  const float bottom = g.top + g.height;  // T + H in single precision, fraction kept
  const double xScale = p.xScale, yScale = p.yScale, xMin = p.xMin, yMin = p.yMin;
  const int last = cat.count < PlotList::kSlots - 1 ? cat.count : PlotList::kSlots - 1;
  for (int i = 1; i <= last; ++i) {
    float x = cat.coordX[static_cast<std::size_t>(i)];
    const float y = cat.coordY[static_cast<std::size_t>(i)];
    // A view reaching below 0 shows the objects just under 360 on its left.
    if (p.xMin < 0 && x > p.xMax) x -= 360.0f;
    if (y > p.yMax || y < p.yMin) continue;
    if (x > p.xMax || x < p.xMin) continue;
    const float m = cat.magnitude[static_cast<std::size_t>(i)];
    if (m < p.minMagnitude || m > p.maxMagnitude) continue;

    const auto k = static_cast<std::size_t>(++list.plotCount);
    list.name[k] = cat.name[static_cast<std::size_t>(i)];
    list.magnitude[k] = m;
    list.xValue[k] = x;
    list.yValue[k] = y;
    // The products are floored at full precision, not rounded to single
    // first: X 225 of the default view lands on 630, not 631.
    list.pixelX[k] = static_cast<float>(left + std::floor(xScale * (static_cast<double>(x) - xMin)));
    list.pixelY[k] = static_cast<float>(static_cast<double>(bottom) -
                                        std::floor(yScale * (static_cast<double>(y) - yMin)));
  }
}

double SecondsSince(double earlier, double later) {
  double elapsed = later - earlier;
  if (elapsed < 0) elapsed += 86400.0;
  return elapsed;
}

}  // namespace korvelin
