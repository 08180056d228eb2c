/*
 * Cursor moves are worked out from plain numbers and returned, and the name search scans the list
 * in order, so neither changes the list.
 */
#include "model/plotter/CursorStep.h"

#include <algorithm>
#include <cstddef>

#include "model/catalogue/Catalogue.h"

namespace korvelin {

CursorStep StepCursor(int cursor, int count, CursorDirection direction, bool cursorShown) {
  // Leaving here also keeps the clamp's upper bound from falling below its lower one.
  if (count <= 0) return {cursor, 0};
  const int from = std::clamp(cursor, 0, count + 1);
  CursorStep step;
  if (direction == CursorDirection::kNext) {
    if (from < count) {
      step.cursor = from + 1;
    } else {
      step.cursor = 1;
      step.restored = count;
      return step;
    }
  } else if (from > 1) {
    step.cursor = from - 1;
  } else {
    step.cursor = count;
    step.restored = 1;
    return step;
  }
  // Count 5, cursor 9: from is 6, so a backward step lands on 5 and restores nothing.
  if (cursorShown && from >= 1 && from <= count) step.restored = from;
  return step;
}

int FirstEntryNamed(const PlotList& list, std::string_view wanted) {
  // Entries start at 1, which leaves 0 free to mean no match.
  for (int k = 1; k <= list.plotCount; ++k) {
    if (NameBeginsWith(list.name[static_cast<std::size_t>(k)].view(), wanted)) return k;
  }
  return 0;
}

}  // namespace korvelin
