// The real-time step shared by the plot window and the atlas.
#include "plotter/PlotWindow.h"

namespace korvelin {

void RealtimeStep(ProgramState& state, ActiveView activeView) {
  // The clock advance and the recomputation of the sky belong here; until
  // then a step leaves the sky as it is and only clears the old marks, so
  // the caller's redraw finds a clean chart.
  if (activeView == ActiveView::kPlotWindow) ErasePlotMarks(state);
}

}  // namespace korvelin
