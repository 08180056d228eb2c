#include "model/plotter/NameMatch.h"

#include <cstddef>

namespace korvelin {

int GroupPrefixLength(std::string_view name) {
  const std::size_t blank = name.find(' ');
  if (blank == std::string_view::npos) return static_cast<int>(name.size());
  // First word without its last character: position of the blank (from 1)
  // minus 2. A name that begins with a blank would give -1.
  const int p = static_cast<int>(blank) - 1;
  return p < 0 ? 0 : p;
}

}  // namespace korvelin
