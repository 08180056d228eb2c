// When an interactive backend (the window, the web page) may sleep in a key
// poll. A loop that polls between units of work (a listing, a printed map, a
// search) must never sleep, so a poll counts as idle only when nothing
// happened since the one before: no key, no screen change, no printer or
// file output and no stretch of computing between the two polls. After a few
// idle polls in a row the backend may wait, from 1 ms and doubling with each
// further idle poll, so it takes tens of milliseconds of real time without
// work before a backend sleeps as long as it allows itself. Header-only.
#pragma once

#include <algorithm>

namespace korvelin::detail {

class IdlePolls {
 public:
  static constexpr int kPollsBeforeWait = 4;
  static constexpr double kWorkBetweenPollsMs = 2;  // longer than this between polls is computing

  // Counts one poll. `happened`: a key is queued, the screen changed or work
  // was noted since the last poll; `msSinceLastPoll`: real time since the last
  // poll ended. Returns how long the backend may wait now in milliseconds
  // (before its own cap), 0 for not at all.
  int Count(bool happened, double msSinceLastPoll) {
    const bool busy = happened || msSinceLastPoll > kWorkBetweenPollsMs;
    idle_ = busy ? 0 : std::min(idle_ + 1, kPollsBeforeWait + 8);
    return idle_ > kPollsBeforeWait ? 1 << (idle_ - kPollsBeforeWait - 1) : 0;
  }

 private:
  int idle_ = 0;
};

}  // namespace korvelin::detail
