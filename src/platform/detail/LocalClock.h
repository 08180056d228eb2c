// The local wall clock at a whole second, as the backends read it, and the
// live clock of the window and the web page in whole ticks.
// Internal to platform/.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "platform/Backend.h"

namespace korvelin::detail {

inline platform::ClockReading LocalClockAt(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  platform::ClockReading r;
  r.year = tm.tm_year + 1900;
  r.month = tm.tm_mon + 1;
  r.day = tm.tm_mday;
  r.hour = tm.tm_hour;
  r.minute = tm.tm_min;
  r.second = tm.tm_sec;
  r.secondsSinceMidnight = tm.tm_hour * 3600.0 + tm.tm_min * 60.0 + tm.tm_sec;
  return r;
}

// The local clock now; within the second it moves in whole ticks, as the
// program expects.
inline platform::ClockReading LocalClockNowInTicks() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
  platform::ClockReading r = LocalClockAt(t);
  const double ticks = std::floor(std::max(0.0, fraction) * platform::kTicksPerSecond);
  r.secondsSinceMidnight += ticks / platform::kTicksPerSecond;
  return r;
}

}  // namespace korvelin::detail
