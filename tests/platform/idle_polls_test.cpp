// The idle-wait policy of the window and the web page (IdlePolls.h): when a
// poll may sleep, and until which moment of the clock.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/Backend.h"
#include "platform/detail/IdlePolls.h"

namespace korvelin::detail {
namespace {

constexpr int kNoBound = IdlePolls::kNoBound;

std::vector<int> IdleRun(IdlePolls& polls, int count) {
  std::vector<int> waits;
  for (int i = 0; i < count; ++i) waits.push_back(polls.Count(false, false, 0.1));
  return waits;
}

TEST(IdlePolls, WaitsGrowOverIdlePollsToNoBoundAndAnythingDoneStartsThemOver) {
  IdlePolls polls;
  const std::vector<int> growth = {0, 0, 0, 0, 1, 2, 4, 8, 16, 32, 64, kNoBound, kNoBound};
  EXPECT_EQ(IdleRun(polls, 13), growth);

  struct Busy {
    const char* what;
    bool keyOrWork, screenChanged;
    double msSinceLastPoll;
  };
  const std::array<Busy, 3> kBusy{{
      {"a key or noted work", true, false, 0.1},
      {"a screen change", false, true, 0.1},
      {"computing between the polls", false, false, 2.5},
  }};
  for (const Busy& b : kBusy) {
    IdleRun(polls, 13);
    EXPECT_EQ(polls.Count(b.keyOrWork, b.screenChanged, b.msSinceLastPoll), 0) << b.what;
    EXPECT_EQ(IdleRun(polls, 12), std::vector<int>(growth.begin(), growth.end() - 1)) << b.what;
  }
}

// The clock display redrawn at the moment the wait woke for keeps the polls
// idle, once; a key after such a wake still counts.
TEST(IdlePolls, TheChangeAWakeWasForIsNoWork) {
  IdlePolls polls;
  IdleRun(polls, 13);
  polls.WokeForDue();
  EXPECT_EQ(polls.Count(false, true, 0.3), kNoBound);
  EXPECT_EQ(polls.Count(false, true, 0.3), 0) << "only the change right after the wake";

  IdleRun(polls, 13);
  polls.WokeForDue();
  EXPECT_EQ(polls.Count(true, true, 0.3), 0);
}

// Moments on the clock of a day 20000 days after 1970, in seconds of that day.
constexpr double kDay = 20000.0 * 86400;
constexpr double kTick = 1 / platform::kTicksPerSecond;

TEST(IdlePolls, TheWaitEndsJustPastTheFirstTickThatShowsTheMoment) {
  struct Case {
    const char* what;
    double wakeAt, now;  // seconds after kDay's midnight
    long long ms;
  };
  // (Each `now` lies a fraction of a millisecond off a whole one, so the
  // rounding of the clock values cannot move the figure.)
  const std::array<Case, 7> kCases{{
      // a reading plus one second is a tick itself: that tick, not the next
      {"a tick a second on", 100 + 3 * kTick + 1, 100 + 3 * kTick + 0.0205, 980 + 1},
      {"between two ticks", 100.03, 100.001, 54 + 1},  // tick 1 at 54.9 ms
      {"in the short last tick", 100.995, 100.5004, 500 + 1},  // the next second
      {"shown already", 100.02, 100.04, 15 + 1},  // the next tick at 54.9 ms
      {"far ahead", 160 + 2 * kTick, 100 + 2 * kTick + 0.0004, 60000 + 1},
      {"nothing named but the next tick", -platform::kNoWake, 100.05, 5 + 1},
      {"across midnight", 86400.0, 86399.9904, 10 + 1},
  }};
  for (const Case& c : kCases) {
    EXPECT_EQ(MsUntilClockShows(kDay + c.wakeAt, kDay + c.now), c.ms) << c.what;
  }
  EXPECT_EQ(MsUntilClockShows(platform::kNoWake, kDay), kNoBound);
}

TEST(IdlePolls, TheShorterWaitTakesNoBoundAsTheLongest) {
  EXPECT_EQ(ShorterWait(5, 9), 5);
  EXPECT_EQ(ShorterWait(kNoBound, 9), 9);
  EXPECT_EQ(ShorterWait(5, kNoBound), 5);
  EXPECT_EQ(ShorterWait(kNoBound, kNoBound), kNoBound);
}

}  // namespace
}  // namespace korvelin::detail
