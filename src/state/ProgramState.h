// Everything the program keeps for the whole run, in a few plain records owned
// by one object that every subsystem receives by reference.
#pragma once

#include <cmath>

#include "model/astro/Angles.h"
#include "model/astro/ObserverSettings.h"
#include "model/catalogue/Catalogue.h"
#include "platform/Console.h"
#include "platform/Error.h"
#include "state/MenuState.h"
#include "state/PlotSettings.h"
#include "state/SolarState.h"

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

struct ProgramState {
  explicit ProgramState(platform::Console& c) : console(c) {}
  platform::Console& console;
  ObserverSettings observer;
  TimeResults time;
  ConversionResults conversion;
  Catalogue catalogue;
  PlotSettings plot;
  PlotList plotList;
  PlotWindowState plotWindow;
  SolarState solar;
  MenuState menu;
};

}  // namespace korvelin
