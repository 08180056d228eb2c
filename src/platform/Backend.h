// What differs between the window and the scripted runner: where keys come
// from, what time it is, how a frame is shown, what a beep and a shell are.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "platform/Display.h"
#include "platform/detail/CivilDays.h"

namespace korvelin::platform {

// Local wall-clock reading.
struct ClockReading {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  double secondsSinceMidnight = 0;  // with the tick resolution (1 / kTicksPerSecond)
};

// The rate of the clock tick: every clock reading, virtual time step and
// delay of both backends is a whole number of these ticks.
inline constexpr double kTicksPerSecond = 18.2065;

// A reading as one number that does not wrap at midnight: whole days since
// 1970-01-01 times 86400 plus the seconds since midnight.
inline double ClockValueOf(const ClockReading& r) {
  return static_cast<double>(detail::DaysFromCivil(r.year, r.month, r.day)) * 86400.0 + r.secondsSinceMidnight;
}

// The moment of a key poll that has nothing to do until a key comes.
inline constexpr double kNoWake = std::numeric_limits<double>::infinity();

class Backend {
 public:
  virtual ~Backend() = default;

  // "" when no key waits, one character for an ordinary key, NUL plus the
  // scan-code character for a special key. Never blocks on a key for ever:
  // `wakeAt` (a ClockValueOf moment) is when the program has something to do
  // without a key: it is back by the first tick of the clock that shows
  // `wakeAt` or later (the next tick when the clock shows it already;
  // kNoWake: nothing, only a key). The window and the web page sleep until
  // then or a key when the program is idle-spinning (several polls in a row
  // with nothing done between them; IdlePolls.h); the scripted runner
  // advances its virtual clock one tick per empty poll whatever the moment,
  // and runs its output commands here.
  virtual std::string PollKey(const Display& display, double wakeAt) = 0;

  // The program did work that shows nowhere on the screen (printer or file
  // output): a loop that polls between such units of work is busy, not idle.
  virtual void NoteWork() {}

  // Lets `ticks` clock ticks pass without reading keys.
  virtual void Delay(int ticks, const Display& display) = 0;

  virtual ClockReading Now() = 0;

  // Called often (every operation or so); a window presents a changed
  // framebuffer at most at display rate. Cheap when nothing is due.
  virtual void Refresh(const Display& display) = 0;

  virtual void Beep() = 0;

  // The window closing, the end of a script or a failed `until` end the run by
  // throwing ProgramExit (Error.h) from here or from Delay.

  // Runs the command interpreter ($SHELL, else /bin/sh) interactively and
  // returns when it exits.
  virtual void RunShell() = 0;
};

}  // namespace korvelin::platform
