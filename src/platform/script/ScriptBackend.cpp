/*
 * Plays a script against the program in place of a keyboard and a real clock. The program's polls
 * and delays drive it: when no keys are queued, each of them lets Service carry out further
 * commands, which queue keys, dump the screen, hold for virtual time or end the run. Time is a
 * tick count added to a fixed start, so it moves only by empty polls, delays and the final loop of
 * Finish. Every way a script ends is a ProgramExit, which RunScript turns into the returned
 * status.
 */
#include "platform/script/ScriptBackend.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <ostream>
#include <utility>

#include "platform/Png.h"
#include "platform/detail/CivilDays.h"
#include "platform/detail/LocalClock.h"
#include "platform/script/Cp437.h"
#include "text/Error.h"

namespace korvelin::platform {

namespace {

ClockReading LocalClockNow() {
  using std::chrono::system_clock;
  return detail::LocalClockAt(system_clock::to_time_t(system_clock::now()));
}

}  // namespace

// Not a delegating constructor: the other one would be handed members of an
// object whose construction has not begun.
ScriptBackend::ScriptBackend(Script script, std::ostream& out, std::ostream& err)
    : script_(std::move(script)), givenOut_(out), givenErr_(err), out_(givenOut_), err_(givenErr_) {
  // Runs in the body because it reads script_, the member; the parameter has been moved from by
  // then.
  StartClock();
}

// givenOut_ and givenErr_ stay empty here: out_ and err_ refer to the caller's objects, which must
// outlive the backend.
ScriptBackend::ScriptBackend(Script script, LazyStream& out, LazyStream& err)
    : script_(std::move(script)), out_(out), err_(err) {
  StartClock();
}

void ScriptBackend::StartClock() {
  // Only the date, hour, minute and second are taken, so a run starts on a whole second whatever
  // secondsSinceMidnight says.
  const ClockReading start = script_.clock ? *script_.clock : LocalClockNow();
  startDay_ = detail::DaysFromCivil(start.year, start.month, start.day);
  startSecond_ = start.hour * 3600.0 + start.minute * 60.0 + start.second;
}

ClockReading ScriptBackend::Now() {
  const double total = startSecond_ + static_cast<double>(ticks_) / kTicksPerSecond;
  const double dayOffset = std::floor(total / 86400.0);
  const double second = total - dayOffset * 86400.0;
  ClockReading r;
  detail::CivilFromDays(startDay_ + static_cast<long long>(dayOffset), r.year, r.month, r.day);
  const int whole = static_cast<int>(std::floor(second));
  r.hour = whole / 3600;
  r.minute = whole / 60 % 60;
  r.second = whole % 60;
  r.secondsSinceMidnight = second;
  return r;
}

// The script advances only once the queue is empty, so a command after a batch of keys sees the
// screen as it is when the program asks for more. Handing out a key takes no virtual time.
std::string ScriptBackend::PollKey(const Display& display, double) {
  if (keys_.empty()) Service(display);
  if (!keys_.empty()) {
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  ++ticks_;  // an empty poll lets one clock tick pass
  return {};
}

void ScriptBackend::Delay(int ticks, const Display& display) {
  // Service comes before the time is added, so a dump shows the screen at the start of the delay,
  // and a wait that ends during it is noticed at the next call.
  if (keys_.empty()) Service(display);
  if (ticks > 0) ticks_ += ticks;
}

void ScriptBackend::Finish(const Display& display) {
  for (;;) {
    keys_.clear();  // nobody is left to read them
    Service(display);
    // A tick passes only when Service stopped at a wait or until; without it their deadline would
    // never come and the loop would not end.
    if (keys_.empty()) ++ticks_;
  }
}

void ScriptBackend::PrintScreen(const Display& display) {
  std::string row;
  for (int r = 1; r <= kTextRows; ++r) {
    row.clear();
    for (int c = 1; c <= kTextColumns; ++c) row.push_back(static_cast<char>(display.CellAt(r, c).character));
    out_.get() << Cp437ToUtf8(row) << '\n';
  }
  out_.Flush();
}

// Rows are compared one at a time in UTF-8, so a text that runs over a row's end is not found.
bool ScriptBackend::ScreenShows(const Display& display, std::string_view text) {
  std::string row;
  for (int r = 1; r <= kTextRows; ++r) {
    row.clear();
    for (int c = 1; c <= kTextColumns; ++c) row.push_back(static_cast<char>(display.CellAt(r, c).character));
    if (Cp437ToUtf8(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// next_ stays on a command that is still waiting, and the next call takes it up again.
void ScriptBackend::Service(const Display& display) {
  using Kind = ScriptCommand::Kind;
  while (next_ < script_.commands.size()) {
    const ScriptCommand& cmd = script_.commands[next_];
    switch (cmd.kind) {
      case Kind::kKeys:
        keys_.insert(keys_.end(), cmd.keys.begin(), cmd.keys.end());
        ++next_;
        return;
      case Kind::kScreen:
        PrintScreen(display);
        break;
      case Kind::kPng:
      case Kind::kRaw:
        try {
          if (cmd.kind == Kind::kPng) {
            WritePngFile(cmd.text, display);
          } else {
            WriteRawFile(cmd.text, display);
          }
        } catch (const KorvelinError& e) {
          // The runner's own failure, not the program's: it must not reach
          // the program's error recovery.
          err_.get() << "korvelin-script: line " << cmd.line << ": cannot write " << cmd.text << " ("
               << e.what() << ")\n";
          throw ProgramExit{3};
        }
        break;
      case Kind::kWait:
        if (!waiting_) {
          waiting_ = true;
          // Set on the first visit only: a wait of 20 ticks begun at tick 100 returns until tick
          // 120, then lets the script go on.
          deadline_ = ticks_ + cmd.ticks;
        }
        if (ticks_ < deadline_) return;
        waiting_ = false;
        break;
      case Kind::kUntil: {
        if (!waiting_) {
          waiting_ = true;
          // Forces a first search, as an earlier until may have checked this same generation for
          // another text.
          checkedOnce_ = false;
          deadline_ = ticks_ + cmd.ticks;
        }
        // The grid only needs searching again when something was drawn.
        const bool changed = !checkedOnce_ || display.generation() != checkedGeneration_;
        checkedOnce_ = true;
        checkedGeneration_ = display.generation();
        // Tested before the deadline, so a text that shows up exactly on the last tick still
        // counts.
        if (changed && ScreenShows(display, cmd.text)) {
          waiting_ = false;
          break;
        }
        if (ticks_ < deadline_) return;
        PrintScreen(display);
        err_.get() << "korvelin-script: line " << cmd.line << ": \"" << cmd.text
             << "\" did not appear within " << static_cast<double>(cmd.ticks) / kTicksPerSecond
             << " s\n";
        throw ProgramExit{1};
      }
      case Kind::kQuit:
        throw ProgramExit{0};
    }
    ++next_;
  }
  throw ProgramExit{0};  // the end of the script ends the run
}

int RunScript(std::string_view script, const std::function<void(Console&)>& program,
              std::ostream& out, std::ostream& err, const Font* font, Os* os) {
  LazyStream lazyOut(out);
  LazyStream lazyErr(err);
  return RunScript(script, program, lazyOut, lazyErr, font, os);
}

int RunScript(std::string_view script, const std::function<void(Console&)>& program,
              LazyStream& out, LazyStream& err, const Font* font, Os* os) {
  Script parsed;
  try {
    parsed = ParseScript(script);
  } catch (const ScriptError& e) {
    err.get() << "korvelin-script: line " << e.line() << ": " << e.what() << '\n';
    return 2;
  }
  static const Font kBlankFont{};
  PosixOs posix;
  ScriptBackend backend(std::move(parsed), out, err);
  int status = 0;
  try {
    Console console(font ? *font : kBlankFont, backend, os ? *os : posix);
    // A ProgramExit from the run is caught while the console still exists; the outer handler takes
    // one thrown while it is being made.
    try {
      program(console);
      backend.Finish(console.display());
    } catch (const ProgramExit& e) {
      status = e.status;
    }
  } catch (const ProgramExit& e) {
    status = e.status;
  } catch (const FatalError& e) {
    err.get() << "korvelin: " << e.what() << '\n';
    status = 3;
  } catch (const KorvelinError& e) {
    err.get() << "korvelin: unhandled error " << e.code() << " (" << e.what() << ")\n";
    status = 3;
  } catch (const std::exception& e) {
    err.get() << "korvelin: " << e.what() << '\n';
    status = 3;
  }
  // Leaves an output stream that was never written to unmade.
  out.Flush();
  return status;
}

}  // namespace korvelin::platform
