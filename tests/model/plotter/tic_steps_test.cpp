// The tic and grid stepping: what the fast walk hands on draws the pixels the
// literal loop draws, in the same order, and ends on the same last position.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/plotter/TicSteps.h"

namespace korvelin {
namespace {

struct Walk {
  std::vector<double> pixels;  // distinct on-screen pixels, in the order first reached
  double last = std::numeric_limits<double>::quiet_NaN();
  std::size_t calls = 0;
};

template <typename Loop>
Walk WalkOf(Loop loop, float first, float step, float limit) {
  Walk w;
  loop(first, step, limit, [&](double position) {
    ++w.calls;
    w.last = position;
    const double pixel = tic_steps::PixelOf(position);
    if (pixel < tic_steps::kFirstPixel || pixel > tic_steps::kLastPixel) return;
    if (w.pixels.empty() || w.pixels.back() != pixel) w.pixels.push_back(pixel);
  });
  return w;
}

void ExpectSameDrawing(float first, float step, float limit, const std::string& what) {
  const Walk literal = WalkOf([](auto... a) { ForEachTicPositionLiterally(a...); }, first, step, limit);
  const Walk fast = WalkOf([](auto... a) { ForEachTicPosition(a...); }, first, step, limit);
  ASSERT_EQ(fast.pixels, literal.pixels) << what;
  if (literal.calls == 0) {
    EXPECT_EQ(fast.calls, 0u) << what;
  } else {
    EXPECT_EQ(fast.last, literal.last) << what << ": the last position";
  }
  EXPECT_LE(fast.calls, 2 * 640 + 64) << what << ": each pixel once, and a few steps at the edges";
}

// The window's rectangles: the default one, one that reaches off the screen,
// and one far off it. Y tics run down from the top edge, X tics leftwards from
// the right edge to one spacing past the left edge; the grid steps twice as far.
struct Frame {
  const char* what;
  float left, top, width, height;
};

TEST(TicSteps, TheFastWalkDrawsWhatTheLiteralLoopDraws) {
  const Frame frames[] = {
      {"default", 127, 50, 504, 247.8f},
      {"wider than the screen", -300.25f, -20.5f, 1500, 900.75f},
      {"far off", 1e6f, 3e5f, 2e7f, 1.5e7f},
  };
  const float counts[] = {1, 2, 3, 7, 10, 48, 100, 333, 1000, 4096, 9999, 12345, 65536, 100000};
  for (const Frame& f : frames) {
    for (float n : counts) {
      const std::string what = std::string(f.what) + ", " + std::to_string(n) + " tics";
      const float ySpacing = f.height / n, xSpacing = f.width / n;
      ExpectSameDrawing(f.top, ySpacing, f.top + f.height, what + ", Y tics");
      ExpectSameDrawing(f.left + f.width, -xSpacing, f.left - xSpacing, what + ", X tics");
      ExpectSameDrawing(f.top, 2.0f * ySpacing, f.top + f.height, what + ", Y grid");
      ExpectSameDrawing(f.left + f.width, -2.0f * xSpacing, f.left, what + ", X grid");
    }
  }
}

// Counts far beyond what a test can run literally: the walk still ends, draws
// every pixel of the edge and hands each on once.
TEST(TicSteps, AnyCountCostsNoMoreThanThePixels) {
  const float counts[] = {1e6f, 1e7f, 3e7f, 1e9f, 1e20f, 1e38f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), -1e7f,
                          std::numeric_limits<float>::quiet_NaN()};
  for (float n : counts) {
    const Walk w = WalkOf([](auto... a) { ForEachTicPosition(a...); }, 50, 247.8f / n, 50 + 247.8f);
    EXPECT_LE(w.calls, 2 * 640 + 64) << n;
    if (n >= 1e6f && n <= 1e7f) {
      // Spacings of a fraction of a pixel reach every row from the top edge down.
      ASSERT_FALSE(w.pixels.empty()) << n;
      EXPECT_EQ(w.pixels.front(), 50) << n;
      EXPECT_EQ(w.pixels.back(), 298) << n;
      EXPECT_EQ(w.pixels.size(), 249u) << n;
    }
  }
}

}  // namespace
}  // namespace korvelin
