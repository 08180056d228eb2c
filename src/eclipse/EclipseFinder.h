// The eclipse finder: a day-by-day walk through the rest of a year that flags
// the days on which the Moon stands near the Sun or the anti-Sun and also near
// one of its nodes. Everything is judged on right ascension alone.
#pragma once

#include "state/ProgramState.h"

namespace korvelin {

// The five right ascensions of one day, decimal hours truncated to whole
// seconds of time (single precision, as the place split leaves them).
struct EclipseDay {
  float sun = 0;         // S
  float antiSun = 0;     // A: S - 12 when S >= 12, else S + 12
  float moon = 0;        // M
  float ascending = 0;   // N1, the ascending node
  float descending = 0;  // N2, the descending node
};

// Which nodes flag the day. A node flags only when the Moon is also within
// the Sun-Moon window of the Sun or the anti-Sun. Both windows are in hours
// of right ascension; every comparison is strict and right ascensions are
// compared as plain numbers, so 23.9 h and 0.1 h are 23.8 h apart.
struct EclipseVerdict {
  bool nearAscending = false;
  bool nearDescending = false;
};
EclipseVerdict JudgeEclipseDay(const EclipseDay& day, float sunMoonWindow, float nodeWindow);

// The finder's day as computed for the observer's date and time: Sun, Moon
// and the two nodes. Records a "SUN" and a "MOON" entry after whatever the
// catalogue holds (count is not reset), leaves BodyKind at 1 and the
// descending node's place in the single-object position.
EclipseDay ComputeEclipseDay(ProgramState& state);

// The message and its key wait, shown once for every flagging node.
void ShowPossibleEclipse(ProgramState& state);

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
