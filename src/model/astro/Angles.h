// The angle constants, held in single precision as the formulas use them.
#pragma once

namespace korvelin {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

}  // namespace korvelin
