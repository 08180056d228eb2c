/*
 * Checks drawing by its result: a test builds a Display, lets a Graphics draw on it, then reads
 * the pixels back by colour and compares them with a set worked out by hand. Shapes that share a
 * display get different colours so that they can be told apart. Besides the pixels, the last point
 * (lastX, lastY) is checked, because the next relative or continued stroke starts there. DRAW
 * command strings run as a table of cases, followed by longer strings that test state kept between
 * calls.
 */
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "../support/FakeDevices.h"
#include "text/Error.h"

namespace korvelin::platform {
namespace {

using testing::PixelSet;
using testing::PixelsOf;

// Drawing needs no glyphs: a blank font keeps these tests free of files.
const Font kBlank{};

// Gathers colours 1 to 15, so a stray pixel in an unexpected colour also makes a comparison fail.
// Colour 0 is the background and is left out.
PixelSet NonBlack(const Display& d) {
  PixelSet set;
  for (int c = 1; c < 16; ++c) {
    const PixelSet one = PixelsOf(d, static_cast<std::uint8_t>(c));
    set.insert(one.begin(), one.end());
  }
  return set;
}

// Both ends are included and may come in either order. When x and y both vary the result is a full
// rectangle, which the filled-box and paint checks rely on.
PixelSet Span(int x1, int y1, int x2, int y2) {  // horizontal or vertical
  PixelSet set;
  for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) set.emplace(x, y);
  }
  return set;
}

// Pixels shared by two parts, such as the corners of a box, count once.
PixelSet Union(std::initializer_list<PixelSet> parts) {
  PixelSet all;
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

// Besides the ties, this fixes the range: values too large for an int are held at plus or minus
// 2^30.
TEST(RoundHalfEven, HalvesGoToEven) {
  const std::array<std::pair<double, int>, 10> cases{
      {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3},
       {1e300, 1 << 30}, {-1e300, -(1 << 30)}}};
  for (const auto& [v, expected] : cases) EXPECT_EQ(RoundHalfEven(v), expected) << v;
}

TEST(Graphics, WorldWindowMapsCornersAndRoundsHalfToEven) {
  Display d(kBlank);
  Graphics g(d);
  g.SetWorldWindow(-1, 1, 1, -1);  // y upward, as a chart uses it
  g.SetPixel(-1, 1, 1);
  g.SetPixel(1, -1, 2);
  EXPECT_EQ(d.GetPixel(0, 0), 1);
  EXPECT_EQ(d.GetPixel(639, 349), 2);
  // x = 0 maps to 319.5, which rounds to the even 320; y = 0 to 174.5 -> 174.
  g.SetPixel(0, 0, 3);
  EXPECT_EQ(PixelsOf(d, 3), (PixelSet{{320, 174}}));
  // The last point is kept in world coordinates, so it is 0, 0 here and not the pixel 320, 174.
  EXPECT_EQ(g.lastX(), 0);
  EXPECT_EQ(g.lastY(), 0);

  g.ResetWorldWindow();
  g.SetPixel(10.5, 11.5, 4);  // pixels again: 10, 12
  EXPECT_EQ(PixelsOf(d, 4), (PixelSet{{10, 12}}));
  // Equal x bounds leave a window of no width, which has no scale.
  EXPECT_THROW(g.SetWorldWindow(5, 0, 5, 10), KorvelinError);
}

TEST(Graphics, LinesBoxesAndTheLastPoint) {
  Display d(kBlank);
  Graphics g(d);
  g.Line(std::pair{10.0, 10.0}, 20, 10, 5);
  g.Line(std::nullopt, 20, 15, 6);  // continues from the last point
  // The row stops at 19 because the second line starts on the last point (20, 10) and recolours
  // it.
  EXPECT_EQ(PixelsOf(d, 5), Span(10, 10, 19, 10));
  EXPECT_EQ(PixelsOf(d, 6), Span(20, 10, 20, 15));
  g.Line(std::pair{100.0, 100.0}, 104, 103, 7, LineShape::kBox);
  EXPECT_EQ(PixelsOf(d, 7), Union({Span(100, 100, 104, 100), Span(100, 103, 104, 103),
                                   Span(100, 100, 100, 103), Span(104, 100, 104, 103)}));
  g.Line(std::pair{200.0, 200.0}, 203, 202, 8, LineShape::kFilled);
  EXPECT_EQ(PixelsOf(d, 8), Span(200, 200, 203, 202));
  EXPECT_EQ(g.lastX(), 203);
  EXPECT_EQ(g.lastY(), 202);
}

