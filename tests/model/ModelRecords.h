// The program-wide records a model step works on, without the console and
// the devices around them: what a test of a pure step sets up.
// Header-only.
#pragma once

#include "model/astro/ObserverSettings.h"
#include "model/catalogue/Catalogue.h"
#include "model/solar/SolarState.h"

namespace korvelin::testing {

struct ModelRecords {
  ObserverSettings observer;
  TimeResults time;
  ConversionResults conversion;
  Catalogue catalogue;
  SolarState solar;
};

}  // namespace korvelin::testing
