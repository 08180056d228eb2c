// Everything the program keeps for the whole run, in a few plain records owned
// by one object that every subsystem receives by reference.
#pragma once

#include <cmath>
#include <string>

#include "astro/ObserverSettings.h"
#include "catalogue/Catalogue.h"
#include "platform/Console.h"
#include "platform/Error.h"
#include "plotter/PlotSettings.h"
#include "solar/SolarState.h"

namespace korvelin {

// Menu, colour and form settings of the shell.
struct MenuState {
  int menuRow = 6;      // screen row of the arrow, shared by every menu
  int menuIndent = 34;  // blanks before each menu label
  int formColumn = 50;  // column of current values on the observer form
  int formForSolarSystem = 0;  // 1 when SOL SYSTEM opened the observer form
  int textColour = 7, backgroundColour = 0, frameColour = 3, solarBodyColour = 12;
  int lastErrorCode = 0;  // code of the last handled error until the main menu shows it
  std::string helpFileName;
  int yearMin = 1600, yearMax = 2400;
  int batchMode = 0;    // 1 while the real-time update converts
  int objectIndex = 1;  // slot the whole-catalogue conversion is converting
};

// Constants held in single precision as the formulas use them.
inline constexpr float kPi = 3.1415927f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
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
