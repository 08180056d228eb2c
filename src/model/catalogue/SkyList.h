// Observing lists of the plain-text "skylist" form that planetarium programs
// write: a first line "SkySafariObservingListVersion=3.0", then per object a
// block from "SkyObject=BeginObject" to "EndObject=SkyObject" of Key=value
// lines, possibly indented. Such a list carries no coordinates: its objects
// are resolved by their catalogue numbers, then their common name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue/Catalogue.h"
#include "model/catalogue/Csv.h"
#include "model/catalogue/NameIndex.h"

namespace korvelin {

struct SkyListObject {
  int line = 0;                             // line of its "SkyObject=BeginObject"
  std::vector<std::string> catalogNumbers;  // every CatalogNumber, in order
  std::string commonName;                   // CommonName, empty when none
};

struct SkyList {
  std::vector<SkyListObject> objects;
  std::string error;  // empty when the list was read; else what is wrong, with its line
};

// True when the bytes begin (after a byte-order mark) with the list's first line.
bool LooksLikeSkyList(std::string_view bytes);

// The objects of a list. A block left open at the end, or a second begin
// inside a block, is an error naming its line; lines outside blocks and keys
// other than CatalogNumber and CommonName are passed over.
SkyList ReadSkyList(std::string_view bytes);

// A list of the given objects, each with its catalogue numbers and common name.
std::string WriteSkyList(const std::vector<SkyListObject>& objects);

// The list's objects as names to look up (ReadNamedObjects): the catalogue
// numbers in order, then the common name; the common name is the name kept,
// else the number that resolved, as the list writes it.
std::vector<NamedObject> NamedObjectsOf(const SkyList& list);

// How far (degrees) the index's place of a name may be from a catalogue's
// for the two to be the same object: the bundled files round to 0.0001 h and
// 0.0001 degree, and a star of a close pair may be given the pair's place.
inline constexpr double kSamePlaceDegrees = 0.02;

struct SkyListExport {
  std::vector<SkyListObject> objects;
  int resolved = 0;  // objects given catalogue numbers
};

// Slots 1 to count as list objects: each with its name (UTF-8) as the common
// name and the designations (NameIndex::Designations) of the object the
// index holds under its whole name, else under its leading designation ("M31"
// of "M31 NGC 224 ANDROMEDA GALAXY", "NGC 224" of "NGC 224 ANDROMEDA") -
// each only when the index puts it within kSamePlaceDegrees of the
// catalogue's place - else of the object the index has there. Objects the
// index does not hold keep their common name alone.
SkyListExport SkyListOf(const Catalogue& catalogue, const NameIndex& index);

}  // namespace korvelin
