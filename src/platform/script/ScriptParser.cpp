/*
 * Turns the text of a script into a Script: an optional start clock and a list of commands in
 * script order. ParseScript cuts the text into lines, picks a branch by the first word and hands
 * the argument to ParseClock, ParseKeys or ParseSeconds. Those helpers know nothing of lines: they
 * answer with an empty optional or std::invalid_argument, and ParseScript turns either into a
 * ScriptError that carries the line number. Times leave here already converted to clock ticks.
 */
#include "platform/script/ScriptParser.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Keys.h"
#include "platform/detail/CivilDays.h"

namespace korvelin::platform {

namespace {

constexpr double kDefaultUntilSeconds = 3600;

// Named keys and the key texts the program sees for them.
const std::array<std::pair<std::string_view, std::string>, 24>& KeyNames() {
  using namespace keys;
  // Built once, on the first call. The size is part of the type: with fewer than 24 entries the
  // rest would be empty pairs, and {} would match an empty name.
  static const std::array<std::pair<std::string_view, std::string>, 24> kNames{{
      {"ENTER", std::string(kEnterKey)},
      {"ESC", std::string(kEscKey)},
      {"BKSP", std::string(kBackspaceKey)},
      {"TAB", std::string(kTabKey)},
      {"F1", FunctionKey(1)},
      {"F2", FunctionKey(2)},
      {"F3", FunctionKey(3)},
      {"F4", FunctionKey(4)},
      {"F5", FunctionKey(5)},
      {"F6", FunctionKey(6)},
      {"F7", FunctionKey(7)},
      {"F8", FunctionKey(8)},
      {"F9", FunctionKey(9)},
      {"F10", FunctionKey(10)},
      {"UP", SpecialKey(kUpScan)},
      {"DOWN", SpecialKey(kDownScan)},
      {"LEFT", SpecialKey(kLeftScan)},
      {"RIGHT", SpecialKey(kRightScan)},
      {"PGUP", SpecialKey(kPageUpScan)},
      {"PGDN", SpecialKey(kPageDownScan)},
      {"HOME", SpecialKey(kHomeScan)},
      {"END", SpecialKey(kEndScan)},
      {"INS", SpecialKey(kInsertScan)},
      {"DEL", SpecialKey(kDeleteScan)},
  }};
  return kNames;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A plain non-negative decimal number, or nothing.
std::optional<double> ParseSeconds(std::string_view s) {
  // Signs, exponents and blanks are refused below, so strtod sees digits and at most one point.
  if (s.empty() || s.size() > 32) return std::nullopt;
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // Refuses a lone "."; ".5" and "5." both pass.
  if (!digit) return std::nullopt;
  // strtod needs a terminated string, which a view does not promise, hence the copy.
  const double v = std::strtod(std::string(s).c_str(), nullptr);
  // The upper bound keeps the later conversion to ticks far inside the range of long long.
  if (!std::isfinite(v) || v > 1e9) return std::nullopt;
  return v;
}

// Reads exactly `len` digits. `out` may hold a partial value after a failure, so callers must drop
// it then.
bool ReadInt(std::string_view s, std::size_t pos, std::size_t len, int& out) {
  if (pos + len > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + len; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

std::optional<ClockReading> ParseClock(std::string_view s) {
  // YYYY-MM-DD HH:MM:SS
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' ||
      s[16] != ':') {
    return std::nullopt;
  }
  ClockReading r;
  if (!ReadInt(s, 0, 4, r.year) || !ReadInt(s, 5, 2, r.month) || !ReadInt(s, 8, 2, r.day) ||
      !ReadInt(s, 11, 2, r.hour) || !ReadInt(s, 14, 2, r.minute) || !ReadInt(s, 17, 2, r.second)) {
    return std::nullopt;
  }
  // Year 0000 and a leap second such as 23:59:60 are refused.
  if (r.year < 1 || !detail::IsCivilDate(r.year, r.month, r.day) || r.hour > 23 || r.minute > 59 ||
      r.second > 59) {
    return std::nullopt;
  }
  // 14:30:15 gives 50400 + 1800 + 15 = 52215.
  r.secondsSinceMidnight = r.hour * 3600.0 + r.minute * 60.0 + r.second;
  return r;
}

}  // namespace

// Halves round away from zero, and a time under half a tick becomes 0 ticks.
long long SecondsToTicks(double seconds) { return std::llround(seconds * kTicksPerSecond); }

std::vector<std::string> ParseKeys(std::string_view text) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') {
      keys.emplace_back(1, text[i]);
      continue;
    }
    // Must come before the search for '}': otherwise {{} would be looked up as a key named "{".
    if (text.substr(i, 3) == "{{}") {
      keys.emplace_back("{");
      i += 2;
      continue;
    }
    const auto close = text.find('}', i);
    if (close == std::string_view::npos) {
      throw std::invalid_argument("unclosed { in keys (write {{} for a brace)");
    }
    // In "A{F9}" i is 1 and close is 4, so the name is the two characters "F9". The match is
    // case-sensitive.
    const std::string_view name = text.substr(i + 1, close - i - 1);
    bool found = false;
    for (const auto& [keyName, keyText] : KeyNames()) {
      if (keyName == name) {
        keys.push_back(keyText);
        found = true;
        break;
      }
    }
    if (!found) throw std::invalid_argument("unknown key {" + std::string(name) + "}");
    // The loop's own ++i then steps past the closing brace.
    i = close;
  }
  return keys;
}

