#include "text/Answers.h"
#include "text/CodePage.h"
#include "text/NumberParsing.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace korvelin {
namespace {

TEST(NumberText, SevenSignificantDigitsLikeAPrintedSingle) {
  struct Case {
    float value;
    const char* text;
  };
  static constexpr std::array<Case, 22> kCases{{
      {135.0f, " 135"},
      {-2.5f, "-2.5"},
      {0.5f, " .5"},
      {-0.25f, "-.25"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1234567.0f, " 1234567"},
      {12345678.0f, " 1.234568E+07"},
      {9999999.0f, " 9999999"},
      {99999999.0f, " 1E+08"},       // rounding carries into an eighth digit
      {0.1f, " .1"},                 // the float is 0.100000001490116...
      {5.9f, " 5.9"},
      {2.2f, " 2.2"},
      {1.0f / 3.0f, " .3333333"},
      {-2.0f / 3.0f, "-.6666667"},
      {1e-7f, " .0000001"},          // seven positions still suffice
      {1.5e-7f, " 1.5E-07"},
      {-2.5e-8f, "-2.5E-08"},
      {1e10f, " 1E+10"},
      {3.4028235e38f, " 3.402823E+38"},
      {1.4e-45f, " 1.401298E-45"},   // smallest denormal
      {123456.7f, " 123456.7"},
  }};
  for (const Case& c : kCases) {
    EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
  }
  EXPECT_EQ(PrintNumberText(0.5f), " .5 ");
  EXPECT_EQ(NumberText(std::numeric_limits<float>::infinity()), " INF");
}

TEST(NumberText, RoundsTheExactFloatHalfUp) {
  // 0.125 and 1234567.5 are exact binary values sitting on a rounding half.
  EXPECT_EQ(NumberText(1234567.5f), " 1234568");
  EXPECT_EQ(NumberText(1234568.5f), " 1234569");
  EXPECT_EQ(NumberText(-1234568.5f), "-1234569");
}

TEST(FormatNumberMask, MasksUsedOnScreen) {
  struct Case {
    const char* mask;
    double value;
    const char* text;
  };
  static constexpr std::array<Case, 31> kCases{{
      {"###", 1234, "%1234"},
      {"###.#", 5, "  5.0"},
      {"##.####", 0.5, " 0.5000"},
      {"###", 53, " 53"},
      {"##", 7, " 7"},
      {"##", 0, " 0"},
      {"##", -5, "-5"},
      {"##", -12, "%-12"},
      {"##", 99.5, "%100"},
      {"##", 2.5, " 3"},          // halves away from zero
      {"##", -2.5, "-3"},
      {"####", 2024, "2024"},
      {"####.#", -12.34, " -12.3"},
      {"###.#", 0.04, "  0.0"},
      {"###.#", 999.96, "%1000.0"},
      {"##.####", -0.5, "-0.5000"},
      {"##.####", -1.5, "-1.5000"},
      {"##.####", -12.5, "%-12.5000"},
      {"#######.###", 2451545.0, "2451545.000"},
      {"#######.###", 2451545.1234, "2451545.123"},
      {"+##.##", 5.5, " +5.50"},
      {"+##.##", -5.5, " -5.50"},
      {"+##.##", 0, " +0.00"},
      {"+##.##", 0.25, " +0.25"},
      {"+##.##", -99.99, "-99.99"},
      {"+##.##", 100, "%+100.00"},
      {"+##.###", -0.1234, " -0.123"},
      {"+###.##", 180, "+180.00"},
      {"+###.##", -45.125, " -45.13"},
      {".##", 0.5, ".50"},
      {"#.#", -0.5, "-.5"},      // no room for the "0"
  }};
  for (const Case& c : kCases) {
    EXPECT_EQ(FormatNumberMask(c.mask, c.value), c.text) << "mask " << c.mask << " value " << c.value;
  }
}

// The sign shown is the value's, not that of its rounded digits: a negative
// value whose shown digits are all zero keeps its minus, in every mask the
// screens use; a negative zero is shown as zero.
TEST(FormatNumberMask, ANegativeValueRoundingToZeroKeepsItsSign) {
  struct Case {
    const char* mask;
    double step;  // half of the last shown decimal
    const char* below;  // -step * 0.99
    const char* beside;  // +step * 0.99
  };
  static constexpr std::array<Case, 10> kCases{{
      {"##", 0.5, "-0", " 0"},
      {"###", 0.5, " -0", "  0"},
      {"####", 0.5, "  -0", "   0"},
      {"###.#", 0.05, " -0.0", "  0.0"},
      {"####.#", 0.05, "  -0.0", "   0.0"},
      {"##.####", 0.00005, "-0.0000", " 0.0000"},
      {"#######.###", 0.0005, "     -0.000", "      0.000"},
      {"+##.##", 0.005, " -0.00", " +0.00"},
      {"+##.###", 0.0005, " -0.000", " +0.000"},
      {"+###.##", 0.005, "  -0.00", "  +0.00"},
  }};
  for (const Case& c : kCases) {
    EXPECT_EQ(FormatNumberMask(c.mask, -0.99 * c.step), c.below) << "mask " << c.mask;
    EXPECT_EQ(FormatNumberMask(c.mask, 0.99 * c.step), c.beside) << "mask " << c.mask;
    EXPECT_EQ(FormatNumberMask(c.mask, -0.0), FormatNumberMask(c.mask, 0.0)) << "mask " << c.mask;
  }
  // The values of the screens where the sign was lost.
  EXPECT_EQ(FormatNumberMask("+##.##", -0.004), " -0.00");
  EXPECT_EQ(FormatNumberMask("+###.##", -0.004), "  -0.00");
  EXPECT_EQ(FormatNumberMask("+##.###", -0.0001), " -0.000");
  EXPECT_EQ(FormatNumberMask("###.#", -0.03), " -0.0");
  EXPECT_EQ(FormatNumberMask("####.#", -0.04), "  -0.0");
}

// A place computed from an absurd date can be NaN: it prints as such, never as
// a number, and without the sign its bits happen to carry.
TEST(FormatNumberMask, InfinityAndNaNFitNoMask) {
  const double inf = std::numeric_limits<double>::infinity();
  const double negativeNaN = -std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(std::signbit(negativeNaN));
  struct Case {
    const char* mask;
    double value;
    const char* text;
  };
  const std::array<Case, 6> cases{{
      {"+##.###", negativeNaN, "%NAN"},
      {"###.#", std::numeric_limits<double>::quiet_NaN(), "%NAN"},
      {"+##.###", inf, "%+INF"},
      {"###", inf, "%INF"},
      {"###", -inf, "%-INF"},
      {"#######.###", -inf, "%-INF"},
  }};
  for (const Case& c : cases) EXPECT_EQ(FormatNumberMask(c.mask, c.value), c.text) << c.mask << " " << c.value;
  EXPECT_EQ(NumberText(static_cast<float>(negativeNaN)), " NAN");
  EXPECT_EQ(NumberText(-std::numeric_limits<float>::infinity()), "-INF");
}

TEST(FormatStringMask, FieldOfTheMaskLength) {
  EXPECT_EQ(FormatStringMask("\\     \\", "ERROR"), "ERROR  ");
  EXPECT_EQ(FormatStringMask("\\     \\", "TOO LONG TEXT"), "TOO LON");
  EXPECT_EQ(FormatStringMask("\\     \\", ""), "       ");
  EXPECT_EQ(FormatStringMask("\\\\", "abc"), "ab");
  EXPECT_TRUE(IsStringMask("\\   \\"));
  EXPECT_FALSE(IsStringMask("###"));
}

TEST(ParseNumber, ReadsUpToTheFirstCharacterThatCannotContinue) {
  struct Case {
    const char* text;
    double value;
  };
  static constexpr std::array<Case, 26> kCases{{
      {"135", 135},
      {"   -2.5", -2.5},
      {"\t7", 7},
      {"+.5", 0.5},
      {"5.", 5},
      {"1.5E3", 1500},
      {"1.5e-3", 0.0015},
      {"2D2", 200},
      {"2d+2", 200},
      {"1E", 1},          // an exponent without digits is ignored
      {"1E+", 1},
      {"12abc", 12},
      {"1.2.3", 1.2},
      {"1 2", 1},
      {"- 5", 0},
      {"", 0},
      {"   ", 0},
      {".", 0},
      {"-", 0},
      {"E5", 0},
      {"abc", 0},
      {"0.000", 0},
      {"000123", 123},
      {"1E-99999999999999999999", 0},
      {"5.583333492279053", 5.583333492279053},
      {"-16.70000076293945", -16.70000076293945},
  }};
  for (const Case& c : kCases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ParseNumber, HugeExponentsGiveLargeOrInfiniteValuesNeverAFault) {
  EXPECT_EQ(ParseNumber("1E+39"), 1e39);
  EXPECT_TRUE(std::isinf(static_cast<float>(ParseNumber("1E+39"))));
  EXPECT_EQ(ParseNumber("1E999999999999999999999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseNumber("-1E400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseNumber("0.0000001E400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ParseNumber("100000E-400"), 0);
  // A view into a longer buffer is read only within its bounds.
  const std::string_view digits = std::string_view("12345").substr(0, 2);
  EXPECT_EQ(ParseNumber(digits), 12);
  EXPECT_EQ(ParseNumber(std::string(100000, '9') + "E-100000"), 1.0);
}

// Whichever way a number is converted (short ones take a quicker route), the
// result is the correctly rounded double of its decimal text, as strtod
// gives it: the same bits for every length of digits and every exponent,
// around the limits of the quick route (16 digits, 2^53, 10^22) too.
TEST(ParseNumber, EveryNumberIsTheCorrectlyRoundedDouble) {
  std::mt19937_64 random(12);
  std::vector<std::string> texts = {"9007199254740992", "9007199254740993", "9007199254740991E22",
                                    "1E22",  "1E23", "123456789012345E-22", "123456789012345E-23",
                                    "4.78000020980835", "-77.06580352783203", ".1397999972105026",
                                    "3.999999910593033E-2", "1.0000000000000001", "0.1", "-0.3",
                                    "90071992547409.92", "0000000090071992547409920", "12345678x9"};
  for (int n = 0; n < 20000; ++n) {
    std::string text = random() % 2 ? "-" : "";
    // Runs of leading zeros, and numbers longer than the quick route takes,
    // eight digits at a time or one by one.
    if (random() % 4 == 0) text += std::string(random() % 12, '0');
    const int digits = 1 + static_cast<int>(random() % 26);
    const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 2));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 2) text += "E" + std::to_string(static_cast<int>(random() % 61) - 30);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const double expected = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(ParseNumber(text)), std::bit_cast<std::uint64_t>(expected)) << text;
  }
}

TEST(UpperCase, AsciiAndTheCodePageLetterPairs) {
  EXPECT_EQ(UpperCase("m42 Orion-nebula {z}"), "M42 ORION-NEBULA {Z}");
  const std::string lower = "\x84\x94\x81\x82\xA4\x86\x87";
  const std::string upper = "\x8E\x99\x9A\x90\xA5\x8F\x80";
  EXPECT_EQ(UpperCase(lower), upper);
  EXPECT_EQ(UpperCase(upper), upper);
  // Every byte outside a-z and the seven pairs is left alone.
  for (int c = 0; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    if ((c >= 'a' && c <= 'z') || lower.find(static_cast<char>(c)) != std::string::npos) continue;
    EXPECT_EQ(UpperCase(one), one) << "byte " << c;
  }
}

TEST(SplitInputFields, CommasQuotesAndBlanks) {
  using Fields = std::vector<std::string>;
  struct Case {
    const char* line;
    Fields fields;
  };
  const std::array<Case, 9> cases{{
      {"", {""}},
      {"Y", {"Y"}},
      {"1,2,3", {"1", "2", "3"}},
      {"  \t a  , b ", {"a  ", "b "}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {"\"M42, Orion\",5", {"M42, Orion", "5"}},
      {"  \"open quote, never closed", {"open quote, never closed"}},
      {"\"x\"junk,y", {"x", "y"}},
  }};
  for (const Case& c : cases) {
    EXPECT_EQ(SplitInputFields(c.line), c.fields) << '"' << c.line << '"';
  }
}

}  // namespace
}  // namespace korvelin