TEST(Graphics, CircleIsRoundOnAFourByThreeScreen) {
  Display d(kBlank);
  Graphics g(d);
  g.Circle(320, 175, 100, 14);
  const PixelSet ring = PixelsOf(d, 14);
  // Horizontal radius 100, vertical 100 * 0.729 = 72.9 -> 73.
  EXPECT_TRUE(ring.count({420, 175}) && ring.count({220, 175}));
  // 175 - 73 = 102 and 175 + 73 = 248; the next check makes sure nothing lies one row further out.
  EXPECT_TRUE(ring.count({320, 102}) && ring.count({320, 248}));
  EXPECT_FALSE(ring.count({320, 101}) || ring.count({320, 249}));
  EXPECT_EQ(g.lastX(), 320);
  EXPECT_EQ(g.lastY(), 175);
  // Radius 1, as the title stars use: the four neighbours of the centre.
  Display small(kBlank);
  Graphics gs(small);
  gs.Circle(50, 50, 1, 9);
  // The vertical radius 0.729 rounds to 1, so the ring does not collapse onto its centre.
  EXPECT_EQ(PixelsOf(small, 9), (PixelSet{{49, 50}, {51, 50}, {50, 49}, {50, 51}}));
}

TEST(Graphics, PaintFillsUpToTheBorderColour) {
  Display d(kBlank);
  Graphics g(d);
  g.Line(std::pair{10.0, 10.0}, 20, 20, 3, LineShape::kBox);
  g.Paint(15, 15, 1, 3);
  // The border pixels at 10 and 20 keep colour 3, and the last point moves to the seed.
  EXPECT_EQ(PixelsOf(d, 1), Span(11, 11, 19, 19));
  EXPECT_EQ(g.lastX(), 15);
}

struct DrawCase {
  const char* name;
  const char* commands;
  PixelSet expected;  // all non-black pixels afterwards
  std::pair<double, double> end;
};

// GoogleTest finds this by argument lookup and prints the command string for a case.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.commands; }

class DrawStrokes : public ::testing::TestWithParam<DrawCase> {};

TEST_P(DrawStrokes, DrawExactlyTheExpectedPixels) {
  const DrawCase& c = GetParam();
  Display d(kBlank);
  Graphics g(d);
  // No case uses C, so the strokes take the colour passed here. The display is fresh, so the
  // turtle starts at the centre, 320, 175.
  g.Draw(c.commands, 15);
  EXPECT_EQ(NonBlack(d), c.expected) << c.commands;
  EXPECT_DOUBLE_EQ(g.lastX(), c.end.first) << c.commands;
  EXPECT_DOUBLE_EQ(g.lastY(), c.end.second) << c.commands;
}

