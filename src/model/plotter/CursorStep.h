// The cursor's steps over the PlotList, the same in the plot window and the
// atlas, without drawing.
#pragma once

#include <string_view>

#include "model/plotter/PlotView.h"

namespace korvelin {

enum class CursorDirection { kNext, kPrevious };

// Where one step leaves the cursor, and which entry's mark goes back to the
// point colour (0 for none).
struct CursorStep {
  int cursor = 0;
  int restored = 0;
};

// One step from `cursor` over a list of `count` entries (none when count is
// 0: the cursor stays), wrapping round at either end. The cursor may stand
// beyond the list: a real-time step keeps its number while the list may
// shrink under it. It is first held to 0 (none) to count + 1 (just past the
// end), so a forward step from beyond the end wraps to entry 1 and a backward
// one lands on the last entry. The entry left is restored when
// `cursorShown` (its mark is bright) and it is listed; the entry at the other
// end is restored on a wrap whether or not a cursor was shown.
CursorStep StepCursor(int cursor, int count, CursorDirection direction, bool cursorShown);

// The first entry of the list whose name begins with `wanted` (already in
// capitals), 0 for none.
int FirstEntryNamed(const PlotList& list, std::string_view wanted);

}  // namespace korvelin
