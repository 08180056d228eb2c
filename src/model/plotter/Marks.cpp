/*
 * Maps magnitude to a plot mark through rising limits, each test relying on those before it.
 */
#include "model/plotter/Marks.h"

namespace korvelin {

MarkShape MarkShapeFor(float m) {
  if (m <= 0) return MarkShape::kDoubleRing;
  if (m <= 1) return MarkShape::kRing2;
  if (m <= 2) return MarkShape::kRing1;
  if (m <= 3) return MarkShape::kThreePixels;
  if (m <= 4) return MarkShape::kTwoPixels;
  if (m < 98) return MarkShape::kPixel;
  // NaN fails every comparison and lands here too.
  return MarkShape::kBodyRing;
}

}  // namespace korvelin
