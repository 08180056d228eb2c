// The catalogue: parallel columns of 5002 slots (slot 0 unused, objects in
// slots 1 to count), allocated once and never resized.
#pragma once

#include <string>
#include <vector>

#include "platform/Text.h"

namespace korvelin {

struct Catalogue {
  static constexpr int kSlots = 5002;    // slots 0 to 5001
  static constexpr int kLastSlot = 5001;  // a record beyond it is code 9
  static constexpr int CatalogueCapacity = 5000;  // most objects the editor allows

  std::vector<FixedName> name = std::vector<FixedName>(kSlots);
  std::vector<float> magnitude = std::vector<float>(kSlots);  // visual magnitude; 99 marks a computed body
  // Working pair: RA in decimal hours and Dec in degrees while holdsCelestial
  // is 1; azimuth (0 north, 90 east) and altitude in degrees while it is 0.
  std::vector<float> coordX = std::vector<float>(kSlots);
  std::vector<float> coordY = std::vector<float>(kSlots);
  // Celestial copy: RA in decimal hours, Dec in degrees, as last loaded.
  std::vector<float> celestialRa = std::vector<float>(kSlots);
  std::vector<float> celestialDec = std::vector<float>(kSlots);

  // Counts are whole numbers; held as int (they never exceed 5001).
  int count = 0;         // objects in use
  int baseCount = 0;     // objects that are not appended computed bodies
  int loadPosition = 1;  // slot where the next RECALL starts
  int holdsCelestial = 1;  // 1: working pairs celestial, 0: horizon
  std::string fileName = "ASTRO.DAT";
  std::string summaryLine;  // header of plots, atlas and listings
};

}  // namespace korvelin
