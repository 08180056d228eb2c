// The calendar of the observing clock: the month table, the leap years of
// the accepted years and the carries of the clock from minute to year.
#pragma once

#include <cmath>

#include "model/astro/ObserverSettings.h"
#include "text/Error.h"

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

// Whether February of `year` has a 29th day: every fourth year counted from
// yearMin up to yearMax, except the century years that are not a multiple
// of 400. Every run accepts the years 1600 to 2400, so 1600, 2000 and 2400
// are leap years and 1700, 1800, 1900, 2100, 2200 and 2300 are not. A year
// outside the accepted ones, or not a whole number, never has a leap day:
// the clock can run past 2400 but the calendar there is not kept.
bool IsLeapYear(float year, int yearMin, int yearMax);

// The days of the clock's month, its leap day included. The month is looked
// up as stored (MonthLengthAt): one outside the table fails with code 9.
int MonthLength(const ObserverSettings& clock, int yearMin, int yearMax);

// A day past the end of its month becomes the 1st of the next month, and a
// month past December January of the next year; a day within the month
// stays. The month is always looked up, so one outside the table fails
// with code 9 even when no day carries.
void CarryPastMonthEnd(ObserverSettings& clock, int yearMin, int yearMax);

// The clock `minutes` later (at most 60, so each unit carries at most once):
// a minute above 59.99 carries into the hour, an hour above 23.99 into the
// day (which starts at hour 0, the minutes kept), then CarryPastMonthEnd.
void AdvanceClock(ObserverSettings& clock, float minutes, int yearMin, int yearMax);

}  // namespace korvelin
