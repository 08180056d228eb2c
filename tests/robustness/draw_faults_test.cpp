// Command texts with numbers far beyond any screen value: the turtle
// language takes them without undefined arithmetic (the sanitizer build
// checks that) and the commands after them still act.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "platform/Display.h"
#include "platform/Graphics.h"

namespace korvelin {
namespace {

struct HugeCase {
  std::string_view commands;
  double endX, endY;  // where the turtle is left, in pixels
};

// Each starts at (10, 10); the colour and paint numbers are beyond the int
// range, the moves beyond the surface.
constexpr std::array<HugeCase, 5> kHugeCases{{
    {"BM10,10 C546000051615 R5", 15, 10},
    {"BM10,10 C99999999999999999999999 D5", 10, 15},
    {"BM10,10 P99999999999999,99999999999 R1", 11, 10},
    {"BM10,10 P-99999999999,-1 L1", 9, 10},
    {"BM10,10 R99999999999999999999 BM10,10 U3", 10, 7},
}};

TEST(DrawFaults, HugeNumbersAreTakenAndLaterCommandsStillAct) {
  const platform::Font font;
  platform::Display display(font);
  for (const HugeCase& c : kHugeCases) {
    SCOPED_TRACE(c.commands);
    display.Clear(0);
    platform::Graphics graphics(display);
    graphics.Draw(c.commands, 7);
    EXPECT_DOUBLE_EQ(graphics.lastX(), c.endX);
    EXPECT_DOUBLE_EQ(graphics.lastY(), c.endY);
  }
}

}  // namespace
}  // namespace korvelin
