// The name index: catalogue designations and proper names (M31, NGC 224,
// HR 1713, alf Ori, 58 Ori, Betelgeuse) with the J2000 place and magnitude of
// the object each names, as the bundled NAMES.DAT holds them. A list of names
// alone becomes a catalogue through it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvelin {

// The key a name is looked up by, made alike from what a user typed (UTF-8)
// and from the index's own names: accents dropped and upper case; a first
// word naming a Greek letter in full (or as ALP, or as the Greek letter
// itself) becomes its three-letter abbreviation (ALPHA1 CEN is ALF1 CEN);
// only A-Z and 0-9 kept; every run of digits without its leading zeros. So
// "M 31" and M31 are M31, NGC0224 is NGC224, "Alpha Ori" and "alf Ori" are
// ALFORI.
std::string NameKey(std::string_view name);

// One object of the index.
struct IndexedObject {
  float raHours = 0;      // J2000 right ascension, decimal hours
  float decDegrees = 0;   // J2000 declination, degrees
  float magnitude = 0;    // visual magnitude, when hasMagnitude
  bool hasMagnitude = false;
  std::string name;       // as the catalogue files write it (upper case, at most 30 characters)
};

// The index read from the bytes of NAMES.DAT: comment lines (#) at the top,
// then one line per key, "KEY<TAB>RA<TAB>DEC<TAB>MAG<TAB>NAME", sorted by key
// in byte order. Lines that are not of this form are left out and counted.
class NameIndex {
 public:
  explicit NameIndex(std::string bytes);

  // The object a typed name names, or nothing when the index has no such key.
  std::optional<IndexedObject> Find(std::string_view typed) const;

  // The catalogue designations under which the index holds the object a
  // typed name names, as an observing list writes them ("M 31", "NGC 224",
  // "IC 434", "HR 1713"): Messier first, then NGC, IC and HR, each in key
  // order. Empty when the name is not in the index.
  std::vector<std::string> Designations(std::string_view typed) const;

  // The designations of the object with a designation nearest to the place
  // (J2000 hours and degrees), when one is within `degrees` of it; of two at
  // one place (the stars of a close pair), the one nearest in magnitude.
  std::vector<std::string> DesignationsNear(float raHours, float decDegrees, double degrees,
                                            float magnitude = 99) const;

  std::size_t size() const { return lines_.size(); }
  std::size_t badLines() const { return badLines_; }

 private:
  std::string bytes_;
  std::vector<std::string_view> lines_;  // the entry lines, sorted by their key
  std::size_t badLines_ = 0;
};

}  // namespace korvelin
