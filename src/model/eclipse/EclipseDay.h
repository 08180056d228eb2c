// The eclipse test of one day: the Moon near the Sun or the anti-Sun and
// also near one of its nodes, judged on right ascension alone.
#pragma once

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

}  // namespace korvelin
