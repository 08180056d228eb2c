// The eclipse test of one day on constructed right ascensions.
#include "model/eclipse/EclipseDay.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace korvelin {
namespace {

struct DayCase {
  const char* what;
  EclipseDay day;  // S, A, M, N1, N2
  bool ascending, descending;
};

// Windows of 0.5 h and 1 h: the boundaries below are exact in single precision.
const std::array<DayCase, 9> kDayCases{{
    {"new moon at the ascending node", {10.25f, 22.25f, 10, 10.5f, 22.5f}, true, false},
    {"full moon at the descending node", {22.25f, 10.25f, 10, 22, 10.5f}, false, true},
    {"Sun exactly a window away is not near", {10.5f, 22.5f, 10, 10, 22}, false, false},
    {"node exactly a window away is not near", {10, 22, 10, 11, 23}, false, false},
    {"node near but Moon far from Sun and anti-Sun", {15, 3, 10, 10, 22}, false, false},
    {"conjunction across 0 h is not seen", {23.875f, 11.875f, 0.125f, 0.125f, 12.125f}, false, false},
    {"node across 0 h is not seen", {0.25f, 12.25f, 0.125f, 23.875f, 11.875f}, false, false},
    {"Moon below the Sun, node above it", {10, 22, 9.75f, 10.5f, 22.5f}, true, false},
    {"both nodes near flag twice", {10, 22, 10, 9.5f, 10.5f}, true, true},
}};

TEST(EclipseDayTest, StrictWindowsOnPlainRightAscensions) {
  for (const auto& c : kDayCases) {
    const EclipseVerdict v = JudgeEclipseDay(c.day, 0.5f, 1.0f);
    EXPECT_EQ(v.nearAscending, c.ascending) << c.what;
    EXPECT_EQ(v.nearDescending, c.descending) << c.what;
  }
}

// Strict comparisons leave nothing inside a window of zero, not even the
// Moon on the Sun and a node; a place that could not be computed (NaN)
// is near nothing, and a NaN window takes in nothing.
TEST(EclipseDayTest, AZeroWindowOrANaNFlagsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const EclipseDay exact{10, 22, 10, 10, 10};
  struct Case {
    const char* what;
    EclipseDay day;
    float sunMoonWindow, nodeWindow;
  };
  const std::array<Case, 6> cases{{
      {"zero Sun-Moon window", exact, 0, 1},
      {"zero node window", exact, 1, 0},
      {"Moon NaN", {10, 22, nan, 10, 10}, 1, 1},
      {"Sun and anti-Sun NaN", {nan, nan, 10, 10, 10}, 1, 1},
      {"NaN Sun-Moon window", exact, nan, 1},
      {"NaN node window", exact, 1, nan},
  }};
  for (const Case& c : cases) {
    const EclipseVerdict v = JudgeEclipseDay(c.day, c.sunMoonWindow, c.nodeWindow);
    EXPECT_FALSE(v.nearAscending) << c.what;
    EXPECT_FALSE(v.nearDescending) << c.what;
  }
}

}  // namespace
}  // namespace korvelin
