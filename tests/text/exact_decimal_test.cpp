// The exact decimal expansion behind every number text and file number: it
// prints only as many digits as a value has, so a value whose expansion is
// long (tiny, huge, or with many fraction bits) must still come out whole.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "text/Fields.h"
#include "text/NumberText.h"
#include "text/detail/Decimal.h"

namespace korvelin::detail {
namespace {

// All the digits printf gives with 800 after the point (enough for any
// double), trailing zeros dropped: the slow way, as the yardstick.
std::string FullExpansion(double magnitude) {
  char buffer[832];
  std::snprintf(buffer, sizeof buffer, "%.800e", magnitude);
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits + "e" + std::to_string(std::atoi(p + 1) + 1);
}

std::string Expansion(double magnitude) {
  const ExactDecimal d = ExactDecimalOf(magnitude);
  return d.digits + "e" + std::to_string(d.exponent);
}

// The web build writes numbers through printf where other builds use
// std::to_chars: both must give the same text for every value.
TEST(ShortestFixedTextByPrintf, MatchesToChars) {
  const auto reference = [](double x) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
  };
  std::vector<double> values = {0.0, -0.0, 0.5, 5.58, 120, 1e-7, 0.001, 123456.789, 1e21, 1e300,
                                3.4028234663852886e38, 5e-324, -2.25, 0.1 + 0.2};
  std::mt19937_64 random(13);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 2000; ++i) {
    double x;
    const std::uint64_t b = bits(random);
    std::memcpy(&x, &b, sizeof x);
    if (std::isfinite(x)) values.push_back(x);
    values.push_back(std::floor(100.0 * static_cast<double>(static_cast<float>(i) * 0.37f - 300)) / 100.0);
  }
  for (const double x : values) EXPECT_EQ(ShortestFixedTextByPrintf(x), reference(x)) << x;
}

TEST(ExactDecimal, KnownExpansions) {
  EXPECT_EQ(Expansion(0.1), "1000000000000000055511151231257827021181583404541015625e0");
  EXPECT_EQ(Expansion(1e23), "99999999999999991611392e23");
  EXPECT_EQ(Expansion(0.5), "5e0");
  EXPECT_EQ(Expansion(1000), "1e4");
  const ExactDecimal tiniest = ExactDecimalOf(std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(tiniest.digits.size(), 751u);  // 2^-1074 = 4.94...e-324, every digit kept
  EXPECT_EQ(tiniest.exponent, -323);
  EXPECT_TRUE(ExactDecimalOf(0).digits.empty());
  EXPECT_TRUE(ExactDecimalOf(std::numeric_limits<double>::infinity()).digits.empty());
}

TEST(ExactDecimal, MatchesTheFullExpansion) {
  std::vector<double> values = {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                std::numeric_limits<double>::denorm_min(), 4.78000020980835,
                                static_cast<double>(std::numeric_limits<float>::denorm_min()),
                                static_cast<double>(std::numeric_limits<float>::max()), 2461114.333,
                                std::ldexp(1.0, -30), std::ldexp(1.0, 1023), std::ldexp(3.0, -1074)};
  // Around every power of ten, where the place of the first digit changes.
  for (int k = -320; k <= 308; ++k) {
    const double p = std::pow(10.0, k);
    values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, 1e308)});
  }
  // Random bit patterns of doubles and floats: every exponent, denormals included.
  std::mt19937_64 random(20260314);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    float f;
    const auto low = static_cast<std::uint32_t>(bits);
    std::memcpy(&f, &low, sizeof f);
    values.insert(values.end(), {std::fabs(d), std::fabs(static_cast<double>(f))});
  }
  for (double v : values) {
    if (!(v > 0) || !std::isfinite(v)) continue;
    ASSERT_EQ(Expansion(v), FullExpansion(v)) << "value " << v;
  }
}

// The number texts of the screen and of files are rounded in whole numbers,
// or for very small and very large values from to_chars digits; their bytes
// must be those of the exact expansion rounded half up, for every float. The hard cases are exact ties (an expansion one digit longer than
// kept, ending in 5, which must round up where to_chars would round to even)
// and remainders a hair from one half: every float in [512, 1024) with its
// last bit set has exactly 17 digits (a tie for the file's 16), and one in
// [2^20, 2^23) ending in .5 has 8 (a tie for the screen's 7).
TEST(ExactDecimal, FastNumberTextsMatchTheExactExpansion) {
  std::vector<std::uint32_t> patterns;
  auto bitsOf = [](float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
  };
  auto range = [&](float from, float to, std::uint32_t step) {
    for (std::uint32_t b = bitsOf(from); b < bitsOf(to); b += step) patterns.push_back(b);
  };
  range(512.0f, 1024.0f, 97);
  range(1048576.0f, 1050624.0f, 1);  // every eighth there, the halves among them
  range(0.0f, 1e-37f, 4099);          // denormals and the smallest normals
  range(1e37f, std::numeric_limits<float>::infinity(), 4099);
  // Around every power of ten a float can reach, where the digit count changes.
  for (int k = -45; k <= 38; ++k) {
    const float p = std::pow(10.0f, static_cast<float>(k));
    for (std::uint32_t d = 0; d < 64; ++d) patterns.insert(patterns.end(), {bitsOf(p) + d, bitsOf(p) - d});
  }
  std::mt19937 random(20261222);
  for (int i = 0; i < 300000; ++i) patterns.push_back(static_cast<std::uint32_t>(random()));
  for (const std::uint32_t b : {0x00000000u, 0x80000000u, 0x7f800000u, 0xff800000u, 0x7fc00000u, 0xffc00001u,
                                0x00000001u, 0x7f7fffffu, 0x3f800000u})
    patterns.push_back(b);

  for (const std::uint32_t b : patterns) {
    for (const std::uint32_t bits : {b, b ^ 0x80000000u}) {
      float x;
      std::memcpy(&x, &bits, sizeof x);
      ASSERT_EQ(NumberFieldText(x), ReferenceNumberFieldText(x)) << "bits " << std::hex << bits;
      ASSERT_EQ(NumberText(x), ReferenceNumberText(x)) << "bits " << std::hex << bits;
    }
  }
}

}  // namespace
}  // namespace korvelin::detail
