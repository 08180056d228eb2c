#include "model/astro/Time.h"

#include <cmath>

namespace korvelin {

double JulianDate(float year, float month, float day, float hour, float minute) {
  // Day with its fraction, single precision.
  const float d = day + (hour + minute / 60.0f) / 24.0f;
  // January and February count as months 13 and 14 of the year before.
  float y = year;
  float m = month;
  if (m == 1 || m == 2) {
    y = year - 1;
    m = month + 12;
  }
  // Gregorian correction.
  float b = 0;
  if (!(y <= 1582 && m <= 10)) {
    const float a = std::floor(y / 100.0f);
    b = 2 - a + std::floor(a / 4.0f);
  }
  const float c = std::floor(y * 365.25f);
  const float e = std::floor((m + 1) * 30.6001f);
  return static_cast<double>(c) + b + e + d + 1720994.5;
}

namespace {

// Brings an hour value into 0-24 with at most one step each way.
double ReduceHoursOnce(double h) {
  if (h > 24) h -= 24;
  if (h < 0) h += 24;
  return h;
}

}  // namespace

TimeResults SiderealTimeOf(const ObserverSettings& o) {
  TimeResults t;
  // Universal time; the calendar date is never moved when it crosses midnight.
  t.universalTime = ReduceHoursOnce(static_cast<double>(o.minute) / 60 + o.hour + o.timeZone);
  const double u = t.universalTime;

  // Julian date of January 0, 0 h, and the day number of the date in its year.
  const double j0 = JulianDate(o.year - 1, 12, 31, 0, 0);
  t.julianDate = JulianDate(o.year, o.month, o.day, o.hour, o.minute);
  const double n = JulianDate(o.year, o.month, o.day, 0, 0) - j0;

  // Sidereal time at 0 h UT on January 0 (as 24 - B), then advanced to the date and hour.
  const double centuries = (j0 - 2415020.0) / 36525.0f;
  const double r = centuries * 2400.051262 + 6.6460656 + centuries * centuries * 2.581E-05f;
  const double b = 24 - (r - (static_cast<double>(o.year) - 1900) * 24);
  t.greenwichSiderealTime = ReduceHoursOnce(0.0657098 * n - b + 1.002738 * u);

  // A zone west of Greenwich (zero or positive) puts the site west: subtract.
  // The parts are added minutes first, not in SumOfParts' order: the order of
  // the additions decides the last bits of the local sidereal time, and these
  // are the ones the conversion has always been made with.
  const double longitudeHours =
      (static_cast<double>(o.longitudeMin) / 60 + o.longitudeDeg + static_cast<double>(o.longitudeSec) / 3600) /
      15;
  const double g = t.greenwichSiderealTime;
  t.localSiderealTime = ReduceHoursOnce(o.timeZone >= 0 ? g - longitudeHours : longitudeHours + g);
  return t;
}

}  // namespace korvelin
