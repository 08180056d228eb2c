// Solar-system bookkeeping shared by the start-up, the solar-system screens,
// the function tables and the real-time update.
#pragma once

#include <string>

namespace korvelin {

struct SolarState {
  float PlanetNumber = 1;       // body handed to the computation; 10 = all bodies
  std::string SolarChoice = "Y";  // last choice code ("1".."9", "S", "M", "Y", "N")
  int BodyKind = 0;             // 0 planet or none, 1 Moon, 2 Sun
  int solarBlockStart = 0;      // slot of the first all-bodies entry, 0 for none
  float distance = 0;           // distance of the last computed body
  // Working flags of the solar-system, function-table and eclipse features,
  // cleared each time the main menu is drawn.
  bool solarFlag = false, functionFlag = false, eclipseFlag = false;
  float eclipseSunMoonWindow = 0.4f;  // "SUN-MOON WINDOW :   "
  float eclipseNodeWindow = 1.2f;     // "NODE WINDOW :       "
};

}  // namespace korvelin
