#include "model/atlas/Projection.h"

#include <cmath>

#include "model/astro/Angles.h"

namespace korvelin {

AtlasPoint AtlasProjection(float azimuth, float altitude) {
  const float r = 90 - altitude;
  const float t = (270 + azimuth) * kDegToRad;
  return {r * std::cos(t), r * std::sin(t)};
}

}  // namespace korvelin
