// Function tables: one body's place computed again and again while the
// observer's clock advances by a fixed step of days or hours, every step one
// catalogue entry; and the small Julian-date-to-calendar converter.
#pragma once

#include "model/tables/TableSteps.h"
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

// StepClockDays and StepClockHours (model/tables/TableSteps.h) on the
// observer's clock, within the accepted years.
void StepDays(ObserverSettings& observer, const MenuState& menu, float step);
void StepHours(ObserverSettings& observer, const MenuState& menu, float& step);

// The converter screen: asks for a Julian date, shows its month, day, year
// and hour (CalendarOfJulianDate), and waits for a key.
void JulianToCalendar(ProgramState& state);

}  // namespace korvelin
