// The whole-turn reductions against the loops they replace: bit for bit where
// the loop ends, code 6 where it would run for ever.
#include "model/solar/WholeTurns.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <ios>
#include <limits>
#include <random>
#include <vector>

#include "model/solar/CatalogueBodies.h"
#include "model/solar/Planets.h"
#include "model/solar/SunMoon.h"
#include "text/Error.h"

namespace korvelin {
namespace {

// The loops as the theories state them, one rounded turn at a time.
template <typename T>
T LoopDown(T a) {
  while (a > 360) a -= 360;
  return a;
}
float LoopUp(float a) {
  while (a < 0) a += 360;
  return a;
}

template <typename T>
auto Bits(T v) {
  if constexpr (sizeof(T) == 4) {
    return std::bit_cast<std::uint32_t>(v);
  } else {
    return std::bit_cast<std::uint64_t>(v);
  }
}

template <typename T>
bool Overflows(T (*reduce)(T), T a) {
  try {
    (void)reduce(a);
  } catch (const KorvelinError& e) {
    return e.code() == code::kOverflow;
  }
  return false;
}

// Values where the rounding of a turn changes: the edges of the binades from
// 2^27 (the first whose spacing, 16, does not divide 360) to 2^33, a few
// spacings either side, and ordinary angles and day counts.
std::vector<float> SingleSamples() {
  std::vector<float> v{0.0f, -0.0f, 1e-30f, 359.99997f, 360.0f, 360.00003f, 720.0f, 1080.5f, 123456.78f,
                       9.8e6f, 1.3e8f,
                       // The Sun's mean longitude after 3000 steps of -2183649 days.
                       (360.0f / 365.2422f) * -6.550947e9f};
  for (int e = 27; e <= 33; ++e) {
    const float edge = std::ldexp(1.0f, e);
    float up = edge, down = edge;
    for (int k = 0; k < 3; ++k) {
      v.push_back(down);
      down = std::nextafter(down, 0.0f);
      if (e == 33) continue;  // above 2^33 the loop never ends
      v.push_back(up);
      up = std::nextafter(up, 1e38f);
    }
    if (e < 33) v.push_back(edge * 1.37f);
  }
  return v;
}

TEST(WholeTurns, SinglePrecisionMatchesTheLoopsBitForBit) {
  for (const float a : SingleSamples()) {
    EXPECT_EQ(Bits(DropTurnsAbove360(a)), Bits(LoopDown(a))) << std::hexfloat << a;
    EXPECT_EQ(Bits(AddTurnsBelow0(-a)), Bits(LoopUp(-a))) << std::hexfloat << -a;
  }
}

// Where the loop takes millions of turns, one turn of the loop followed by
// the reduction must give what the reduction gives at once: over a sweep of
// every 257th single up to 2^33 this pins each value to the loop's result by
// induction from the values the loop leaves alone.
TEST(WholeTurns, OneTurnOfTheLoopChangesNothingUpToTwoToThe33) {
  const std::uint32_t last = std::bit_cast<std::uint32_t>(std::ldexp(1.0f, 33));
  int mismatches = 0;
  for (std::uint32_t b = std::bit_cast<std::uint32_t>(360.0f) + 1; b <= last && mismatches < 5; b += 257) {
    const float a = std::bit_cast<float>(b);
    const float turned = a - 360.0f;
    if (Bits(DropTurnsAbove360(a)) != Bits(DropTurnsAbove360(turned)) ||
        Bits(AddTurnsBelow0(-a)) != Bits(AddTurnsBelow0(-turned))) {
      ADD_FAILURE() << std::hexfloat << a;
      ++mismatches;
    }
  }
}

TEST(WholeTurns, DoublePrecisionMatchesTheLoopAndIsStableUnderOneTurn) {
  for (const double a : {0.0, 360.0, 360.0000001, 1e5 + 0.1, 2.5e8, 9.87654321e8}) {
    EXPECT_EQ(Bits(DropTurnsAbove360(a)), Bits(LoopDown(a))) << std::hexfloat << a;
  }
  // Far beyond a loop's reach, from 2^56 (spacing 16) to 2^62.
  std::mt19937_64 random(20261222);
  for (int e = 56; e <= 61; ++e) {
    std::uniform_real_distribution<double> within(std::ldexp(1.0, e), std::ldexp(1.0, e + 1));
    for (int k = 0; k < 2000; ++k) {
      double a = within(random);
      if (k < 3) a = std::ldexp(1.0, e) + k * std::ldexp(1.0, e - 52);  // the binade's edge
      EXPECT_EQ(Bits(DropTurnsAbove360(a)), Bits(DropTurnsAbove360(a - 360.0))) << std::hexfloat << a;
    }
  }
}

TEST(WholeTurns, EndlessLoopsOverflowAndNaNPassesThrough) {
  const float inf = std::numeric_limits<float>::infinity();
  const float above = std::nextafter(std::ldexp(1.0f, 33), inf);
  EXPECT_EQ(above - 360.0f, above) << "a turn no longer changes the angle";
  for (const float a : {above, 1e12f, inf}) {
    EXPECT_TRUE(Overflows<float>(DropTurnsAbove360, a)) << a;
    EXPECT_TRUE(Overflows<float>(AddTurnsBelow0, -a)) << -a;
  }
  const double far = std::nextafter(std::ldexp(1.0, 62), 1e300);
  for (const double a : {far, 1e30, std::numeric_limits<double>::infinity()})
    EXPECT_TRUE(Overflows<double>(DropTurnsAbove360, a)) << a;
  EXPECT_TRUE(std::isnan(DropTurnsAbove360(std::nanf(""))));
  EXPECT_TRUE(std::isnan(AddTurnsBelow0(std::nanf(""))));
  EXPECT_TRUE(std::isnan(DropTurnsAbove360(std::nan(""))));
}

// The theories that use them: a day count a year 1E+8 gives fails with
// code 6 in the Sun (single precision) and still computes in the planets,
// where the double loop would have ended.
TEST(WholeTurns, TheSunOverflowsWhereItsLoopWouldNotEnd) {
  EXPECT_TRUE(Overflows<float>([](float d) { return SunAnglesOf(d).longitude; }, 3.65e10f));
  EXPECT_NO_THROW((void)SunAnglesOf(-6.55e9f)) << "the negative loop ends there";
  const PlanetPosition jupiter = PlanetPositionOf(5, 3.65e10f);
  EXPECT_TRUE(std::isfinite(jupiter.eclipticLongitude));
}

}  // namespace
}  // namespace korvelin
