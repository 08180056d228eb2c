// The month table of the calendar.
#pragma once

#include <cmath>

#include "platform/Error.h"

namespace korvelin {

// Days per month at 1-12; 0 and 13 hold 0; February 28 (callers add the leap day).
inline constexpr int kMonthLengths[14] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0};

// The table at a month as stored: the number rounds to the nearest index, and
// one outside 0-13 (or NaN) is an index beyond the table, code 9.
inline int MonthLengthAt(float month) {
  const double index = std::nearbyint(static_cast<double>(month));
  if (!(index >= 0 && index <= 13)) Fail(code::kSubscriptOutOfRange);
  return kMonthLengths[static_cast<int>(index)];
}

}  // namespace korvelin
