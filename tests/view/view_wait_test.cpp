// What the chart views' key loop tells the window about its waits: an idle
// window sleeps until the moment a poll names, so between two polls without
// a key the screen may change only once that moment has come (the clock
// display's next second, the next real-time step), and it must change then.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "../support/InProcess.h"
#include "atlas/Atlas.h"
#include "plotter/PlotWindow.h"

namespace korvelin {
namespace {

using testing::Rig;
namespace key = testing::key;

constexpr int kIdlePolls = 80;  // about 4.4 s of the clock, one tick a poll

struct ViewCase {
  const char* what;
  std::function<void(ProgramState&)> run;
};

const std::array<ViewCase, 2> kViews{{
    {"plot window", RunPlotWindow},
    {"atlas", RunAtlas},
}};

TEST(ViewWaits, EachIdlePollNamesTheMomentTheViewNextChanges) {
  // idle, then real time on and idle again, then real time off and idle
  std::vector<std::string> keys;
  for (const char* phase : {"", "T", "V"}) {
    if (*phase) keys.emplace_back(phase);
    keys.insert(keys.end(), kIdlePolls, "");
  }
  keys.emplace_back(key::kEsc);
  for (const ViewCase& view : kViews) {
    Rig rig;
    rig.backend.clockRuns = true;
    rig.state.plot.realtimeDelay = 1.5f;
    for (const std::string& k : keys) rig.backend.Keys({k});
    view.run(rig.state);

    const testing::FakeBackend& b = rig.backend;
    ASSERT_EQ(b.KeysRead(), keys.size()) << view.what;
    int changes = 0;
    for (std::size_t i = 0; i + 2 < keys.size(); ++i) {
      if (!keys[i].empty()) continue;  // a key's own change is no business of the clock
      const double wake = b.WakeAtKey(i), next = b.ClockAtKey(i + 1);
      const std::string where = std::string(view.what) + ", poll " + std::to_string(i);
      EXPECT_GT(wake, b.ClockAtKey(i)) << where << ": a moment to come";
      if (b.ScreenAtKey(i + 1) != b.ScreenAtKey(i)) {
        EXPECT_GE(next, wake) << where << ": the screen changed before the moment named";
        ++changes;
      } else if (next >= wake && keys[i + 1].empty()) {
        // The moment came and showed nothing: only a real-time step, due once
        // more than its delay has passed, may wait for the next tick.
        EXPECT_NE(b.ScreenAtKey(i + 2), b.ScreenAtKey(i + 1)) << where << ": nothing came of the moment";
      }
    }
    // a second of the clock display every 18 polls, and the real-time steps
    EXPECT_GT(changes, 3 * kIdlePolls / 18) << view.what;
  }
}

}  // namespace
}  // namespace korvelin
