// The command language of the scripted runner: one command per line, parsed
// and checked as a whole before the program starts, so a typo on the last
// line fails at once instead of after a long run.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Backend.h"

namespace korvelin::platform {

struct ScriptCommand {
  enum class Kind { kKeys, kScreen, kPng, kRaw, kWait, kUntil, kQuit };
  Kind kind = Kind::kQuit;
  int line = 0;                   // 1-based line of the script
  std::vector<std::string> keys;  // kKeys: the key texts in order
  std::string text;               // kPng/kRaw: file name; kUntil: the text looked for
  long long ticks = 0;            // kWait: time to pass; kUntil: the time-out
};

struct Script {
  std::optional<ClockReading> clock;  // the computer clock at start; none: real time
  std::vector<ScriptCommand> commands;
};

// A line the runner cannot understand; line() is 1-based.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

Script ParseScript(std::string_view text);

// "A{ENTER}{F9}" into its key texts: literal characters, {NAME} for a named
// key, {{} for a brace. Throws std::invalid_argument naming a bad key.
std::vector<std::string> ParseKeys(std::string_view text);

// The whole number of clock ticks nearest to `seconds` of virtual time.
long long SecondsToTicks(double seconds);

}  // namespace korvelin::platform
