// The scripted runner's command language: any text parses to a script or is
// refused with a line number inside the text; it never fails otherwise.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "FuzzSupport.h"
#include "platform/script/ScriptParser.h"

using namespace korvelin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz::AsText(data, size);
  const long long lines = 1 + std::count(text.begin(), text.end(), '\n');
  try {
    const platform::Script script = platform::ParseScript(text);
    for (const auto& cmd : script.commands) {
      if (cmd.line < 1 || cmd.line > lines) fuzz::Broken("a command outside the script's lines");
      if (cmd.ticks < 0) fuzz::Broken("negative time");
    }
  } catch (const platform::ScriptError& e) {
    if (e.line() < 1 || e.line() > lines) fuzz::Broken("an error line outside the script");
  }
  try {
    (void)platform::ParseKeys(text);
  } catch (const std::invalid_argument&) {
  }
  return 0;
}
