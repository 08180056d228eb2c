// The marks of the sky plot.
#pragma once

namespace korvelin {

// What a mark looks like, by magnitude m.
enum class MarkShape {
  kDoubleRing,   // m <= 0: circles of radius 2 and 1
  kRing2,        // 0 < m <= 1: circle of radius 2
  kRing1,        // 1 < m <= 2: circle of radius 1
  kThreePixels,  // 2 < m <= 3: (x, y), (x - 1, y), (x - 2, y)
  kTwoPixels,    // 3 < m <= 4: (x, y), (x - 1, y)
  kPixel,        // 4 < m < 98: (x, y)
  kBodyRing,     // m >= 98 (computed bodies carry 99): circle of radius 3
};
MarkShape MarkShapeFor(float magnitude);

}  // namespace korvelin
