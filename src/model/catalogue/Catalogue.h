// The catalogue: parallel columns of 5002 slots (slot 0 unused, objects in
// slots 1 to count), allocated once and never resized.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue/Column.h"
#include "model/catalogue/NameColumn.h"
#include "text/FixedName.h"

namespace korvelin {

// One catalogue slot, every column, in the precision the columns hold it.
struct CatalogueEntry {
  FixedName name;
  float magnitude = 0;  // visual magnitude; 99 marks a computed body
  float coordX = 0;     // working pair (see Catalogue)
  float coordY = 0;
  float celestialRa = 0;  // celestial copy: RA in decimal hours
  float celestialDec = 0;  // and Dec in degrees
};

// Which of several matching slots Find returns.
enum class FindFrom { kFirst, kLast };

struct Catalogue {
  static constexpr int kSlots = 5002;    // slots 0 to 5001
  static constexpr int kLastSlot = 5001;  // a record beyond it is code 9
  static constexpr int CatalogueCapacity = 5000;  // most objects the editor allows

  NameColumn name = NameColumn(kSlots);
  Column<float> magnitude = Column<float>(kSlots);  // visual magnitude; 99 marks a computed body
  // Working pair: RA in decimal hours and Dec in degrees while holdsCelestial
  // is 1; azimuth (0 north, 90 east) and altitude in degrees while it is 0.
  Column<float> coordX = Column<float>(kSlots);
  Column<float> coordY = Column<float>(kSlots);
  // Celestial copy: RA in decimal hours, Dec in degrees, as last loaded.
  Column<float> celestialRa = Column<float>(kSlots);
  Column<float> celestialDec = Column<float>(kSlots);

  // Counts are whole numbers; held as int (they never exceed 5001).
  int count = 0;         // objects in use
  int baseCount = 0;     // objects that are not appended computed bodies
  int loadPosition = 1;  // slot where the next RECALL starts
  int holdsCelestial = 1;  // 1: working pairs celestial, 0: horizon
  std::string fileName = "ASTRO.DAT";
  std::string summaryLine;  // header of plots, atlas and listings

  // The entry in `slot` (0 to 5001), whether counted or not: a computed body
  // is prepared in slot count + 1 before it is counted. Any other slot is
  // code 9.
  CatalogueEntry Entry(int slot) const;
  void SetEntry(int slot, const CatalogueEntry& entry);

  // Stores `entry` in slot count + 1 and counts it; returns the slot. With
  // every slot in use it fails with code 9 and changes nothing.
  int Append(const CatalogueEntry& entry);

  // Stores `entry` among the catalogue's own objects: in `slot` (from 1), or
  // in baseCount + 1 when `slot` lies beyond the own objects, moving every
  // later entry (computed bodies included) one slot up; count and baseCount
  // grow by one. Returns the slot used. With every slot in use, or a slot
  // below 1, it fails with code 9 and changes nothing.
  int Insert(int slot, const CatalogueEntry& entry);

  // Removes the entry in `slot` (1 to count), moving the later entries one
  // slot down; the former last slot keeps its copy outside the catalogue.
  // baseCount drops with an own object. Any other slot is code 9.
  void Delete(int slot);

  // The first or the last slot from 1 to count whose name, as stored, begins
  // with the upper-case form of `text`; 0 when none does. An empty text
  // matches every name.
  int Find(std::string_view text, FindFrom from) const;
};

// True when the first prefix.size() characters of `name`, as stored, equal
// `prefix` (a name shorter than the prefix never matches).
bool NameBeginsWith(std::string_view name, std::string_view prefix);

// A name is written to the file between double quotes, so one typed inside
// it would cut the name short when the file is read back: it is stored as an
// apostrophe.
std::string StorableName(std::string_view text);

}  // namespace korvelin
