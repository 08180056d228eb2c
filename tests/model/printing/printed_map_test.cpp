// The printed map's layout where the printout alone shows it poorly: the
// order of equal heights and limits too close for the rows to fall.
#include "model/printing/PrintedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvelin {
namespace {

TEST(PrintedMap, EqualHeightsTradePlacesAsTheExchangeSortLeavesThem) {
  const std::vector<float> y = {0, 1, 2, 2, 3};
  const MapObjects objects{y, y, y, 4};
  // 4 first; then 3 before 2, which a stable sort would keep the other way.
  EXPECT_EQ(FallingYOrder(objects), (std::vector<int>{0, 4, 3, 2, 1}));
}

TEST(PrintedMap, RowsEndWhereTheRowBoundariesStopFalling) {
  // At 2^24 a float steps by 2, far more than a row (2/180): the first
  // boundary cannot be lowered, so the map has that one row and ends.
  const MapView view{0, 10, 16777216.0f, 16777218.0f};
  const std::vector<float> x = {0, 5};
  const std::vector<float> y = {0, 16777216.0f};
  const std::vector<float> m = {0, 1};
  const MapObjects objects{x, y, m, 1};
  PrintedMap map(view);
  std::string line;
  ASSERT_TRUE(map.NextRow(objects, line));
  EXPECT_EQ(line, "      |");
  EXPECT_TRUE(map.Stalled());
  EXPECT_FALSE(map.NextRow(objects, line));
}

}  // namespace
}  // namespace korvelin
