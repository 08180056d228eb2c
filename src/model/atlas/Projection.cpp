/*
 * Maps horizon places onto a flat disc and rebuilds the plot list from the catalogue's working
 * pair, which must hold azimuth and altitude by then.
 */
#include "model/atlas/Projection.h"

#include <cmath>
#include <cstddef>

#include "model/astro/Angles.h"

namespace korvelin {

AtlasPoint AtlasProjection(float azimuth, float altitude) {
  const float r = 90 - altitude;
  // With y growing downwards, azimuth 0 gives 270 degrees, sine -1, and so the top.
  const float t = (270 + azimuth) * kDegToRad;
  return {r * std::cos(t), r * std::sin(t)};
}

void FillAtlasList(const Catalogue& cat, const PlotSettings& p, PlotList& list) {
  const int last = cat.count < Catalogue::kLastSlot ? cat.count : Catalogue::kLastSlot;
  list.plotCount = 0;
  for (int s = 1; s <= last; ++s) {
    const auto i = static_cast<std::size_t>(s);
    const float azimuth = cat.coordX[i], altitude = cat.coordY[i], magnitude = cat.magnitude[i];
    // The negated tests also drop a NaN altitude or magnitude; a NaN azimuth gets through to the
    // finite check below.
    if (!(altitude > 0) || !(magnitude >= p.minMagnitude && magnitude <= p.maxMagnitude)) continue;
    const AtlasPoint at = AtlasProjection(azimuth, altitude);
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) continue;
    // Incrementing first puts the first object in slot 1.
    const auto k = static_cast<std::size_t>(++list.plotCount);
    list.name[k] = cat.name[i];
    list.magnitude[k] = magnitude;
    list.xValue[k] = azimuth;
    list.yValue[k] = altitude;
    list.pixelX[k] = at.x;
    list.pixelY[k] = at.y;
  }
}

}  // namespace korvelin
