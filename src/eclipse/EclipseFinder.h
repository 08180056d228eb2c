// The eclipse finder: a day-by-day walk through the rest of a year that flags
// the days on which the Moon stands near the Sun or the anti-Sun and also near
// one of its nodes. Everything is judged on right ascension alone.
#pragma once

#include "model/eclipse/EclipseDay.h"
#include "state/ProgramState.h"

namespace korvelin {

// The finder's day as computed for the observer's date and time: Sun, Moon
// and the two nodes. Records a "SUN" and a "MOON" entry after whatever the
// catalogue holds (count is not reset), leaves BodyKind at 1 and the
// descending node's place in the single-object position.
EclipseDay ComputeEclipseDay(ObserverSettings& observer, SolarState& solar, Catalogue& catalogue);

// The message and its key wait, shown once for every flagging node.
void ShowPossibleEclipse(platform::Console& console);

// The test of one day with the windows of state.solar: ShowPossibleEclipse
// for the ascending node, then independently for the descending one.
void PossibleEclipse(ProgramState& state, float s, float a, float m, float n1, float n2);

// The PLOTTER menu's ECLIPSE item: asks year, first month and the two
// windows, then searches from the first day of that month to 31 December
// (29 February is never examined), Q or q leaving early. The observer's
// month and day are the loop's date, so they keep the last day examined.
// Returns with the arrow on the ECLIPSE row.
void RunEclipseFinder(ProgramState& state);

}  // namespace korvelin