// Turns run counter-clockwise: after A1, R3 from (20,20) goes up to (20,17). In RelativeMove the
// line to (13,8) passes y = 9.33 at x = 11 and 8.67 at x = 12, both drawn at 9. A malformed
// command ends the string without an error, and the strokes before it stay.
INSTANTIATE_TEST_SUITE_P(
    Turtle, DrawStrokes,
    ::testing::Values(
        DrawCase{"RightThenDown", "BM10,10 R5 D5", Union({Span(10, 10, 15, 10), Span(15, 10, 15, 15)}), {15, 15}},
        DrawCase{"LowerCaseAndSemicolons", "bm10,10;r5;d5", Union({Span(10, 10, 15, 10), Span(15, 10, 15, 15)}),
                 {15, 15}},
        DrawCase{"DefaultLengthIsOne", "BM10,10 U L", PixelSet{{10, 10}, {10, 9}, {9, 9}}, {9, 9}},
        DrawCase{"Diagonals", "BM50,50 E2 F2 G2 H2",
                 PixelSet{{50, 50}, {51, 49}, {52, 48}, {53, 49}, {54, 50}, {53, 51}, {52, 52}, {51, 51}},
                 {50, 50}},
        DrawCase{"BlindMoveDrawsNothing", "BM10,10 BR5 D2", Span(15, 10, 15, 12), {15, 12}},
        DrawCase{"ReturnAfterMove", "BM10,10 NR3 D2", Union({Span(10, 10, 13, 10), Span(10, 10, 10, 12)}),
                 {10, 12}},
        DrawCase{"RelativeMove", "BM10,10 M+3,-2 BM-3,+2", PixelSet{{10, 10}, {11, 9}, {12, 9}, {13, 8}}, {10, 10}},
        DrawCase{"AbsoluteMoveDraws", "BM0,0 M4,0", Span(0, 0, 4, 0), {4, 0}},
        DrawCase{"QuarterTurnA1", "BM20,20 A1 R3", Span(20, 17, 20, 20), {20, 17}},
        DrawCase{"TurnAppliesToRelativeM", "BM20,20 TA180 M+3,0", Span(17, 20, 20, 20), {17, 20}},
        DrawCase{"NegativeTurnIsClockwise", "BM20,20 TA-90 R3", Span(20, 20, 20, 23), {20, 23}},
        DrawCase{"A0ResetsTheTurn", "BM20,20 TA90 A0 R2", Span(20, 20, 22, 20), {22, 20}},
        DrawCase{"NegativeCountsReverse", "BM20,20 R-3", Span(17, 20, 20, 20), {17, 20}},
        DrawCase{"MalformedStopsTheRest", "BM10,10 R2 Z R5", Span(10, 10, 12, 10), {12, 10}},
        DrawCase{"MissingCoordinateStops", "BM10,10 R2 M5 R5", Span(10, 10, 12, 10), {12, 10}},
        DrawCase{"EmptyString", "", PixelSet{}, {320, 175}}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(Graphics, DrawColourPaintAndRotationAccumulateExactly) {
  Display d(kBlank);
  Graphics g(d);
  // A colour-3 square filled with 1 from inside, as the logo letters do.
  g.Draw("C3 BM100,100 R10 D10 L10 U10 BM+2,2 P1,3", 7);
  // A box with sides of 10 steps has 4 * 10 = 40 border pixels. BM+2,2 then moves relatively to
  // (102,102), inside the border, before P fills.
  EXPECT_EQ(PixelsOf(d, 3).size(), 40u);
  EXPECT_EQ(PixelsOf(d, 1), Span(101, 101, 109, 109));
  // The colour of C stays for the next Draw; the passed colour does not win.
  g.Draw("BM200,200 R2", 7);
  EXPECT_EQ(d.GetPixel(201, 200), 3);
  EXPECT_EQ(PixelsOf(d, 7).size(), 0u);

  // Thirty moves of 1 at 45 degrees end where one move of 30 does: the turtle
  // keeps unrounded coordinates.
  Graphics h(d);
  // Each step adds about 0.707 to x; rounding after every step would end at 330 instead of about
  // 321.2.
  std::string steps = "BM300,300 TA45";
  for (int i = 0; i < 30; ++i) steps += " BR1";
  h.Draw(steps, 4);
  const double x1 = h.lastX(), y1 = h.lastY();
  // TA sets the angle and does not add to it, so repeating TA45 still gives 45 degrees.
  h.Draw("BM300,300 TA45 BR30", 4);
  EXPECT_NEAR(x1, h.lastX(), 1e-9);
  EXPECT_NEAR(y1, h.lastY(), 1e-9);
  EXPECT_NEAR(h.lastX(), 300 + 30 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(h.lastY(), 300 - 30 * std::sqrt(0.5), 1e-9);

  // Reset puts the turtle back to the centre with no turn.
  h.Reset();
  h.Draw("BR2", 4);
  EXPECT_EQ(h.lastX(), 322);
  EXPECT_EQ(h.lastY(), 175);
}

TEST(Graphics, DrawNeverLoopsOrFaultsOnHostileInput) {
  Display d(kBlank);
  Graphics g(d);
  // Truncated commands, unknown ones and huge numbers run on one Graphics, so each string starts
  // from the state the previous one left.
  for (const char* s : {"M", "M+", "M1,", "C", "P1", "P1,", "TA", "T", "A7", "B", "N", "BN", "R+", "R-.",
                        "R99999999999999999999", "M-99999999999,99999999999", "TA1e9 R5", ";;;  ;"}) {
    g.Draw(s, 2);
  }
  // Getting here is the result: an exception would fail the test, and an endless loop would never
  // arrive.
  SUCCEED();
}

}  // namespace
}  // namespace korvelin::platform
