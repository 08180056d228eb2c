// The atlas projection and list in-process: the world point of a place, the
// positions that cannot be drawn, and a cursor left beyond a list that a
// real-time step shortened.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "../support/InProcess.h"
#include "atlas/Atlas.h"
#include "view/ViewCursor.h"

namespace korvelin {
namespace {

using testing::Rig;

TEST(AtlasProjection, PutsTheZenithInTheCentreNorthUpAndEastRight) {
  struct Case {
    float azimuth, altitude, x, y;
  };
  const std::array<Case, 6> cases{{
      {0, 90, 0, 0},
      {90, 45, 45, 0},
      {0, 0, 0, -90},    // north on the horizon: straight up
      {180, 30, 0, 60},  // south: down
      {270, 60, -30, 0},  // west: left
      {45, 0, 63.6396f, -63.6396f},
  }};
  for (const Case& c : cases) {
    const AtlasPoint p = AtlasProjection(c.azimuth, c.altitude);
    EXPECT_NEAR(p.x, c.x, 1e-4) << c.azimuth << " " << c.altitude;
    EXPECT_NEAR(p.y, c.y, 1e-4) << c.azimuth << " " << c.altitude;
  }
}

// Sets up a catalogue of (azimuth, altitude) pairs and draws the atlas.
void Draw(ProgramState& s, std::initializer_list<std::array<float, 2>> places) {
  Catalogue& c = s.catalogue;
  int slot = 0;
  for (const auto& p : places) {
    const auto k = static_cast<std::size_t>(++slot);
    c.name[k] = "OBJECT " + std::to_string(slot);
    c.magnitude[k] = 5;
    c.coordX[k] = p[0];
    c.coordY[k] = p[1];
  }
  c.count = slot;
  s.console.SetWorldWindow(kAtlasLeft, kAtlasTop, kAtlasRight, kAtlasBottom);
  s.plotList.plotCount = 0;
  AtlasRedraw(s);
}

TEST(AtlasRedraw, ListsOnlyPlacesAboveTheHorizonThatProjectToAFinitePoint) {
  Rig rig;
  ProgramState& s = rig.state;
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  Draw(s, {{10, 20}, {inf, 30}, {40, nan}, {50, 0}, {60, -5}, {nan, 40}, {80, 89}});
  const PlotList& list = s.plotList;
  ASSERT_EQ(list.plotCount, 2);
  EXPECT_EQ(list.name[1].str(), "OBJECT 1");
  EXPECT_EQ(list.name[2].str(), "OBJECT 7");
  for (int k = 1; k <= list.plotCount; ++k) {
    EXPECT_TRUE(std::isfinite(list.pixelX[static_cast<std::size_t>(k)]));
    EXPECT_TRUE(std::isfinite(list.pixelY[static_cast<std::size_t>(k)]));
  }
}

TEST(AtlasCursor, ACursorBeyondAShortenedListStepsOntoItsEnds) {
  Rig rig;
  ProgramState& s = rig.state;
  Draw(s, {{10, 20}, {20, 30}, {30, 40}});
  ASSERT_EQ(s.plotList.plotCount, 3);
  // A real-time step keeps the cursor's number: 7 from a longer list.
  s.plotList.cursor = 7;
  StepViewCursor(s, AtlasView(), CursorDirection::kPrevious);
  EXPECT_EQ(s.plotList.cursor, 3);
  s.plotList.cursor = 7;
  StepViewCursor(s, AtlasView(), CursorDirection::kNext);
  EXPECT_EQ(s.plotList.cursor, 1);
}

}  // namespace
}  // namespace korvelin
