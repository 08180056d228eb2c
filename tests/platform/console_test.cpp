#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "platform/Console.h"

namespace korvelin::platform {
namespace {

TEST(ConsoleDelay, SecondsRoundToWholeTicks) {
  constexpr std::array<std::pair<double, int>, 6> kCases{
      {{0.06, 1}, {0.09, 2}, {1.0, 18}, {5.0, 91}, {0.0, 0}, {-1.0, 0}}};
  for (auto [seconds, ticks] : kCases) EXPECT_EQ(Console::DelayTicks(seconds), ticks) << seconds;
}

}  // namespace
}  // namespace korvelin::platform
