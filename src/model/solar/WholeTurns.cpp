#include "model/solar/WholeTurns.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "text/Error.h"

namespace korvelin {

namespace {

// `while (a > limit) a -= 360` in the precision of T, for a limit of 360 or 0.
//
// With p the bits of T's significand, a value in [2^k, 2^(k+1)) is a multiple
// of the spacing 2^(k-p+1) there.
// - Below 2^(p+3) the spacing is at most 8, which divides 360: every turn is
//   exact and the loop ends on the remainder of a by 360.
// - Above 2^(p+9) the spacing is 1024 or more: a - 360 rounds back to a.
// - In between (spacings 16 to 512) a turn that stays inside its binade
//   removes a fixed number of spacings: 360 / spacing rounded to the nearest
//   (22.5 for a spacing of 16 is a tie, rounded to an even result, so only the
//   first turn there may differ). Those runs of equal turns are taken at once;
//   the turns that cross into the next binade are made one by one as the loop
//   makes them.
template <typename T>
T TurnsDown(T a, T limit) {
  constexpr int kDigits = std::numeric_limits<T>::digits;
  const T exactBelow = std::ldexp(T(1), kDigits + 3);
  const T stuckAbove = std::ldexp(T(1), kDigits + 9);
  const T turn = 360;
  if (!(a > limit)) return a;
  if (a > stuckAbove) Fail(code::kOverflow, "an angle too large to bring into one turn");

  while (a >= exactBelow) {
    int exponent = 0;
    (void)std::frexp(a, &exponent);
    const T base = std::ldexp(T(1), exponent - 1);  // a lies in [base, 2 base)
    const auto spacing = static_cast<std::int64_t>(std::ldexp(T(1), exponent - kDigits));
    // The differences from base below are exact: same binade, multiples of the spacing.
    if (a - base < turn) {
      a = a - turn;  // this turn leaves the binade
      continue;
    }
    const T next = a - turn;
    if (next - base < turn) {
      a = next;
      continue;
    }
    const T after = next - turn;
    // From `next` on every turn inside the binade removes this many spacings.
    const auto step = static_cast<std::int64_t>((next - after) / static_cast<T>(spacing));
    auto left = static_cast<std::int64_t>((after - base) / static_cast<T>(spacing));
    const std::int64_t fewest = (360 + spacing - 1) / spacing;  // spacings left for one more turn inside
    if (left >= fewest) left -= ((left - fewest) / step + 1) * step;
    a = base + static_cast<T>(left) * static_cast<T>(spacing);
  }

  // Exact turns: the loop stops on the first value not above the limit.
  const T rest = std::fmod(a, turn);  // exact, in [0, 360)
  if (limit == turn) return rest == 0 ? turn : rest;
  return rest == 0 ? T(0) : rest - turn;
}

}  // namespace

float DropTurnsAbove360(float a) { return TurnsDown(a, 360.0f); }
double DropTurnsAbove360(double a) { return TurnsDown(a, 360.0); }

// Adding turns to a negative value is subtracting them from its negation, as
// rounding to nearest is symmetric; a turn that ends on zero gives +0.
float AddTurnsBelow0(float a) {
  if (!(a < 0)) return a;
  const float r = -TurnsDown(-a, 0.0f);
  return r == 0 ? 0.0f : r;
}

}  // namespace korvelin
