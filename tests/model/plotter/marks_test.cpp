// The mark of each magnitude class, on both sides of every boundary.
#include "model/plotter/Marks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace korvelin {
namespace {

TEST(MarkShapeFor, EachClassHoldsItsUpperBoundAndNotTheNextFloat) {
  const float inf = std::numeric_limits<float>::infinity();
  auto above = [inf](float m) { return std::nextafter(m, inf); };
  const std::array<std::pair<float, MarkShape>, 14> cases{{
      {-inf, MarkShape::kDoubleRing},
      {0, MarkShape::kDoubleRing},
      {above(0), MarkShape::kRing2},
      {1, MarkShape::kRing2},
      {above(1), MarkShape::kRing1},
      {2, MarkShape::kRing1},
      {above(2), MarkShape::kThreePixels},
      {3, MarkShape::kThreePixels},
      {above(3), MarkShape::kTwoPixels},
      {4, MarkShape::kTwoPixels},
      {above(4), MarkShape::kPixel},
      {std::nextafter(98.0f, 0.0f), MarkShape::kPixel},
      {98, MarkShape::kBodyRing},  // the computed bodies' 99 and anything as faint
      {inf, MarkShape::kBodyRing},
  }};
  for (const auto& [m, shape] : cases) EXPECT_EQ(MarkShapeFor(m), shape) << m;
}

}  // namespace
}  // namespace korvelin
