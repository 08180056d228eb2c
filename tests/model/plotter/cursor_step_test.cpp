// The cursor's step over the list both chart views share: wrapping at either
// end, the one mark it gives back, and a cursor left beyond a list that a
// real-time step shortened.
#include "model/plotter/CursorStep.h"

#include <gtest/gtest.h>

#include <array>

namespace korvelin {
namespace {

constexpr auto kNext = CursorDirection::kNext;
constexpr auto kPrevious = CursorDirection::kPrevious;

TEST(StepCursor, WrapsAtEitherEndAndRestoresTheMarkItLeaves) {
  struct Case {
    int cursor, count;
    CursorDirection direction;
    bool shown;
    int wantCursor, wantRestored;
  };
  const std::array<Case, 16> cases{{
      {0, 3, kNext, false, 1, 0},      // no cursor yet: the first entry
      {0, 3, kPrevious, false, 3, 1},  // ... or the last, by a wrap
      {1, 3, kNext, true, 2, 1},
      {1, 3, kNext, false, 2, 0},      // no mark was bright: none to restore
      {2, 3, kPrevious, true, 1, 2},
      {3, 3, kNext, true, 1, 3},       // the wrap restores the other end ...
      {3, 3, kNext, false, 1, 3},      // ... whether or not a cursor was shown
      {1, 3, kPrevious, false, 3, 1},
      {1, 1, kNext, true, 1, 1},
      {1, 1, kPrevious, true, 1, 1},
      // Beyond a list that shrank under it: held just past the end.
      {7, 3, kNext, true, 1, 3},
      {7, 3, kPrevious, true, 3, 0},  // entry 7 is no listed mark
      {4, 3, kPrevious, true, 3, 0},
      {-2, 3, kNext, true, 1, 0},
      // An empty list: the cursor stays and nothing is drawn.
      {2, 0, kNext, true, 2, 0},
      {2, 0, kPrevious, true, 2, 0},
  }};
  for (const Case& c : cases) {
    const CursorStep step = StepCursor(c.cursor, c.count, c.direction, c.shown);
    EXPECT_EQ(step.cursor, c.wantCursor) << c.cursor << " of " << c.count << " next " << (c.direction == kNext);
    EXPECT_EQ(step.restored, c.wantRestored) << c.cursor << " of " << c.count << " next " << (c.direction == kNext);
  }
}

TEST(StepCursor, EveryStepLandsInTheListAndABackStepUndoesAForwardOne) {
  for (int count = 1; count <= 6; ++count) {
    for (int cursor = -1; cursor <= count + 3; ++cursor) {
      for (const CursorDirection direction : {kNext, kPrevious}) {
        const CursorStep step = StepCursor(cursor, count, direction, true);
        EXPECT_GE(step.cursor, 1);
        EXPECT_LE(step.cursor, count);
        EXPECT_GE(step.restored, 0);
        EXPECT_LE(step.restored, count);
      }
      if (cursor < 1 || cursor > count) continue;
      const CursorStep there = StepCursor(cursor, count, kNext, true);
      EXPECT_EQ(StepCursor(there.cursor, count, kPrevious, true).cursor, cursor);
      // The mark restored on the way back is the one the way there lit.
      EXPECT_EQ(StepCursor(there.cursor, count, kPrevious, true).restored, count == 1 ? 1 : there.cursor);
    }
  }
}

TEST(FirstEntryNamed, FindsTheFirstListedNameWithThePrefix) {
  PlotList list;
  list.plotCount = 3;
  list.name[1] = "M31 GALAXY";
  list.name[2] = "VEGA";
  list.name[3] = "VENUS";
  list.name[4] = "VESTA";  // beyond the list
  EXPECT_EQ(FirstEntryNamed(list, "VE"), 2);
  EXPECT_EQ(FirstEntryNamed(list, "VEN"), 3);
  EXPECT_EQ(FirstEntryNamed(list, "VES"), 0);
  EXPECT_EQ(FirstEntryNamed(list, "M31"), 1);
  EXPECT_EQ(FirstEntryNamed(list, ""), 1);
}

}  // namespace
}  // namespace korvelin
