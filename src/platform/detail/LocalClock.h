// The local wall clock at a whole second, as both backends read it.
// Internal to platform/.
#pragma once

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

}  // namespace korvelin::detail
