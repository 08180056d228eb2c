// The objects drawn in the current plot or atlas view.
#pragma once

#include "model/catalogue/Column.h"
#include "model/catalogue/NameColumn.h"

namespace korvelin {

// The objects drawn in the current plot or atlas view, entries 1 to plotCount,
// capacity that of the catalogue; fixed columns allocated once.
struct PlotList {
  static constexpr int kSlots = 5002;
  NameColumn name = NameColumn(kSlots);
  Column<float> magnitude = Column<float>(kSlots);
  Column<float> xValue = Column<float>(kSlots);  // X as plotted
  Column<float> yValue = Column<float>(kSlots);
  Column<float> pixelX = Column<float>(kSlots);  // unrounded screen x
  Column<float> pixelY = Column<float>(kSlots);  // unrounded screen y
  int plotCount = 0;
  int cursor = 1;  // entry under the cursor, 0 for none; also the next slot for a computed body
};

}  // namespace korvelin
