// Matching catalogue names for group displays (NameBeginsWith and the
// catalogue's Find are the catalogue's own).
#pragma once

#include <string_view>

#include "model/catalogue/Catalogue.h"

namespace korvelin {

// The group prefix length of a name: the first word without its last
// character ("M31 GALAXY" gives 2), the whole name when it has no blank, and 0
// for a one-letter first word or a name that begins with a blank.
int GroupPrefixLength(std::string_view name);

}  // namespace korvelin
