// A name held on its own: every length reads back as assigned, cut at 255,
// its bytes as they are.
#include "text/FixedName.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace korvelin {
namespace {

std::string TextOf(std::size_t length, char first) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += static_cast<char>(first + static_cast<char>(i % 26));
  return s;
}

TEST(FixedName, EveryLengthReadsBackUpToTheCapacity) {
  for (const std::size_t length : {0u, 1u, 31u, 32u, 254u, 255u, 256u, 400u}) {
    const std::string text = TextOf(length, 'A');
    const FixedName name(text);
    const std::string expected = text.substr(0, FixedName::kCapacity);
    EXPECT_EQ(name.str(), expected) << length;
    EXPECT_EQ(name.size(), expected.size()) << length;
    EXPECT_EQ(name.empty(), length == 0) << length;
  }
  // Bytes of every value, NUL included, are kept as they are.
  const std::string binary("\0\x01\xFF\"A", 5);
  EXPECT_EQ(FixedName(binary).str(), binary);
  EXPECT_EQ(FixedName(binary + TextOf(40, 'a')).str(), binary + TextOf(40, 'a'));
}

}  // namespace
}  // namespace korvelin
