// Julian date and sidereal time of the observer's moment.
#pragma once

#include "model/astro/ObserverSettings.h"

namespace korvelin {

// Julian date of a calendar date and clock time (the calendar-to-Julian-date
// rule of Meeus). The day with its fraction and the factors 365.25 and 30.6001
// are single precision, as the rule was first written for; only the final sum
// is double. Years up to 1582 with a (shifted) month up to 10 use the Julian
// calendar, everything else the Gregorian one.
double JulianDate(float year, float month, float day, float hour, float minute);

// Universal time, Julian date and Greenwich and local sidereal time of the
// given settings, in double precision. The Julian date is that of the local
// clock time; only the sidereal times are referred to universal time. Each of
// the 0-24 h reductions happens at most once and only for values strictly
// above 24 (or below 0), so exactly 24 stays 24.
TimeResults SiderealTimeOf(const ObserverSettings& observer);

}  // namespace korvelin
