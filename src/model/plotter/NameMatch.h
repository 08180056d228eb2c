// Matching catalogue names, for find and group.
#pragma once

#include <string_view>

#include "model/catalogue/Catalogue.h"

namespace korvelin {

// True when the first prefix.size() characters of `name`, as stored, equal
// `prefix` (a name shorter than the prefix never matches).
bool NameBeginsWith(std::string_view name, std::string_view prefix);

// The group prefix length of a name: the first word without its last
// character ("M31 GALAXY" gives 2), the whole name when it has no blank, and 0
// for a one-letter first word or a name that begins with a blank.
int GroupPrefixLength(std::string_view name);

// The highest catalogue slot whose name begins with UpperCase(searchText),
// 0 when none does. An empty text matches the last object.
int FindCatalogueSlot(const Catalogue& catalogue, std::string_view searchText);

}  // namespace korvelin
