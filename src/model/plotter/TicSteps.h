// The stepping loop of the plot window's tics and grid, and a way to follow
// it that costs no more than the pixels it can reach.
//
// The loop moves a position from `first` by `step` in single precision while
// it has not passed `limit` (exceeded it for a positive step, fallen below it
// for a negative one). Each position is drawn as a line at its pixel, the
// position rounded half to even, so positions that round to one pixel draw the
// same pixels again. A tic count of ten million puts thousands of positions on
// one pixel and makes the literal loop take seconds; ForEachTicPosition visits
// what the literal loop draws, in the same order of pixels, each pixel once,
// and ends on the loop's own last position, so whatever the drawing leaves
// behind (the last point of the lines) is the same too.
// Header-only.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace korvelin {

// The literal loop. A spacing that is not finite, or too small to move the
// position, ends it, so no tic count can hang the window.
template <typename Use>
void ForEachTicPositionLiterally(float first, float step, float limit, Use&& use) {
  if (!std::isfinite(first) || !std::isfinite(step) || !std::isfinite(limit) || step == 0.0f) return;
  for (float p = first; step > 0 ? !(p > limit) : !(p < limit);) {
    use(static_cast<double>(p));
    const float next = p + step;
    if (next == p) return;
    p = next;
  }
}

namespace tic_steps {

// The pixel a position is drawn at: nearest, halves to even, far values held
// at a bound (as the graphics do) so that no key overflows.
inline double PixelOf(double v) {
  constexpr double kFar = 1 << 30;
  if (v > kFar) return kFar;
  if (v < -kFar) return -kFar;
  return std::nearbyint(v);
}

// Positions beyond these pixels draw nothing on a 640 x 350 screen: a pixel
// outside it is not drawn, and every tic or grid line lies along one row or
// column.
constexpr double kFirstPixel = 0, kLastPixel = 639;

}  // namespace tic_steps

// What the literal loop draws, for any spacing in milliseconds. Within one
// binade of floats every step adds the same multiple of the binade's unit
// (the sum is exact before rounding to that unit, and after one step a tie
// resolves the same way every time), so a run of steps inside a binade is an
// arithmetic progression that can be jumped over, drawing only the pixels it
// crosses. Steps next to a binade's edge or the limit are taken one by one.
template <typename Use>
void ForEachTicPosition(float first, float step, float limit, Use&& use) {
  using tic_steps::PixelOf;
  if (!std::isfinite(first) || !std::isfinite(step) || !std::isfinite(limit) || step == 0.0f) return;
  const double end = static_cast<double>(limit);
  const auto inRange = [&](double p) { return step > 0 ? !(p > end) : !(p < end); };

  bool drewAny = false;
  double drawnPixel = 0;
  double lastVisited = 0;
  bool lastHandedOn = true;
  const auto visit = [&](double position) {
    lastVisited = position;
    const double pixel = PixelOf(position);
    lastHandedOn = !(drewAny && pixel == drawnPixel);
    if (!lastHandedOn) return;
    drewAny = true;
    drawnPixel = pixel;
    use(position);
  };

  float p = first;
  while (inRange(static_cast<double>(p))) {
    visit(static_cast<double>(p));
    const float next = p + step;
    if (next == p) break;
    const float after = next + step;
    const double here = static_cast<double>(p);
    const double d = static_cast<double>(next) - here;
    const bool progression = std::isnormal(p) && std::isnormal(after) && std::ilogb(p) == std::ilogb(after) &&
                             std::signbit(p) == std::signbit(after) &&
                             static_cast<double>(after) - static_cast<double>(next) == d;
    if (progression) {
      // k steps of d from p, two short of the binade's edge so that no sum
      // before rounding reaches the next binade, and one short of the limit.
      const double magnitude = std::fabs(here);
      const double binadeLow = std::ldexp(1.0, std::ilogb(p));
      const bool growing = (d > 0) == (p > 0);
      const double room = growing ? 2 * binadeLow - magnitude : magnitude - binadeLow;
      const double k = std::fmin(std::floor(room / std::fabs(d)) - 2, std::floor((end - here) / d) - 1);
      const double q = here + k * d;
      if (k >= 2 && static_cast<double>(static_cast<float>(q)) == q && inRange(q)) {
        // The positions between p and q (q itself is visited next), through
        // the pixels of the screen they reach.
        if (std::fabs(d) < 1) {
          // Less than a pixel apart: every pixel from the first to the last.
          const double dir = d > 0 ? 1 : -1;
          const double to = PixelOf(q - d);
          double n = PixelOf(here + d);
          if (dir > 0) n = std::fmax(n, tic_steps::kFirstPixel);
          if (dir < 0) n = std::fmin(n, tic_steps::kLastPixel);
          for (; dir > 0 ? n <= to && n <= tic_steps::kLastPixel : n >= to && n >= tic_steps::kFirstPixel;
               n += dir) {
            visit(n);
          }
        } else {
          // A pixel or more apart: only the steps that land on the screen.
          const double j1 = (tic_steps::kFirstPixel - 0.5 - here) / d;
          const double j2 = (tic_steps::kLastPixel + 0.5 - here) / d;
          const double jTo = std::fmin(k - 1, std::floor(std::fmax(j1, j2)));
          for (double j = std::fmax(1, std::ceil(std::fmin(j1, j2))); j <= jTo; ++j) visit(here + j * d);
        }
        p = static_cast<float>(q);
        continue;
      }
    }
    p = next;
  }
  // The loop's last position is handed on even where its pixel was drawn
  // already, so the drawing ends where the literal loop ends.
  if (drewAny && !lastHandedOn) use(lastVisited);
}

}  // namespace korvelin
