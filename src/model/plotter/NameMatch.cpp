#include "model/plotter/NameMatch.h"

#include <cstddef>
#include <string>

#include "platform/Text.h"

namespace korvelin {

bool NameBeginsWith(std::string_view name, std::string_view prefix) {
  return name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix;
}


int GroupPrefixLength(std::string_view name) {
  const std::size_t blank = name.find(' ');
  if (blank == std::string_view::npos) return static_cast<int>(name.size());
  // First word without its last character: position of the blank (from 1)
  // minus 2. A name that begins with a blank would give -1.
  const int p = static_cast<int>(blank) - 1;
  return p < 0 ? 0 : p;
}


int FindCatalogueSlot(const Catalogue& catalogue, std::string_view searchText) {
  const std::string wanted = UpperCase(searchText);
  const int last = catalogue.count < Catalogue::kSlots - 1 ? catalogue.count : Catalogue::kSlots - 1;
  for (int s = last; s >= 1; --s) {
    if (NameBeginsWith(catalogue.name[static_cast<std::size_t>(s)].view(), wanted)) return s;
  }
  return 0;
}

}  // namespace korvelin
