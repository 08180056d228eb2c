// When an interactive backend (the window, the web page) may sleep in a key
// poll, and until when. Header-only.
//
// A loop that polls between units of work (a listing, a printed map, a
// search) must never sleep, so a poll counts as idle only when nothing
// happened since the one before: no key, no screen change, no printer or
// file output and no stretch of computing between the two polls. After a few
// idle polls in a row the backend may wait, from 1 ms and doubling with each
// further idle poll, so it takes about a tenth of a second of real time
// without work before it sleeps as long as nothing is due.
//
// Nothing is due before the next moment the screen could change without a
// key: the moment the program names with its poll (its clock display's next
// second, a real-time step, held printer bytes; the next tick of its clock
// when it names none, since a loop that reads the clock sees it move only in
// ticks), and the backend's own (a frame held back by the frame rate, the
// next phase of blinking text). A program that names no moment at all waits
// for keys only: the backend sleeps until a key or a window event.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/Backend.h"
#include "platform/detail/LocalClock.h"

namespace korvelin::detail {

class IdlePolls {
 public:
  static constexpr int kPollsBeforeWait = 4;
  static constexpr double kWorkBetweenPollsMs = 2;  // longer than this between polls is computing
  static constexpr int kLongestGrowingWaitMs = 64;  // the last step before the wait has no bound of its own
  static constexpr int kNoBound = -1;               // wait until something is due, however long

  // Counts one poll. `keyOrWork`: a key is queued or work was noted since the
  // last poll; `screenChanged`: the screen changed since; `msSinceLastPoll`:
  // real time since the last poll ended. Returns how long the backend may
  // wait now in milliseconds (before what is due and its own cap): 0 for not
  // at all, kNoBound once the polls have been idle long enough.
  int Count(bool keyOrWork, bool screenChanged, double msSinceLastPoll) {
    // What the last wait woke for is no work: a clock display redrawn at its
    // second keeps the poll idle, or each second would start the growth over.
    const bool changedByWork = screenChanged && !wokeForDue_;
    wokeForDue_ = false;
    const bool busy = keyOrWork || changedByWork || msSinceLastPoll > kWorkBetweenPollsMs;
    idle_ = busy ? 0 : std::min(idle_ + 1, kLongestStep);
    if (idle_ <= kPollsBeforeWait) return 0;
    if (idle_ == kLongestStep) return kNoBound;
    return 1 << (idle_ - kPollsBeforeWait - 1);
  }

  // The wait just ended at the moment the program named, with no key or
  // event before it.
  void WokeForDue() { wokeForDue_ = true; }

 private:
  // 1, 2, 4 ... kLongestGrowingWaitMs, then no bound
  static constexpr int kLongestStep = kPollsBeforeWait + 2 + 6;
  static_assert(1 << (kLongestStep - kPollsBeforeWait - 2) == kLongestGrowingWaitMs);
  int idle_ = 0;
  bool wokeForDue_ = false;
};

// The shorter of two waits in milliseconds, IdlePolls::kNoBound being the
// longest.
inline long long ShorterWait(long long a, long long b) {
  if (a == IdlePolls::kNoBound) return b;
  if (b == IdlePolls::kNoBound) return a;
  return std::min(a, b);
}

// The clock value (platform::ClockValueOf) of `now` on the local wall clock,
// not cut to whole ticks.
inline double ExactLocalClockValue(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
  return platform::ClockValueOf(LocalClockAt(t)) + std::max(0.0, fraction);
}

// Milliseconds from the clock value `now` (ExactLocalClockValue) until the
// clock LocalClockNowInTicks reads shows `wakeAt` or later: until the first
// of its ticks at or after `wakeAt`, and until the next tick when `wakeAt` is
// already shown; plus one, so the new tick is seen. kNoBound for +infinity.
inline long long MsUntilClockShows(double wakeAt, double now) {
  if (wakeAt == std::numeric_limits<double>::infinity()) return IdlePolls::kNoBound;
  constexpr double kTicks = platform::kTicksPerSecond;
  // The ticks restart at each whole second: k / kTicks for k = 0 ... 18.
  const auto firstTick = [](double value, bool after) {
    const double second = std::floor(value);
    const double ticks = (value - second) * kTicks;
    // A moment that is a tick itself (a reading plus whole seconds) is that
    // tick: the slack covers its rounding.
    const double tick = after ? std::floor(ticks) + 1 : std::max(0.0, std::ceil(ticks - 1e-3));
    return second + std::min(1.0, tick / kTicks);
  };
  double due = wakeAt > now ? firstTick(wakeAt, false) : now;
  if (!(due > now)) due = firstTick(now, true);  // shown already (or -infinity): the next tick
  return static_cast<long long>(std::ceil((due - now) * 1000)) + 1;
}

}  // namespace korvelin::detail
