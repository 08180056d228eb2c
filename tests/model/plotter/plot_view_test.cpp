// The plot's scales and the list of the objects inside a view, in the
// single precision the window draws with.
#include "model/plotter/PlotGeometry.h"
#include "model/plotter/PlotList.h"
#include "model/plotter/PlotSettings.h"
#include "model/plotter/PlotView.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace korvelin {
namespace {

TEST(ComputePlotScales, TheRectangleAndScalesOfTheSettingsInSinglePrecision) {
  PlotSettings plot;  // the view every run starts from
  PlotGeometry g;
  g.xTicSpacing = -1, g.yTicSpacing = -2;  // the last frame's, kept for the grid
  ComputePlotScales(plot, g);
  EXPECT_EQ(g.left, 127);
  EXPECT_EQ(g.top, 50);
  EXPECT_EQ(g.width, 504);
  EXPECT_EQ(g.height, 5.9f * 42);  // 247.800003, not 247.8
  EXPECT_EQ(plot.xScale, 504.0f / 90);
  EXPECT_EQ(plot.yScale, 5.9f * 42 / 80);
  EXPECT_EQ(g.xTicSpacing, -1);
  EXPECT_EQ(g.yTicSpacing, -2);

  plot.yMin = plot.yMax = 10;
  ComputePlotScales(plot, g);
  EXPECT_TRUE(std::isinf(plot.yScale));
}

struct Placed {
  float x, y, magnitude;
  bool listed;
  float shownX = 0, pixelX = 0, pixelY = 0;  // when listed
};

void ExpectList(const PlotSettings& plot, const std::array<Placed, 8>& objects, const char* what) {
  PlotSettings scaled = plot;
  PlotGeometry g;
  ComputePlotScales(scaled, g);
  Catalogue cat;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    cat.coordX[i + 1] = objects[i].x;
    cat.coordY[i + 1] = objects[i].y;
    cat.magnitude[i + 1] = objects[i].magnitude;
  }
  cat.count = static_cast<int>(objects.size());
  PlotList list;
  list.plotCount = 99;  // what the last view left: emptied first
  FillPlotList(cat, scaled, g, list);
  std::size_t k = 0;
  for (const Placed& o : objects) {
    if (!o.listed) continue;
    ASSERT_LE(++k, static_cast<std::size_t>(list.plotCount)) << what;
    EXPECT_EQ(list.xValue[k], o.shownX) << what << ", X " << o.x;
    EXPECT_EQ(list.yValue[k], o.y) << what << ", X " << o.x;
    EXPECT_EQ(list.pixelX[k], o.pixelX) << what << ", X " << o.x;
    EXPECT_FLOAT_EQ(list.pixelY[k], o.pixelY) << what << ", X " << o.x;
  }
  EXPECT_EQ(static_cast<std::size_t>(list.plotCount), k) << what;
}

TEST(FillPlotList, LimitsAndFilterTakeInTheirEdges) {
  PlotSettings plot;  // X 135 to 225, Y 0 to 80: 5.6 pixels a degree across
  plot.minMagnitude = 1, plot.maxMagnitude = 6;
  // The bottom edge is T + H = 297.8; X 225 floors 5.6f x 90 = 503.99998 to
  // 503 and lands on 630, not 631.
  ExpectList(plot,
             {{{225, 80, 3, true, 225, 630, 50.8f},
               {135, 0, 3, true, 135, 127, 297.8f},
               {180, 40, 1, true, 180, 378, 174.8f},
               {180, 40, 6, true, 180, 378, 174.8f},
               {180, 40, std::nextafter(6.0f, 7.0f), false},
               {std::nextafter(225.0f, 226.0f), 40, 3, false},
               {180, std::nextafter(0.0f, -1.0f), 3, false},
               {359, 40, 3, false}}},  // no wrap while the view starts at 0 or above
             "the default view");
}

TEST(FillPlotList, AViewBelowZeroShowsThePlacesJustUnder360OnItsLeft) {
  PlotSettings plot;
  plot.xMin = -30, plot.xMax = 30;  // 8.4f pixels a degree: X -10 floors 167.99999 to 167
  ExpectList(plot,
             {{{350, 40, 3, true, -10, 294, 174.8f},
               {30, 40, 3, true, 30, 630, 174.8f},  // on the right edge: kept as it is
               {std::nextafter(30.0f, 31.0f), 40, 3, false},  // wraps to -330
               {330, 40, 3, true, -30, 127, 174.8f},
               {329, 40, 3, false},
               {-30, 40, 3, true, -30, 127, 174.8f},
               {0, 40, 3, true, 0, 378, 174.8f},
               {200, 40, 3, false}}},
             "from -30 to 30");
}

// Equal limits make the scale infinite: even an object on them is not
// listed, so no infinite value becomes a pixel position.
TEST(FillPlotList, AViewWithoutFiniteScalesListsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::array<std::array<float, 4>, 3> views{{{180, 180, 0, 80}, {135, 225, 40, 40}, {nan, 225, 0, 80}}};
  for (const auto& v : views) {
    PlotSettings plot;
    plot.xMin = v[0], plot.xMax = v[1], plot.yMin = v[2], plot.yMax = v[3];
    ExpectList(plot,
               {{{180, 40, 3, false}, {180, 0, 3, false}, {225, 80, 3, false}, {135, 40, 3, false},
                 {180, 40, 3, false}, {180, 40, 3, false}, {180, 40, 3, false}, {180, 40, 3, false}}},
               "a view without finite scales");
  }
}

}  // namespace
}  // namespace korvelin
