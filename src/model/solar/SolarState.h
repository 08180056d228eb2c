// Solar-system bookkeeping shared by the start-up, the solar-system screens,
// the function tables, the eclipse finder and the real-time update.
#pragma once

#include <string>

#include "model/solar/Places.h"

namespace korvelin {

// The all-bodies block: eight planets, the Moon and the Sun in consecutive
// slots from solarBlockStart.
inline constexpr int kSolarBlockLength = 10;

struct SolarState {
  float PlanetNumber = 1;       // body handed to the computation; 10 = all bodies
  std::string SolarChoice = "Y";  // last choice code ("1".."9", "S", "M", "Y", "N")
  int BodyKind = 0;             // 0 planet or none, 1 Moon, 2 Sun
  int solarBlockStart = 0;      // slot of the first all-bodies entry, 0 for none
  int moonSlot = 0;             // slot of the Moon in the all-bodies block
  // Body last chosen on the function tables' body menu ("MERCURY" .. "MOON"),
  // empty until one is chosen; QUIT on that menu leaves it as it was.
  std::string bodyName;
  // Distance in AU of the last computed planet: the entry names read it, also
  // after a later Sun or Moon computation, which leaves it alone.
  float distance = 0;
  PlanetPosition planet;  // last computed planet
  LunarState lunar;       // last computed Moon
  // Working flags of the solar-system, function-table and eclipse features,
  // cleared each time the main menu is drawn.
  bool solarFlag = false, functionFlag = false, eclipseFlag = false;
  float eclipseSunMoonWindow = 0.4f;  // "SUN-MOON WINDOW :   "
  float eclipseNodeWindow = 1.2f;     // "NODE WINDOW :       "
};

}  // namespace korvelin
