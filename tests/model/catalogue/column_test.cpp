// The columns' storage: zero from the start, copies that own their values,
// a moved-from column left empty.
#include "model/catalogue/Column.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <utility>

#include "text/FixedName.h"

namespace korvelin {
namespace {

// Each size is allocated twice, the first column dirtied and let go, so
// that the second may be handed the same memory: it must still read zero.
TEST(Column, StartsAllZeroAlsoOnReusedMemory) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{5002}, std::size_t{1} << 20}) {
    {
      Column<float> dirty(size);
      for (float& v : dirty) v = 1;
    }
    const Column<float> values(size);
    ASSERT_EQ(values.size(), size);
    std::size_t nonZero = 0;
    for (const float v : values) nonZero += v != 0;
    EXPECT_EQ(nonZero, 0u) << size;
  }
  {
    Column<FixedName> dirty(5002);
    for (FixedName& n : dirty) n = "X";
  }
  const Column<FixedName> names(5002);
  std::size_t named = 0;
  for (const FixedName& n : names) named += !n.empty();
  EXPECT_EQ(named, 0u);

  const Column<float> none(0);
  EXPECT_EQ(none.data(), nullptr);
  EXPECT_EQ(none.begin(), none.end());
}

// Large columns taken and given back in any order each read zero at first
// and keep their own values.
TEST(Column, LargeColumnsGivenBackInAnyOrderStayApart) {
  constexpr std::size_t kHuge = std::size_t{1} << 21;  // 8 MB of floats
  auto fill = [](Column<float>& c, float v) {
    for (float& x : c) x = v;
  };
  auto allAre = [](const Column<float>& c, float v) {
    for (const float x : c) {
      if (x != v) return false;
    }
    return true;
  };
  auto first = std::make_unique<Column<float>>(5002);
  fill(*first, 1);
  auto huge = std::make_unique<Column<float>>(kHuge);
  EXPECT_TRUE(allAre(*huge, 0));
  fill(*huge, 2);
  auto second = std::make_unique<Column<float>>(5002);
  EXPECT_TRUE(allAre(*second, 0));
  fill(*second, 3);
  first.reset();
  auto third = std::make_unique<Column<float>>(5002);
  EXPECT_TRUE(allAre(*third, 0));
  fill(*third, 4);
  EXPECT_TRUE(allAre(*huge, 2));
  EXPECT_TRUE(allAre(*second, 3));
  huge.reset();
  second.reset();
  third.reset();
  const Column<float> again(kHuge);
  EXPECT_TRUE(allAre(again, 0));
}

TEST(Column, CopiesAreIndependentAndAMoveEmptiesItsSource) {
  Column<FixedName> a(3);
  a[1] = "VEGA";
  Column<FixedName> b(a);
  b[1] = "DENEB";
  EXPECT_EQ(a[1].str(), "VEGA");

  Column<FixedName> c(1);
  c = a;
  EXPECT_EQ(c.size(), 3u);
  EXPECT_EQ(c[1].str(), "VEGA");
  c = *&c;  // self-assignment keeps the values
  EXPECT_EQ(c[1].str(), "VEGA");

  Column<FixedName> d(std::move(c));
  EXPECT_EQ(d[1].str(), "VEGA");
  EXPECT_EQ(c.size(), 0u);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_EQ(c.begin(), c.end());

  Column<FixedName> e(0);
  e = std::move(d);
  EXPECT_EQ(e.size(), 3u);
  EXPECT_EQ(e[1].str(), "VEGA");
  EXPECT_EQ(d.size(), 0u);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace korvelin
