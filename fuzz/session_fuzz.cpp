// The whole program on random keys: an input is a script in the runner's
// language (keys, waits, untils, screens; file dumps are left out), run from
// start-up on a virtual clock against a small catalogue held in memory.
// Whatever is typed, the run ends by QUIT, at the end of the script or with a
// start-up message; it never hangs (libFuzzer's -timeout), crashes, trips a
// sanitizer or lets an error code escape the recovery. A first line
// "# zone TEXT" writes TEXT as the catalogue's time zone, so values no form
// accepts reach the start-up too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Console.h"
#include "platform/script/ScriptBackend.h"
#include "platform/script/ScriptParser.h"
#include "shell/StartUp.h"
#include "state/ProgramState.h"
#include "support/CatalogueFixture.h"
#include "support/FakeDevices.h"
#include "text/Error.h"

using namespace korvelin;

namespace {

// Virtual time a run may ask for: each waiting tick is a poll of the program,
// so this keeps a run to a few hundred thousand polls.
constexpr long long kMostTicksPerCommand = static_cast<long long>(600 * platform::kTicksPerSecond);
constexpr long long kMostTicks = static_cast<long long>(3600 * platform::kTicksPerSecond);

std::string CatalogueText(std::string_view zone) {
  return testing::CatalogueFixture{
      .observer = "2024,3,15," + std::string(zone) + ",21,30,10,45,0,52,30,0,5,35,0,-5,-23,-12",
      .summary = "FUZZ",
      .objects = {"5.583333492279053,-5.386666774749756,4,\"M42\"", "6.75,-16.70000076293945,-1.5,\"SIRIUS\"",
                  "18.6,38.8,0,\"VEGA\"", "0,0,99,\"ORIGIN\""}}
      .Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  platform::Script script;
  try {
    script = platform::ParseScript(text);
  } catch (const platform::ScriptError&) {
    return 0;
  }
  // No files written outside memory, and a bounded span of virtual time.
  long long total = 0;
  std::erase_if(script.commands, [](const platform::ScriptCommand& c) {
    return c.kind == platform::ScriptCommand::Kind::kPng || c.kind == platform::ScriptCommand::Kind::kRaw;
  });
  for (auto& c : script.commands) {
    if (c.ticks > kMostTicksPerCommand) c.ticks = kMostTicksPerCommand;
    total += c.ticks;
  }
  if (total > kMostTicks) return 0;
  if (!script.clock) script.clock = platform::ClockReading{2024, 3, 15, 21, 30, 0, 21 * 3600 + 30 * 60};

  std::string_view zone = "-1";
  constexpr std::string_view kZone = "# zone ";
  if (text.substr(0, kZone.size()) == kZone) {
    zone = text.substr(kZone.size());
    zone = zone.substr(0, zone.find('\n'));
  }

  static const platform::Font font;  // blank: the text grid is what matters
  testing::MemoryOs files;
  files.files["ASTRO.DAT"] = CatalogueText(zone);
  std::ostringstream out, err;
  platform::ScriptBackend backend(std::move(script), out, err);
  try {
    platform::Console console(font, backend, files);
    const auto state = std::make_unique<ProgramState>(console);
    try {
      StartUp(*state);
    } catch (const ProgramExit&) {
    }
  } catch (const ProgramExit&) {
  } catch (const FatalError& e) {
    // A start-up that cannot go on says why; an error the recovery does not
    // know is a fault of the program.
    if (std::string_view(e.what()).find("internal fault") != std::string_view::npos)
      fuzz::Broken("an error code without recovery");
  } catch (const KorvelinError&) {
    fuzz::Broken("an error escaped the recovery");
  }
  return 0;
}
