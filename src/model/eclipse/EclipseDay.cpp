/*
 * Tests the Moon against the Sun and anti-Sun first, and against the nodes only when one of those
 * matches.
 */
#include "model/eclipse/EclipseDay.h"

namespace korvelin {

namespace {

bool Within(float value, float centre, float window) {
  return centre - window < value && value < centre + window;
}

}  // namespace

EclipseVerdict JudgeEclipseDay(const EclipseDay& day, float sunMoonWindow, float nodeWindow) {
  EclipseVerdict verdict;
  // With a 1 h window, a Moon at 5 h matches a Sun at 5.5 h, not 6 h.
  const bool syzygy = Within(day.sun, day.moon, sunMoonWindow) || Within(day.antiSun, day.moon, sunMoonWindow);
  if (!syzygy) return verdict;
  verdict.nearAscending = Within(day.ascending, day.moon, nodeWindow);
  verdict.nearDescending = Within(day.descending, day.moon, nodeWindow);
  return verdict;
}

}  // namespace korvelin
