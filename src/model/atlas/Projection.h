// The atlas's projection of the sky above the horizon onto a disc, and the
// list of the objects it shows.
#pragma once

#include "model/catalogue/Catalogue.h"
#include "model/plotter/PlotView.h"

namespace korvelin {

// World units of the atlas: x from -160 (left) to 160, y from -110 (top) to
// 110, the horizon at radius 90 around (0, 0).
inline constexpr double kAtlasLeft = -160, kAtlasTop = -110, kAtlasRight = 160, kAtlasBottom = 110;

struct AtlasPoint {
  float x = 0, y = 0;
};

// Where an object at azimuth `azimuth` and altitude `altitude` (degrees) is
// drawn: distance 90 - altitude from the centre in the direction 270 +
// azimuth degrees, so north is up and east to the right.
AtlasPoint AtlasProjection(float azimuth, float altitude);

// Empties the list and fills it with every catalogue object (azimuth and
// altitude in the working pair) strictly above the horizon and inside the
// plot's magnitude filter, in catalogue order, with its projected point as
// the pixel position. A place that does not project to a finite point (only
// a damaged file holds one) is left out, so the cursor never lands on a
// point that cannot be drawn.
void FillAtlasList(const Catalogue& catalogue, const PlotSettings& plot, PlotList& list);

}  // namespace korvelin
