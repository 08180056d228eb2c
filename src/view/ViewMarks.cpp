/*
 * Works on the marks of the current plot list through the view's own drawing functions, so the
 * same code serves each chart view. Rings are erased by drawing them again in the erase colour,
 * which needs the list they were drawn from.
 */
#include "view/ViewMarks.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "model/plotter/NameMatch.h"
#include "platform/Console.h"
#include "platform/Graphics.h"

namespace korvelin {

namespace {

constexpr int kGroupColour = 4;
constexpr double kGroupSeconds = 1;

// Rings the group of `name` in `colour`; with `redrawMarks` every listed mark
// is drawn again right after its ring, which an erasing ring may have cut.
void RingGroup(ProgramState& state, const ChartView& view, std::string_view name, int colour, bool redrawMarks) {
  const PlotList& list = state.plotList;
  const std::string_view prefix = name.substr(0, static_cast<std::size_t>(GroupPrefixLength(name)));
  const int pointColour = platform::ColourIndex(state.plot.pointColour);
  for (int k = 1; k <= list.plotCount; ++k) {
    if (NameBeginsWith(list.name[static_cast<std::size_t>(k)].view(), prefix)) view.ringMember(state, k, colour);
    if (redrawMarks) view.drawMark(state, k, pointColour);
  }
}

void ClearGroupRings(ProgramState& state, const ChartView& view, std::string_view name) {
  RingGroup(state, view, name, platform::ColourIndex(state.plot.eraseColour), true);
}

}  // namespace

void EraseViewMarks(ProgramState& state, const ChartView& view) {
  const PlotList& list = state.plotList;
  // Entries count from 1; the second bound stops at kSlots - 1 even if the count reaches further.
  for (int k = 1; k <= list.plotCount && k < PlotList::kSlots; ++k) view.eraseMark(state, k);
}

void ShowCursorGroup(ProgramState& state, const ChartView& view) {
  const PlotList& list = state.plotList;
  PlotWindowState& w = state.plotWindow;
  // A real-time step leaves plotCount at 0, so until the list is rebuilt this returns with the
  // group name unchanged.
  if (list.cursor < 1 || list.cursor > list.plotCount) return;
  // Has to come before the new name is stored, because the old name gives the prefix of the rings
  // to erase.
  if (view.flashGroup) ClearGroupRings(state, view, w.groupName);
  w.groupName = list.name[static_cast<std::size_t>(list.cursor)].str();
  RingGroup(state, view, w.groupName, kGroupColour, false);
  if (view.flashGroup) {
    state.console.Delay(kGroupSeconds);
    ClearGroupRings(state, view, w.groupName);
  }
}

}  // namespace korvelin
