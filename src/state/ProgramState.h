// Everything the program keeps for the whole run, in a few plain records owned
// by one object that every subsystem receives by reference.
#pragma once

#include "model/astro/Angles.h"
#include "model/astro/Calendar.h"
#include "model/astro/ObserverSettings.h"
#include "model/catalogue/Catalogue.h"
#include "model/solar/SolarState.h"
#include "state/MenuState.h"
#include "state/PlotWindowState.h"

namespace korvelin {

namespace platform {
class Console;  // the devices: a reference is all the records need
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
