// The pure steps of the function tables: the observer's clock moved on by a
// table's step of days or hours, and a Julian date turned back into a
// calendar date.
#pragma once

#include "model/astro/ObserverSettings.h"

namespace korvelin {

// Advances the clock's date by whole days (the fraction of `step` is
// dropped). Days beyond the month's end are not carried: any overflow lands
// on the 1st of the next month.
void StepClockDays(ObserverSettings& clock, float step, int yearMin, int yearMax);

// Advances the clock by `step` hours. A step above 1 is cut to whole hours,
// also in the caller's variable, so the rest of the run uses the cut value;
// a step below 1 moves the minutes by whole minutes. Passing the end of the
// day lands on 0 h of the next day, the excess hours dropped.
void StepClockHours(ObserverSettings& clock, float& step, int yearMin, int yearMax);

// A Julian date as a calendar date (the Julian-date-to-calendar rule of
// Meeus), computed in single precision throughout: present-day dates carry
// their day fraction only to 0.25 day. Before 15 October 1582 the date is in
// the Julian calendar.
struct CalendarDate {
  float month = 0;
  float day = 0;  // with its fraction of a day
  float year = 0;
  float hour = 0;  // the fraction of the day in hours
};
CalendarDate CalendarOfJulianDate(float julianDate);

}  // namespace korvelin
