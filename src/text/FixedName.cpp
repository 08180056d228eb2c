#include "text/FixedName.h"

#include <mutex>
#include <string>
#include <unordered_set>

namespace korvelin {

// Each distinct long name is kept once: reading the same file again, or
// copying names between the catalogue and the plot list, adds nothing. The
// pool is never destroyed, so a name stays readable to the very end of the
// run, static objects included. Its nodes never move, and neither do the
// texts in them.
const char* FixedName::KeepLong(std::string_view s) {
  struct Pool {
    std::mutex lock;
    std::unordered_set<std::string> names;
  };
  static Pool* const pool = new Pool;
  const std::lock_guard<std::mutex> held(pool->lock);
  std::string name(s);
  auto kept = pool->names.find(name);
  if (kept == pool->names.end()) kept = pool->names.insert(std::move(name)).first;
  return kept->data();
}

}  // namespace korvelin
