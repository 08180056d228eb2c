// The whole-turn loops of the Sun and planet theories, `while (a > 360)
// a -= 360` and `while (a < 0) a += 360`, computed in a few steps instead of
// one per turn, with every subtraction rounded exactly as the loop rounds it.
//
// Far from 0 a rounded turn is not 360 degrees: a single-precision angle near
// 3E9 loses 256 per turn, and above 2^33 (2^62 in double precision) a turn
// rounds back to the angle itself, so the loop would never end. The loop's
// result is returned bit for bit wherever it ends; where it would not (those
// angles and infinity, reached from absurd dates or time zones) the overflow
// error (code 6) is raised instead. NaN and angles the loop does not touch come
// back unchanged.
#pragma once

namespace korvelin {

// What `while (a > 360) a -= 360` leaves: (0, 360] when a > 360.
float DropTurnsAbove360(float a);
double DropTurnsAbove360(double a);

// What `while (a < 0) a += 360` leaves: [0, 360) when a < 0.
float AddTurnsBelow0(float a);

}  // namespace korvelin
