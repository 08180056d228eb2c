// Function tables: one body's place computed again and again while the
// observer's clock advances by a fixed step of days or hours, every step one
// catalogue entry; and the small Julian-date-to-calendar converter.
#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// The main menu's FUNCTION item. Asks the table's questions, shows the body
// menu, then replaces every computed entry after baseCount with one entry
// per step: azimuth and altitude (horizon table) or right ascension and
// declination (celestial table). A stop altitude ends the table at the first
// step that crossed it moving the way it was going. The observer's date and
// time keep the value after the last step. Returns with the arrow on the
// FUNCTION row. A step beyond the last catalogue slot fails with code 9,
// keeping the entries made so far.
void RunFunctionTables(ProgramState& state);

// Advances the observer's date by whole days (the fraction of `step` is
// dropped). Days beyond the month's end are not carried: any overflow lands
// on the 1st of the next month.
void StepDays(ProgramState& state, float step);

// Advances the observer's clock by `step` hours. A step above 1 is cut to
// whole hours, also in the caller's variable, so the rest of the run uses the
// cut value; a step below 1 moves the minutes by whole minutes. Passing the
// end of the day lands on 0 h of the next day, the excess hours dropped.
void StepHours(ProgramState& state, float& step);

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

// The converter screen: asks for a Julian date, shows its month, day, year
// and hour, and waits for a key.
void JulianToCalendar(ProgramState& state);

}  // namespace korvelin
