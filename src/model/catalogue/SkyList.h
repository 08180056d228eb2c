// Observing lists of the plain-text "skylist" form that planetarium programs
// write: a first line "SkySafariObservingListVersion=3.0", then per object a
// block from "SkyObject=BeginObject" to "EndObject=SkyObject" of Key=value
// lines, possibly indented. Such a list carries no coordinates: its objects
// are resolved by their catalogue numbers, then their common name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace korvelin
