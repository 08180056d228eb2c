// The printed number form of the listing and the map symbols by magnitude.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "model/printing/PrintedText.h"

namespace korvelin {
namespace {

TEST(PrintedNumberText, RoundsTheStoredValueDown) {
  struct Case {
    float value;
    const char* text;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const std::array<Case, 15> cases{{
      {4, " 4 "},
      {.5f, " .5 "},
      {2.999f, " 2.99 "},
      {5.58f, " 5.57 "},     // stored just below 5.58
      {-1.46f, "-1.47 "},    // stored just below -1.46: down is away from zero
      {5.5833f, " 5.58 "},
      {-5.3867f, "-5.39 "},
      {0, " 0 "},
      {-0.0f, " 0 "},
      {-0.001f, "-.01 "},
      {0.009f, " 0 "},
      {123456.78f, " 123456.78 "},  // two decimals at most, never an exponent
      // Not rounded: printed as the program prints any number.
      {inf, " INF "},
      {-inf, "-INF "},
      {std::numeric_limits<float>::quiet_NaN(), " NAN "},
  }};
  for (const Case& c : cases) EXPECT_EQ(PrintedNumberText(c.value), c.text) << c.value;
}

TEST(PlotSymbolFor, MagnitudeClasses) {
  const std::array<std::pair<float, int>, 10> cases{{{-1.5f, 220}, {1.9f, 220}, {2, 'O'}, {2.999f, 'O'},
                                                     {3, 'o'}, {4, 254}, {4.99f, 254}, {5, 249},
                                                     {6, 250}, {99, 250}}};
  for (const auto& [m, symbol] : cases) EXPECT_EQ(PlotSymbolFor(m), symbol) << m;
}

}  // namespace
}  // namespace korvelin
