// The pure steps of a sky view: its scales, the list of the objects inside
// it and the clock difference of the real-time timer, with the records they
// work on.
#pragma once

#include "model/catalogue/Catalogue.h"
#include "model/plotter/PlotGeometry.h"
#include "model/plotter/PlotList.h"
#include "model/plotter/PlotSettings.h"

namespace korvelin {

// Derives the geometry's rectangle from the settings and stores xScale and
// yScale (pixels per unit, single precision; infinite for equal limits). The
// tic spacings are left as they are.
void ComputePlotScales(PlotSettings& plot, PlotGeometry& geometry);

// Empties the list and fills it with every catalogue object inside the view
// and the magnitude filter, in catalogue order, with its pixel position. A
// view whose scales are not finite lists nothing, so no infinite value ever
// becomes a pixel position.
void FillPlotList(const Catalogue& catalogue, const PlotSettings& plot, const PlotGeometry& geometry,
                  PlotList& list);

// Seconds from `earlier` to `later` on the clock that restarts at midnight.
double SecondsSince(double earlier, double later);

}  // namespace korvelin
