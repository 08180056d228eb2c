// The atlas projection as a round trip, and the list of what the atlas
// shows at the edges of the horizon, the magnitude filter and the slots.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "model/astro/Angles.h"
#include "model/atlas/Projection.h"

namespace korvelin {
namespace {

// The projection works in single precision from kDegToRad, so the constant
// must be the float nearest pi, not a shortened one.
TEST(AtlasProjection, AzimuthAndAltitudeComeBackFromThePoint) {
  EXPECT_EQ(kPi, static_cast<float>(M_PI));
  for (int azimuth = 0; azimuth < 360; azimuth += 5) {
    for (int altitude = 0; altitude < 90; altitude += 5) {
      const AtlasPoint p = AtlasProjection(static_cast<float>(azimuth), static_cast<float>(altitude));
      EXPECT_NEAR(std::hypot(p.x, p.y), 90 - altitude, 1e-4) << azimuth << " " << altitude;
      // Up the screen (negative y) is north, to the right east.
      const double back = std::atan2(p.x, -p.y) * 180 / M_PI;
      EXPECT_NEAR(std::remainder(back - azimuth, 360.0), 0, 1e-4) << azimuth << " " << altitude;
    }
  }
}

TEST(FillAtlasList, KeepsWhatIsStrictlyAboveTheHorizonInsideTheFilter) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  PlotSettings plot;
  plot.minMagnitude = 1, plot.maxMagnitude = 6;
  struct Object {
    const char* name;
    float azimuth, altitude, magnitude;
    bool listed;
  };
  const std::array<Object, 9> objects{{
      {"ON THE HORIZON", 10, 0, 3, false},
      {"JUST ABOVE IT", 20, 1e-6f, 3, true},
      {"NO ALTITUDE", 30, nan, 3, false},
      {"FAINTEST ALLOWED", 40, 10, 6, true},
      {"TOO FAINT", 50, 10, std::nextafter(6.0f, inf), false},
      {"BRIGHTEST ALLOWED", 60, 10, 1, true},
      {"NO MAGNITUDE", 70, 10, nan, false},
      {"NO FINITE POINT", inf, 10, 3, false},
      {"ZENITH", 80, 90, 3, true},
  }};
  Catalogue cat;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    cat.name[i + 1] = objects[i].name;
    cat.coordX[i + 1] = objects[i].azimuth;
    cat.coordY[i + 1] = objects[i].altitude;
    cat.magnitude[i + 1] = objects[i].magnitude;
  }
  cat.count = static_cast<int>(objects.size());
  PlotList list;
  list.plotCount = 99;  // what the last view left: emptied first

  FillAtlasList(cat, plot, list);
  std::size_t k = 0;
  for (const Object& o : objects) {
    if (!o.listed) continue;
    ++k;
    ASSERT_LE(k, static_cast<std::size_t>(list.plotCount)) << o.name;
    EXPECT_EQ(list.name[k].str(), o.name);
    EXPECT_EQ(list.xValue[k], o.azimuth) << o.name;
    EXPECT_EQ(list.yValue[k], o.altitude) << o.name;
    EXPECT_EQ(list.magnitude[k], o.magnitude) << o.name;
    const AtlasPoint p = AtlasProjection(o.azimuth, o.altitude);
    EXPECT_EQ(list.pixelX[k], p.x) << o.name;
    EXPECT_EQ(list.pixelY[k], p.y) << o.name;
  }
  EXPECT_EQ(static_cast<std::size_t>(list.plotCount), k);
}

// A count beyond the last slot (only a damaged state holds one) lists the
// slots up to the last one and reads nothing past the columns.
TEST(FillAtlasList, StopsAtTheLastSlot) {
  Catalogue cat;
  for (std::size_t s = 1; s <= static_cast<std::size_t>(Catalogue::kLastSlot); ++s) {
    cat.coordY[s] = 45;
    cat.magnitude[s] = 3;
  }
  cat.name[Catalogue::kLastSlot] = "LAST";
  cat.count = Catalogue::kSlots;
  PlotList list;
  FillAtlasList(cat, PlotSettings{}, list);
  EXPECT_EQ(list.plotCount, Catalogue::kLastSlot);
  EXPECT_EQ(list.name[Catalogue::kLastSlot].str(), "LAST");
}

}  // namespace
}  // namespace korvelin
