// The one-line summary of the observer's moment and site that heads plots,
// the atlas and the listings.
#pragma once

#include <string>

#include "model/astro/ObserverSettings.h"

namespace korvelin {

// "month - day - year    hh : mm    long.deg° long.min'     lat.deg° lat.min'"
// from the number texts of the settings; the hour and minute get a "0" when
// only one digit follows their sign position, and the hour is cut to four
// characters. Seconds of the site are left out.
std::string SummaryLineOf(const ObserverSettings& observer);

}  // namespace korvelin
