// The group prefix at the edges of the first word: a blank right after one
// letter or at the end, blanks only, a name longer than a stored one.
#include "model/plotter/NameMatch.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace korvelin {
namespace {

TEST(GroupPrefixLength, TheFirstWordWithoutItsLastCharacter) {
  const std::string longName(300, 'N');
  struct Case {
    std::string name;
    int length;
  };
  const std::array<Case, 6> cases{{
      {"A", 1},        // no blank: the whole name, even of one letter
      {"A ", 0},       // a one-letter first word, however the name goes on
      {"AB CD", 1},
      {"VEGA ", 3},    // a trailing blank still ends the first word
      {"   ", 0},
      {longName, 300},
  }};
  for (const Case& c : cases) EXPECT_EQ(GroupPrefixLength(c.name), c.length) << '"' << c.name << '"';
}

}  // namespace
}  // namespace korvelin
