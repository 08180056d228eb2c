// Names held inline up to 31 bytes and in the pool beyond: every length
// reads back as assigned (cut at 255), and a name copied as its bytes stays
// the same name whatever later happens to the original.
#include "text/FixedName.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

namespace korvelin {
namespace {

std::string TextOf(std::size_t length, char first) {
  std::string s;
  for (std::size_t i = 0; i < length; ++i) s += static_cast<char>(first + static_cast<char>(i % 26));
  return s;
}

TEST(FixedName, EveryLengthReadsBackUpToTheCapacity) {
  for (const std::size_t length : {0u, 1u, 30u, 31u, 32u, 33u, 100u, 254u, 255u, 256u, 400u}) {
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

TEST(FixedName, CopiedBytesStayTheSameNameAfterTheOriginalChanges) {
  FixedName original(TextOf(60, 'K'));
  FixedName copy;
  std::memcpy(static_cast<void*>(&copy), &original, sizeof copy);  // as a column copies it
  original = "SHORT";
  EXPECT_EQ(copy.str(), TextOf(60, 'K'));
  original = TextOf(70, 'M');
  EXPECT_EQ(copy.str(), TextOf(60, 'K'));
  EXPECT_EQ(original.str(), TextOf(70, 'M'));

  // Equal texts are equal names, however they are held.
  EXPECT_EQ(FixedName(TextOf(60, 'K')), copy);
  EXPECT_FALSE(FixedName(TextOf(61, 'K')) == copy);
  EXPECT_FALSE(FixedName(TextOf(31, 'K')) == FixedName(TextOf(32, 'K')));

  // All zero bytes are the empty name.
  FixedName zeroed(TextOf(50, 'Z'));
  std::memset(static_cast<void*>(&zeroed), 0, sizeof zeroed);
  EXPECT_TRUE(zeroed.empty());
  EXPECT_EQ(zeroed.view(), "");
}

}  // namespace
}  // namespace korvelin
