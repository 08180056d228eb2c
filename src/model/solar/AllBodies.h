// The all-bodies block: the eight planets but the Earth, the Moon and the
// Sun, computed for one moment, in the order the catalogue holds them.
#pragma once

#include <string>

#include "model/solar/Places.h"

namespace korvelin {

struct ObserverSettings;

inline constexpr int kBlockBodies = 10;
inline constexpr int kBlockMoon = 8;  // index of the Moon; the Sun comes last
inline constexpr int kBlockSun = 9;

// One body of the block.
struct BlockBody {
  std::string name;       // as the catalogue shows it: with distance and size, or phase
  EquatorialPlace place;  // split as the single-object position holds it
  PlanetPosition planet;  // a planet's position (indexes 0 to 7)
  LunarState lunar;       // the Moon's state (kBlockMoon)
};

// The bare name of body `index` (0 to 9): MERCURY .. PLUTO, MOON, SUN.
const char* BlockBodyName(int index);

// Body `index` (0 to 9) for the observer's date and clock time. Like the
// theories it fails with code 6 for a date too absurd to reduce its angles.
BlockBody BlockBodyOf(int index, const ObserverSettings& observer);

}  // namespace korvelin
