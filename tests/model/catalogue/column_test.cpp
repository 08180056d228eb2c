// The columns' storage: zero from the start, copies that own their values,
// a moved-from column left empty; and the name column over two of them.
#include "model/catalogue/Column.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/catalogue/NameColumn.h"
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
    NameColumn dirty(5002);
    for (std::size_t i = 0; i < dirty.size(); ++i) dirty[i] = std::string(200, 'X');
  }
  const NameColumn names(5002);
  ASSERT_EQ(names.size(), 5002u);
  std::size_t named = 0;
  std::size_t longWritten = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    named += !names[i].empty();
    longWritten += names.longBody(i).find_first_not_of('\0') != std::string_view::npos;
  }
  EXPECT_EQ(named, 0u);
  EXPECT_EQ(longWritten, 0u);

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
  Column<float> a(3);
  a[1] = 1.5f;
  Column<float> b(a);
  b[1] = 2.5f;
  EXPECT_EQ(a[1], 1.5f);

  Column<float> c(1);
  c = a;
  EXPECT_EQ(c.size(), 3u);
  EXPECT_EQ(c[1], 1.5f);
  c = *&c;  // self-assignment keeps the values
  EXPECT_EQ(c[1], 1.5f);

  Column<float> d(std::move(c));
  EXPECT_EQ(d[1], 1.5f);
  EXPECT_EQ(c.size(), 0u);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_EQ(c.begin(), c.end());

  Column<float> e(0);
  e = std::move(d);
  EXPECT_EQ(e.size(), 3u);
  EXPECT_EQ(e[1], 1.5f);
  EXPECT_EQ(d.size(), 0u);  // NOLINT(bugprone-use-after-move)
}

std::string TextOf(std::size_t length, char first) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += static_cast<char>(first + static_cast<char>(i % 26));
  return s;
}

// Each length on either side of the 31 bytes a head holds, and past the
// capacity, goes into a slot, across columns, to and from a FixedName and
// over a name on the other side of 31 bytes, and reads back as the text cut
// at 255 bytes every time.
TEST(NameColumn, EveryLengthSurvivesEveryWayOfStoringIt) {
  const std::string binary = std::string("\0\x01\xFF\"", 4) + TextOf(36, 'a');  // long, NUL included
  for (const std::string& text :
       {std::string(), TextOf(31, 'A'), TextOf(32, 'B'), TextOf(255, 'C'), TextOf(300, 'D'), binary}) {
    const std::string want = text.substr(0, NameColumn::kCapacity);
    const std::size_t length = text.size();
    NameColumn a(4);
    NameColumn b(4);
    a[1] = text;
    EXPECT_EQ(a[1].view(), want) << length;
    EXPECT_EQ(a[1].str(), want) << length;
    EXPECT_EQ(a[1].size(), want.size()) << length;
    EXPECT_EQ(a[1].empty(), want.empty()) << length;

    b[2] = a[1];  // across columns
    // cppcheck-suppress selfAssignment ; a slot stored onto itself is the case tested
    a[1] = a[1];
    const NameColumn& readOnly = a;
    EXPECT_EQ(readOnly[1].view(), want) << length;
    EXPECT_EQ(b[2].view(), want) << length;
    EXPECT_TRUE(b[2] == readOnly[1]) << length;
    b[3] = readOnly[1];
    EXPECT_EQ(b[3].view(), want) << length;

    const FixedName out = a[1];
    EXPECT_EQ(out.view(), want) << length;
    b[1] = out;
    EXPECT_EQ(b[1].view(), want) << length;
    b[0] = text.c_str();  // a C string ends at the first NUL
    EXPECT_EQ(b[0].view(), std::string_view(text.c_str()).substr(0, NameColumn::kCapacity)) << length;

    // Over a name on the other side of 31 bytes, and back.
    const std::string other = length > NameColumn::kInline ? "VEGA" : TextOf(100, 'v');
    a[1] = other;
    EXPECT_EQ(a[1].view(), other) << length;
    EXPECT_EQ(b[2].view(), want) << length;  // the copy is a copy
    a[1] = b[2];
    EXPECT_EQ(a[1].view(), want) << length;

    // A copy of the whole column owns its names.
    NameColumn copy(a);
    a[1] = "CHANGED";
    EXPECT_EQ(copy[1].view(), want) << length;
    a = copy;
    EXPECT_EQ(a[1].view(), want) << length;

    a[1].clear();
    EXPECT_TRUE(a[1].empty()) << length;
    EXPECT_EQ(a[1].view(), "") << length;
    EXPECT_EQ(copy[1].view(), want) << length;
  }
}

// Short names, however they are stored, copied or cleared, write the heads
// only: the long bodies stay zero pages, which is what the head is for. A
// long name writes its own slot's body and no other.
TEST(NameColumn, ShortNamesNeverWriteTheLongBodies) {
  auto bodiesWritten = [](const NameColumn& c) {
    std::string slots;
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (c.longBody(i).find_first_not_of('\0') != std::string_view::npos) slots += std::to_string(i) + " ";
    }
    return slots;
  };
  NameColumn names(5002);
  NameColumn other(5002);
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = TextOf(i % 32, 'A');
  for (std::size_t i = 1; i < names.size(); ++i) other[i] = names[i - 1];
  other[0] = FixedName(TextOf(31, 'Z'));
  NameColumn copy(other);
  copy = names;
  EXPECT_EQ(copy[4999].view(), TextOf(4999 % 32, 'A'));
  EXPECT_EQ(bodiesWritten(names), "");
  EXPECT_EQ(bodiesWritten(other), "");
  EXPECT_EQ(bodiesWritten(copy), "");

  names[7] = TextOf(32, 'L');
  const NameColumn withLong(names);
  EXPECT_EQ(bodiesWritten(names), "7 ");
  EXPECT_EQ(bodiesWritten(withLong), "7 ");

  // Cleared, every slot is empty.
  names.clearAll();
  std::size_t named = 0;
  for (std::size_t i = 0; i < names.size(); ++i) named += !names[i].empty();
  EXPECT_EQ(named, 0u);
}

TEST(NameColumn, AMoveEmptiesItsSource) {
  NameColumn a(3);
  a[1] = TextOf(40, 'M');
  NameColumn b(std::move(a));
  EXPECT_EQ(b[1].view(), TextOf(40, 'M'));
  EXPECT_EQ(a.size(), 0u);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  NameColumn c(0);
  c = std::move(b);
  EXPECT_EQ(c.size(), 3u);
  EXPECT_EQ(c[1].view(), TextOf(40, 'M'));
  EXPECT_EQ(b.size(), 0u);  // NOLINT(bugprone-use-after-move)
}

}  // namespace
}  // namespace korvelin
