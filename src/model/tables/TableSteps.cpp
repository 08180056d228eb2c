#include "model/tables/TableSteps.h"

#include <cmath>

#include "model/astro/Calendar.h"

namespace korvelin {

void StepClockDays(ObserverSettings& clock, float step, int yearMin, int yearMax) {
  clock.day += std::floor(step);
  CarryPastMonthEnd(clock, yearMin, yearMax);
}

void StepClockHours(ObserverSettings& clock, float& step, int yearMin, int yearMax) {
  ObserverSettings& o = clock;
  if (step > 1) step = std::floor(step);
  if (step < 1) {
    o.minute += std::floor(60 * step);
    // One carry is enough: a step below 1 adds at most 59 to a minute below 60.
    if (o.minute > 59) {
      o.hour += 1;
      o.minute -= 60;
    }
  } else {
    o.hour += step;
  }
  if (o.hour > 23.99f) {
    o.day += 1;
    o.hour = 0;
  }
  CarryPastMonthEnd(o, yearMin, yearMax);
}

CalendarDate CalendarOfJulianDate(float julianDate) {
  // Whole day and fraction of the day, counted from noon.
  const float z = std::floor(julianDate + 0.5f);
  const float f = julianDate + 0.5f - z;
  // The Gregorian reform: days from 15 October 1582 on.
  float a = z;
  if (z >= 2299161) {
    const float alpha = std::floor((z - 1867216.25f) / 36524.25f);
    a = z + 1 + alpha - std::floor(alpha / 4);
  }
  const float b = a + 1524;
  // b is a whole number; from the year 1028 on (b past 2^21) a float cannot
  // hold b - 122.1 and rounds it to b - 122, which turns every 29 February
  // into 31 February of the next year. The one subtraction is made in double
  // precision; below 2^21 it gives the same years as single precision.
  const auto g = static_cast<float>(std::floor((static_cast<double>(b) - 122.1) / 365.25));
  const float d = std::floor(365.25f * g);
  const float e = std::floor((b - d) / 30.6001f);

  CalendarDate date;
  date.day = b - d - std::floor(30.6001f * e) + f;
  date.month = e < 13.5f ? e - 1 : e - 13;
  date.year = date.month > 2.5f ? g - 4716 : g - 4715;
  date.hour = 24 * (date.day - std::floor(date.day));
  return date;
}

}  // namespace korvelin
