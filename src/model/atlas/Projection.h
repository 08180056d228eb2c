// The atlas's projection of the sky above the horizon onto a disc.
#pragma once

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

}  // namespace korvelin