Script ParseScript(std::string_view text) {
  Script script;
  int lineNumber = 0;
  bool keysSeen = false;
  // The second condition lets an empty text in once; it counts as one blank line and gives an
  // empty Script.
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    const auto end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // The keys argument is cut from raw, so a carriage return left here would be typed as a key.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') {
      if (text.empty()) break;
      continue;
    }

    const auto space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    // The argument keeps its inner blanks; for keys even its trailing ones.
    std::string_view rawArg;
    if (space != std::string_view::npos) {
      // Skips the word and exactly one blank; further blanks belong to the argument. "  keys  A "
      // gives start 7 and the three keys blank, A, blank.
      const auto start = raw.find(word) + word.size() + 1;
      rawArg = raw.substr(start);
    }
    const std::string_view arg = Trim(rawArg);

    ScriptCommand cmd;
    cmd.line = lineNumber;
    // Always throws, and the branches below rely on it: they dereference their optionals right
    // after the check.
    auto fail = [&](const std::string& message) -> void { throw ScriptError(lineNumber, message); };
    auto noArgument = [&] {
      if (!arg.empty()) fail(std::string(word) + " takes no argument");
    };

    if (word == "clock") {
      if (keysSeen) fail("clock must come before the first keys command");
      auto reading = ParseClock(arg);
      if (!reading) fail("clock needs a valid YYYY-MM-DD HH:MM:SS");
      // Stored beside the commands, not among them; a later clock line replaces an earlier one.
      script.clock = reading;
    } else if (word == "keys") {
      if (rawArg.empty()) fail("keys needs the keys to type");
      cmd.kind = ScriptCommand::Kind::kKeys;
      try {
        cmd.keys = ParseKeys(rawArg);
      } catch (const std::invalid_argument& e) {
        fail(e.what());
      }
      keysSeen = true;
      script.commands.push_back(std::move(cmd));
    } else if (word == "screen") {
      noArgument();
      cmd.kind = ScriptCommand::Kind::kScreen;
      script.commands.push_back(std::move(cmd));
    } else if (word == "png" || word == "raw") {
      if (arg.empty()) fail(std::string(word) + " needs a file name");
      cmd.kind = word == "png" ? ScriptCommand::Kind::kPng : ScriptCommand::Kind::kRaw;
      cmd.text = arg;
      script.commands.push_back(std::move(cmd));
    } else if (word == "wait") {
      // A missing argument is an empty view, which ParseSeconds refuses too.
      const auto seconds = ParseSeconds(arg);
      if (!seconds) fail("wait needs a number of seconds");
      cmd.kind = ScriptCommand::Kind::kWait;
      cmd.ticks = SecondsToTicks(*seconds);
      script.commands.push_back(std::move(cmd));
    } else if (word == "until") {
      cmd.kind = ScriptCommand::Kind::kUntil;
      cmd.text = arg;
      cmd.ticks = SecondsToTicks(kDefaultUntilSeconds);
      // A trailing number is the time-out only when text stands before it.
      const auto lastBlank = arg.find_last_of(" \t");
      // "until Total 5" looks for "Total" for 5 seconds, while "until 42" has no blank and looks
      // for "42". Text that itself ends in a number needs a time-out after it: "until Page 2 60"
      // looks for "Page 2".
      if (lastBlank != std::string_view::npos) {
        if (const auto seconds = ParseSeconds(arg.substr(lastBlank + 1))) {
          cmd.text = Trim(arg.substr(0, lastBlank));
          cmd.ticks = SecondsToTicks(*seconds);
        }
      }
      // Only a bare until gets here with no text, since arg is trimmed and so has text before any
      // blank in it.
      if (cmd.text.empty()) fail("until needs the text to wait for");
      script.commands.push_back(std::move(cmd));
    } else if (word == "quit") {
      noArgument();
      cmd.kind = ScriptCommand::Kind::kQuit;
      script.commands.push_back(std::move(cmd));
    } else {
      fail("unknown command '" + std::string(word) + "'");
    }
    if (text.empty()) break;
  }
  return script;
}

}  // namespace korvelin::platform
